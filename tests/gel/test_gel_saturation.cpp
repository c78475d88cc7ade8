// The saturation warning of a lane session, on a western blot drawn by our
// generator: Digitize measures ten lanes; a lane whose band the camera
// clipped is warned of once, a blot with nothing clipped is not, and with
// Saturation Checking off nothing is.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel_samples.h"
#include "gel_two_lane_session.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

struct Warning {
    QString text;
    int lane = 0;  // the lane being measured when it showed
};

// Runs a lane session on `blot`: the lanes drawn as the blot's boxes,
// Digitize clicked, ended with the profiles. Gives the saturation warnings.
std::vector<Warning> DigitizeBlot(const samples::WesternBlot& blot, int gsc) {
    test::ScriptedServices services;
    test::SetGreyLaneSettings();
    GSC = gsc;
    TWARN3 = 1;  // from an earlier session: the window's opening clears it
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.LaneResults = nullptr;  // the session ends with the profiles
    std::vector<Warning> warnings;
    bool measured = false;
    services.onMessage = [&](const test::ShownMessage& m) {
        if (m.title == QLatin1String("Saturation Warning")) warnings.push_back({m.text, w.GDUM10});
    };
    test::ActWhen([&] { return w.passDepth() == 1 && DROI == 1 && KK == 0 && w.Command1()->text() == "Digitize"; }, [&] {
        const int lanes = static_cast<int>(blot.lanes.size());
        for (int i = 1; i <= lanes; ++i) {
            const QRect& r = blot.lanes[static_cast<size_t>(i - 1)];
            GBOXL(i) = r.left(), GBOXT(i) = r.top(), GBOXR(i) = r.right(), GBOXB(i) = r.bottom();
            w.AddBoxControls(i);
        }
        DINDEX = lanes + 1;
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&, lanes] {
            measured = w.NLANE[lanes] > 0;
            w.close();
        }, 60000);
        // Digitize as the user clicks it.
        const QPoint at = w.Command1()->mapTo(&w, w.Command1()->rect().center());
        QWidget* target = w.childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
    }, 20000);
    test::RunGelSessionOn(w, blot.image, QStringLiteral("blot.png"));
    EXPECT_TRUE(measured);
    return warnings;
}

TEST(GelSaturation, AClippedLaneIsWarnedOfOnceAndNothingElseIs) {
    const samples::WesternBlot clipped = samples::DrawWesternBlot(true);
    const samples::WesternBlot clean = samples::DrawWesternBlot(false);
    struct Case {
        const char* name;
        const samples::WesternBlot& blot;
        int gsc;
        size_t warnings;
    } const cases[] = {
        {"a clipped lane, checking on", clipped, 2, 1},
        {"nothing clipped, checking on", clean, 2, 0},
        {"a clipped lane, checking off", clipped, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Warning> warnings = DigitizeBlot(c.blot, c.gsc);
        ASSERT_EQ(warnings.size(), c.warnings);
        if (warnings.empty()) continue;
        // A lane box 60 pixels wide: a run of 20 repeats, of the clipped
        // dark pixels measured as 255 (the numbers follow the words directly).
        EXPECT_EQ(warnings[0].text.toStdString(),
                  "This Image may be Saturated...  at Least20 Contiguous Pixels all Have the Same Pixel Intensity "
                  "Value of255\r\rNote: Although Additional Saturated Regions May Exist in this Image, this Warning "
                  "Will Not be Displayed Again for the Remainder of this Digitizing Session...");
        EXPECT_EQ(warnings[0].lane, 9);
        EXPECT_EQ(TWARN3, 1);
    }
}

}  // namespace
}  // namespace pq
