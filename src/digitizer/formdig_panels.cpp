// Handlers of the digitizer window's own controls: the zoom box and mode icon
// hints, the timers, the turbo box, the accept choices, the floating panels'
// opening, closing and drag, the screen colours panel, the bar graph
// conversion panel, the tilt panel and the slide panel's Done.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "digitizer/message_panels.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

// Locks the menus, the icons and both command buttons before the panel appears; closeFloatingPanel
// releases them again. An empty prepare function is allowed.
void FORMDIG::openFloatingPanel(QWidget* panel, const std::function<void()>& prepare) {
    TESTMIN();
    MENUOFF();
    DICONOFF();
    Command1()->setEnabled(false);
    Command3()->setEnabled(false);
    // Runs before the panel is centred, so it may still change the panel's size.
    if (prepare) prepare();
    // A panel 300 wide in a window 800 wide gets its left edge at 250.
    MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
    panel->setVisible(true);
    panel->raise();
}

// Does not hide the panel, which is up to the caller. The icons come back only as far as DICONON
// allows, that is while SETM is 1.
void FORMDIG::closeFloatingPanel() {
    KK = 0;
    MENUON();
    DICONON();
    Command1()->setEnabled(true);
    Command3()->setEnabled(true);
}

bool FORMDIG::ImageControl1_MouseDown() {
    if (MousePointerV == 11) return true;
    // The hint appears only while both flags are 0. Setting them afterwards keeps it from coming
    // back at each press.
    if (M1 == 0 && M2 == 0) {
        MBDUM = MsgBox(QStringLiteral("This is the Zoom Box, not the crosshair... To move the crosshair click the mouse "
                                      "on any part of the main graphical image, or use the arrow / Ctrl+arrow keys..."),
                       64, QStringLiteral("Moving Crosshair"));
        M1 = 1;
        M2 = 1;
    }
    return false;
}

bool FORMDIG::CurrentModeIcon_MouseDown(QWidget* canvas) {
    MBDUM = MsgBox(QStringLiteral("This is an Icon that displays the Current Mode. The Digitize Button is Located Below "
                                  "this Icon..."),
                   64, QStringLiteral("Current Mode"));
    // Switched off after the first hint so that further presses do not repeat it. The parameter
    // hides the member function canvas() in this method.
    canvas->setEnabled(false);
    return false;
}

// Counts 0 to 4 and starts over, so it repeats after five ticks.
void FORMDIG::Timer1_Action() { TCOUNT = TCOUNT == 4 ? 0 : TCOUNT + 1; }

// A positive DEMOVAR2 makes the marker blink, changing over at each tick; 0 hides it, and a
// negative value leaves it as it is.
void FORMDIG::Timer2_Action() {
    Canvas* marker = canvas(QStringLiteral("Imagedem"));
    if (DEMOVAR2 == 0) marker->setVisible(false);
    else if (DEMOVAR2 > 0) marker->setVisible(!ControlVisible(marker));
}

void FORMDIG::Label1a_Action() {
    const bool on = controlAs<CheckBox>(QStringLiteral("Label1a"))->Value();
    if (on) {
        // The chosen speed is put aside before turbo overwrites it: with XDELAY = 4, switching on
        // runs at 1 and switching off goes back to 4.
        XDELAY2 = XDELAY;
        XDELAY = 1;
        field("Label2")->setText(QStringLiteral("Turbo"));
        field("Label3")->setText(QStringLiteral("Display Off"));
        field("Label4")->setText(QStringLiteral("Display Off"));
    } else {
        // A zero means that no speed was put aside, and 1 is used instead.
        XDELAY = XDELAY2 == 0 ? 1 : XDELAY2;
        field("Label2")->setText(QString());
        field("Label3")->setText(QStringLiteral("Display On"));
        field("Label4")->setText(QStringLiteral("Display On"));
    }
    // Needed in both cases, as the speed submenu's check mark depends on XDELAY.
    MCHECKED();
}

void FORMDIG::AcceptChoice_Action(int code) {
    DACCEPT = code;
    // Moves the focus off the choice control and back to the picture.
    Picture1()->setFocus();
}

// The control drag protocol: the press position is the anchor, and each
// drag moves the control by the mouse's way from it.
bool FORMDIG::DragStart(int x, int y) {
    // The anchor is shared by all draggable panels, so only one drag can be under way at a time.
    DDX1 = x;
    DDY1 = y;
    return true;
}

// Adds the distance from the anchor to the control's present place: with the anchor at 10, a mouse
// at 14 moves it 4 pixels to the right.
void FORMDIG::DragMove(QWidget* control, int x, int y) {
    MoveControl(control, ControlLeft(control) + x - DDX1, ControlTop(control));
    // Reads the left edge afresh, so the sideways move just made is kept.
    MoveControl(control, ControlLeft(control), ControlTop(control) + y - DDY1);
}

// ---- Screen colours panel ----

void FORMDIG::Command4_Action() {
    // Each default is set twice, as a code and as the radio button showing it, so that panel and
    // globals agree. The screen itself changes only when Command2 applies the colours.
    D1COL1 = 12;
    radio("Option3D4")->SetValue(true);
    D1COL2 = 12;
    radio("Option3D12")->SetValue(true);
    D1COL3 = 1;
    radio("Option3D17")->SetValue(true);
}

void FORMDIG::Command2_Action() {
    helpers_.Guarded([&] {
        KK = 99;
        // The button disappears with its panel and must not go on answering the Enter key.
        if (defaultButton() == controlAs<QAbstractButton>(QStringLiteral("Command2"))) setDefaultButton(nullptr);
        control(QStringLiteral("Panel3D2"))->setVisible(false);
        Command1()->setEnabled(true);
        Command3()->setEnabled(true);
        // Command1 is the default button only while SETM is 2. In other stages it gives the role
        // up, but a default held by another button is left alone.
        if (SETM == 2) setDefaultButton(Command1());
        else if (defaultButton() == Command1()) setDefaultButton(nullptr);
        const auto colour = static_cast<uint32_t>(QBColor(ScreenColourCode(D1COL1)));
        for (const char* name : {"Line1", "Line2", "Line1A", "Line2A"})
            shape(QString::fromLatin1(name))->SetFillColor(static_cast<int>(colour));
        line("Line3")->SetLineColor(colour);
        line("Line4")->SetLineColor(colour);
        // Set before the repainting below, so that the redraw already uses the new colour.
        ImageControl1()->graphics().ForeColor = colour;
        PCXFULL();
        // The instruction text is kept in CC across DREDRAW and put back afterwards; PANTEXT1 then
        // works on the restored caption.
        CC = Panel3D1()->Caption();
        DREDRAW();
        Panel3D1()->SetCaption(CC);
        PANTEXT1();
    });
}

// ---- Bar graph conversion panel ----

void FORMDIG::BarChoice_Action(int group, bool yes) {
    (group == 1 ? BFM1 : group == 2 ? BFM2 : BFM3) = yes ? 2 : 1;
    // Group 1 drives BART4 and BARL4, group 3 drives BART6 and BARL6. The group must be 1 to 3,
    // since the control names are built from it.
    control(QStringLiteral("BART%1").arg(group + 3))->setEnabled(yes);
    control(QStringLiteral("BARL%1").arg(group + 3))->setEnabled(yes);
}

void FORMDIG::BARC2_Action() {
    // Set before the message opens, so the choice is already recorded while the box is up.
    KK = 2;
    MBDUM = MsgBox(QStringLiteral("Data Not Converted to Bar Graph Values. Digitized Data Remains in Standard (x,y) "
                                  "Line Graph Format..."),
                   64, QStringLiteral("Bar Graph"));
}

void FORMDIG::BARC3_Action() {
    KK = 3;
    // Two carriage returns leave a blank line between the paragraphs.
    const QString paragraph = QString(QChar(13)) + QChar(13);
    CC = QStringLiteral("At this stage the data can be converted to bar graph data (quantized X values).") + paragraph +
         QStringLiteral("X Start and X Stop are the beginning and endpoint for the conversion, and X Increment is "
                        "the desired X increment between each data point.") +
         paragraph +
         QStringLiteral("Select Round X or Y Values to round the X or Y values to the nearest desired value.") +
         paragraph +
         QStringLiteral("Select Eliminate Null Values Eliminate all Data Points where the Y values is less than the "
                        "threshold.");
    MBDUM = MsgBox(CC, 64, QStringLiteral("Convert to Bar Data"));
}

// ---- Tilt panel: 5 correct, 6 ignore, 7 back to the set-up ----

void FORMDIG::TiltButton_Action(int button) {
    if (button == 6) {
        // Ignoring the tilt zeroes both angle variables, so no later step can still turn the data
        // by the old angle.
        THETA = 0;
        THETAD = 0;
        ListBox* grid = Grid1();
        // The setup table has a different set of rows in each mode, so the tilt row is written
        // only if its index lies within the list.
        if (DDGTILT >= 0 && DDGTILT < grid->ListCount()) grid->SetCell(DDGTILT, 3, Format(-THETAD, NFIXED));
    }
    // Only the way back to the set-up raises this flag; correcting and ignoring leave EFLAG alone.
    if (button == 7) EFLAG = 2;
    Panel3D5()->setVisible(false);
    PANTEXT5();
    Command1()->setEnabled(true);
    Command3()->setEnabled(true);
    // After correct or ignore Command1 is made the default in every stage. Going back does so only
    // while SETM is 2, and otherwise takes the role away from Command1.
    if (button != 7 || SETM == 2) setDefaultButton(Command1());
    else if (defaultButton() == Command1()) setDefaultButton(nullptr);
    // Comes last, once panel and buttons are back in their normal state.
    KK = 99;
}

// ---- Slide panel ----

void FORMDIG::Command8_Action() {
    // Signals with the same KK value as the colour and tilt panels and hides the panel; menus,
    // icons and command buttons are not touched here.
    helpers_.Guarded([&] {
        KK = 99;
        control(QStringLiteral("Panel3D9"))->setVisible(false);
    });
}

}  // namespace pq
