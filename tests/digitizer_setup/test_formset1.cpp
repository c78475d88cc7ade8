#include "digitizer_setup/formset1.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer_setup/cyclic_page.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/line_page.h"
#include "digitizer_setup/raster_page.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/layout_check.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActWhen;
using test::ScriptedServices;

bool ChooserShown() { return FORMSET1::exists() && FORMSET1::instance().isVisible(); }

struct ChooserFixture : ::testing::Test {
    ScriptedServices services;
    Form work{QStringLiteral("FORMDIG")};
    void SetUp() override {
        work.SetBounds(100, 100, 839, 680);
        work.show();
        DI = QStringLiteral("D");
        SM = SM2 = 0;
        DEMOVAR1 = 0;
        ICT = 1;
    }
    // Opens the chooser, runs `act` once it waits, and gives the answer.
    int Run(const std::function<void(FORMSET1&)>& act) {
        ActWhen(ChooserShown, [act] { act(FORMSET1::instance()); });
        return OpenScanModeChooser(work);
    }
};

QList<int> DisabledModes(const FORMSET1& c) {
    QList<int> off;
    for (int n = 1; n <= 10; ++n)
        if (!c.modeButton(n)->isEnabled()) off << n;
    return off;
}

QList<int> Highlighted(const FORMSET1& c) {
    QList<int> on;
    for (int n = 1; n <= 10; ++n)
        if (ControlVisible(c.highlight(n)) && ControlVisible(c.underline(n))) on << n;
    return on;
}

TEST(Formset1Layout, ControlsStandWhereTheTableSays) {
    FORMSET1 chooser;
    EXPECT_EQ(chooser.Width(), 639);
    EXPECT_EQ(chooser.Height(), 480);
    test::ExpectControlsMatchTable(chooser, FormSet1Layout());
    // 21 pictures, each its own object.
    QSet<const Picture*> pictures;
    for (int n = 1; n <= 10; ++n) {
        pictures.insert(chooser.modeButton(n)->Icon().get());
        pictures.insert(chooser.highlight(n)->Backdrop().get());
        EXPECT_EQ(chooser.modeButton(n)->Icon()->width(), 106);
    }
    pictures.insert(static_cast<Canvas*>(chooser.client())->Backdrop().get());
    pictures.remove(nullptr);
    EXPECT_EQ(pictures.size(), 21);
    EXPECT_EQ(chooser.highlight(7)->Backdrop()->width(), 126);
}

TEST_F(ChooserFixture, OpeningByEntryModeSampleAndStoredMode) {
    struct Case {
        const char* di;
        int sm2, demo;
        QList<int> disabled;
        int selected;
        bool suffix;
    };
    const QList<Case> cases = {
        {"D", 4, 0, {}, 4, false},
        {"D", 10, 0, {}, 10, false},
        {"R", 4, 0, {10}, 4, false},
        {"R", 10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, false},
        {"R", 0, 0, {}, 1, false},
        {"D", 2, 4, {}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.di) + " " + std::to_string(c.sm2));
        DI = QString::fromLatin1(c.di);
        SM2 = c.sm2;
        SM = 0;
        DEMOVAR1 = c.demo;
        // The blink is not what this checks: no tick comes between the
        // opening and the checks.
        FORMSET1::instance().controlAs<Timer>(QStringLiteral("Timer1"))->SetMode(0);
        const int answer = Run([&](FORMSET1& chooser) {
            EXPECT_EQ(DisabledModes(chooser), c.disabled);
            EXPECT_EQ(Highlighted(chooser), QList<int>{c.selected});
            EXPECT_EQ(chooser.windowTitle(),
                      c.suffix ? QStringLiteral("Graph Scan Mode  - default graph scan mode has been pre-selected")
                               : QStringLiteral("Graph Scan Mode"));
            EXPECT_EQ(chooser.controlAs<Timer>(QStringLiteral("Timer1"))->isEnabled(), c.demo > 0);
            // Detached: hiding a frame leaves its button shown.
            EXPECT_EQ(chooser.modeButton(3)->parentWidget(), chooser.client());
            EXPECT_EQ(chooser.Left(), 200);
            EXPECT_EQ(chooser.Top(), 200);
            EXPECT_EQ(DHV2, 1);
            chooser.Command2_Action();
        });
        EXPECT_EQ(answer, DIALOG_CANCEL);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(SM2, c.selected);
        EXPECT_EQ(SM, 1);  // a 0 becomes family 1; the stored mode keeps its family as it was
    }
}

TEST_F(ChooserFixture, AChooserLargerThanItsWorkWindowStaysOnScreen) {
    work.SetBounds(0, 0, 600, 400);
    Run([](FORMSET1& chooser) {
        // Moved to 0 (the window frame may add its margin): never left or above the screen.
        EXPECT_GE(chooser.Left(), 0);
        EXPECT_LT(chooser.Left(), 10);
        EXPECT_GE(chooser.Top(), 0);
        EXPECT_LT(chooser.Top(), 10);
        QTest::keyClick(&chooser, Qt::Key_Escape);
    });
    EXPECT_FALSE(FORMSET1::exists());
}

TEST_F(ChooserFixture, AModeButtonStoresModeAndFamilyAndShowsOnlyItsHighlight) {
    Run([](FORMSET1& chooser) {
        QTest::mouseClick(chooser.modeButton(7), Qt::LeftButton);
        EXPECT_EQ(SM2, 7);
        EXPECT_EQ(SM, 3);
        EXPECT_EQ(Highlighted(chooser), QList<int>{7});
        EXPECT_EQ(chooser.focusWidget(), chooser.control(QStringLiteral("Command1")));
        chooser.Command3D_Action(10);
        EXPECT_EQ(SM, 5);
        EXPECT_EQ(Highlighted(chooser), QList<int>{10});
        chooser.Command2_Action();
    });
    EXPECT_EQ(SM2, 10);  // Cancel restores nothing
}

// Mode `mode`'s frame and underline as the chooser's own timer leaves them:
// each tick is logged with what it found and what it left. The timer is
// held from before the opening until the test starts it, so the first tick
// logged is the first of the blink, from the state the opening left.
struct BlinkLog {
    struct Tick {
        bool frameBefore, lineBefore, frameAfter, lineAfter;
    };
    QList<Tick> ticks;
    QPointer<Timer> timer;
    std::function<void()> original;
    int mode = 0;

    // Before the chooser opens: the repeating timer held, its action wrapped
    // so that every tick is logged.
    void Watch(FORMSET1& chooser, int watched) {
        mode = watched;
        timer = chooser.controlAs<Timer>(QStringLiteral("Timer1"));
        EXPECT_EQ(timer->Mode(), 2);  // repeating
        timer->SetMode(0);
        original = timer->Action;
        timer->Action = [this, &chooser] {
            const bool frame = ControlVisible(chooser.highlight(mode)), line = ControlVisible(chooser.underline(mode));
            original();
            ticks.append({frame, line, ControlVisible(chooser.highlight(mode)), ControlVisible(chooser.underline(mode))});
        };
    }
    // Once open: the chooser's own period checked, the highlight as the
    // opening shows it, then the timer started with a short period, so that
    // ticks come quickly; the checks wait on the number of ticks, never on
    // the clock.
    void Start(FORMSET1& chooser) {
        EXPECT_EQ(timer->Period(), 1000);
        EXPECT_TRUE(timer->isEnabled());
        EXPECT_TRUE(ControlVisible(chooser.highlight(mode)) && ControlVisible(chooser.underline(mode)));
        EXPECT_TRUE(ticks.isEmpty());  // held until now
        timer->SetPeriod(20);
        timer->SetMode(2);
    }
    // The timer's own action back: no tick logs into a log that has gone.
    ~BlinkLog() {
        if (timer != nullptr) timer->Action = original;
    }
    // Waits until `count` ticks in all have been delivered; false (and a
    // failure) when they never come.
    bool Until(qsizetype count) const {
        const bool came = test::WaitFor([&] { return ticks.size() >= count; });
        EXPECT_TRUE(came) << ticks.size() << " of " << count << " ticks";
        return came;
    }
};

// Both controls of the recommended mode's highlight invert at every tick of
// the chooser's own timer while that mode is selected; another mode stays
// steady, and choosing the recommended one again shows it and blinks on.
TEST_F(ChooserFixture, TheRecommendedModeBlinksAtTheTimersTicks) {
    DEMOVAR1 = 4;
    SM = 1;
    SM2 = 2;
    BlinkLog log;
    log.Watch(FORMSET1::instance(), 2);
    Run([&log](FORMSET1& chooser) {
        log.Start(chooser);
        if (!log.Until(4)) return chooser.Command2_Action();
        // From the opening's highlight: hidden, shown, hidden, ...
        EXPECT_TRUE(log.ticks[0].frameBefore && log.ticks[0].lineBefore);
        for (qsizetype i = 0; i < log.ticks.size(); ++i) {
            const BlinkLog::Tick& t = log.ticks[i];
            SCOPED_TRACE(i);
            EXPECT_NE(t.frameAfter, t.frameBefore);
            EXPECT_NE(t.lineAfter, t.lineBefore);
            EXPECT_EQ(t.frameAfter, i % 2 == 1);
            EXPECT_EQ(t.lineAfter, i % 2 == 1);
        }

        QTest::mouseClick(chooser.modeButton(1), Qt::LeftButton);
        const qsizetype other = log.ticks.size();
        if (!log.Until(other + 2)) return chooser.Command2_Action();
        for (qsizetype i = other; i < log.ticks.size(); ++i) {
            const BlinkLog::Tick& t = log.ticks[i];
            EXPECT_FALSE(t.frameBefore || t.lineBefore || t.frameAfter || t.lineAfter) << i;
        }
        EXPECT_EQ(Highlighted(chooser), QList<int>{1});

        QTest::mouseClick(chooser.modeButton(2), Qt::LeftButton);
        EXPECT_EQ(Highlighted(chooser), QList<int>{2});
        const qsizetype again = log.ticks.size();
        if (!log.Until(again + 2)) return chooser.Command2_Action();
        EXPECT_TRUE(log.ticks[again].frameBefore && log.ticks[again].lineBefore);
        EXPECT_FALSE(log.ticks[again].frameAfter || log.ticks[again].lineAfter);
        EXPECT_TRUE(log.ticks[again + 1].frameAfter && log.ticks[again + 1].lineAfter);
        chooser.Command2_Action();
    });
}

TEST_F(ChooserFixture, TheRecommendedModeBlinksOnlyWhileSelectedAndPausesUnderHelp) {
    DEMOVAR1 = 4;
    SM = 1;
    SM2 = 2;
    // The blink is stepped by hand: no tick of its own comes between.
    FORMSET1::instance().controlAs<Timer>(QStringLiteral("Timer1"))->SetMode(0);
    Run([](FORMSET1& chooser) {
        chooser.Timer1_Action();
        EXPECT_TRUE(Highlighted(chooser).isEmpty());
        EXPECT_FALSE(ControlVisible(chooser.highlight(2)));
        EXPECT_FALSE(ControlVisible(chooser.underline(2)));
        chooser.Timer1_Action();
        EXPECT_EQ(Highlighted(chooser), QList<int>{2});
        chooser.Timer1_Action();  // hidden phase
        chooser.Command3_Action();
        chooser.Timer1_Action();  // the panel holds it
        EXPECT_FALSE(ControlVisible(chooser.underline(2)));
        chooser.HELPB11_Action();
        // The frame comes back, the underline keeps its phase; from now on they alternate.
        EXPECT_TRUE(ControlVisible(chooser.highlight(2)));
        EXPECT_FALSE(ControlVisible(chooser.underline(2)));
        chooser.Timer1_Action();
        EXPECT_FALSE(ControlVisible(chooser.highlight(2)));
        EXPECT_TRUE(ControlVisible(chooser.underline(2)));
        chooser.Command3D_Action(2);  // a click on it shows both again
        EXPECT_EQ(Highlighted(chooser), QList<int>{2});
        chooser.Command3D_Action(1);  // another mode: steady
        chooser.Timer1_Action();
        EXPECT_EQ(Highlighted(chooser), QList<int>{1});
        EXPECT_FALSE(ControlVisible(chooser.highlight(2)));
        chooser.Command2_Action();
    });
}

// With its own timer running and the pointer passing over every mode, the
// pre-selected mode is hidden only in the blink's hidden phase (after an
// odd number of ticks), on each opening.
TEST_F(ChooserFixture, PreselectedModeStaysMarkedOnEveryOpenAndUnderThePointer) {
    DEMOVAR1 = 4;
    SM = 1;
    for (int opening = 1; opening <= 2; ++opening) {
        SM2 = 2;
        QList<int> wrong;
        qsizetype ticks = 0;
        BlinkLog log;
        log.Watch(FORMSET1::instance(), 2);
        Run([&](FORMSET1& chooser) {
            log.Start(chooser);
            const auto check = [&](int step) {
                const bool shown = log.ticks.size() % 2 == 0;
                if (ControlVisible(chooser.highlight(2)) != shown || ControlVisible(chooser.underline(2)) != shown)
                    wrong << step;
            };
            for (int step = 0; step < 13; ++step) {
                QWidget* over = chooser.modeButton(1 + step % 10);
                QTest::mouseMove(chooser.windowHandle(), over->mapTo(&chooser, over->rect().center()));
                DoEventsOnce();
                check(step);
                // Every other step in the next phase of the blink.
                if (step % 2 == 1) {
                    if (!log.Until(log.ticks.size() + 1)) break;
                    check(step);
                }
            }
            ticks = log.ticks.size();
            chooser.Command2_Action();
        });
        EXPECT_EQ(wrong, QList<int>()) << opening;
        EXPECT_GE(ticks, 6) << opening;
    }
}

TEST_F(ChooserFixture, HelpPanelShowsTopicsByPictureAndGivesTheChooserBack) {
    DI = QStringLiteral("R");
    SM2 = 10;
    Run([](FORMSET1& chooser) {
        chooser.Command3_Action();
        QWidget* panel = chooser.control(QStringLiteral("Panhelp"));
        EXPECT_TRUE(ControlVisible(panel));
        EXPECT_EQ(QPoint(ControlLeft(panel), ControlTop(panel)), QPoint(16, 65));
        EXPECT_FALSE(chooser.control(QStringLiteral("Command1"))->isEnabled());
        EXPECT_FALSE(ControlVisible(chooser.modeButton(1)));
        auto* title = chooser.controlAs<Label>(QStringLiteral("HELPL1"));
        auto* right = chooser.controlAs<Label>(QStringLiteral("HELPL4"));
        EXPECT_TRUE(title->Caption().isEmpty());

        auto* topic4 = chooser.controlAs<BevelButton>(QStringLiteral("HELPB4"));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), topic4->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(topic4, &move);
        EXPECT_EQ(chooser.controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop(), chooser.modeButton(4)->Icon());
        EXPECT_EQ(title->Caption(), QStringLiteral("Bar Graph/Mass Spec"));
        EXPECT_EQ(TEMP8, chooser.controlAs<Label>(QStringLiteral("HELPL3"))->Caption());
        EXPECT_FALSE(right->Caption().isEmpty());
        right->SetCaption(QStringLiteral("unchanged"));
        chooser.HELPB_MouseMove(4);  // same topic: nothing is rebuilt
        EXPECT_EQ(right->Caption(), QStringLiteral("unchanged"));
        chooser.HELPB_MouseMove(7);
        EXPECT_TRUE(right->Caption().isEmpty());
        EXPECT_EQ(chooser.controlAs<Label>(QStringLiteral("HELPL2"))->Caption(), HelpDescription(7));

        // Escape closes the panel only.
        QTest::keyClick(&chooser, Qt::Key_Escape);
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_TRUE(FORMSET1::exists());
        EXPECT_EQ(Highlighted(chooser), QList<int>{10});
        EXPECT_FALSE(chooser.modeButton(1)->isEnabled());  // the return-mode lock stands
        EXPECT_EQ(chooser.defaultButton(), chooser.control(QStringLiteral("Command1")));
        EXPECT_EQ(title->Caption(), QStringLiteral("Shapes/Drawings"));  // the topic stays

        // Dragged away, then centred again; OK blanks it.
        chooser.Command3_Action();
        chooser.Panhelp_MouseDown(10, 5);
        chooser.Panhelp_MouseDrag(-500, 300);
        EXPECT_EQ(QPoint(ControlLeft(panel), ControlTop(panel)), QPoint(-494, 360));
        chooser.HELPB11_Action();
        chooser.Command3_Action();
        EXPECT_EQ(QPoint(ControlLeft(panel), ControlTop(panel)), QPoint(16, 65));
        chooser.HELPB11_MouseMove();
        EXPECT_EQ(chooser.controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop(), nullptr);
        EXPECT_TRUE(title->Caption().isEmpty());
        EXPECT_TRUE(chooser.controlAs<Label>(QStringLiteral("HELPL3"))->Caption().isEmpty());
        QTest::mouseClick(chooser.controlAs<BevelButton>(QStringLiteral("HELPB11")), Qt::LeftButton);
        EXPECT_FALSE(ControlVisible(panel));
        QTest::keyClick(&chooser, Qt::Key_Escape);  // Cancel again
    });
    EXPECT_FALSE(FORMSET1::exists());
}

TEST_F(ChooserFixture, OkOpensThePageWhoseAnswerReachesTheOpener) {
    SM2 = 1;
    SM = 1;
    bool chooserGone = false;
    ActWhen([] { return FORMSET1A::exists() && FORMSET1A::instance().isVisible(); }, [&] {
        chooserGone = !FORMSET1::exists();
        EXPECT_EQ(DHV2, 2);
        // Return in the page's focus holder presses OK.
        QTest::keyClick(FORMSET1A::instance().control(QStringLiteral("Textdum")), Qt::Key_Return);
    });
    EXPECT_EQ(Run([](FORMSET1& chooser) { QTest::keyClick(&chooser, Qt::Key_Return); }), DIALOG_OK);
    EXPECT_TRUE(chooserGone);
    EXPECT_EQ(DUMCT4, 2);
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(FORMSET1A::exists());
}

TEST_F(ChooserFixture, CancelOnThePageEndsTheSession) {
    SM2 = 2;
    SM = 1;
    ActWhen([] { return FORMSET1B::exists() && FORMSET1B::instance().isVisible(); },
            [] { QTest::keyClick(&FORMSET1B::instance(), Qt::Key_Escape); });
    EXPECT_EQ(Run([](FORMSET1& chooser) { chooser.Command1_Action(); }), DIALOG_CANCEL);
    EXPECT_EQ(DUMCT4, 0);
    EXPECT_FALSE(FORMSET1::exists());
}

TEST_F(ChooserFixture, ShapesPageKeepsTheSpeedChosenBefore) {
    SM2 = 7;
    SM = 3;
    XDELAY = 4;
    ActWhen([] { return FORMSET1G::exists() && FORMSET1G::instance().isVisible(); },
            [] { FORMSET1G::instance().Command1_Action(); });
    EXPECT_EQ(Run([](FORMSET1& chooser) { chooser.Command1_Action(); }), DIALOG_OK);
    EXPECT_EQ(XDELAY, 4);
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(FORMSET1::exists());
}

TEST_F(ChooserFixture, SampleAdviceComesBeforeThePage) {
    DEMOVAR1 = 5;
    SM2 = 9;
    SM = 4;
    // The cyclic page that follows is answered with OK.
    ActWhen([] { return FORMSET1C::exists() && FORMSET1C::instance().isVisible(); },
            [] { FORMSET1C::instance().Command1_Action(); });
    EXPECT_EQ(Run([](FORMSET1& chooser) {
                  chooser.Command3D_Action(3);
                  chooser.Command1_Action();
              }),
              DIALOG_OK);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Complex Graphs"));
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(MBDUM, 1);
}

}  // namespace
}  // namespace pq
