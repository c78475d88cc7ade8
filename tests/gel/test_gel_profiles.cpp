// Lane sessions on a gel drawn here with known bands: the profiles as the
// engine measures them, the peaks where the bands are, band values exact
// against the drawing, the captions in their order, Exit in mid-lane;
// segment lines; peak editing through the stage's tools.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/lane_profile.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

constexpr int kBackground = 10;

struct Band {
    int lane, top, bottom, value;
};
// Lane 1: two bands; lane 2: one.
const Band kBands[] = {{1, 60, 75, 120}, {1, 150, 160, 80}, {2, 100, 119, 200}};

// A positive grey gel 200 x 240: measured value v is grey 255 - v.
QImage DrawGel() {
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(qRgb(255 - kBackground, 255 - kBackground, 255 - kBackground));
    for (const Band& b : kBands)
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.lane == 1 ? 15 : 95; x <= (b.lane == 1 ? 55 : 135); ++x)
                image.setPixel(x, y, qRgb(255 - b.value, 255 - b.value, 255 - b.value));
    return image;
}

class GelLanes : public ::testing::Test {
protected:
    void SetUp() override {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        GSM = 1, GSQ = 1, GLL = 1, GLW = 1, GNEG = 0, GCT = 2, GCA = 1, GBEER = 1, GRS = 1, GDELAY = 0;
        GTHRESH1 = 5, GTHRESH2 = 0.022f;
        picture = std::make_shared<const Picture>(DrawGel());
    }
    void Run(const std::function<void()>& inDrawing) {
        w.ChooseGelMode = [] {
            GSM = 1, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
            const int boxes[2][4] = {{20, 10, 50, 230}, {100, 10, 130, 230}};
            for (int i = 1; i <= 2; ++i) {
                GBOXL(i) = boxes[i - 1][0], GBOXT(i) = boxes[i - 1][1];
                GBOXR(i) = boxes[i - 1][2], GBOXB(i) = boxes[i - 1][3];
                w.AddBoxControls(i);
            }
            DINDEX = 3;
            inDrawing();
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
    }
    void TearDown() override { w.ChooseGelMode = nullptr; }
    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
    PictureHandle picture;
};

TEST_F(GelLanes, ProfilesPeaksAndBandValuesMatchTheDrawing) {
    QStringList captions;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString c = w.Command1()->text();
        if (c.contains("Complete") && (captions.isEmpty() || captions.back() != c)) captions << c;
    });
    bool checkedLane1 = false, checkedLane2 = false;
    Run([&] {
        sampler.start(0);
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            sampler.stop();
            // The profiles are the engine's.
            for (int lane = 1; lane <= 2; ++lane) {
                GelKernelSettings settings = GelKernelSettings::FromGlobals();
                const LaneProfile expected =
                    MeasureLane(*picture, GelKernel(settings), GelBox{GBOXL(lane), GBOXT(lane), GBOXR(lane), GBOXB(lane)},
                                1, false, 240, {});
                ASSERT_EQ(w.NLANE[lane], static_cast<int>(expected.value.size()));
                for (int n = 1; n <= w.NLANE[lane]; ++n) {
                    EXPECT_EQ(w.XLANE[lane][n], expected.position[n - 1]);
                    EXPECT_EQ(w.YLANE[lane][n], expected.value[n - 1]);
                }
            }
            EXPECT_EQ(w.Command1()->text(), "Lane 1 of 2");
            for (const auto& m : services.messages) ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
            if (w.PCOUNT != 2) {
                ADD_FAILURE() << "peaks " << w.PCOUNT;
                w._MNUEX_Action();
                return;
            }
            w.GTool2C1_Action();  // band values of lane 1
            EXPECT_TRUE(w.BandValuesShown());
            for (int k = 1; k <= 2; ++k) {
                const Band& b = kBands[k - 1];
                EXPECT_EQ(SEGTOTA(k), float((b.value - kBackground) * 30 * (b.bottom - b.top + 1))) << "band " << k;
                EXPECT_LT(w.RCPP(k), b.top);
                EXPECT_GT(w.LCPP(k), b.bottom);
                EXPECT_EQ(SEGAREA(k), float(30 * (w.LCPP(k) - w.RCPP(k))));
                EXPECT_EQ(SEGBACK(k), float(kBackground * SEGAREA(k)));
                EXPECT_EQ(SEGCENT(k), float(b.top)) << "the first of the highest rows";
            }
            EXPECT_FLOAT_EQ(SEGTOTP(1) + SEGTOTP(2), 100.0f);
            checkedLane1 = true;
            w.GTool2C1_Action();  // on to lane 2, its peak found
            EXPECT_EQ(BINDEX, 2);
            EXPECT_EQ(w.Command1()->text(), "Lane 2 of 2");
            if (w.PCOUNT != 1) {
                ADD_FAILURE() << "peaks " << w.PCOUNT;
                w._MNUEX_Action();
                return;
            }
            w.GTool2C1_Action();
            EXPECT_EQ(SEGTOTA(3), float(190 * 30 * 20));
            EXPECT_EQ(SEGTOTP(3), 100.0f);
            checkedLane2 = true;
            w.GTool2C1_Action();  // past the last lane
        }, 20000);
    });
    EXPECT_TRUE(checkedLane1);
    EXPECT_TRUE(checkedLane2);
    EXPECT_EQ(BINDEX, DINDEX);
    EXPECT_EQ(PINDEX, 3);
    EXPECT_EQ(NPEAK(1), 2);
    EXPECT_EQ(NPEAK(2), 1);
    for (const auto& m : services.messages) EXPECT_FALSE(m.title.contains("Missing File")) << m.text.toStdString();
    // Captions: lane 1 before lane 2, each counting up to 100.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.back(), QString("Lane 2 of 2") + QChar(13) + "100% Complete");
    int lane = 1, last = -1;
    for (const QString& c : captions) {
        const int at = c.startsWith("Lane 1") ? 1 : 2;
        const int pct = c.section(QChar(13), 1).section('%', 0, 0).toInt();
        ASSERT_GE(at, lane) << c.toStdString();
        if (at != lane) lane = at, last = -1;
        EXPECT_GT(pct, last) << c.toStdString();
        EXPECT_EQ(pct % 5, 0);
        last = pct;
    }
}

TEST_F(GelLanes, ExitInMidLaneKeepsTheRowsMeasured) {
    GDELAY = 2;  // a pause after every row
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 1 && w.NLANE.size() == 3 && w.NLANE[1] >= 20; },
                      [&] { w._MNUEX_Action(); }, 20000);
    });
    ASSERT_EQ(w.NLANE.size(), 3u);
    EXPECT_GE(w.NLANE[1], 20);
    EXPECT_LT(w.NLANE[1], 220);
    EXPECT_EQ(w.NLANE[2], 0);
    EXPECT_EQ(GCOUNT, 1) << "no profile stage";
    for (int n = 1; n <= w.NLANE[1]; ++n) EXPECT_EQ(w.XLANE[1][n], float(10 + n));
}

}  // namespace
}  // namespace pq
