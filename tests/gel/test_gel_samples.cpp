// The gel sample images the build lays beside the program: read back, each
// is 8-bit grey, holds every Show Me! box, reads with the polarity its
// presets give, and shows its bands or spots inside those boxes.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/gel_sample_presets.h"
#include "gel/engine/lane_profile.h"
#include "gel/engine/peak_search.h"
#include "gel/engine/profile_smoothing.h"
#include "graph/engine/smoothing_table.h"
#include "gel/engine/pixel_kernel.h"
#include "gel/formdig2.h"
#include "platform/events.h"
#include "platform/picture/loader.h"
#include "support/scripted_services.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace pq {
namespace {

// Mean grey inside the boxes and over the rest of the image.
std::pair<double, double> MeanInsideAndOutside(const QImage& grey, std::span<const gelsamples::PresetBox> boxes) {
    double inside = 0, outside = 0;
    long long nIn = 0, nOut = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            bool in = false;
            for (const gelsamples::PresetBox& b : boxes)
                in = in || (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom);
            (in ? inside : outside) += line[x];
            ++(in ? nIn : nOut);
        }
    }
    return {inside / static_cast<double>(nIn), outside / static_cast<double>(nOut)};
}

TEST(GelSamples, ReloadedSamplesFitTheirPresetsAndPolarity) {
    for (const gelsamples::Sample& s : gelsamples::kSamples) {
        SCOPED_TRACE(s.fileName);
        const QString path = QDir::current().filePath(QString::fromLatin1(s.fileName));
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_NE(load.picture, nullptr) << load.error.toStdString();
        EXPECT_EQ(load.storedDepth, 8);
        const Picture& picture = *load.picture;
        for (const gelsamples::PresetBox& b : s.boxes) {
            EXPECT_LT(b.right, picture.width());
            EXPECT_LT(b.bottom, picture.height());
        }
        // The polarity guess runs after the presets: it must agree with them.
        GCT = 2, GBEER = 1, GCA = s.background, GNEG = s.polarity, DUMCT5 = 0;
        EXPECT_EQ(GuessNegative(picture, GelKernelSettings::FromGlobals()), s.polarity);
        const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
        const auto [inside, outside] = MeanInsideAndOutside(grey, s.boxes);
        if (s.negative)
            EXPECT_GT(inside, outside + 20);
        else
            EXPECT_LT(inside, outside - 10);
    }
}

// The lane sample's Show Me! lanes, measured and searched at the default
// level as the profile stage does: one peak over every drawn band and no
// other.
TEST(GelSamples, ShowMeLanesFindEveryDrawnBand) {
    const gelsamples::Sample& s = gelsamples::kSamples[0];
    const PictureLoad load = LoadPictureFile(QDir::current().filePath(QString::fromLatin1(s.fileName)));
    ASSERT_NE(load.picture, nullptr);
    SmoothingTable table;
    ASSERT_TRUE(ReadSmoothingTable(QDir::current().filePath(QLatin1String(kSmoothingFileName)), table));
    GCT = 2, GBEER = 1, GCA = s.background, GNEG = s.polarity, DUMCT5 = 0, GRS = 1;
    for (size_t k = 0; k < s.boxes.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const gelsamples::PresetBox& b = s.boxes[k];
        const LaneProfile lane = MeasureLane(*load.picture, GelKernel(GelKernelSettings::FromGlobals()),
                                             GelBox{b.left, b.top, b.right, b.bottom}, 1, false, s.height, {});
        const auto [low, high] = std::minmax_element(lane.value.begin(), lane.value.end());
        const WorkingProfile work = SmoothLaneProfile(lane.position, lane.value, 5, &table);
        const PeakSearchResult found = FindPeaks(lane.position, lane.value, work, *high - *low, PeakThreshold(5));
        std::string seen;
        for (const FoundPeak& p : found.peaks) seen += QStringLiteral(" %1..%2").arg(p.x1).arg(p.x2).toStdString();
        const std::span<const gelsamples::LaneBand> bands = gelsamples::kLaneBands[k];
        EXPECT_EQ(found.peaks.size(), bands.size()) << seen;
        if (found.peaks.size() != bands.size()) continue;
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_LT(found.peaks[i].x1, bands[i].row) << seen;
            EXPECT_GT(found.peaks[i].x2, bands[i].row) << seen;
        }
    }
}

// Show Me! on the lane sample, through the window: every lane's automatic
// search finds one peak per drawn band. With PQ_GEL_LOOK set, the first
// lane's profile is shot with its peaks and with its shaded band values.
TEST(GelSamples, ShowMeLaneSessionFindsEveryBandInEachLane) {
    test::ScriptedServices services;
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                               0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    QBColor(23) = 0xE1E1E1;
    D2COL2 = 12, D2COL3 = 12, D2COL4 = 13;
    FV9 = 0, FV10 = 0, FV11 = 900, FV12 = 700, FV9A = 0;
    GTHRESH1 = 5, GTHRESH2 = 0.022f, GDELAY = 0, GRS = 1, SHOWLOOP = 0;
    fileroot = QDir::currentPath() + QLatin1Char('/');
    const gelsamples::Sample& s = gelsamples::kSamples[0];
    const QString path = fileroot + QString::fromLatin1(s.fileName);
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_NE(load.picture, nullptr);
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = nullptr;
    std::vector<int> found;
    w.OpenOnPicture(load.picture, path, [&] {
        w.Command10_Action();
        ASSERT_EQ(DINDEX, static_cast<int>(s.boxes.size()) + 1);
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            // A lane a round; a round that leaves the pass on its lane (a
            // session that died) fails the test and leaves the window.
            while (BINDEX >= 1 && BINDEX < DINDEX) {
                const int32_t lane = BINDEX;
                if (found.size() == s.boxes.size()) {
                    ADD_FAILURE() << "the pass is still on lane " << lane << " after every lane";
                    break;
                }
                found.push_back(w.PCOUNT);
                if (!shots.isEmpty() && BINDEX == 1) {
                    DoEvents(300);
                    w.grab().save(shots + "/sample_lane1_peaks.png");
                }
                w.GTool2C1_Action();  // the band values
                if (!shots.isEmpty() && BINDEX == 1) {
                    DoEvents(300);
                    w.grab().save(shots + "/sample_lane1_values.png");
                }
                w.GTool2C1_Action();  // the next lane
                if (BINDEX == lane) {
                    ADD_FAILURE() << "the pass stayed on lane " << lane << " after its steps";
                    break;
                }
            }
            w._MNUEX_Action();
        }, 30000);
        w.DigitizeBoxes();
        EFLAG = 1;
    });
    DoEvents(0);
    ASSERT_EQ(found.size(), s.boxes.size());
    for (size_t k = 0; k < found.size(); ++k)
        EXPECT_EQ(found[k], static_cast<int>(gelsamples::kLaneBands[k].size())) << "lane " << k + 1;
}

// Each sample opened from the program's folder with its Show Me! boxes, shot
// from the screen for a person to look at.
TEST(GelSamples, LookAtTheShowMeBoxesOfEachSample) {
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    test::ScriptedServices services;
    const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                               0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    FV9 = 0, FV10 = 0, FV11 = 900, FV12 = 700;
    fileroot = QDir::currentPath() + QLatin1Char('/');
    for (int k = 1; k <= 3; ++k) {
        const QString path = fileroot + QString::fromLatin1(gelsamples::kSamples[static_cast<size_t>(k - 1)].fileName);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_NE(load.picture, nullptr);
        FORMDIG2& w = FORMDIG2::instance();
        w.OpenOnPicture(load.picture, path, [&] {
            EXPECT_EQ(DEMOVAR1, k);
            w.Command10_Action();
            DoEvents(600);
            QProcess::execute("import", {"-window", "root", shots + QString("/showme_%1.png").arg(k)});
            EFLAG = 1;
        });
        DoEvents(0);
    }
}

}  // namespace
}  // namespace pq
