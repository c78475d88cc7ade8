// The set-up icons' pick-up, drag and drop: while an icon is held the
// crosshair and the zoom box follow its marked pixel and its setup table row
// shows the image point; the drop stores the point, asks for a value where
// the item has one, and tests whether the set-up is complete.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

// Lets the user place the set-up icons and turns each drop into stored image coordinates. One set
// of handlers serves the icons, told apart by codes such as X1 or COL2: ItemOf gives the text,
// table row and marked pixel, PointOf the globals that take the point. A press keeps the code in
// DDICON and the grab offset in DDX1 and DDY1; drag events move the icon, and the crosshair VX, VY
// follows it. HeldIconToCrosshair reverses this: the icon follows the crosshair, and DDICN 1 tells
// the drag and the drop so.
const QString kKeyHint = QStringLiteral("(hold mouse + arrow keys for fine movement)");

// What an icon shows and writes while it is held.
struct HeldItem {
    QString lines;         // instruction panel text
    int32_t row = -1;      // setup table row its handlers write; -1 none
    QString label;         // column 0 at the pick-up
    int step = 0;          // tutorial step code; 0 none
    QPoint marked;         // marked pixel from the icon's top-left corner
};

// One argument gives two lines with the hint, two give three. The test is isNull, so an empty but
// non-null second text would still add a line.
QString Lines(const QString& first, const QString& second = QString()) {
    return second.isNull() ? first + kCr + kKeyHint : first + kCr + second + kCr + kKeyHint;
}

// Looked up afresh by each handler, since rows and some texts depend on globals such as CT and
// SM2. A matching branch replaces the whole struct, which is why h.marked is passed back in. An
// unknown code keeps row -1, step 0 and empty texts.
HeldItem ItemOf(const QString& code) {
    HeldItem h;
    if (const SetupIconEntry* entry = SetupIconByCode(code)) h.marked = entry->marked;
    const QString axisX = QStringLiteral(" X Axis Tick/Scaling Mark... ");
    const QString axisY = QStringLiteral(" Y Axis Tick/Scaling Mark... ");
    const QString onThe = QStringLiteral(" Locate this Icon Directly on the");
    const QString above = QStringLiteral(" Locate this Icon Slightly ABOVE");
    const QString curve = QStringLiteral(" Point on the Curve to be Digitized");
    const QString corner = QStringLiteral("Corner of the Area You Wish to Scan...");
    if (code == QLatin1String("X1"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Lowest (Leftmost) "), axisX), DDGX1, "Xmin", 3, h.marked};
    else if (code == QLatin1String("X2"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Highest (Rightmost) "), axisX), DDGX2, "Xmax", 4, h.marked};
    else if (code == QLatin1String("Y1"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Lowest (Bottom) "), axisY), DDGY1, "Ymin", 5, h.marked};
    else if (code == QLatin1String("Y2"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Highest (Top) "), axisY), DDGY2, "Ymax", 6, h.marked};
    else if (code == QLatin1String("COL1"))
        h = {Lines(onThe, CT == 4 ? QStringLiteral(" Background Color You Wish to Ignore... ")
                                  : QStringLiteral(" Data Line Color You Wish to Digitize... ")),
             DDGCOL1, "Color", 1, h.marked};
    else if (code == QLatin1String("COL2"))
        h = {Lines(onThe, QStringLiteral(" Main Data Line Color You Wish to Digitize... ")), DDGCOL2, "Color", 1,
             h.marked};
    else if (code == QLatin1String("COL3"))
        h = {Lines(onThe, QStringLiteral(" Center of One of the Main Grid Lines... ")), -1, QString(), 2, h.marked};
    else if (code == QLatin1String("FL"))
        h = {Lines(above, QStringLiteral(" a Flat Portion of the Line to be Digitized...")), DDGFL, "FlatW", 10,
             h.marked};
    else if (code == QLatin1String("GR"))
        h = {Lines(above, QStringLiteral(" a Flat Portion of a Horizontal Grid Line...")), DDGGR, "FlatW", 0,
             h.marked};
    else if (code == QLatin1String("BEG"))
        h = {Lines(QStringLiteral(" Locate this Icon Where You Wish to Begin the Scan ")), DDGBEG, "Begin", 7,
             h.marked};
    else if (code == QLatin1String("END"))
        h = {Lines(SM2 == 3 ? QStringLiteral(" Locate this Icon Where You Wish to Reverse the Scan ")
                            : QStringLiteral(" Locate this Icon Where You Wish to End the Scan ")),
             DDGEND, "End", 11, h.marked};
    else if (code == QLatin1String("LL"))
        h = {Lines(QStringLiteral(" Locate this Icon Slightly BELOW the Lowest"), curve), DDGLL, "L Lim", 9, h.marked};
    else if (code == QLatin1String("UL"))
        h = {Lines(QStringLiteral(" Locate this Icon Slightly ABOVE the Highest"), curve), DDGUL, "U Lim", 8, h.marked};
    else if (code == QLatin1String("LC"))
        h = {Lines(QStringLiteral(" Locate this Icon at the Lower Left"), corner), DDGLC, "Lwr L", 0, h.marked};
    else if (code == QLatin1String("RC"))
        h = {Lines(QStringLiteral(" Locate this Icon at the Upper Right"), corner), DDGRC, "Upr R", 0, h.marked};
    else if (code == QLatin1String("PB"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Data Line "),
                   QStringLiteral(" Where You Wish to Pause the Digiting Process")),
             -1, QString(), 0, h.marked};
    else if (code == QLatin1String("LINE"))
        h = {Lines(QStringLiteral(" Locate this Variable Surface Icon Where You Wish to"),
                   QStringLiteral("Automatically Switch Line Follow Sides")),
             -1, QString(), 0, QPoint(0, 0)};
    else if (code == QLatin1String("P1"))
        h = {Lines(QStringLiteral(" Locate this Icon on the Origin (r=0, theta=0) "),
                   QStringLiteral(" of the Polar Coordinate System...")),
             DDGP1, "Orig", 0, h.marked};
    else if (code == QLatin1String("P2") || code == QLatin1String("P3"))
        h = {Lines(QStringLiteral(" Locate this Icon on a Point (r, ") + ThetaSign + QStringLiteral(")"),
                   QStringLiteral("of Known Value...")),
             code == QLatin1String("P2") ? DDGP2 : DDGP3, FORMDIG::PolarLabel(), 0, h.marked};
    return h;
}

// The icon control of a code ("PB" by the held index).
QWidget* IconControl(FORMDIG& w, const QString& code, int index) {
    // The divider has a control of its own and is taken out first. Any other code must have an
    // entry in the icon table, because the result of the lookup is used without a test.
    if (code == QLatin1String("LINE")) return w.control(QStringLiteral("Imageline"));
    return w.canvas(SetupIconByCode(code)->icon, code == QLatin1String("PB") ? index : -1);
}

// The image point under an icon's marked pixel, into VX, VY.
void MarkedPointToCrosshair(const QWidget* icon, QPoint marked) {
    // An icon at window x 100 with its mark 8 pixels in points at window x 108, which is then
    // converted to an image position. HeldIconToCrosshair goes the other way.
    VX = WindowToImageX(ControlLeft(icon) + marked.x());
    VY = WindowToImageY(ControlTop(icon) + marked.y());
}

void ShowInstruction(FORMDIG& w, const QString& text) {
    DD2 = text;
    w.Panel3D1()->SetCaption(DD2);
    w.PANTEXT1();
}

// The stored point of each item that has one pair of globals.
struct StoredPoint {
    // These point at the globals themselves, so writing through them stores the point at once.
    float* x;
    float* y;
};
// The digit in a code is not the digit in its global: X1, X2, Y1 and Y2 go to points 0 to 3, so Y1
// is XX2, YY2. COL1 and COL2 share XX4, YY4, so a later drop of one replaces the point of the
// other.
StoredPoint PointOf(const QString& code) {
    if (code == QLatin1String("X1")) return {&XX0, &YY0};
    if (code == QLatin1String("X2")) return {&XX1, &YY1};
    if (code == QLatin1String("Y1")) return {&XX2, &YY2};
    if (code == QLatin1String("Y2")) return {&XX3, &YY3};
    if (code == QLatin1String("COL1") || code == QLatin1String("COL2")) return {&XX4, &YY4};
    if (code == QLatin1String("COL3")) return {&XX4A, &YY4A};
    if (code == QLatin1String("FL")) return {&XX5, &YY5};
    if (code == QLatin1String("GR")) return {&XX5A, &YY5A};
    if (code == QLatin1String("BEG")) return {&XAB, &YAB};
    if (code == QLatin1String("END")) return {&XXAMAX, &YYAMAX};
    if (code == QLatin1String("LL")) return {&MINAXX, &MINAX};
    if (code == QLatin1String("UL")) return {&MAXAXX, &MAXAX};
    if (code == QLatin1String("LC")) return {&XARMIN, &YARMIN};
    if (code == QLatin1String("RC")) return {&XARMAX, &YARMAX};
    if (code == QLatin1String("LINE")) return {&XX6, &YY6};
    if (code == QLatin1String("P1")) return {&PXX0, &PYY0};
    if (code == QLatin1String("P2")) return {&PXX1, &PYY1};
    if (code == QLatin1String("P3")) return {&PXX2, &PYY2};
    // PB ends here, as its points are kept by index in PBX and PBY. A caller must deal with it
    // before writing through the pointers.
    return {nullptr, nullptr};
}

// Handlers are registered from this list. A new code also needs a branch in ItemOf, one in PointOf
// unless its drop is handled earlier as for PB, and an entry in the icon table unless it has its
// own control like LINE. Without a pair from PointOf the drop would write through null pointers.
const char* const kIconCodes[] = {"X1", "X2", "Y1", "Y2", "COL1", "COL2", "COL3", "FL", "GR",  "BEG",
                                  "END", "LL", "UL", "LC", "RC",  "PB",  "LINE", "P1", "P2", "P3"};

}  // namespace

void FORMDIG::AddSetupIconHandlers(HandlerTable& h) {
    for (const char* c : kIconCodes) {
        const QString code = QString::fromLatin1(c);
        const QString name = code == QLatin1String("LINE") ? QStringLiteral("Imageline") : SetupIconByCode(code)->icon;
        // The lambdas hold code by value, because the loop's own string is gone by the time an
        // event arrives. The key is the control's name followed by the event's.
        h.insert(name + "_MouseDown", [this, code](const EventArgs& e) { return SetupIcon_MouseDown(code, e.index, e.x, e.y); });
        h.insert(name + "_MouseDrag", [this, code](const EventArgs& e) { SetupIcon_MouseDrag(code, e.index, e.x, e.y); });
        h.insert(name + "_MouseUp", [this, code](const EventArgs& e) { SetupIcon_MouseUp(code, e.index, e.x, e.y); });
    }
    // The hidden picture stores of the mode pictures and the Erase button
    // follow the plain drag protocol.
    QStringList stores = {QStringLiteral("Imagerase1"), QStringLiteral("Imagerase2")};
    for (int i = 1; i <= 11; ++i) stores << QStringLiteral("Imagemode%1").arg(i);
    for (const QString& name : stores) {
        h.insert(name + "_MouseDown", [this](const EventArgs& e) { return DragStart(e.x, e.y); });
        h.insert(name + "_MouseDrag", [this](const EventArgs& e) { DragMove(e.control, e.x, e.y); });
    }
}

bool FORMDIG::SetupIcon_MouseDown(const QString& code, int index, int x, int y) {
    // While a value entry is waiting the press is turned down before any of the drag state
    // changes.
    if (valueEntryWaiting_) return false;
    const HeldItem item = ItemOf(code);
    ShowInstruction(*this, item.lines);
    if (item.step > 0 && DEMOVAR1 > 0) {
        DEMOVAR2 = item.step;
        DEMOARROW();
    }
    DDICON = code;
    // The index matters for PB alone, so DDICON2 may keep an old number while another icon is
    // held; IconControl does not use it then.
    if (code == QLatin1String("PB")) DDICON2 = index;
    if (item.row >= 0) Grid1()->SetCell(item.row, 0, item.label);
    // DDICN 0 means the mouse leads the icon. The grab point is kept so that the icon moves by the
    // distance dragged and its corner does not jump to the pointer.
    DDICN = 0;
    DDX1 = x;
    DDY1 = y;
    MarkedPointToCrosshair(IconControl(*this, code, index), item.marked);
    DCMOVE2();
    return true;
}

void FORMDIG::SetupIcon_MouseDrag(const QString& code, int index, int x, int y) {
    // TX1, TY1 is the last position handled. A repeat of it is dropped, and so are mouse moves
    // once the crosshair leads the icon.
    if ((x == TX1 && y == TY1) || DDICN == 1) return;
    QWidget* icon = IconControl(*this, code, index);
    // The event position is relative to the icon, so its offset from the grab point is the
    // distance to move: grabbed at x 12 and now at 15, an icon at left 200 goes to 203.
    MoveControl(icon, ControlLeft(icon) + x - DDX1, ControlTop(icon));
    MoveControl(icon, ControlLeft(icon), ControlTop(icon) + y - DDY1);
    // With Control held the icon moves alone; the crosshair and the table row wait for a later
    // event or the drop.
    if (ControlKeyDown()) return;
    const HeldItem item = ItemOf(code);
    MarkedPointToCrosshair(icon, item.marked);
    WriteSetupPosition(item.row, static_cast<float>(VX), static_cast<float>(VY));
    // With JJ at 1 the crosshair is not redrawn here and TX1, TY1 stay as they were, so this
    // position is not counted as handled.
    if (JJ != 1) {
        DCMOVE2();
        TX1 = x;
        TY1 = y;
    }
}

void FORMDIG::SetupIcon_MouseUp(const QString& code, int index, int x, int y) {
    const HeldItem item = ItemOf(code);
    QWidget* icon = IconControl(*this, code, index);
    // The icon lands where the button was released, which may lie beyond the
    // last drag event the pointer sent.
    if (DDICN == 0) {
        MoveControl(icon, ControlLeft(icon) + x - DDX1, ControlTop(icon));
        MoveControl(icon, ControlLeft(icon), ControlTop(icon) + y - DDY1);
    }
    ShowInstruction(*this, QStringLiteral("Drag Each of the Above Icons") + kCr +
                               QStringLiteral("to their Corresponding Graphical Locations..."));
    if (item.step > 0 && DEMOVAR1 > 0) {
        DEMOVAR2 = 0;
        DEMOARROW();
    }
    // No icon counts as held from here on, so HeldIconToCrosshair returns at once if a later step
    // calls it.
    DDICON.clear();
    // If the mouse led, the point is taken from the icon. If the crosshair led, the icon is placed
    // from it: with CX 300 and a mark 8 pixels in, the left edge goes to 292. The divider takes
    // just the row from the crosshair and returns to x 10.
    if (DDICN == 0) {
        MarkedPointToCrosshair(icon, item.marked);
        DCMOVE2();
    } else if (code == QLatin1String("LINE")) {
        MoveControl(icon, 10, CY);
    } else {
        MoveControl(icon, CX - item.marked.x(), CY - item.marked.y());
    }

    const bool colour = code.startsWith(QLatin1String("COL"));
    if (colour) {
        ColourIconDropped(code, item.row);
        return;
    }
    if (code == QLatin1String("PB")) {
        // The bar fills its own slot and PBNUM stays as it is: the set-up check
        // counts the placed bars before the scan that looks at them.
        PBX(index) = VX;
        PBY(index) = VY;
        DTESTICON();
        return;
    }
    // The colour codes and PB have returned by now, so both pointers are set for the codes that
    // get here.
    const StoredPoint point = PointOf(code);
    // The divider has no table row, so it leaves before the row is written and without a call to
    // DTESTICON.
    if (code == QLatin1String("LINE")) {
        *point.x = static_cast<float>(VX);
        *point.y = static_cast<float>(VY);
        return;
    }
    WriteSetupPosition(item.row, static_cast<float>(VX), static_cast<float>(VY));
    const bool axis = code == QLatin1String("X1") || code == QLatin1String("X2") || code == QLatin1String("Y1") ||
                      code == QLatin1String("Y2");
    // PB starts with P as well but has returned above, which leaves P1, P2 and P3.
    const bool polar = code.startsWith(QLatin1Char('P'));
    if (!axis && !polar) Grid1()->SetCell(item.row, 3, QStringLiteral("N/A"));
    if (code == QLatin1String("P1") && item.row >= 0) Grid1()->SetCell(item.row, 3, QStringLiteral("0,0"));
    *point.x = static_cast<float>(VX);
    *point.y = static_cast<float>(VY);

    if (axis) {
        if (DEMOVAR1 > 0) DEMOVAR3 = item.step;
        // G1ROW must name the dropped icon's row before the value is asked for; setupChecksPass,
        // for one, moves it through the whole table.
        G1ROW = item.row;
        DIGNUM2();
        // Either end of the x axis changes the tilt, so both drops recompute it. The new point has
        // to be stored before this call, because AxisTilt reads the globals.
        if (code == QLatin1String("X1") || code == QLatin1String("X2")) AxisTilt();
        // With PA 2 the drop of Y1 also puts the divider on Y1's row. It is made 20 pixels
        // narrower than the panel and starts at x 10, and it is hidden while its size and place
        // change.
        if (code == QLatin1String("Y1") && PA == 2) {
            XX6 = static_cast<float>(VX);
            YY6 = static_cast<float>(VY);
            QWidget* divider = control(QStringLiteral("Imageline"));
            divider->setVisible(false);
            divider->resize(Panel3D1()->width() - 20, divider->height());
            MoveControl(divider, 10, ImageToWindowY(YY6));
            divider->setVisible(true);
        }
        DTESTICON();
        return;
    }
    if (polar) {
        // The origin's value is fixed, in line with the 0,0 already written to column 3.
        if (code == QLatin1String("P1")) PXV0 = PYV0 = 0;
        G1ROW = item.row;
        DIGNUM3();
        DTESTICON();
        return;
    }
    DTESTICON();
    // These four drops also move the tutorial on; the remaining icons, such as LC and GR, are
    // finished after DTESTICON.
    const bool trace = code == QLatin1String("BEG") || code == QLatin1String("END") || code == QLatin1String("LL") ||
                       code == QLatin1String("UL");
    if (trace && DEMOVAR1 > 0) {
        DEMOVAR3 = item.step;
        DEMOCHECK5();
    }
}

void FORMDIG::AxisTilt() {
    // A coordinate of 0 counts as not placed yet, and equal x values would divide by zero. In
    // these cases THETA, THETAD and the tilt row keep what they had.
    if (XX0 == XX1 || XX0 == 0 || XX1 == 0 || YY0 == 0 || YY1 == 0) return;
    const float dy = YY1 - YY0, dx = XX1 - XX0;
    // From (100, 400) to (500, 407) the slope is 7/400, so THETA is about 0.0175 and THETAD about
    // 1.00 degree. Swapping the two points gives the same angle, since both differences change
    // sign.
    THETA = static_cast<float>(std::atan(static_cast<double>(dy) / static_cast<double>(dx)));
    THETAD = static_cast<float>(static_cast<double>(THETA) * 57.2957795);
    WriteTiltRow();
}

void FORMDIG::ColourIconDropped(const QString& code, int32_t row) {
    const bool col1 = code == QLatin1String("COL1"), col2 = code == QLatin1String("COL2");
    // Tested before anything is stored, so XX4 and YY4 still hold the earlier point that
    // RestoreColourRow writes back.
    if (CX > SSX || CY > SSY) {
        // Off the image view: nothing was sampled, so the row goes back to
        // the point stored before the drag.
        RestoreColourRow();
        return;
    }
    // ItemOf gives COL3 no row, so its position is not written to the table here.
    if (!code.endsWith(QLatin1Char('3'))) WriteSetupPosition(row, static_cast<float>(VX), static_cast<float>(VY));
    if (code == QLatin1String("COL3")) {
        XX4A = static_cast<float>(VX);
        YY4A = static_cast<float>(VY);
    } else {
        XX4 = static_cast<float>(VX);
        YY4 = static_cast<float>(VY);
    }
    if (col1 && (SM == 4 || SM == 5) && (PAM == 1 || PAM == 2)) helpers_.MenuCommand(9);
    // DGP4 and DPIXEL run between LINEOFF and LINEON on both paths below; a further step that
    // reads the image belongs inside the same bracket.
    LINEOFF();
    DGP4();
    // With GREM 2 the intensity filter needs two readings: a COL2 drop fills FCC for the data
    // line, a COL3 drop fills GCC for the grid line.
    if (GREM == 2 && !col1) {
        DPIXEL();
        (col2 ? FCC : GCC) = static_cast<int32_t>(GPA);
    }
    if (col1) {
        DDRAWGRID2();
        LINEON();
        DTESTICON();
        if (DEMOVAR1 > 0) {
            DEMOVAR3 = 1;
            DEMOCHECK5();
        }
        return;
    }
    LINEON();
    DDRAWGRID2();
    // Runs at once if there is nothing to compare, or at the end if the comparison passes. A
    // warning skips it, so DTESTICON is not called for that drop although its point is already
    // stored.
    const auto complete = [&] {
        DTESTICON();
        if (DEMOVAR1 > 0) {
            DEMOVAR3 = col2 ? 1 : 2;
            DEMOCHECK5();
        }
    };
    // A 0 in the other intensity leaves nothing to compare with, which lets the two icons be
    // dropped in either order.
    if ((col2 ? GCC : FCC) == 0) {
        complete();
        return;
    }
    // Halfway between the two readings with the fraction cut off: 180 and 101 give 140. It is set
    // before the checks, so a warning leaves it in place.
    TCC = static_cast<int32_t>((static_cast<double>(FCC) + GCC) / 2.0);
    const QString notWork = QString(kCr) + QStringLiteral("The Intensity Grid Filter Will Not Work Properly...");
    QString warning;
    // The order of the tests matters: from the third on FCC is above GCC, and the zero test keeps
    // the division after it from dividing by 0. GCC can be 0 here after a COL3 drop only, since a
    // COL2 drop has returned above in that case.
    if (FCC == GCC) {
        warning = QStringLiteral("The Data Line and Grid Line Have the Same Intensity.") + notWork;
    } else if (FCC < GCC) {
        warning = QStringLiteral("The Data Line Intensity is Less than the Grid Line Intensity.") + notWork;
    } else if (GCC == 0) {
        warning = QStringLiteral("The Grid Line Intensity Cannot be Zero.") + notWork;
    } else if (static_cast<double>(FCC) / GCC < 1.2) {
        // 120 against 110 is a ratio of about 1.09 and ends up here.
        warning = QStringLiteral("The Intensity Ratio Between the Data Line and the Grid Line is ") +
                  myCStr(static_cast<double>(FCC) / GCC) + QStringLiteral(".") + kCr + kCr +
                  QStringLiteral("This Intensity Ratio May Not be Sufficient for the Intensity Grid Filter to Work "
                                 "Properly...");
    } else if (FCC - GCC < 25) {
        // Reached at low levels with a sufficient ratio: 60 against 40 is 1.5, but the two are
        // just 20 apart. From GCC 125 upward a ratio of 1.2 already means a difference of at least
        // 25.
        warning = QStringLiteral("The Intensity Difference Between the Data Line and the Grid Line is ") +
                  myCStr(FCC - GCC) + QStringLiteral(".") + kCr + kCr +
                  QStringLiteral("This Intensity Difference May Not be Sufficient for the Intensity Grid Filter to "
                                 "Work Properly...");
    }
    if (!warning.isEmpty()) {
        MBDUM = MsgBox(warning, 48, QStringLiteral("Grid Line Filter"));
        return;
    }
    complete();
}

void FORMDIG::RestoreColourRow() {
    ListBox* grid = Grid1();
    // A negative index means the table has no row for this item, so there is nothing to restore.
    if (DDGCOL1 < 0) return;
    if (XX4 != 0 && YY4 != 0) {
        grid->SetCell(DDGCOL1, 0, QStringLiteral("Color"));
        WriteSetupPosition(DDGCOL1, XX4, YY4);
    } else {
        // No point was stored before, so the row is emptied again, and the blank column 2 makes
        // setupChecksPass treat the item as missing.
        for (int c = 0; c <= 2; ++c) grid->SetCell(DDGCOL1, c, QString());
    }
}

void FORMDIG::HeldIconToCrosshair() {
    if (DDICON.isEmpty()) return;
    // From here the crosshair leads: further drag events are ignored and the drop places the icon
    // from CX, CY. The next press sets this back to 0.
    DDICN = 1;
    const HeldItem item = ItemOf(DDICON);
    QWidget* icon = IconControl(*this, DDICON, DDICON2);
    // The divider rides with its left end on the crosshair; its drop puts
    // it back at window x 10 on the crosshair's row.
    if (DDICON == QLatin1String("LINE")) {
        MoveControl(icon, ImageToWindowX(VX), ImageToWindowY(VY));
        return;
    }
    // Taking off the mark's offset puts the marked pixel, not the icon's corner, on the crosshair.
    MoveControl(icon, ImageToWindowX(VX) - item.marked.x(), ImageToWindowY(VY) - item.marked.y());
    // ItemOf reports row -1 for COL3, so the row it shows while held is named here directly.
    WriteSetupPosition(DDICON == QLatin1String("COL3") ? DDGCOL3 : item.row, static_cast<float>(VX),
                       static_cast<float>(VY));
}

}  // namespace pq
