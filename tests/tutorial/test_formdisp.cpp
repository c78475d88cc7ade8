/*
 * Drives the welcome window with keys, clicks and made-up pointer moves, and checks the shared
 * globals it leaves behind. OpenWelcome writes the edition to ZAVKEY and the stored choice to DISP
 * before showing the window; hovering or leaving then changes DISP, and leaving sets UNSTART to
 * 88. The tests read highlights from which pictures are visible, and run the edition-dependent
 * checks once for "G" (gel) and once for "X" (graph). The last tests check the pictures themselves
 * and save screenshots on request.
 */
#include "tutorial/formdisp.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/picture/window_pictures.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace pq {
namespace {

using test::ActLater;
using test::ScriptedServices;

// The globals are set before the window is shown, so that it opens with this edition and choice.
// UNSTART and DHV2 start at values other than the 88 and 0 expected on leaving, so a window that
// failed to write them would be noticed. Callers drop the reference once the window has closed.
FORMDISP& OpenWelcome(const char* edition, int storedChoice) {
    ZAVKEY = QString::fromLatin1(edition);
    DISP = storedChoice;
    UNSTART = 0;
    DHV2 = 6;
    FORMDISP& w = FORMDISP::instance();
    w.Show();
    return w;
}

// Sends the move events straight to the widgets, so the real pointer plays no part. The second
// move, over the bare window, shows that a highlight stays when the pointer leaves the button.
void Hover(FORMDISP& w, int choice) {
    // Over the button, then away again.
    for (QWidget* over : {w.control(QStringLiteral("Command3D%1").arg(choice)), w.client()}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), over->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &move);
    }
}

// The choice that shows highlighted: the visible frames and label pictures.
QString Highlighted(FORMDISP& w) {
    // Names are gathered in a fixed order, so one comparison also proves the other pictures
    // hidden: choice 2 alone gives "Image2 Image2a".
    QString shown;
    for (const char* name : {"Image1", "Image1a", "Image2", "Image2a", "Image3", "Image3a"})
        if (ControlVisible(w.canvas(QString::fromLatin1(name)))) shown += QString::fromLatin1(name) + ' ';
    return shown.trimmed();
}

// Every way of leaving the welcome window records the choice and closes it.
TEST(FORMDISP, EveryWayOutRecordsTheChoice) {
    struct Case {
        const char* name;
        int storedChoice;
        std::function<void(FORMDISP&)> leave;
        int expected;
    };
    // The stored choice differs from the expected one in every case but the first, so DISP must
    // really be written. A stored 0 counts as 1 on Return.
    const Case cases[] = {
        {"Return takes the stored choice", 2, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Return); }, 2},
        {"no stored choice highlights 1", 0, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Return); }, 1},
        {"hover alone chooses", 1,
         [](FORMDISP& w) {
             Hover(w, 2);
             EXPECT_EQ(Highlighted(w), "Image2 Image2a");
             QTest::keyClick(&w, Qt::Key_Return);
         },
         2},
        {"Escape chooses 3 whatever is highlighted", 1, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Escape); }, 3},
        {"a click", 1, [](FORMDISP& w) { QTest::mouseClick(w.control("Command3D2"), Qt::LeftButton); }, 2},
        {"ticking the box closes with 13", 1,
         [](FORMDISP& w) { QTest::mouseClick(w.controlAs<CheckBox>("Check1"), Qt::LeftButton); }, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FORMDISP& w = OpenWelcome("X", c.storedChoice);
        // Counts closings rather than noting one, so a window that closed twice would fail. The
        // callback refers to this local, so the window has to close within the same pass of the
        // loop.
        int closings = 0;
        w.AfterClose = [&] { ++closings; };
        c.leave(w);
        EXPECT_EQ(DISP, c.expected);
        EXPECT_EQ(UNSTART, 88);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(closings, 1);
        EXPECT_FALSE(FORMDISP::exists());
        DoEvents(0);
    }
}

// A choice made while the ticked box still shows stands, and the window
// closes once.
TEST(FORMDISP, ChoiceWhileTheTickShowsStands) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        FORMDISP& w = OpenWelcome("G", 1);
        int closings = 0;
        w.AfterClose = [&] { ++closings; };
        // Queued before the click, so that the key can come while the click is still being
        // handled; queued afterwards, it could find the window already closed.
        ActLater(100, [&w, key] { QTest::keyClick(&w, key); });
        QTest::mouseClick(w.controlAs<CheckBox>("Check1"), Qt::LeftButton);
        DoEvents(50);
        // Return gives 11, the stored choice 1 with ten added; Escape gives 13, its usual 3 with
        // ten added.
        EXPECT_EQ(DISP, key == Qt::Key_Return ? 11 : 13);
        EXPECT_EQ(closings, 1);
        EXPECT_FALSE(FORMDISP::exists());
    }
}

// The parameter is true for the gel edition and false for the graph edition.
class WelcomeEdition : public ::testing::TestWithParam<bool> {};

TEST_P(WelcomeEdition, ShowsTheEditionsChoices) {
    const bool gel = GetParam();
    // Collects the messages the window shows, so that they can be counted below.
    ScriptedServices s;
    FORMDISP& w = OpenWelcome(gel ? "G" : "X", 2);
    EXPECT_EQ(w.windowTitle(), gel ? "Welcome to PLOTQUARRY gel - Version 5.3" : "Welcome to PLOTQUARRY - Version 5.2");
    EXPECT_EQ(Highlighted(w), "Image2 Image2a");
    const auto icon = [&](int k) { return w.controlAs<BevelButton>(QStringLiteral("Command3D%1").arg(k))->Icon(); };
    EXPECT_EQ(icon(1), WindowPicture("mxdispc1.bmp"));
    EXPECT_EQ(icon(2), WindowPicture(gel ? "mxdispc2.bmp" : "mxdispicom2.bmp"));
    EXPECT_EQ(icon(3), WindowPicture(gel ? "mxdispc3.bmp" : "mxdispicom3.bmp"));
    Canvas* label2 = w.canvas("Image2a");
    EXPECT_EQ(label2->Backdrop(), WindowPicture(gel ? "mxdispi2a.bmp" : "mxdispi2c.bmp"));
    // The label takes the width of its edition's picture, as listed in DrawnAtTheirSizes: 146 for
    // mxdispi2a.bmp, 213 for mxdispi2c.bmp.
    EXPECT_EQ(label2->width(), gel ? 146 : 213);
    EXPECT_EQ(ControlVisible(w.canvas("Image2b")), !gel);
    // The other-products picture answers in the graph edition only.
    QTest::mouseClick(gel ? w.client() : static_cast<QWidget*>(w.canvas("Image5")), Qt::LeftButton, {},
                      gel ? QPoint(350, 310) : QPoint(38, 8));
    // An ASSERT, because messages[0] is read next and must exist.
    ASSERT_EQ(s.messages.size(), gel ? 0 : 1);
    if (!gel) {
        EXPECT_EQ(s.messages[0].code, 64);
        EXPECT_TRUE(FORMDISP::exists());
    }
    // The click above must not have changed the choice: Return still records the 2 the window
    // opened with.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(DISP, 2);
}

// Each choice's drawn label answers the pointer as its button does, in both
// editions and whether or not the label is highlighted: a move over it
// highlights the choice, a click on it (or on its line of explanation) makes it.
TEST_P(WelcomeEdition, AChoicesLabelIsPartOfItsHotSpot) {
    const bool gel = GetParam();
    struct Spot {
        int choice;
        QPoint at;  // window pixels
    };
    // Choices 1 and 3 have a second, lower point for the line of explanation. With three stored
    // choices each, the five points open the window fifteen times per edition.
    const Spot spots[] = {{1, {200, 57}}, {1, {200, 80}}, {2, {200, 166}}, {3, {190, 274}}, {3, {190, 295}}};
    for (const Spot& spot : spots) {
        for (const int stored : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "choice " << spot.choice << " at " << spot.at.x() << "," << spot.at.y()
                                            << ", stored " << stored);
            FORMDISP& w = OpenWelcome(gel ? "G" : "X", stored);
            // The event goes to whichever widget lies under the point, as a real pointer's would.
            // widgetAt may find none, and then the client area takes it.
            QWidget* under = QApplication::widgetAt(w.client()->mapToGlobal(spot.at));
            if (under == nullptr) under = w.client();
            // mapFrom needs the client area to be the widget itself or one of its ancestors, so
            // anything else stops the test here.
            ASSERT_TRUE(under == w.client() || under->parentWidget() == w.client());
            const QPoint local = under->mapFrom(w.client(), spot.at);
            QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(under->mapToGlobal(local)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(under, &move);
            // Checked before the click, to show that the move alone chooses: with 3 stored, a move
            // to (200, 57) already makes DISP 1. Where the stored choice is the same, only the
            // click and the closing are new.
            EXPECT_EQ(DISP, spot.choice);
            EXPECT_TRUE(ControlVisible(w.canvas(QStringLiteral("Image%1").arg(spot.choice))));
            QTest::mouseClick(under, Qt::LeftButton, {}, local);
            EXPECT_EQ(DISP, spot.choice);
            EXPECT_EQ(UNSTART, 88);
            EXPECT_FALSE(FORMDISP::exists());
            DoEvents(0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FORMDISP, WelcomeEdition, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Gel") : std::string("Graph");
                         });

// The pictures of both start-up windows are drawn at their windows' sizes,
// none of them the placeholder of a missing picture.
TEST(TutorialPictures, DrawnAtTheirSizes) {
    FORMDISP::instance();  // registers them
    // Paired with `sizes` by index: the twelfth name, mxdispi2a.bmp, goes with 146 x 29. A picture
    // added here needs its size at the same place and a higher loop bound.
    const char* names[] = {"mxdemoback.bmp", "mxdemoi1.bmp",    "mxdemoi4.bmp",    "mxdemoi5.bmp",
                           "mxdispback.bmp", "mxdispc1.bmp",    "mxdispc2.bmp",    "mxdispc3.bmp",
                           "mxdispi1.bmp",   "mxdispi1a.bmp",   "mxdispi2.bmp",    "mxdispi2a.bmp",
                           "mxdispi2b.bmp",  "mxdispi2c.bmp",   "mxdispi3.bmp",    "mxdispi3a.bmp",
                           "mxdispi5.bmp",   "mxdispicom2.bmp", "mxdispicom3.bmp"};
    const QSize sizes[] = {{620, 460}, {618, 248}, {32, 32},  {32, 32},  {404, 340}, {95, 70},  {95, 70},
                           {95, 70},   {129, 104}, {174, 30}, {126, 100}, {146, 29}, {215, 27}, {213, 28},
                           {121, 97},  {121, 26},  {81, 17},  {87, 62},  {87, 62}};
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(names[i]);
        const PictureHandle p = WindowPicture(QString::fromLatin1(names[i]));
        // Stops before the null handle would be followed below.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->image().size(), sizes[i]);
        // The placeholder is made with the same name and size, so only the drawing can differ.
        // QImage counts images of different formats as unequal, so without the conversion a format
        // difference alone could pass.
        EXPECT_NE(p->image().convertToFormat(QImage::Format_RGB32),
                  PlaceholderPicture(QString::fromLatin1(names[i]), sizes[i]));
    }
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

// The welcome window of both editions for a person to look at: run with
// --gtest_also_run_disabled_tests and PQ_SHOTS set to a folder.
TEST(FORMDISP, DISABLED_SavesBothEditionsToLookAt) {
    const QString dir = qEnvironmentVariable("PQ_SHOTS", QStringLiteral("."));
    for (const char* edition : {"X", "G"}) {
        FORMDISP& w = OpenWelcome(edition, 2);
        // Gives the window time to paint before it is grabbed.
        DoEvents(100);
        w.grab().save(dir + QStringLiteral("/welcome-%1.png").arg(QString::fromLatin1(edition)));
        // No choice is made here, so the window is closed directly and pending events run before
        // the next edition opens.
        w.Close();
        DoEvents(0);
    }
}

}  // namespace
}  // namespace pq
