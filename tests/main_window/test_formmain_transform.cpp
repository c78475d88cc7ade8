// The main window's Transform (x,y) Data Resolution: defaults, refusals on
// OK, and the replacement with and without rounding.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/transform_panel.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "formmain_fixture.h"
#include "support/scripted_services.h"

#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pq {
namespace {

using test::ActWhen;
using test::ScriptedServices;

// Drives the transform panel from inside the running command. A test loads points into the global
// arrays and calls Run, which queues the typing and button clicks before it calls GTRANS, so they
// take place while the panel is up. Afterwards the test reads the global data set, the scripted
// message boxes and the field texts gathered in `opened`. The settings and the data set are
// globals, so each test sets the values it depends on.
class MainTransformTest : public ::testing::Test {
protected:
    MainTransformTest() {
        DFM = 0;
        DFM2 = 0;
        SLOG = 0;
        PEXIT = QStringLiteral("N");
        FORMMAIN::instance().resize(700, 600);
    }

    // Fills the 1-based global arrays from 0-based vectors, so x[0] lands in XTT(1). `y` needs at
    // least as many entries as `x`, whose size alone sets NUM.
    static void SetPoints(const std::vector<float>& x, const std::vector<float>& y) {
        NUM = int32_t(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            XTT(int32_t(i + 1)) = x[i];
            YTT(int32_t(i + 1)) = y[i];
        }
    }
    static QLineEdit* Field(const char* name) {
        return FORMMAIN::instance().controlAs<QLineEdit>(QString::fromLatin1(name));
    }
    // Asks for visibility relative to the main window, so the answer holds even when the window
    // itself is not on screen.
    static bool PanelShown() {
        return FORMMAIN::instance().control(QStringLiteral("PANTRANS"))->isVisibleTo(&FORMMAIN::instance());
    }

    // Runs the command; each step types into the fields (name, text pairs)
    // and presses OK (or Cancel for the last step when `cancel`).
    void Run(const std::vector<std::vector<std::pair<const char*, QString>>>& steps, bool cancel = false) {
        // The step counter is shared because `act` runs once per step, from separate timer calls.
        auto next = std::make_shared<size_t>(0);
        std::function<void()> act = [&, next] {
            const size_t k = (*next)++;
            for (const auto& [name, text] : steps[k]) Field(name)->setText(text);
            const bool last = k + 1 == steps.size();
            if (!last) ActWhen([next, k] { return *next == k + 1; }, [] {});
            FORMMAIN::instance().controlAs<PushButton>(cancel && last ? QStringLiteral("TRANSC2") : QStringLiteral("TRANSC1"))->click();
            // A refused OK leaves the panel up, so the next step is armed again after a pause. `k`
            // is copied because it ends with this call, while `act` and `steps` are held by
            // reference and need Run to be still inside GTRANS.
            if (!last) test::ActLater(50, [&, k] {
                opened.push_back(Field("TRANST1")->text());
                ActWhen(PanelShown, act);
            });
        };
        ActWhen(PanelShown, [&] {
            // Entries 0 to 3 are the defaults, read before anything is typed; later entries are
            // the first field's text after each refused OK.
            opened = {Field("TRANST1")->text(), Field("TRANST2")->text(), Field("TRANST3")->text(), Field("TRANST4")->text()};
            act();
        });
        FORMMAIN::instance().GTRANS();
    }

    test::FreshMainWindow fresh;
    std::vector<QString> opened;
    ScriptedServices services;
};

TEST_F(MainTransformTest, DefaultsAndLinearReplacementWithRounding) {
    // Falling x: the command sorts first.
    SetPoints({10, 5, 0}, {21, 11, 1});
    // 2 selects linear interpolation; the repeated-point case below uses 1 for the spline.
    DFM = 2;
    services.messageAnswers.enqueue(6);  // round
    Run({{{"TRANST1", "0"}, {"TRANST2", "10"}, {"TRANST3", "0.25"}}});
    EXPECT_EQ(opened[0], "0");
    EXPECT_EQ(opened[1], "10");
    EXPECT_EQ(opened[3], "1000");
    // From 0 to 10 in steps of 0.25 gives 10 / 0.25 + 1 = 41 points, so the typed increment
    // decides and not the default count of 1000.
    ASSERT_EQ(NUM, 41);
    for (int j = 1; j <= 41; ++j) {
        // Two decimals hold every multiple of 0.25 exactly, so rounding moves no point: j = 2
        // gives round(25) / 100 = 0.25.
        EXPECT_EQ(XTT(j), float(std::round((j - 1) * 0.25 * 100) / 100)) << j;
        // The three source points lie on y = 2x + 1, which linear interpolation must reproduce, as
        // in 0.25 to 1.5.
        EXPECT_FLOAT_EQ(YTT(j), 2 * XTT(j) + 1) << j;
    }
    EXPECT_EQ(PEXIT, "Y");
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Round X values?");
    EXPECT_EQ(DFM2, 1);
}

TEST_F(MainTransformTest, DefaultLimitsCutToTheRangeDecade) {
    XMIN = 12.3456f, XMAX = 98.7654f;
    // The range 86.4198 over 1000 is about 0.086, whose decade is 0.01. Limits are cut there and
    // not rounded: 12.3456 gives 12.34, where rounding would give 12.35.
    const double r = double(XMAX - XMIN) / 1000.0;
    EXPECT_FLOAT_EQ(98.76f, DefaultLimit(XMAX, r));
    EXPECT_FLOAT_EQ(12.34f, DefaultLimit(XMIN, r));
}

TEST_F(MainTransformTest, RefusalsKeepThePanelAndTheData) {
    struct Case {
        std::vector<std::pair<const char*, QString>> typed;
        QString message;
        int beeps;
    };
    const Case cases[] = {
        {{{"TRANST1", "-1"}}, "The lower X limit must be greater than X min...", 1},
        {{{"TRANST2", "11"}}, "The upper X limit must be less than X max...", 1},
        {{{"TRANST1", "5"}, {"TRANST2", "5"}}, "The lower X limit must not equal the upper x limit...", 1},
        {{{"TRANST3", "0"}}, "The X Increment must be greater than 0...", 1},
        {{{"TRANST4", "1"}}, "The New Number of Data Points must be greater than 1...", 1},
        {{{"TRANST1", "1x"}}, "Number Format Error", 1},
        // A stale count field passes its own test; the grid itself is refused.
        {{{"TRANST1", "8"}, {"TRANST2", "2"}, {"TRANST3", "1"}, {"TRANST4", "5"}},
         "The New Number of Data Points must be greater than 1...", 1},
        {{{"TRANST1", "0"}, {"TRANST2", "10"}, {"TRANST3", "0.0001"}},
         QStringLiteral("Too many data points in the transformed file:") + QChar(13) +
             "Choose a larger X increment or smaller X range...",
         0},
        {{{"TRANST3", "1"}}, "Neighbouring points share the same X value, so no cubic spline passes through them. "
                             "Choose Linear interpolation, or remove the repeated points...", 0},
    };
    for (const Case& c : cases) {
        const bool duplicates = c.message.startsWith("Neighbouring");
        // The repeated 5 makes x run 0, 5, 5, 10, which only the spline setting chosen below
        // refuses with this message.
        SetPoints({0, 5, duplicates ? 5.0f : 7.0f, 10}, {1, 2, 3, 4});
        DFM = duplicates ? 1 : 2;
        DFM2 = 1;
        // All cases share one fixture, so messages and beeps of the case before must go, or
        // messages[0] would be the old one.
        services.messages.clear();
        ResetBeepCount();
        // The refused OK, then Cancel on the panel that stays.
        Run({c.typed, {}}, true);
        ASSERT_FALSE(services.messages.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(services.messages[0].text, c.message);
        EXPECT_EQ(BeepCount(), c.beeps) << c.message.toStdString();
        EXPECT_EQ(NUM, 4);
        EXPECT_EQ(PEXIT, "N");
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(MainTransformTest, FewerThanTwoPointsAreRefused) {
    SetPoints({3}, {1});
    // Called directly because no panel is expected; steps queued by Run would be left waiting for
    // one.
    FORMMAIN::instance().GTRANS();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "At least two data points are needed to transform the data...");
    EXPECT_EQ(NUM, 1);
}

}  // namespace
}  // namespace pq
