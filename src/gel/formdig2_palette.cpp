// The tool palette along the bottom of the image area, laid out for the
// current stage; the box tools' handlers (drawing method, copy, delete, the
// reference box and spacing arrows); the box colours of a pass; and the
// handler and menu tables of the box parts.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2_layout.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

namespace {

// Every box tool GDRAWTOOL hides before it lays out a stage. Command10 is listed here but not in
// kBoxToolPlaces, because its place depends on how much of the strip is left beside GTool1C4.
const char* const kBoxTools[] = {"GTool1B1", "GTool1B2", "GTool1C1", "GTool1C2", "GTool1C3", "GTool1C4", "GTool1L1",
                                 "GTool1L2", "GTool1L3", "GTool1L4", "GTool1V0", "GTool1V1", "GTool1V2", "Command10"};

// A control and its place in pixels from the top left corner of the strip Imagebkg; GDRAWTOOL adds
// the strip's own position, so the tools follow the strip wherever it lies.
struct Offset {
    const char* name;
    int left, top;
};
const Offset kBoxToolPlaces[] = {{"GTool1B1", 3, 4},   {"GTool1B2", 75, 4},   {"GTool1L1", 6, 33},
                                 {"GTool1L2", 29, 30}, {"GTool1V0", 51, 31},  {"GTool1L3", 91, 30},
                                 {"GTool1V1", 119, 31}, {"GTool1L4", 152, 30}, {"GTool1V2", 180, 31},
                                 {"GTool1C1", 196, 11}, {"GTool1C2", 248, 11}, {"GTool1C3", 300, 11},
                                 {"GTool1C4", 352, 11}};
// Used for hiding as well as for placing and showing, so a peak tool left out here would neither
// appear in stage 2 nor disappear after it.
const Offset kPeakToolPlaces[] = {{"GTool2L1", 6, 9},    {"GTool2L2", 31, 5},   {"GTool2C1a", 6, 27},
                                  {"GTool2C1", 61, 4},   {"GTool2C2", 134, 4},  {"GTool2C3", 134, 27},
                                  {"GTool2C4", 229, 4},  {"GTool2C5", 229, 27}, {"GTool2C6", 293, 4},
                                  {"GTool2C7", 293, 27}};
// The left offset 0 of GTool3C5 does not last: stage 3 moves that control to the strip's right end
// once the table has been applied.
const Offset kResultToolPlaces[] = {{"ImageTool36", 4, 4}, {"GTool3C1", 26, 4},  {"GTool3C2", 98, 4},
                                    {"GTool3C3", 170, 4},  {"GTool3C4", 242, 4}, {"GTool3C5", 0, 4}};

// Packs red in the high byte, then green, then blue: Rgb(255, 128, 128) gives 0xFF8080. Nothing is
// masked, so each part must lie in 0 to 255 or it spills into its neighbour.
uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// The clamp matters to callers that compute a code, such as D2COL2 + 8 below: a code past either
// end of the table takes the nearest entry instead of reading outside it.
uint32_t QB(int code) { return static_cast<uint32_t>(QBColor(std::clamp(code, 0, QBColor.Ubound()))); }

}  // namespace

// GVGA chooses the path: 1 sets two contrasting inks and stops after the template, 2 goes on to
// the full colours, and any other value only refreshes the edge strips' fill from the SCOL already
// in force.
void FORMDIG2::SetBoxColours(bool fromPanel) {
    // A limited display: black boxes on positive images, white on negative.
    if (GVGA == 1) {
        // With GNEG at 1 the ink is code 15 and the paper code 0; otherwise the two change places,
        // so the boxes and their second colour stay opposites.
        const uint32_t ink = QB(GNEG == 1 ? 15 : 0), paper = QB(GNEG == 1 ? 0 : 15);
        SCOL = SCOLA = ink;
        SCOL2 = SCOLA2 = LCOL = paper;
        // Just one of the two is set in each call; the other keeps the value it had, so a call
        // from the panel leaves SCOLB alone.
        if (fromPanel)
            LCOL2 = paper;
        else
            SCOLB = ink;
    }
    // The edge strips' design element takes the box colour as it stands
    // before the full-colour set below.
    for (const char* name : {"GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4"})
        if (Record* r = element(QString::fromLatin1(name), 0)) r->SetFillColor(static_cast<int>(SCOL));
    // In the two-ink case the segment template still has to take the new ink before leaving, since
    // the same step at the end of the method is not reached.
    if (GVGA != 2) {
        if (GSM == 3 && GVGA == 1)
            if (Record* templ = Shape2(0)) {
                templ->SetBorderColor(SCOLA);
                SHAPE2DCOLOR(0);
            }
        return;
    }
    SCOL = QB(D2COL2);
    SCOLA = Rgb(123, 123, 123);
    SCOLA2 = Rgb(133, 133, 133);
    // Shifts the chosen code by eight, down on a negative image and up on a positive one: code 12
    // becomes 4 or 20, and QB then holds 20 to the end of its table.
    SCOLB = QB(GNEG == 1 ? D2COL2 - 8 : D2COL2 + 8);
    struct Tint {
        int code;
        uint32_t second, third, secondNeg, thirdNeg;
        int line, line2;
    };
    // Companion colours for each box colour code. The two pairs exist because the shades that
    // stand out differ with the image: for code 12 the second colour is (128, 0, 0) on a positive
    // image and (255, 128, 128) on a negative one.
    static const Tint tints[] = {
        {12, Rgb(128, 0, 0), Rgb(255, 128, 128), Rgb(255, 128, 128), Rgb(200, 0, 0), 13, 9},
        {13, Rgb(128, 0, 128), Rgb(255, 128, 255), Rgb(255, 128, 255), Rgb(200, 0, 200), 12, 9},
        {9, Rgb(0, 0, 128), Rgb(128, 128, 255), Rgb(128, 128, 255), Rgb(0, 0, 200), 11, 12},
        {10, Rgb(0, 128, 0), Rgb(175, 255, 175), Rgb(175, 255, 175), Rgb(0, 200, 0), 14, 9},
        {14, Rgb(128, 128, 0), Rgb(255, 255, 175), Rgb(255, 255, 175), Rgb(200, 200, 0), 10, 9}};
    // A D2COL2 that matches no row leaves SCOL2, SCOL3, LCOL and LCOL2 as they were, so a new
    // selectable colour needs a row of its own.
    for (const Tint& t : tints)
        if (t.code == D2COL2) {
            SCOL2 = GNEG == 1 ? t.secondNeg : t.second;
            SCOL3 = GNEG == 1 ? t.thirdNeg : t.third;
            LCOL = QB(t.line);
            LCOL2 = QB(t.line2);
        }
    if (GSM == 3)
        if (Record* templ = Shape2(0)) {
            templ->SetBorderColor(SCOLA);
            SHAPE2DCOLOR(0);
        }
}

// Rebuilds the palette from scratch: it hides the tools of all stages, then places and shows those
// that GCOUNT calls for. It can therefore be called after any change of stage, drawing method or
// clone setting, and a GCOUNT outside 0 to 3 leaves the strip empty.
void FORMDIG2::GDRAWTOOL() {
    helpers_.Guarded([&] {
        ShapeControl* strip = shape(QStringLiteral("Imagebkg"));
        for (const char* name : kBoxTools) control(QString::fromLatin1(name))->setVisible(false);
        label(QStringLiteral("GTool1aL1"))->setVisible(false);
        for (const Offset& o : kPeakToolPlaces) control(QString::fromLatin1(o.name))->setVisible(false);
        for (const Offset& o : kResultToolPlaces) control(QString::fromLatin1(o.name))->setVisible(false);
        const int sl = ControlLeft(strip), st = ControlTop(strip);
        // Only moves the control; it stays hidden until `show` is called, which lets a stage place
        // its whole table and then pick what applies.
        auto place = [&](const Offset& o) {
            QWidget* w = control(QString::fromLatin1(o.name));
            MoveControl(w, sl + o.left, st + o.top);
            return w;
        };
        // Raising goes with showing because the tools lie over the strip and, in places, over a
        // heading label.
        auto show = [&](const char* name) {
            QWidget* w = control(QString::fromLatin1(name));
            w->setVisible(true);
            w->raise();
        };
        auto text = [&](const char* name) { return controlAs<TextField>(QString::fromLatin1(name)); };
        switch (GCOUNT) {
            case 0: {
                for (const Offset& o : kBoxToolPlaces) place(o);
                auto* standard = controlAs<RadioButton>(QStringLiteral("GTool1B1"));
                auto* clone = controlAs<RadioButton>(QStringLiteral("GTool1B2"));
                // Both buttons are set to act on change only before either value is assigned
                // below. Their handler, GTool1B_Action, calls this method again.
                standard->SetActOnChangeOnly(true);
                clone->SetActOnChangeOnly(true);
                // Method 1 needs just the box number and its arrow; method 2 adds the heading and
                // the spacing fields. The radio button is set from GLDM, so a choice made in the
                // menu shows here too.
                if (GLDM == 1) {
                    standard->SetValue(true);
                    show("GTool1L2");
                    show("GTool1V0");
                    clone->setText(QStringLiteral("Clone"));
                } else if (GLDM == 2) {
                    clone->SetValue(true);
                    for (const char* name : {"GTool1L1", "GTool1L2", "GTool1L3", "GTool1V0", "GTool1V1"}) show(name);
                    // The arrow counts from its own value, so it is brought level with the current
                    // box; otherwise the next press would step from an old number.
                    GTool1V0aValue = BINDEX;
                    text("GTool1L2")->setText(myCStr(BINDEX));
                    Label* heading = label(QStringLiteral("GTool1L1"));
                    if (GSM == 1) {
                        text("GTool1L3")->setText(myCStr(GCDLH));
                        // The runs of blanks leave room for the fields that lie on the heading's
                        // row: the label starts at 6, and the fields at 29 and 91. A changed
                        // offset in kBoxToolPlaces needs a matching change here.
                        heading->SetCaption(QStringLiteral("from              Horiz"));
                    } else {
                        show("GTool1L4");
                        show("GTool1V2");
                        text("GTool1L3")->setText(myCStr(GCDSH));
                        text("GTool1L4")->setText(myCStr(GCDSV));
                        heading->SetCaption(QStringLiteral("from              Horiz                Vert"));
                    }
                    // A BINDEX of 0 means no current box, and the field then shows blank instead
                    // of a box number that does not exist.
                    if (text("GTool1L2")->text() == QLatin1String("0")) text("GTool1L2")->clear();
                    // The button's caption carries the clone counts: a GCDLN of 8 reads "Clone
                    // (L:8)", while 12 and 8 in GCDSN1 and GCDSN2 read "Clone (C:12 R:8)".
                    clone->setText(GSM == 1 ? QStringLiteral("Clone (L:") + myCStr(GCDLN).trimmed() + ")"
                                            : QStringLiteral("Clone (C:") + myCStr(GCDSN1).trimmed() +
                                                  QStringLiteral(" R:") + myCStr(GCDSN2).trimmed() + ")");
                }
                for (const char* name : {"GTool1B1", "GTool1B2", "GTool1C1", "GTool1C2", "GTool1C3", "GTool1C4"})
                    show(name);
                // The extra button appears only when DEMOVAR1 is 1 to 3 and equal to the current
                // GSM.
                if (DEMOVAR1 >= 1 && DEMOVAR1 <= 3 && DEMOVAR1 == GSM) {
                    QWidget* showMe = control(QStringLiteral("Command10"));
                    QWidget* load = control(QStringLiteral("GTool1C4"));
                    // Adds up the space needed to the right of GTool1C4. With that button at 352
                    // and 50 wide and Command10 60 wide, s is 469: a strip of 500 takes both, one
                    // of 460 does not.
                    const int s = ControlLeft(load) + load->width() + showMe->width() + 7;
                    if (s < strip->width()) {
                        MoveControl(showMe, sl + strip->width() - showMe->width() - 4, ControlTop(load));
                    } else {
                        MoveControl(showMe, ControlLeft(load), ControlTop(load));
                        // This has to come after the loop that shows the box buttons, which would
                        // otherwise bring GTool1C4 back on top of Command10. The next call starts
                        // over and may show it again.
                        load->setVisible(false);
                    }
                    show("Command10");
                    showMe->update();
                }
                break;
            }
            // This stage offers no tools, only a caption centred in the strip both ways.
            case 1: {
                Label* caption = label(QStringLiteral("GTool1aL1"));
                MoveControl(caption, WholePixels(sl + (strip->width() - caption->width()) / 2.0),
                            WholePixels(st + (strip->height() - caption->height()) / 2.0));
                caption->setVisible(true);
                caption->raise();
                break;
            }
            case 2:
                for (const Offset& o : kPeakToolPlaces) {
                    place(o);
                    show(o.name);
                }
                break;
            case 3: {
                for (const Offset& o : kResultToolPlaces) place(o);
                QWidget* backup = control(QStringLiteral("GTool3C5"));
                // Right-aligned with a margin of 4 pixels, replacing the left offset from the
                // table: a strip 500 wide and a button 70 wide put it 426 from the strip's left
                // edge.
                MoveControl(backup, sl + strip->width() - backup->width() - 4, st + 4);
                // GCOUNT2 narrows the stage: 0 shows all the result tools with the "a" icons,
                // while 1 and 2 leave only GTool3C3 or GTool3C4, with its "b" icon. The icons are
                // set each time because an earlier call may have left the other one in place.
                if (GCOUNT2 == 0) {
                    bevel(QStringLiteral("GTool3C3"))->SetIcon(canvas(QStringLiteral("Imagetool33a"))->Backdrop());
                    bevel(QStringLiteral("GTool3C4"))->SetIcon(canvas(QStringLiteral("Imagetool34a"))->Backdrop());
                    for (const Offset& o : kResultToolPlaces) show(o.name);
                } else if (GCOUNT2 == 1) {
                    bevel(QStringLiteral("GTool3C3"))->SetIcon(canvas(QStringLiteral("Imagetool33b"))->Backdrop());
                    show("GTool3C3");
                } else if (GCOUNT2 == 2) {
                    bevel(QStringLiteral("GTool3C4"))->SetIcon(canvas(QStringLiteral("Imagetool34b"))->Backdrop());
                    show("GTool3C4");
                }
                break;
            }
            default:
                break;
        }
        strip->update();
        canvas(QStringLiteral("Picture5"))->setFocus();
    });
}

// ---- Box tools ----

bool FORMDIG2::GTool1B_Action(int method) {
    // GLDM must be stored first, since GDRAWTOOL picks the radio button and fields from it.
    GLDM = method;
    MCHECKED();
    GDRAWTOOL();
    return false;
}

bool FORMDIG2::_MNUDRAW_Action(int method) {
    GLDM = method;
    MCHECKED();
    GDRAWTOOL();
    return false;
}

namespace {

// True while at least one of the four panels is showing; RunBoxCommand then refuses its command.
bool PanelUp(const FORMDIG2& w) {
    for (const char* name : {"Panel3D4", "Panel3D5", "PANGELCOL", "Panel3D9"})
        if (ControlVisible(w.control(QString::fromLatin1(name)))) return true;
    return false;
}

}  // namespace

// The common gate of the four box buttons. DINDEX is one past the last box, so three boxes make it
// 4, and 1 means there are none. A refused command beeps, and the focus returns to Picture5 either
// way.
void FORMDIG2::RunBoxCommand(bool needsBoxes, void (FORMDIG2::*command)()) {
    if ((needsBoxes && DINDEX == 1) || DUMCT5 == 1 || PanelUp(*this))
        Beep();
    else
        (this->*command)();
    canvas(QStringLiteral("Picture5"))->setFocus();
}

void FORMDIG2::GTool1C1_Action() { RunBoxCommand(true, &FORMDIG2::ZMNUCOPY_Click); }
void FORMDIG2::GTool1C2_Action() { RunBoxCommand(true, &FORMDIG2::ZMNUDELR_Click); }
void FORMDIG2::GTool1C3_Action() { RunBoxCommand(true, &FORMDIG2::ZMNUSAVES_Click); }
// Loading needs no boxes.
void FORMDIG2::GTool1C4_Action() { RunBoxCommand(false, &FORMDIG2::ZMNULOADS_Click); }

// The grid's mouse move uses this as well. A held button leaves the cursor alone, so a drag that
// strays over the palette keeps its shape.
void FORMDIG2::Imagebkg_MouseMove() {
    // A move or resize cursor left from a box edge does not stay over the palette.
    if (services().mouseButtons() == Qt::NoButton && MousePointerV >= 5 && MousePointerV <= 9) MousePointer(0);
}

bool FORMDIG2::GTool1V0_MouseDown(int /*x*/, int y) {
    helpers_.Guarded([&] {
        // Leaves only the guarded block, so the focus still returns to the image. The test is also
        // needed by the clamp below, whose bounds would be 1 and 0 without boxes, which std::clamp
        // does not allow.
        if (DINDEX < 2) return;
        const int h = control(QStringLiteral("GTool1V0"))->height();
        // The upper half steps up and the lower half down; a press exactly on the middle, such as
        // y 10 of a height of 20, changes nothing.
        if (y < h / 2.0) ++GTool1V0aValue;
        if (y > h / 2.0) --GTool1V0aValue;
        GTool1V0aValue = std::clamp(GTool1V0aValue, 1, DINDEX - 1);
        controlAs<TextField>(QStringLiteral("GTool1L2"))->setText(myCStr(GTool1V0aValue));
        // Runs while BINDEX still holds the box being left and GTool1V0aValue already holds the
        // new one; BINDEX follows only afterwards.
        GDRAWLABEL2();
        BINDEX = GTool1V0aValue;
        GRIDCLEARS();
        // Grid rows count from 0 and boxes from 1, so box 3 is row 2.
        Grid1()->SetSelected(BINDEX - 1, true);
    });
    canvas(QStringLiteral("Picture5"))->setFocus();
    return true;
}

namespace {

// One step of a spacing field: +1 in the arrow's upper half, -1 in its
// lower half, never below 1 (both arrows); the spacing never exceeds the
// image's side, so that the edge arithmetic stays within range.
int32_t StepSpacing(const QString& text, int y, int height, int32_t most) {
    // Text that is not a number reads as 0 and so ends at 1, and a fraction is cut: "12.7" steps
    // up to 13.
    int32_t v = static_cast<int32_t>(text.trimmed().toDouble());
    if (y < height / 2.0) ++v;
    if (y > height / 2.0) --v;
    if (v <= 0) v = 1;
    // The inner max keeps the upper limit at 1 or more, so a side of 0 still yields a spacing of
    // 1. With a limit of 300, stepping up from 300 stays at 300.
    return std::min(v, std::max(most, 1));
}

}  // namespace

// The shared check of both spacing arrows; false means the press must change nothing, neither
// field nor boxes.
bool FORMDIG2::SpacingArrowReady() {
    if (!ControlVisible(control(QStringLiteral("GTool1B2")))) return false;
    // Without boxes the press still steps the field and stores the spacing.
    // With boxes but no current one there is no reference box to lay the
    // grid out from: the press beeps instead of placing every box from the
    // unused box 0.
    if (DINDEX > 1 && (BINDEX < 1 || BINDEX > DINDEX - 1)) {
        Beep();
        return false;
    }
    GVIRTCOL();
    // A 99 in TMB after GVIRTCOL calls the press off. It is cleared here so that it does not call
    // off the next press too.
    if (TMB == 99) {
        TMB = 0;
        return false;
    }
    return true;
}

bool FORMDIG2::GTool1V1_MouseDown(int /*x*/, int y) {
    helpers_.Guarded([&] {
        if (!SpacingArrowReady()) return;
        auto* field = controlAs<TextField>(QStringLiteral("GTool1L3"));
        const int32_t spacing =
            StepSpacing(field->text(), y, control(QStringLiteral("GTool1V1"))->height(), iWidth);
        // The spacing steps from the field's text, not from the stored value, so a number typed
        // there counts. The result goes back to the field and to the variable of the current mode.
        field->setText(myCStr(spacing));
        (GSM == 1 ? GCDLH : GCDSH) = spacing;
        const int r = BINDEX;
        // Copied before the loop because the loop also writes box r. That box gets its own edges
        // back, its column difference being 0.
        const int32_t left = GBOXL(r), right = GBOXR(r), column = GBOXV1(r);
        // Each box is set from its column's distance to the reference column, and takes the
        // reference's width. With the reference at 100 to 120 in column 2 and a spacing of 30,
        // column 4 goes to 160 to 180 and column 1 to 70 to 90.
        for (int i = 1; i <= DINDEX - 1; ++i) {
            GBOXL(i) = left + (GBOXV1(i) - column) * spacing;
            GBOXR(i) = right + (GBOXV1(i) - column) * spacing;
        }
        // Pending events run first, so the field can show its new number before the boxes are
        // redrawn.
        DoEventsOnce();
        REDRAW2();
    });
    canvas(QStringLiteral("Picture5"))->setFocus();
    return true;
}

bool FORMDIG2::GTool1V2_MouseDown(int /*x*/, int y) {
    helpers_.Guarded([&] {
        if (!SpacingArrowReady()) return;
        auto* field = controlAs<TextField>(QStringLiteral("GTool1L4"));
        const int32_t spacing =
            StepSpacing(field->text(), y, control(QStringLiteral("GTool1V2"))->height(), iDepth);
        field->setText(myCStr(spacing));
        // Lanes have no vertical spacing: with them the field alone steps.
        if (GSM == 2 || GSM == 3) {
            GCDSV = spacing;
            const int r = BINDEX;
            // The vertical counterpart of the horizontal arrow, using rows: a reference at 50 to
            // 70 in row 1 with a spacing of 25 puts row 3 at 100 to 120. Each box takes the
            // reference's height.
            const int32_t top = GBOXT(r), bottom = GBOXB(r), row = GBOXV2(r);
            for (int i = 1; i <= DINDEX - 1; ++i) {
                GBOXT(i) = top + (GBOXV2(i) - row) * spacing;
                GBOXB(i) = bottom + (GBOXV2(i) - row) * spacing;
            }
        }
        DoEventsOnce();
        REDRAW2();
    });
    canvas(QStringLiteral("Picture5"))->setFocus();
    return true;
}

// ---- The handler and menu tables ----

void FORMDIG2::AddBoxControlHandlers(HandlerTable& h) {
    // The handlers capture this window, so the table must not be used after the window is gone.
    h.insert("GTool1B1_Action", [this] { return GTool1B_Action(1); });
    h.insert("GTool1B2_Action", [this] { return GTool1B_Action(2); });
    h.insert("GTool1C1_Action", [this] { GTool1C1_Action(); });
    h.insert("GTool1C2_Action", [this] { GTool1C2_Action(); });
    h.insert("GTool1C3_Action", [this] { GTool1C3_Action(); });
    h.insert("GTool1C4_Action", [this] { GTool1C4_Action(); });
    h.insert("Imagebkg_MouseMove", [this] { Imagebkg_MouseMove(); });
    h.insert("GTool1V0_MouseDown", [this](const EventArgs& e) { return GTool1V0_MouseDown(e.x, e.y); });
    h.insert("GTool1V1_MouseDown", [this](const EventArgs& e) { return GTool1V1_MouseDown(e.x, e.y); });
    h.insert("GTool1V2_MouseDown", [this](const EventArgs& e) { return GTool1V2_MouseDown(e.x, e.y); });
    h.insert("Command10_Action", [this] { Command10_Action(); });
    h.insert("Grid1_CellClick", [this](const EventArgs& e) { return Grid1_CellClick(e.row, e.column); });
    h.insert("Grid1_DoubleClick", [this] { Grid1_DoubleClick(); });
    // Row n - 1 stands for box n wherever the grid is selected by box number, so this handler
    // reorders nothing.
    h.insert("Grid1_SortColumn", [] { return true; });
    h.insert("Grid1_HeaderPressed", [this] {
        Grid1()->SetHasHeading(false);
        Grid1()->SetHasHeading(true);
        return true;
    });
    h.insert("Grid1_MouseDown", [this] {
        canvas(QStringLiteral("Picture5"))->setFocus();
        return false;
    });
    h.insert("Grid1_MouseMove", [this] { Imagebkg_MouseMove(); });
    h.insert("Imagears_MouseDown", [this](const EventArgs& e) { return Imagears_MouseDown(e.x, e.y); });
    // Commands 6 to 9 stand for A, C, G and T, so Command8 takes index 2 and writes G. The number
    // is captured by value, as the loop variable no longer exists when the button is pressed.
    for (int letter = 6; letter <= 9; ++letter)
        h.insert(QStringLiteral("Command%1_Action").arg(letter), [this, letter] {
            static const char* const letters[] = {"A", "C", "G", "T"};
            if (Record* label = SLABEL2(static_cast<int>(JJ))) label->SetCaption(QString::fromLatin1(letters[letter - 6]));
            // Set even when there is no label to write to, so the press is always recorded in KK.
            KK = 1;
        });
}

void FORMDIG2::AddBoxMenuCommands(QHash<QString, std::function<void()>>& commands) {
    commands.insert(QStringLiteral("MNUCOPY"), [this] { _MNUCOPY_Action(); });
    commands.insert(QStringLiteral("MNUDELR"), [this] { _MNUDELR_Action(); });
    commands.insert(QStringLiteral("MNUDELA"), [this] { _MNUDELA_Action(); });
    commands.insert(QStringLiteral("MNUSLIDE"), [this] { _MNUSLIDE_Action(); });
    commands.insert(QStringLiteral("MNUDRAW1"), [this] { _MNUDRAW_Action(1); });
    commands.insert(QStringLiteral("MNUDRAW2"), [this] { _MNUDRAW_Action(2); });
    // The argument is not the digit in the command's name: lanes take 1 and the segment items 2
    // and 3, so MNUCLONES3 calls _MNUCLONE_Spacing with 2.
    commands.insert(QStringLiteral("MNUCLONEL1"), [this] { _MNUCLONE_Count(1); });
    commands.insert(QStringLiteral("MNUCLONES1"), [this] { _MNUCLONE_Count(2); });
    commands.insert(QStringLiteral("MNUCLONES2"), [this] { _MNUCLONE_Count(3); });
    commands.insert(QStringLiteral("MNUCLONEL2"), [this] { _MNUCLONE_Spacing(1); });
    commands.insert(QStringLiteral("MNUCLONES3"), [this] { _MNUCLONE_Spacing(2); });
    commands.insert(QStringLiteral("MNUCLONES4"), [this] { _MNUCLONE_Spacing(3); });
    for (int position = 0; position <= 2; ++position)
        commands.insert(QStringLiteral("MNUSEGP%1").arg(position + 1), [this, position] { _MNUSEGP_Action(position); });
    commands.insert(QStringLiteral("MNUHIDE"), [this] { _MNUHIDE_Action(); });
    commands.insert(QStringLiteral("MNUSHOW"), [this] { _MNUSHOW_Action(); });
    // The order is the mapping: an entry's position plus one is the number passed to
    // _MNUAL_Action, from MNUALL as 1 to MNUALH as 6.
    const char* const align[] = {"MNUALL", "MNUALR", "MNUALT", "MNUALB", "MNUALW", "MNUALH"};
    for (int edge = 1; edge <= 6; ++edge)
        commands.insert(QString::fromLatin1(align[edge - 1]), [this, edge] { _MNUAL_Action(edge); });
}

}  // namespace pq
