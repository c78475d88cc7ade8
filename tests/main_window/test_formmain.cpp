// The main window without its start-up: layout, menus, events, commands,
// picture screens, quitting and the settings writer.
#include "main_window/formmain.h"

#include "common/settings_file.h"
#include "app/startup.h"
#include "common/globals.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "support/layout_check.h"
#include "digitizer/formdig.h"
#include "gel/formdig2.h"
#include "main_window/ibvwindow.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/picture/picture.h"
#include "platform/picture/window_pictures.h"
#include "support/sample_chooser_script.h"
#include "formmain_fixture.h"
#include "support/command_bindings.h"
#include "support/scripted_services.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActLater;
using test::ActWhen;
using test::CancelSampleChooser;
using test::ScriptedServices;

// Both helpers read the menu model through a static call, so callbacks can use them without
// holding the window. The text comes with its & marks.
QString Caption(const char* item) { return FORMMAIN::menuItem(QString::fromLatin1(item)).Text(); }
bool Enabled(const char* item) { return FORMMAIN::menuItem(QString::fromLatin1(item)).Enabled(); }

TEST(FORMMAIN, ControlsStandAsLaidOut) {
    test::FreshMainWindow fresh;
    FORMMAIN& w = FORMMAIN::instance();
    // The live controls are compared with the layout table first; the loop below then reads the
    // table alone.
    test::ExpectControlsMatchTable(w, FormMainLayout());
    // Nothing shows but the white surface until the start screen runs.
    for (const ControlRow& row : FormMainLayout()) {
        // Timers have nothing to show, and a control inside a panel follows that panel, so neither
        // kind is asked about.
        if (row.kind != ControlKind::Timer && row.parent.isEmpty()) {
            EXPECT_FALSE(row.visible) << row.name.toStdString();
        }
    }
    EXPECT_EQ(w.Timer1()->Period(), 10);
    EXPECT_EQ(w.Timer1()->Mode(), 2);
}

TEST(FORMMAIN, MenuBarHasEveryItem) {
    test::FreshMainWindow fresh;
    FORMMAIN::instance();
    const MenuModel& bar = FORMMAIN::FORMMAIN_menu();
    QStringList titles;
    int entries = 0;
    // A std::function, because the lambda has to call itself by name. Each entry is counted before
    // its own entries, so a submenu such as MNUSAVEF adds one for itself and three for its
    // formats.
    std::function<void(const MenuItem&)> count = [&](const MenuItem& item) {
        for (int i = 0; i < item.Count(); ++i) {
            ++entries;
            count(item.Item(i));
        }
    };
    // The walk starts from the bar, which is not counted itself, so the 35 include the top titles.
    count(const_cast<MenuModel&>(bar).bar());
    EXPECT_EQ(entries, 35);
    EXPECT_EQ(Caption("MNUHELP"), " &Help");
    EXPECT_EQ(FORMMAIN::menuItem("MNUHSTART").KeyboardShortcut(), "Cmd+2");
    EXPECT_EQ(FORMMAIN::menuItem("MNUSAVEF").Count(), 3);
    EXPECT_EQ(FORMMAIN::menuItem("MNUSAVEF").Item(2).Text(), "JCAMP DX");
}

struct MenuCase {
    const char* name;
    QString edition;
    int num;
    int dindex;
    // Goes into THETAT(7), where a value other than 0 marks the data as polar.
    float polar;
    bool dataEnabled;
    bool graphEnabled;
    bool transEnabled;
    bool appendEnabled;
    QString saveCaption;
    QString viewCaption;
};

TEST(FORMMAIN, MenuRecomputeFollowsTheData) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    const QString polarLabel = QStringLiteral("(r, ") + ThetaSign + ")";
    // In the second row one point together with a DINDEX of 1 still counts as no data, while
    // DINDEX 3 counts as gel data. The View caption loses its & mark in edition X without data.
    const QList<MenuCase> cases = {
        {"no data X", "X", 0, 0, 0, false, false, false, false, "&Save (x,y) Data...", "View (x,y) Data..."},
        {"no data G", "G", 1, 1, 0, false, false, false, false, "&Save Data...", "&View Data..."},
        {"xy data", "X", 5, 0, 0, true, true, true, true, "&Save (x,y) Data...", "&View (x,y) Data..."},
        {"gel data", "G", 0, 3, 0, true, false, false, true, "&Save gel Data...", "&View gel Data..."},
        {"both", "X", 5, 3, 0, true, true, true, true, "&Save gel Data...", "&View gel Data..."},
        {"polar", "X", 5, 0, 1, true, true, false, false, "&Save " + polarLabel + " Data...",
         "&View " + polarLabel + " Data..."},
    };
    // One window serves all the rows, so each row sets all four inputs and nothing is carried over
    // from the row before.
    for (const MenuCase& c : cases) {
        ZAVKEY = c.edition;
        NUM = c.num;
        DINDEX = c.dindex;
        THETAT(7) = c.polar;
        w.MENUCHECK();
        SCOPED_TRACE(c.name);
        for (const char* item : {"MNUVIEW", "MNUCLIP", "MNUSAVE", "MNUPRINT", "MNUCLEAR"})
            EXPECT_EQ(Enabled(item), c.dataEnabled) << item;
        // The three flags part ways by kind of data: gel data alone can be appended but not
        // graphed or transformed, while polar data can be neither transformed nor appended, though
        // its graph item stays enabled.
        EXPECT_EQ(Enabled("MNUGRAPH"), c.graphEnabled);
        EXPECT_EQ(Enabled("MNUTRANS"), c.transEnabled);
        EXPECT_EQ(Enabled("MNUAPPEND"), c.appendEnabled);
        EXPECT_EQ(Caption("MNUSAVE"), c.saveCaption);
        EXPECT_EQ(Caption("MNUVIEW"), c.viewCaption);
    }
    // The window itself has not been shown, so isVisible would be false whatever the picture's own
    // state. isVisibleTo leaves the window out of the question.
    EXPECT_TRUE(w.canvas("Image7")->isVisibleTo(&w));
}

TEST(FORMMAIN, SaveFormatAndReturnItem) {
    test::FreshMainWindow fresh;
    FORMMAIN& w = FORMMAIN::instance();
    ZAVKEY = "X";
    // With no format chosen yet MENUCHECK picks the first one and stores it, so FTF comes back as
    // 1.
    FTF = 0;
    w.MENUCHECK();
    EXPECT_EQ(FTF, 1);
    EXPECT_TRUE(FORMMAIN::menuItem("MNUSAVEF1").Checked());
    // The tick follows FTF: 3 moves it from MNUSAVEF1 to MNUSAVEF3, and the old one has to go.
    FTF = 3;
    w.MENUCHECK();
    EXPECT_FALSE(FORMMAIN::menuItem("MNUSAVEF1").Checked());
    EXPECT_TRUE(FORMMAIN::menuItem("MNUSAVEF3").Checked());

    // All four axis marks placed after a session: the return is offered.
    DI = "D";
    // One coordinate other than 0 is enough to place a mark: (10, 0), (200, 0) and (0, 150) count,
    // and (0, 0) does not.
    XX0 = 10; XX1 = 200; XX2 = 0; YY2 = 150; XX3 = 0; YY3 = 0;
    w.MENUCHECK();
    EXPECT_FALSE(FORMMAIN::menuItem("MNUDIGRET").Visible());  // the mark at (0, 0) is not placed
    YY3 = 20;  // a mark with x = 0 counts as placed
    w.MENUCHECK();
    EXPECT_TRUE(FORMMAIN::menuItem("MNUDIGRET").Visible());
    EXPECT_EQ(Caption("MNUDIGRET"), "&Return to Current (x,y) Graph Image...");
    EXPECT_EQ(Caption("MNUDIGXY"), "&Digitize New (x,y) Graph Image...");
    // MENUCHECK copies DI into FTT once the return is offered.
    EXPECT_EQ(FTT, "D");
    // The polar tablet looks at its three points only.
    SM = 5;
    // The second and third points have y at 0 and still count as placed. The caption loses the
    // word Graph in this mode.
    PXX0 = 1; PYY0 = 1; PXX1 = 2; PXX2 = 3;
    w.MENUCHECK();
    EXPECT_EQ(Caption("MNUDIGRET"), "&Return to Current (x,y) Image...");
}

TEST(FORMMAIN, MenusOffAndOnKeepTheDataStates) {
    test::FreshMainWindow fresh;
    FORMMAIN& w = FORMMAIN::instance();
    NUM = 0;
    DINDEX = 0;
    w.MENUCHECK();
    // MENUOFF disables the items and remembers how each one stood, so that MENUON can put the same
    // states back.
    w.MENUOFF();
    EXPECT_FALSE(Enabled("MNUFILE"));
    EXPECT_FALSE(Enabled("MNUHELP"));
    EXPECT_FALSE(Enabled("MNUSAVE"));
    // A code of another window only restores what was saved.
    MENUVAR = 57;
    // RefreshMenus runs while the menus are off and has to leave them off.
    w.RefreshMenus();
    EXPECT_FALSE(Enabled("MNUFILE"));
    w.MENUON();
    EXPECT_TRUE(Enabled("MNUFILE"));
    // MNUSAVE was disabled for want of data before the menus went off, so it comes back disabled.
    // Enabling everything would offer commands that have nothing to work on.
    EXPECT_FALSE(Enabled("MNUSAVE"));
    // Quit is ignored while the menus are off.
    w.MENUOFF();
    // The command reports true but does not begin to quit, which ELFLAG still at 0 shows.
    EXPECT_TRUE(w.MNUEXIT_Action());
    EXPECT_EQ(ELFLAG, 0);
}

TEST(FORMMAIN, KeysPressesAndResizesEndWaitsButNotAPanelsWait) {
    test::FreshMainWindow fresh;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    // KK is the code that the window's waits look at: 0 while nothing has happened, 1 once a key,
    // press or resize ends the wait.
    KK = 0;
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(KK, 1);
    KK = 0;
    w.SetSize(500, 400);
    EXPECT_EQ(KK, 1);
    // The resize also records the new width and height in FV3 and FV4.
    EXPECT_EQ(FV3, 500);
    EXPECT_EQ(FV4, 400);

    // Showing the panel is enough to change the rule; no wait has to be running for keys and
    // resizes to leave KK alone.
    QWidget* panel = w.control("PANGELCOL");
    panel->show();
    KK = 0;
    QTest::keyClick(&w, Qt::Key_A);
    w.SetSize(520, 400);
    EXPECT_EQ(KK, 0);
    // The panel's OK refuses an empty choice and accepts a ticked column.
    ScriptedServices s;
    w.controlAs<PushButton>("PANGELB1")->click();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "At Least One Gel Column Must be Selected...");
    EXPECT_EQ(KK, 0);
    // This box asks for titles, so ticking it alone is still an empty choice and KK stays 0.
    w.controlAs<QCheckBox>("Check3D11")->setChecked(true);
    w.controlAs<PushButton>("PANGELB1")->click();
    EXPECT_EQ(KK, 0);  // "Column Titles" is no column
    w.controlAs<QCheckBox>("Check3D4")->setChecked(true);
    w.controlAs<PushButton>("PANGELB1")->click();
    // One real column is enough for OK to end the wait.
    EXPECT_EQ(KK, 1);
    panel->hide();
}

TEST(FORMMAIN, GelColumnPanelEndsOnlyByItsOwnButtons) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    // The panel opens with its boxes ticked from the SPV values, so this one gives Check3D2 a tick
    // to start with.
    SPV2 = 1;
    QWidget* panel = w.control("PANGELCOL");
    // Set up before the call, because ChooseGelColumns does not return until its panel has ended.
    // The callback runs inside that wait.
    ActWhen([&] { return panel->isVisible(); },
            [&] {
                EXPECT_TRUE(w.controlAs<QCheckBox>("Check3D2")->isChecked());
                EXPECT_FALSE(Enabled("MNUFILE"));
                QTest::keyClick(&w, Qt::Key_A);
                w.SetSize(560, 420);
                // The delay gives the key and the resize time to take effect. If either one ended
                // the panel, it would be gone by now.
                ActLater(30, [&] {
                    EXPECT_TRUE(panel->isVisible());
                    w.controlAs<QCheckBox>("Check3D5")->setChecked(true);
                    QTest::keyClick(&w, Qt::Key_Return);  // the panel's OK holds the default role
                });
            });
    EXPECT_TRUE(w.ChooseGelColumns("Save Gel Columns"));
    // The ticks are written back on OK: column 2 keeps its 1 and column 5 gains one.
    EXPECT_EQ(SPV2, 1);
    EXPECT_EQ(SPV5, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Enabled("MNUFILE"));

    // Escape answers the panel as a cancel, so the call returns false, and KK is cleared for the
    // next wait.
    ActWhen([&] { return panel->isVisible(); }, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_FALSE(w.ChooseGelColumns("Save Gel Columns"));
    EXPECT_EQ(KK, 0);
}

TEST(FORMMAIN, HelpScreenWaitsForAPressThenHides) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    // The size is set first because the picture's position, 74 across and 50 down, depends on it.
    w.SetSize(571, 410);
    Canvas* help = w.canvas("Image9");
    ActWhen([&] { return help->isVisible(); },
            [&] {
                EXPECT_EQ(help->y(), 50);
                EXPECT_EQ(help->x(), 74);
                EXPECT_FALSE(Enabled("MNUFILE"));
                // The press goes to the picture, not the window, and is what lets MNUHHELP_Action
                // below return.
                QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 5));
            });
    w.MNUHHELP_Action();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(Enabled("MNUFILE"));
    EXPECT_EQ(KK, 0);
}

TEST(FORMMAIN, SplashHotSpotsShowTheirBoxes) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    struct Case {
        QPoint at;
        QString title;
    };
    // The first two points are opposite corners of one hot spot, so its edges belong to it. (400,
    // 158) falls in the gap between that spot, which ends at 156, and the next, which begins at
    // 161.
    const Case cases[] = {{{368, 101}, "License Information"},
                          {{422, 156}, "License Information"},
                          {{353, 161}, "Accuracy Information"},
                          {{400, 158}, ""},
                          {{10, 10}, ""}};
    for (const Case& c : cases) {
        s.messages.clear();
        KK = 0;
        // A press ends the wait whether or not it meets a hot spot: KK is 1 in all five cases.
        // False means that no panel held it back.
        EXPECT_FALSE(w.ImageMouseDown("Image3", c.at.x(), c.at.y()));
        EXPECT_EQ(KK, 1);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(s.messages.isEmpty());
        } else {
            ASSERT_EQ(s.messages.size(), 1);
            EXPECT_EQ(s.messages[0].title, c.title);
            EXPECT_EQ(s.messages[0].code, 64);
        }
    }
    // While a panel waits, pictures take the press without ending it.
    w.control("PANTRANS")->show();
    KK = 0;
    // True means the press was taken, so it goes no further and KK stays 0.
    EXPECT_TRUE(w.ImageMouseDown("Image7", 1, 1));
    EXPECT_EQ(KK, 0);
}

TEST(FORMMAIN, AboutScreenShowsTheNumberFormat) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    w.SetSize(571, 410);
    NUMFOR = 1;
    Label* caption = w.label("Label2");
    ActWhen([&] { return caption->isVisible(); },
            [&] {
                EXPECT_EQ(caption->Caption(), " International Format");
                EXPECT_EQ(w.canvas("Image3")->y(), 25);
                // The caption is placed from the picture's left edge: 74 for the picture and 288
                // within it.
                EXPECT_EQ(caption->x(), 74 + 288);
                // A white box, over the picture's own shade.
                const QRect box = caption->geometry();
                EXPECT_EQ(box.height(), 17);
                // The parent is grabbed, not the label, so the image shows what really appears in
                // that place.
                const QImage shown = caption->parentWidget()->grab(box).toImage();
                const QImage under = w.canvas("Image3")->grab().toImage();
                const QPoint corner(box.width() - 3, box.height() - 2);
                EXPECT_EQ(QColor(shown.pixel(corner)), QColor(Qt::white));
                // The same spot in the picture's own coordinates: the box begins at (288, 153)
                // there. The picture is not white at that point, so the white seen above is the
                // label's.
                EXPECT_NE(QColor(under.pixel(corner + QPoint(288, 153))), QColor(Qt::white));
                EXPECT_FALSE(w.canvas("Image7")->isVisible());
                QTest::keyClick(&w, Qt::Key_Space);
            });
    w.MNUABOUT_Action();
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(w.canvas("Image7")->isVisible());
}

// A hot spot's box on the support screen, and the activation that follows
// it, leave the screen and its menus as they were; About then shows whole.
TEST(FORMMAIN, EachScreenShowsAfterAHotSpotBox) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    w.SetSize(571, 410);
    // The fixture leaves UNSTART at its start-up value of 0, and this test needs a window past its
    // start.
    UNSTART = 1;
    Canvas* picture = w.canvas("Image3");
    ActWhen([&] { return picture->isVisible(); },
            [&] {
                // The point lies inside the licence hot spot, which runs from 368 to 422 across
                // and from 101 to 156 down.
                QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(390, 120));  // the licence button
                w.PostActivate();
                // Events are run here so that the posted activation arrives while the picture is
                // still up, which is the moment under test.
                DoEvents(50);
                EXPECT_EQ(s.messages.size(), 1);
                EXPECT_FALSE(Enabled("MNUFILE"));
            });
    w.MNUCUST_Action();
    // The menus may come back a little after the command returns, so they are waited for.
    EXPECT_TRUE(test::WaitFor([] { return Enabled("MNUFILE"); }));
    // The second round shows that the first left nothing behind that would keep About from
    // appearing whole.
    for (int round = 0; round < 2; ++round) {
        ActWhen([&] { return picture->isVisible(); },
                [&] {
                    w.PostActivate();
                    DoEvents(50);
                    EXPECT_TRUE(picture->isVisible());
                    EXPECT_FALSE(w.canvas("Image7")->isVisible());
                    EXPECT_TRUE(w.label("Label2")->isVisible());
                    EXPECT_FALSE(Enabled("MNUFILE"));
                    QTest::keyClick(&w, Qt::Key_Space);
                });
        w.MNUABOUT_Action();
        EXPECT_FALSE(w.label("Label2")->isVisible());
        EXPECT_TRUE(test::WaitFor([] { return Enabled("MNUFILE"); }));
    }
}

// The graph edition's splash and standing background show no gel: its
// Digitize menu has only the graph item. The gel edition's show one.
TEST(FORMMAIN, OnlyTheGelEditionsPicturesShowAGel) {
    // No window is built in this test, so the pictures have to be registered by hand before they
    // can be looked up.
    RegisterMainWindowPictures();
    const QColor gelGround(30, 30, 36);
    auto showsGel = [&](const QString& name) {
        const QImage image = WindowPicture(name)->image();
        // One pixel of exactly the gel's ground colour is enough to say that the picture shows a
        // gel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == gelGround) return true;
        return false;
    };
    for (const QString& name : {QStringLiteral("mxmaini3.bmp"), QStringLiteral("mxmaini7.bmp")})
        EXPECT_FALSE(showsGel(name)) << name.toStdString();
    for (const QString& name : {kGelSplashPicture, kGelBackgroundPicture}) EXPECT_TRUE(showsGel(name)) << name.toStdString();
}

// Nothing the main window offers does nothing, in either edition: every
// item of its bar, chosen as a click chooses it, reaches a bound command,
// and every button it shows has an Action.
TEST(FORMMAIN, EveryMenuItemAndButtonRunsACommand) {
    for (const char* edition : {"X", "G"}) {
        SCOPED_TRACE(edition);
        // Declared inside the loop so that each edition starts with a new window and restored
        // menus. It clears ZAVKEY, so the edition has to be set after it and before instance().
        test::FreshMainWindow fresh;
        ScriptedServices s;
        ZAVKEY = QString::fromLatin1(edition);
        FORMMAIN& w = FORMMAIN::instance();
        const QList<test::MenuChoice> choices = test::ChooseEveryMenuItem(w);
        EXPECT_FALSE(choices.isEmpty());
        EXPECT_EQ(test::UnboundChoices(choices), QStringList());
        EXPECT_EQ(test::ButtonsWithoutAction(w), QStringList());
    }
}

// The splash picture's buttons lie on their hot spots, inside the border,
// above and below the box of the number-format caption (x 288 to the edge
// with the longer caption, y 153 to 169), which takes the presses on it.
TEST(FORMMAIN, SplashButtonsLieOnTheirHotSpotsClearOfTheCaption) {
    RegisterMainWindowPictures();
    for (const QString& name : {QStringLiteral("mxmaini3.bmp"), kGelSplashPicture}) {
        SCOPED_TRACE(name.toStdString());
        const QImage image = WindowPicture(name)->image();
        const QColor face(225, 235, 248);
        // Each hot spot, and the part of it that the caption leaves.
        const struct {
            // The caption covers rows 153 to 169, so the upper button loses its last four rows and
            // the lower one its first nine, 161 to 169.
            QRect spot, shown;
        } buttons[] = {{QRect(QPoint(368, 101), QPoint(422, 156)), QRect(QPoint(368, 101), QPoint(422, 152))},
                       {QRect(QPoint(353, 161), QPoint(418, 206)), QRect(QPoint(353, 170), QPoint(418, 206))}};
        for (const auto& b : buttons) {
            // Two samples, five pixels in from opposite corners, stand for the whole visible face.
            // The third, one pixel left of the spot, has to be outside it.
            EXPECT_EQ(QColor(image.pixel(b.shown.left() + 5, b.shown.top() + 5)), face);
            EXPECT_EQ(QColor(image.pixel(b.shown.right() - 5, b.shown.bottom() - 5)), face);
            EXPECT_NE(QColor(image.pixel(b.spot.left() - 1, b.shown.center().y())), face);
        }
        EXPECT_NE(QColor(image.pixel(422, 128)), face);  // the border stays whole
        // Every pixel under the caption is looked at, up to the picture's right edge, since the
        // longer caption reaches that far.
        for (int y = 153; y <= 169; ++y)
            for (int x = 288; x < image.width(); ++x) ASSERT_NE(QColor(image.pixel(x, y)), face) << x << "," << y;
    }
}

TEST(FORMMAIN, DigitizeWithoutAnImageShowsTheNoImageNotice) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    CancelSampleChooser();  // the image choice cancelled
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    Canvas* notice = w.canvas("Image12");
    // If the notice did not appear, the callback and its checks would not run and the test could
    // pass without them. This flag rules that out.
    bool seen = false;
    ActWhen([&] { return notice->isVisible(); },
            [&] {
                seen = true;
                EXPECT_EQ(notice->y(), 15);
                // Setting KK directly ends the notice's wait without a key or a press.
                KK = 1;
            });
    w.ZMNUDIGXY_Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(NOIMAGEV, 0);
    // The command records a new digitizing session in DI and FTT even though no image was chosen.
    EXPECT_EQ(DI, "D");
    EXPECT_EQ(FTT, "D");
    EXPECT_FALSE(notice->isVisible());
}

TEST(FORMMAIN, ReturnWithoutAnImageDoesNothingAndPolarDataIsNotGraphed) {
    test::FreshMainWindow fresh;
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    FTT = "G";
    MENUVAR = 0;
    w.MNUDIGRET_Action();
    // The return is noted in DI, but MENUVAR stays 0.
    EXPECT_EQ(DI, "R");
    EXPECT_EQ(MENUVAR, 0);

    THETAT(7) = 1;
    w.MNUGRAPH_Action();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].title, "Polar Graphing");
    EXPECT_TRUE(s.messages[0].text.contains(QStringLiteral("Although Polar (r, ") + ThetaSign + ") Data"));
}

// The quit paths, with a settings file in a folder of the test's own.
class Quitting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is needed because file names are appended to fileroot as they are.
        fileroot = dir.path() + "/";
        path = fileroot + kSettingsFileName;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A marker: as long as the file still reads "old", nobody has written the settings.
        f.write("old\n");
        f.close();
        // The fixture member has already set the start-up values when SetUp runs, so these replace
        // them with those of a running program.
        FIRSTSTART = 0;
        UNSTART = 1;
        ZAVKEY = "X";
        FORMMAIN::instance().show();
        // Quit is ignored while the menus are off, so they have to be on before a test tries it.
        FORMMAIN::instance().MENUON();
    }
    QByteArray contents() const {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Declared first and so destroyed last: the services and the folder go before the main window
    // is deleted.
    test::FreshMainWindow fresh;
    QTemporaryDir dir;
    QString path;
    ScriptedServices s;
};

TEST_F(Quitting, CancelKeepsRunning) {
    NUM = 5;
    PEXIT = "Y";
    // The answers are queued before the command because it asks its question while it runs. Here 2
    // is Cancel, 6 is Yes and 7 is No.
    s.messageAnswers.enqueue(2);
    FORMMAIN::instance().ZMNUEXIT_Click();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("Quit PLOTQUARRY") + QChar(13) + QChar(13) +
                                      "Do you Want to Save the Current Data?");
    EXPECT_EQ(s.messages[0].code, 51);
    EXPECT_EQ(s.messages[0].title, "Exit");
    // A cancelled quit has to leave no trace: both flags at 0, no quit requested, and the settings
    // file not written.
    EXPECT_EQ(ELFLAG, 0);
    EXPECT_EQ(ELFLAG2, 0);
    EXPECT_EQ(QuitRequestCount(), 0);
    EXPECT_EQ(contents(), "old\n");
}

TEST_F(Quitting, YesWithACancelledSaveKeepsTheFile) {
    NUM = 5;
    PEXIT = "Y";
    s.messageAnswers.enqueue(6);
    // An empty name stands for a cancelled file dialog. Having answered Yes, the user still has
    // unsaved data, so the quit is dropped as if Cancel had been chosen.
    s.fileAnswers.enqueue("");
    FORMMAIN::instance().ZMNUEXIT_Click();
    EXPECT_EQ(ELFLAG2, 0);
    EXPECT_EQ(QuitRequestCount(), 0);
    EXPECT_EQ(contents(), "old\n");
}

TEST_F(Quitting, YesWithACompletedSaveQuits) {
    NUM = 2;
    XTT(1) = 1;
    YTT(1) = 2;
    XTT(2) = 3;
    YTT(2) = 4;
    PEXIT = "Y";
    FTF = 1;
    s.messageAnswers.enqueue(6);
    s.fileAnswers.enqueue(fileroot + "points.txt");
    FORMMAIN::instance().ZMNUEXIT_Click();
    EXPECT_EQ(s.messages.size(), 1);
    // The completed save marks the data as saved, and the quit then goes on without a second
    // question.
    EXPECT_EQ(PEXIT, "N");
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(QuitRequestCount(), 1);
    EXPECT_TRUE(QFile::exists(fileroot + "points.txt"));
    EXPECT_NE(contents(), "old\n");
}

TEST_F(Quitting, NoDropsTheDataAndWritesTheSettings) {
    NUM = 5;
    PEXIT = "Y";
    SM = 2;
    s.messageAnswers.enqueue(7);
    FORMMAIN::instance().ZMNUEXIT_Click();
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(QuitRequestCount(), 1);
    // Empty parts are skipped because the text's final line break would otherwise add an empty
    // last line to the two expected.
    const QStringList lines = QString::fromUtf8(contents()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The line begins with the edition, and its third value is the 2 given to SM above.
    EXPECT_TRUE(lines[0].startsWith("X,0,2,"));
    EXPECT_EQ(lines, SettingsFileLines());
}

TEST_F(Quitting, NoDataQuitsWithoutAQuestion) {
    NUM = 0;
    // A DINDEX of 1 means no gel data, so with NUM at 0 there is nothing to save and the "Y" in
    // PEXIT raises no question.
    DINDEX = 1;
    PEXIT = "Y";
    FORMMAIN::instance().ZMNUEXIT_Click();
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(PEXIT, "N");
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_NE(contents(), "old\n");
}

TEST_F(Quitting, AFullDiskKeepsTheSettingsFileWholeAndSaysNothing) {
    NUM = 0;
    DINDEX = 1;
    {
        // The fault lasts for this block, so the checks after it read the disk normally.
        const test::FullDisk full;
        FORMMAIN::instance().ZMNUEXIT_Click();
    }
    EXPECT_TRUE(s.messages.isEmpty());
    // Settings that cannot be written do not hold up the quit. The old file stays whole and no
    // temporary file is left beside it.
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(contents(), "old\n");
    EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
}

TEST_F(Quitting, YesWithASaveOntoAFullDiskKeepsRunning) {
    NUM = 2;
    XTT(1) = 1, YTT(1) = 2, XTT(2) = 3, YTT(2) = 4;
    PEXIT = "Y";
    FTF = 1;
    {
        // Puts an earlier file under the name to be saved, in a block so that it is closed and
        // written out before the save begins.
        QFile points(fileroot + "points.txt");
        ASSERT_TRUE(points.open(QIODevice::WriteOnly));
        points.write("5\t6\n");
    }
    s.messageAnswers.enqueue(6);
    s.fileAnswers.enqueue(fileroot + "points.txt");
    {
        const test::FullDisk full(WriteFault::Write);
        FORMMAIN::instance().ZMNUEXIT_Click();
    }
    // The first message is the question and the second reports the failed save. The data stays
    // unsaved, so the program has to keep running.
    ASSERT_EQ(s.messages.size(), 2);
    EXPECT_EQ(s.messages[1].text, "PLOTQUARRY Save Error!");
    EXPECT_EQ(PEXIT, "Y");
    EXPECT_EQ(ELFLAG2, 0);
    EXPECT_EQ(QuitRequestCount(), 0);
    QFile points(fileroot + "points.txt");
    ASSERT_TRUE(points.open(QIODevice::ReadOnly));
    // The earlier points are still there, so a failed save does not cost the user the file it was
    // to replace.
    EXPECT_EQ(points.readAll(), "5\t6\n");
    EXPECT_EQ(contents(), "old\n");
}

TEST_F(Quitting, AnUnreadableStartLeavesTheFileAlone) {
    // With this value in TESTD2 the quit goes through but the settings are not written, so the
    // file on disk is kept.
    TESTD2 = "CANCEL";
    FORMMAIN::instance().ZMNUEXIT_Click();
    EXPECT_EQ(ELFLAG2, 1);
    EXPECT_EQ(contents(), "old\n");
}

TEST_F(Quitting, CloseBoxAfterShowStartupScreenStillAsks) {
    NUM = 5;
    PEXIT = "Y";
    UNSTART = 0;  // as after "Show Startup Screen"
    s.messageAnswers.enqueue(2);
    // False means that the close was refused. The question depends on the unsaved data, not on
    // UNSTART.
    EXPECT_FALSE(FORMMAIN::instance().Close());
    EXPECT_EQ(s.messages.size(), 1);
    EXPECT_EQ(ELFLAG2, 0);
}

TEST_F(Quitting, TheQuitGuardRefusesWhileAWorkWindowIsOpen) {
    // The fixture removes any guard, so the test sets the real one. It goes before RequestQuit,
    // which consults it.
    Application::SetQuitGuard(AppCancelClose);
    // A hidden main window is how the guard is made to see that a work window is in front.
    FORMMAIN::instance().hide();
    ZAVKEY = "G";
    s.messageAnswers.enqueue(1);
    RequestQuit();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].title, "Quitting PLOTQUARRY gel");
    EXPECT_EQ(s.messages[0].text,
              "Please Exit the Current Window and Return to the Main Menu before Quitting PLOTQUARRY gel...");
}

TEST_F(Quitting, RestoreDefaultsPutsTheWindowBack) {
    FORMMAIN& w = FORMMAIN::instance();
    w.SetBounds(200, 150, 700, 500);
    SM = 4;
    // The first answer declines, which has to leave SM at 4; the second, 1, accepts. The window's
    // bounds are changed beforehand so that their return to the defaults can be seen.
    s.messageAnswers.enqueue(2);
    w.MNURESET_Action();
    EXPECT_EQ(SM, 4);
    s.messageAnswers.enqueue(1);
    w.MNURESET_Action();
    EXPECT_EQ(SM, 0);
    EXPECT_EQ(w.Left(), 72);
    EXPECT_EQ(w.Top(), 65);
    EXPECT_EQ(w.Width(), 593);
    EXPECT_EQ(w.Height(), 433);
    EXPECT_EQ(s.messages.last().title, "Restore Defaults");
}

TEST(IBVwindow, OpensCentredOverItsCallerAndAnswersReturnAndEscape) {
    test::FreshMainWindow fresh;
    // Inputbox calls whatever window is set here, so this makes the real box answer.
    SetInputBoxWindow(ShowIBVwindow);
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    w.SetBounds(100, 80, 571, 410);
    struct Case {
        int key;
        QString typed;
        QString answer;
    };
    // Return with nothing typed gives the default, and Escape gives an empty text even though "9"
    // was typed.
    const Case cases[] = {{Qt::Key_Return, "", "12.5"}, {Qt::Key_Return, "7", "7"}, {Qt::Key_Escape, "9", ""}};
    for (const Case& c : cases) {
        ActWhen([] { return IBVwindow::exists() && IBVwindow::instance().isVisible(); },
                [&] {
                    IBVwindow& box = IBVwindow::instance();
                    // Centred over the caller with a box of 391 by 282: 100 + (571 - 391) / 2 =
                    // 190 across and 80 + (410 - 282) / 2 = 144 down.
                    EXPECT_EQ(box.Left(), 190);
                    EXPECT_EQ(box.Top(), 144);
                    EXPECT_EQ(box.windowTitle(), "Axis Value");
                    auto* edit = box.controlAs<QLineEdit>("IBVedit");
                    // The default arrives selected, so typing replaces it: "7" gives "7" and not
                    // "12.57".
                    EXPECT_EQ(edit->selectedText(), "12.5");
                    if (!c.typed.isEmpty()) QTest::keyClicks(edit, c.typed);
                    QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
                });
        EXPECT_EQ(w.Inputbox("Enter the value", "Axis Value", "12.5"), c.answer);
        EXPECT_EQ(KK, 0);
        EXPECT_EQ(IBVMV, "");
        // The flag stays up after the box has gone, so that the activation of the main window
        // which follows can tell where it comes from.
        EXPECT_EQ(IBFLAG, 1);
    }
    // The activation that follows runs nothing and clears the flag.
    UNSTART = 1;
    MENUVAR = 0;
    w.activateWindow();
    EXPECT_TRUE(test::WaitFor([] { return IBFLAG == 0; }));
    EXPECT_EQ(MENUVAR, 0);
}

TEST(IBVwindow, KeepsClearOfTheScreenEdge) {
    test::FreshMainWindow fresh;
    // The four values are the caller's width, height, left and top. Inputbox is not used here, so
    // the test has to fill them in itself.
    IBV4a = 300;
    IBV5a = 200;
    IBV6a = 20;
    IBV7a = 0;
    IBVMV = "FORMMAIN";
    ActWhen([] { return IBVwindow::exists() && IBVwindow::instance().isVisible(); },
            [] {
                IBVwindow& w = IBVwindow::instance();
                // Centred over the caller it would start left of the screen:
                // it stands at the screen's edge instead (the window system
                // may move it a little further, to keep its frame on it).
                ASSERT_LT((IBV4a - w.Width()) / 2 + IBV6a, 0);
                EXPECT_GE(w.Left(), 0);
                EXPECT_LE(w.Left(), 8);
                // Centring would give a negative top as well, and the box stands at 50 instead.
                EXPECT_EQ(w.Top(), 50);
                EXPECT_NE(IBVwindow::instance().menuBarWidget()->actions().size(), 0);
                IBVwindow::instance().controlAs<PushButton>("IBVcommand1")->click();
            });
    ShowIBVwindow();
    EXPECT_EQ(IBFLAG, 1);
}

// Whichever menu bar the box shows, its client area keeps its size and the
// edit field lies whole inside it.
TEST(IBVwindow, TheEditFieldStaysInsideTheBoxUnderEveryCallersMenuBar) {
    test::FreshMainWindow fresh;
    FORMMAIN::instance().show();
    // The digitizer windows are built first so that each name put into IBVMV belongs to a window
    // that exists.
    FORMDIG::instance();
    FORMDIG2::instance();
    // The empty name is a box without a caller, which is why the menu check below is skipped for
    // it.
    for (const QString caller : {"", "FORMMAIN", "FORMDIG", "FORMDIG2"}) {
        IBV4a = 600, IBV5a = 400, IBV6a = 100, IBV7a = 100;
        IBVMV = caller;
        ActWhen([] { return IBVwindow::exists() && IBVwindow::instance().isVisible(); },
                [caller] {
                    IBVwindow& box = IBVwindow::instance();
                    if (!caller.isEmpty()) {
                        EXPECT_NE(box.menuBarWidget()->actions().size(), 0) << caller.toStdString();
                    }
                    EXPECT_EQ(box.client()->size(), QSize(391, 282)) << caller.toStdString();
                    const QWidget* edit = box.control("IBVedit");
                    // The field's corner is mapped into the client area before comparing, so the
                    // check holds even if a control lies between them.
                    EXPECT_TRUE(box.client()->rect().contains(QRect(edit->mapTo(box.client(), QPoint(0, 0)), edit->size())))
                        << caller.toStdString();
                    box.controlAs<PushButton>("IBVcommand2")->click();
                });
        ShowIBVwindow();
    }
    // The fixture deletes the main window alone, so these two have to be closed here.
    FORMDIG::instance().Close();
    FORMDIG2::instance().Close();
}

}  // namespace
}  // namespace pq
