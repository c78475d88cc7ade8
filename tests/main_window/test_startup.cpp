// The start-up of the main window: demonstration, settings file, welcome
// window, splash and the start action.
#include "main_window/formmain.h"

#include "common/settings_file.h"
#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/picture/window_pictures.h"
#include "support/sample_chooser_script.h"
#include "formmain_fixture.h"
#include "support/scripted_services.h"
#include "tutorial/formdemo.h"
#include "tutorial/formdisp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pq {
namespace {

using test::ActWhen;
using test::ScriptedServices;

// The pointer moving over a control, no button held.
void HoverOver(QWidget* control) {
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), control->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fileroot = dir.path() + "/";
        PassDemonstration();
    }
    // The demonstration plays until Continue, then shows its closing
    // picture until Continue again.
    static void PassDemonstration() {
        FORMDEMO::FrameSeconds = 0.001;
        ActWhen([] { return FORMDEMO::exists() && FORMDEMO::instance().isVisible(); },
                [] {
                    QTest::mouseClick(FORMDEMO::instance().control("Command1"), Qt::LeftButton);
                    ActWhen([] { return FORMDEMO::exists() && FORMDEMO::instance().canvas("Image1")->isVisible(); },
                            [] { QTest::keyClick(&FORMDEMO::instance(), Qt::Key_Return); });
                });
    }
    void writeSettings(const QByteArray& text) {
        QFile f(fileroot + kSettingsFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    test::FreshMainWindow fresh;
    QTemporaryDir dir;
    ScriptedServices s;
};

TEST_F(StartUp, MissingSettingsFileStopsTheProgram) {
    FORMMAIN::instance().Show();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].text.startsWith(QStringLiteral("ERROR: Bad or missing startup file.") + QChar(13)));
    EXPECT_EQ(s.messages[0].code, 16);
    EXPECT_TRUE(s.messages[0].title.endsWith("(FORMMAIN.UNREGIS)"));
    EXPECT_EQ(TESTD2, "CANCEL");
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(QuitRequestCount(), 1);
    EXPECT_FALSE(QFile::exists(fileroot + kSettingsFileName));
    EXPECT_FALSE(FORMDISP::exists());
}

TEST_F(StartUp, OverlongSettingsLineStopsTheProgramAndKeepsTheFile) {
    const QByteArray bad = "X" + QByteArray(",0").repeated(100) + "\n";
    writeSettings(bad);
    FORMMAIN::instance().Show();
    EXPECT_EQ(TESTD2, "CANCEL");
    QFile f(fileroot + kSettingsFileName);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), bad);
}

// Graph edition, first start: "Main Menu" chosen by a click on its drawn
// label leads to the splash and the main window; the demonstration played
// once, before, and nothing after its opening plays it again.
TEST_F(StartUp, MainMenuByItsLabelAtTheFirstStartPlaysTheDemonstrationOnce) {
    writeSettings("X,0,0,0,0,0,0,0,0,0\n");
    const int runs = FORMDEMO::ScriptRuns();
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [] {
                FORMDISP& welcome = FORMDISP::instance();
                const QPoint label(190, 274);
                QWidget* under = welcome.client()->childAt(label);
                if (under == nullptr) under = welcome.client();
                QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(welcome.client(), label));
            });
    ActWhen([&] { return UNSTART == 0 && w.canvas("Image3")->isVisible() && !FORMDISP::exists(); },
            [&] { QTest::keyClick(&w, Qt::Key_Space); }, 10000);
    w.Show();
    EXPECT_TRUE(test::WaitFor([] { return UNSTART == 1; }));
    EXPECT_EQ(DISP, 3);
    DoEvents(100);
    w.activateWindow();
    DoEvents(100);
    EXPECT_EQ(FORMDEMO::ScriptRuns(), runs + 1);
    EXPECT_FALSE(FORMDEMO::exists());
}

TEST_F(StartUp, WelcomeChoiceThreeShowsTheSplashThenTheMainMenu) {
    writeSettings("G,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,10,-5,100,100\n");
    FORMMAIN& w = FORMMAIN::instance();
    // The welcome window comes first; choose the main menu.
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [] {
                EXPECT_EQ(FORMDISP::instance().windowTitle(), "Welcome to PLOTQUARRY gel - Version 5.3");
                EXPECT_EQ(DHV2, 6);
                QTest::mouseClick(FORMDISP::instance().control("Command3D3"), Qt::LeftButton);
            });
    // Then the splash, ended by a key.
    ActWhen([&] { return UNSTART == 0 && w.canvas("Image3")->isVisible() && !FORMDISP::exists(); },
            [&] { QTest::keyClick(&w, Qt::Key_Space); }, 10000);
    w.Show();
    EXPECT_TRUE(test::WaitFor([] { return UNSTART == 1; }));
    EXPECT_EQ(DISP, 3);
    EXPECT_EQ(GDELAY, 0);
    EXPECT_EQ(w.Left(), 10);   // geometry from the file, raised to its minimums
    EXPECT_EQ(w.Top(), 45);
    EXPECT_EQ(w.Width(), 333);
    EXPECT_EQ(w.Height(), 250);
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY gel");
    EXPECT_EQ(w.canvas("Image3")->Backdrop(), WindowPicture(kGelSplashPicture));  // the edition's own pictures
    EXPECT_EQ(w.canvas("Image7")->Backdrop(), WindowPicture(kGelBackgroundPicture));
    EXPECT_EQ(w.canvas("Image9")->Backdrop(), WindowPicture(kGelHelpPicture));
    EXPECT_FALSE(FORMMAIN::menuItem("MNUGINFO").Visible());
    EXPECT_TRUE(FORMMAIN::menuItem("MNUDIGGEL").Visible());
    EXPECT_EQ(FORMMAIN::menuItem("MNUABOUT").Text(), "About PLOTQUARRY gel");
    EXPECT_TRUE(FORMMAIN::menuItem("MNUFILE").Enabled());
    EXPECT_EQ(SFONT, "Arial");
    EXPECT_EQ(QBColor(17), 0xC8C8FF);
    EXPECT_EQ(QBColor(16), 0);
    EXPECT_EQ(PEXIT, "N");
}

// Keys pressed while the splash that follows Main Menu shows, with the
// number of load dialogs they open. Ctrl+L: its Ctrl ends the splash, and its
// L, handed over in the same event turn (as the window system does when the
// program was busy for a moment), is not lost to the menus still off:
// File/Load opens once the splash has ended. A key that ends the splash by
// itself does only that.
struct SplashKeys {
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
    int loads;
};
class KeysDuringTheSplash : public StartUp, public ::testing::WithParamInterface<SplashKeys> {};

TEST_P(KeysDuringTheSplash, ActOnceItHasEnded) {
    writeSettings("X,0,0,0,0,0,0,0,0,0\n");
    s.fileAnswers.enqueue(QString());  // the load dialog, cancelled
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [] { QTest::mouseClick(FORMDISP::instance().control("Command3D3"), Qt::LeftButton); });
    ActWhen([&] { return UNSTART == 0 && w.canvas("Image3")->isVisible() && !FORMDISP::exists(); },
            [&] {
                // All of them before the splash's wait looks again.
                const auto& presses = GetParam().presses;
                for (const auto& [key, modifiers] : presses) QTest::keyPress(&w, key, modifiers);
                for (auto it = presses.rbegin(); it != presses.rend(); ++it) QTest::keyRelease(&w, it->first, it->second);
            },
            10000);
    w.Show();
    ASSERT_TRUE(test::WaitFor([] { return UNSTART == 1; }));
    if (GetParam().loads > 0) {
        EXPECT_TRUE(test::WaitFor([&] { return !s.fileRequests.isEmpty(); }));
    }
    // The held keys are delivered in the turn after the splash's end.
    DoEventsOnce();
    DoEventsOnce();
    EXPECT_EQ(s.fileRequests.size(), GetParam().loads);
    EXPECT_TRUE(FORMMAIN::menuItem("MNUFILE").Enabled());
    if (GetParam().loads == 0) s.fileAnswers.clear();
}

INSTANTIATE_TEST_SUITE_P(StartUp, KeysDuringTheSplash,
                         ::testing::Values(SplashKeys{{{Qt::Key_Control, Qt::ControlModifier},
                                                       {Qt::Key_L, Qt::ControlModifier}},
                                                      1},
                                           SplashKeys{{{Qt::Key_Space, Qt::NoModifier}}, 0}),
                         [](const ::testing::TestParamInfo<SplashKeys>& info) {
                             return info.index == 0 ? std::string("CtrlThenL") : std::string("SpaceAlone");
                         });

TEST_F(StartUp, WelcomeChoiceOneStartsTheDigitizer) {
    writeSettings("Q,0,0,0,0,0,0,0,0,1\n");
    test::CancelSampleChooser();  // the digitizer's image choice cancelled
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [] { QTest::keyClick(&FORMDISP::instance(), Qt::Key_Return); });
    // The digitizer ends without an image: the no-image notice follows.
    ActWhen([&] { return w.canvas("Image12")->isVisible(); }, [] { KK = 1; }, 10000);
    w.Show();
    EXPECT_TRUE(test::WaitFor([] { return DI == "D" && NOIMAGEV == 0 && ACTIVEV1 == 0 && UNSTART == 1; }));
    EXPECT_EQ(ZAVKEY, "X");
    // The splash that the start-up's resize raised ends with the edition's title.
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY");
    EXPECT_FALSE(FORMMAIN::menuItem("MNUDIGGEL").Visible());
    EXPECT_FALSE(w.Timer1()->isEnabled());
}

// The two ways a new user took through the welcome window while activation
// changes came and went: the pointer over choice 2, Return and a cancelled
// Load dialog; a click into the window and its do-not-show-again box.
class WelcomeWay : public StartUp, public ::testing::WithParamInterface<bool> {};

TEST_P(WelcomeWay, EndsInTheMainMenuUnderActivationChanges) {
    const bool keyboard = GetParam();
    writeSettings("X,0,0,0,0,0,0,0,0,0\n");
    s.fileAnswers.enqueue(QString());  // the Load dialog is cancelled
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [&] {
                FORMDISP& welcome = FORMDISP::instance();
                EXPECT_FALSE(FORMMAIN::menuItem("MNUFILE").Enabled());
                for (int i = 0; i < 3; ++i) {
                    w.activateWindow();
                    DoEvents(5);
                    welcome.activateWindow();
                    DoEvents(5);
                }
                if (keyboard) {
                    HoverOver(welcome.control("Command3D2"));
                    QTest::keyClick(&welcome, Qt::Key_Return);
                } else {
                    QTest::mouseClick(welcome.client(), Qt::LeftButton, {}, QPoint(300, 100));
                    QTest::mouseClick(welcome.controlAs<QCheckBox>("Check1"), Qt::LeftButton);
                }
            });
    if (!keyboard)
        ActWhen([&] { return UNSTART == 0 && DISP == 13 && w.canvas("Image3")->isVisible(); },
                [&] { QTest::keyClick(&w, Qt::Key_Space); }, 10000);
    w.Show();
    ASSERT_TRUE(test::WaitFor([] { return UNSTART == 1 && ACTIVEV1 == 0 && !FORMDISP::exists(); }));
    DoEvents(50);
    EXPECT_EQ(DISP, keyboard ? 2 : 13);
    EXPECT_EQ(s.fileRequests.size(), keyboard ? 1 : 0);
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_TRUE(FORMMAIN::menuItem("MNUFILE").Enabled());
    EXPECT_FALSE(w.Timer1()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(StartUp, WelcomeWay, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("KeysAndCancelledLoad") : std::string("ClickAndCheckBox");
                         });

// Choice 2 starts the edition's second action: loading (x,y) data in the
// graph edition, digitizing a gel in the gel edition. The demonstration has
// played once.
class ChoiceTwo : public StartUp, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceTwo, StartsTheEditionsAction) {
    const bool gel = GetParam();
    writeSettings(gel ? "G,0,0,0,0,0,0,0,0,0\n" : "X,0,0,0,0,0,0,0,0,0\n");
    const int runs = FORMDEMO::ScriptRuns();
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); },
            [runs] {
                EXPECT_EQ(FORMDEMO::ScriptRuns(), runs + 1);
                HoverOver(FORMDISP::instance().control("Command3D2"));
                QTest::keyClick(&FORMDISP::instance(), Qt::Key_Return);
            });
    if (gel) ActWhen([&] { return w.canvas("Image12")->isVisible(); }, [] { KK = 1; }, 10000);
    if (gel) test::ChooseOwnGelImage();
    s.fileAnswers.enqueue(QString());  // the Load or the gel image dialog is cancelled
    w.Show();
    ASSERT_TRUE(test::WaitFor([] { return UNSTART == 1 && ACTIVEV1 == 0 && !FORMDISP::exists(); }));
    EXPECT_EQ(DISP, 2);
    EXPECT_EQ(FT, gel ? "G" : "L");
    EXPECT_EQ(s.fileRequests.size(), 1);
    EXPECT_EQ(FORMDEMO::ScriptRuns(), runs + 1);
    EXPECT_FALSE(FORMDEMO::exists());
    EXPECT_TRUE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(StartUp, ChoiceTwo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("GelEditionDigitizesAGel")
                                               : std::string("GraphEditionLoadsData");
                         });

// A gel user's settings file cut short and ending in garbage: the start
// keeps the gel edition and the whole fields; the quit writes the settings
// anew and keeps the damaged file beside, byte for byte.
TEST_F(StartUp, ADamagedSettingsFileKeepsTheEditionAndIsKeptBesideAtQuit) {
    const QByteArray damaged = QByteArray("G,0,3,0,0,0,0,0,0,13,0,0") + QByteArray(3, '\0') + "\xff garbage";
    writeSettings(damaged);
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([&] { return UNSTART == 0 && w.canvas("Image3")->isVisible(); },
            [&] { QTest::keyClick(&w, Qt::Key_Space); }, 10000);
    w.Show();
    EXPECT_TRUE(test::WaitFor([] { return UNSTART == 1; }));
    EXPECT_EQ(ZAVKEY, "G");
    EXPECT_TRUE(w.windowTitle().startsWith("PLOTQUARRY gel")) << w.windowTitle().toStdString();
    EXPECT_EQ(SM, 3);
    EXPECT_EQ(DISP, 13);
    const QString kept = fileroot + kSettingsFileName + ".damaged";
    EXPECT_FALSE(QFile::exists(kept));
    w.ZMNUEXIT_Click();
    EXPECT_EQ(QuitRequestCount(), 1);
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), damaged);
    QFile now(fileroot + kSettingsFileName);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = now.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("G,0,3,0,0,0,0,0,0,13,0,0,0,")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].count(',') + 1, kSettingsLine1Fields);
    EXPECT_EQ(lines[1].count(',') + 1, kSettingsLine2Fields);
}

TEST_F(StartUp, CloseBoxDuringTheStartUpQuitsWithoutWriting) {
    // Cut short, the line's last field may be cut too: the welcome window shows.
    writeSettings("X,0,0,0,0,0,0,0,0,13\n");
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([&] { return w.canvas("Image3")->isVisible(); }, [&] { w.close(); }, 10000);
    w.Show();
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(QuitRequestCount(), 1);
    EXPECT_TRUE(s.messages.isEmpty());
    QFile f(fileroot + kSettingsFileName);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "X,0,0,0,0,0,0,0,0,13\n");
}

// The quit that closing the main window asks for ends the welcome window
// with the program; should it close after the main window has gone, its
// closing leaves that window alone.
TEST_F(StartUp, TheWelcomeWindowClosedAfterTheMainWindowHasGoneLeavesIt) {
    writeSettings("X,0,0,0,0,0,0,0,0,0\n");
    FORMMAIN& w = FORMMAIN::instance();
    ActWhen([] { return FORMDISP::exists() && FORMDISP::instance().isVisible(); }, [&] { w.close(); });
    w.Show();
    EXPECT_EQ(QuitRequestCount(), 1);
    const QPointer<FORMMAIN> main(&w);
    ASSERT_TRUE(test::WaitFor([&] { return main.isNull(); }));
    ASSERT_TRUE(FORMDISP::exists() && FORMDISP::instance().isVisible());
    QTest::keyClick(&FORMDISP::instance(), Qt::Key_Return);
    EXPECT_FALSE(FORMDISP::exists());
    DoEventsOnce();
    EXPECT_TRUE(s.messages.isEmpty());
}

}  // namespace
}  // namespace pq
