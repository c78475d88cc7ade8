// A small window built from a table: geometry, containers, stacking, radio
// groups, disabled containers, control arrays and the default and cancel
// roles.
#include "platform/control_array.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_builder.h"
#include "platform/listbox.h"
#include "platform/picture/window_pictures.h"
#include "platform/shapes.h"
#include "support/layout_check.h"

#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

using K = ControlKind;

// Positions are the window's even for a control inside a container: Radio1 at left 20 stands 10
// pixels into Frame1, which starts at 10. Radio2 has the lower tab index though its row comes
// later, so the tab order test can tell the index from the row order. The tests below repeat these
// numbers, so a change here has to be carried over to them.
const QList<ControlRow> kTable = {
    {.name = "Shape1", .kind = K::Rectangle, .left = 10, .top = 10, .width = 200, .height = 120, .fillColor = 0xFFFFFF,
     .borderColor = 0, .borderWidth = 1},
    {.name = "Label1", .kind = K::Label, .left = 20, .top = 14, .width = 100, .height = 17, .caption = "Label1",
     .fontSize = 13, .bold = true, .textColor = 0x008080},
    {.name = "Frame1", .kind = K::GroupBox, .left = 10, .top = 140, .width = 180, .height = 90, .caption = "Choice"},
    {.name = "Radio1", .kind = K::RadioButton, .left = 20, .top = 160, .width = 120, .height = 17, .parent = "Frame1",
     .caption = "One", .tabIndex = 1},
    {.name = "Radio2", .kind = K::RadioButton, .left = 20, .top = 180, .width = 120, .height = 17, .parent = "Frame1",
     .caption = "Two", .tabIndex = 0},
    {.name = "Inner1", .kind = K::PushButton, .left = 20, .top = 202, .width = 70, .height = 20, .parent = "Frame1",
     .caption = "Cancel", .props = {{"Cancel", true}}},
    {.name = "Frame2", .kind = K::GroupBox, .left = 200, .top = 140, .width = 180, .height = 90, .caption = "Other"},
    {.name = "Radio3", .kind = K::RadioButton, .left = 210, .top = 160, .width = 120, .height = 17, .parent = "Frame2",
     .caption = "Three"},
    {.name = "Radio4", .kind = K::RadioButton, .left = 210, .top = 180, .width = 120, .height = 17, .parent = "Frame2",
     .caption = "Four"},
    {.name = "Outer1", .kind = K::PushButton, .left = 300, .top = 10, .width = 70, .height = 20, .caption = "OK",
     .props = {{"Default", true}}},
    {.name = "Text1", .kind = K::TextField, .left = 300, .top = 40, .width = 80, .height = 19},
    {.name = "Canvas1", .kind = K::Canvas, .left = 220, .top = 40, .width = 70, .height = 80},
    {.name = "Line1", .kind = K::Line, .parent = "Canvas1", .borderColor = 0x0000FF,
     .props = {{"X1", 230}, {"Y1", 50}, {"X2", 280}, {"Y2", 50}}},
    {.name = "Grid1", .kind = K::ListBox, .left = 10, .top = 240, .width = 302, .height = 100, .fontSize = 9,
     .props = {{"ColumnCount", 3}, {"ColumnWidths", "60,40%,*"}, {"HasHeading", true},
               {"InitialValue", "A\tB\tC\r1\t2\t3"}}},
    {.name = "Bevel1", .kind = K::BevelButton, .left = 300, .top = 70, .width = 58, .height = 36, .caption = "Erase",
     .picture = "mxtest1.bmp", .props = {{"IconDY", 2}}},
    {.name = "Mark", .index = 0, .kind = K::Rectangle, .left = 5, .top = 5, .width = 10, .height = 10,
     .visible = false, .fillColor = 0xFF0000},
    {.name = "Timer1", .kind = K::Timer, .props = {{"Mode", 0}, {"Period", 10}}},
};

// Builds a fresh window from the table for each test, so moves, closings and role changes in one
// test don't reach the next. The handlers write to `log`, which tells the tests what ran and in
// what order.
class BuiltWindow : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerTable handlers;
        // A handler is found by its key, the control's name, an underscore and the event. The
        // lambda copies `name`, a pointer to a string literal, so it stays valid after the loop.
        for (const char* name : {"Radio1", "Radio2", "Radio3", "Radio4", "Inner1", "Outer1"})
            handlers.insert(QString::fromLatin1(name) + "_Action", [this, name] { log.append(name); });
        // All elements of the array share this handler, and the index in the arguments tells them
        // apart.
        handlers.insert("Mark_MouseDown", [this](const EventArgs& e) {
            log.append(QStringLiteral("Mark(%1) %2,%3").arg(e.index).arg(e.x).arg(e.y));
            return true;
        });
        BuildForm(form, kTable, handlers);
        form.SetSize(400, 360);
    }
    // An index of -1 asks for a control that stands outside an array; an element of Mark needs its
    // own number.
    template <class T>
    T* get(const char* name, int index = -1) {
        return form.controlAs<T>(QString::fromLatin1(name), index);
    }

    Form form{"FORMTEST"};
    QStringList log;
};

TEST_F(BuiltWindow, EveryControlStandsWhereItsTableRowSays) {
    test::ExpectControlsMatchTable(form, kTable);
    // What is drawn: the rectangle's border and fill, the line over its canvas.
    const QImage shot = form.client()->grab().toImage();
    // (10, 10) is the corner of Shape1 and so its black border. (150, 100) lies inside it, clear
    // of Label1, and shows the white fill. (250, 50) is on Line1, which runs from 230 to 280 at
    // height 50 in window positions although its parent is Canvas1.
    EXPECT_EQ(shot.pixel(10, 10) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shot.pixel(150, 100) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(250, 50) & 0xFFFFFF, 0x0000FFu);
    // Pictures come from the window pictures, the same object every time.
    EXPECT_EQ(get<BevelButton>("Bevel1")->Icon(), WindowPicture("mxtest1.bmp"));
    // Fonts are pixel sizes; tab order follows the tab index inside a container.
    EXPECT_EQ(get<Label>("Label1")->font().pixelSize(), 13);
    // The row's textColor 0x008080 is red 0, green 128 and blue 128, the colour the palette has to
    // hold.
    EXPECT_TRUE(get<Label>("Label1")->font().bold());
    EXPECT_EQ(get<Label>("Label1")->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_EQ(get<QWidget>("Radio2")->nextInFocusChain(), get<QWidget>("Radio1"));
    // In InitialValue a carriage return parts rows and a tab parts cells. As the grid has a
    // heading, the first row A, B, C goes there, and 1, 2, 3 becomes row 0.
    auto* grid = get<ListBox>("Grid1");
    EXPECT_EQ(grid->Heading(2), "C");
    EXPECT_EQ(grid->Cell(0, 1), "2");
    EXPECT_EQ(grid->columnWidth(0), 60);
}

TEST_F(BuiltWindow, ContainersCarryTheirControlsAndControlsCanLeaveThem) {
    // The frame goes from (10, 140) to (30, 150), 20 right and 10 down, so Radio1 goes from (20,
    // 160) to (40, 170).
    MoveControl(get<QWidget>("Frame1"), 30, 150);
    EXPECT_EQ(ControlLeft(get<QWidget>("Radio1")), 40);
    EXPECT_EQ(ControlTop(get<QWidget>("Radio1")), 170);

    // A null parent puts the control on the window's client area. Its place in the window must
    // stay (40, 170), although its position inside its parent widget changes.
    SetControlParent(get<QWidget>("Radio1"), nullptr);
    EXPECT_EQ(get<QWidget>("Radio1")->parentWidget(), form.client());
    EXPECT_EQ(QPoint(ControlLeft(get<QWidget>("Radio1")), ControlTop(get<QWidget>("Radio1"))), QPoint(40, 170));
    // Radio1 has left the frame and isn't hidden with it. Radio2 is still inside and can't be
    // seen, but ControlVisible tells its own setting.
    get<QWidget>("Frame1")->hide();
    EXPECT_TRUE(ControlVisible(get<QWidget>("Radio1")));
    EXPECT_TRUE(ControlVisible(get<QWidget>("Radio2")));  // own state kept inside the hidden frame
}

TEST_F(BuiltWindow, RadioSelectedFromCodeActsAsAClickWithinItsContainerOnly) {
    // Radio3 is in Frame2, so the selections made in Frame1 afterwards must leave it on.
    get<RadioButton>("Radio3")->SetValue(true);
    get<RadioButton>("Radio1")->SetValue(true);
    get<RadioButton>("Radio2")->SetValue(true);
    get<RadioButton>("Radio2")->SetValue(true);  // already selected: runs again
    // Only the button being selected logs; Radio1 losing its selection to Radio2 adds no entry.
    EXPECT_EQ(log, QStringList({"Radio3", "Radio1", "Radio2", "Radio2"}));
    EXPECT_FALSE(get<RadioButton>("Radio1")->Value());
    EXPECT_TRUE(get<RadioButton>("Radio2")->Value());
    EXPECT_TRUE(get<RadioButton>("Radio3")->Value());
    EXPECT_FALSE(get<RadioButton>("Radio4")->Value());
}

TEST_F(BuiltWindow, DisablingAGroupBoxKeepsEachChildsOwnState) {
    // Inner1 is disabled on its own before the frame is, so that enabling the frame again can be
    // seen to bring back Radio1 but not Inner1.
    get<QWidget>("Inner1")->setEnabled(false);
    get<QWidget>("Frame1")->setEnabled(false);
    // isEnabled() is Qt's answer and takes the disabled frame into account, while ControlEnabled
    // gives the control's own setting.
    EXPECT_FALSE(get<QWidget>("Radio1")->isEnabled());
    EXPECT_TRUE(ControlEnabled(get<QWidget>("Radio1")));

    get<QWidget>("Frame1")->setEnabled(true);
    EXPECT_TRUE(get<QWidget>("Radio1")->isEnabled());
    EXPECT_FALSE(get<QWidget>("Inner1")->isEnabled());
    EXPECT_TRUE(get<QWidget>("Frame2")->isEnabled());
}

TEST_F(BuiltWindow, ArrayElementsAreMadeFromTheDesignAndClosedByIndex) {
    MoveControl(get<QWidget>("Mark", 0), 5, -100);  // run-time changes of element 0 do not carry over
    // With no index given the new element gets one above the highest, here 1. It stands at (5, 5)
    // as in the table, not at -100 where element 0 was just moved.
    auto* first = qobject_cast<ShapeControl*>(NewControlElement(form, "Mark"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(form.control("Mark", 1), first);
    EXPECT_EQ(first->FillColor(), 0xFF0000);
    EXPECT_EQ(QPoint(ControlLeft(first), ControlTop(first)), QPoint(5, 5));

    // Leaves a gap on purpose: the next element made without an index must become 6, not fill 2.
    ASSERT_NE(NewControlElement(form, "Mark", 5), nullptr);
    EXPECT_EQ(NewControlElement(form, "Mark", 5), nullptr);  // taken
    ASSERT_NE(NewControlElement(form, "Mark"), nullptr);      // one above the highest
    EXPECT_EQ(form.controlIndices("Mark"), QList<int>({0, 1, 5, 6}));

    // Closing an index that is no longer there returns false, and the remaining elements keep
    // their numbers.
    EXPECT_TRUE(CloseControlElement(form, "Mark", 1));
    EXPECT_FALSE(CloseControlElement(form, "Mark", 1));
    EXPECT_EQ(form.controlIndices("Mark"), QList<int>({0, 5, 6}));

    // One handler serves every element and is told which one.
    QWidget* five = form.control("Mark", 5);
    // The design row has visible = false and new elements take that over, so this one has to be
    // shown before it can be clicked.
    five->show();
    form.Show();
    QTest::mouseClick(five, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(log, QStringList({"Mark(5) 3,4"}));
}

TEST_F(BuiltWindow, ReturnAndEscapeGoToTheButtonsHoldingTheRolesNow) {
    form.Show();
    // The keys go to a text field, not to a button, so they reach the buttons only through the
    // roles. The table gives Default to Outer1 and Cancel to Inner1.
    QWidget* field = get<QWidget>("Text1");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"Outer1", "Inner1"}));

    log.clear();
    // The roles change hands at run time, and the same keys must then run the other button's
    // action.
    form.setDefaultButton(get<PushButton>("Inner1"));
    form.setCancelButton(get<PushButton>("Outer1"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"Inner1", "Outer1"}));

    log.clear();
    // Inner1 holds the default role now. While it is disabled Return does nothing; it doesn't fall
    // back to another button.
    get<QWidget>("Inner1")->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace
}  // namespace pq
