// The coefficient file of the lane profiles' smoothing, as a lane session
// meets it: a missing file is said to be missing, one in the program's
// folder that is damaged (numbers that give no finite profile, a named pipe
// in its place included) is said to be damaged; the profile's peaks are then
// sought unsmoothed, and the session goes on.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "gel/engine/profile_smoothing.h"
#include "platform/events.h"
#include "gel_two_lane_session.h"
#include "support/scripted_services.h"
#include "support/smoothing_file_messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>

namespace pq {
namespace {

TEST(GelSmoothingFile, AMissingOrDamagedFileIsSaidToBeSoAndTheLanesAreMeasured) {
    const struct {
        const char* name;
        QByteArray file;  // empty: no file; "|": a named pipe
        QString text;
        QString title;
    } cases[] = {
        {"missing", {}, test::kMissingSmoothingFile, QStringLiteral("Missing File (Ruvovovu.dat)")},
        {"damaged", QByteArray("17\n").repeated(40) + "x7\n",
         test::DamagedSmoothingFile(QStringLiteral("line 41 holds \"x7\", which is not a coefficient")),
         QStringLiteral("Damaged File (Ruvovovu.dat)")},
        // Numbers that read but give no finite profile.
        {"weights of 1e38", QByteArray("1e38\n").repeated(143) + QByteArray("1\n").repeated(11),
         test::DamagedSmoothingFile(QStringLiteral("line 1 holds \"1e38\", a weight too large: the results of the "
                                                   "5-point window would lie beyond what can be computed")),
         QStringLiteral("Damaged File (Ruvovovu.dat)")},
        {"divisors of 1e-45", QByteArray("1\n").repeated(143) + QByteArray("1e-45\n").repeated(11),
         test::DamagedSmoothingFile(
             QStringLiteral("line 144 holds \"1e-45\", a divisor of the 5-point window too small to divide by")),
         QStringLiteral("Damaged File (Ruvovovu.dat)")},
        // Opening it would wait until something wrote to it.
        {"a named pipe", "|", test::DamagedSmoothingFile(QStringLiteral("it is a named pipe, not a file")),
         QStringLiteral("Damaged File (Ruvovovu.dat)")},
    };
    const test::GelBand bands[] = {{1, 60, 75, 120}, {2, 100, 119, 200}};
    const PictureHandle picture = std::make_shared<const Picture>(test::DrawTwoLaneGel(10, bands));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedServices services;
        QTemporaryDir folder;
        fileroot = folder.path() + "/";
        if (c.file == "|") {
            ASSERT_EQ(mkfifo(QFile::encodeName(fileroot + QLatin1String(kSmoothingFileName)).constData(), 0600), 0);
        } else if (!c.file.isEmpty()) {
            QFile f(fileroot + QLatin1String(kSmoothingFileName));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        test::SetGreyLaneSettings();
        FORMDIG2& w = FORMDIG2::instance();
        // The session ends with the lanes' profiles: no results stage.
        const auto laneResults = std::exchange(w.LaneResults, nullptr);
        const auto segmentResults = std::exchange(w.SegmentResults, nullptr);
        w.ChooseGelMode = test::ChooseGreyLanes;
        bool profiled = false;
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            profiled = true;
            w._MNUEX_Action();
        });
        w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
            test::AddTwoLaneBoxes(w);
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
        w.ChooseGelMode = nullptr;
        w.LaneResults = laneResults;
        w.SegmentResults = segmentResults;
        EXPECT_TRUE(profiled);
        ASSERT_FALSE(services.messages.isEmpty());
        for (const test::ShownMessage& m : services.messages) {
            EXPECT_EQ(m.text, c.text);
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.code, 16);
        }
    }
}

}  // namespace
}  // namespace pq
