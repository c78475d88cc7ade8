// The step-wise set-up session: one loop over the step code DTOTAL. Each
// step shows its instruction, waits for OK (or Backup, or a set-up file
// load), stores the crosshair as its item, puts the item's icon on the image
// and writes its setup table row; Backup takes the previous step's item back
// and enters that step again.
#include "digitizer/formdig_stepwise.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/message_panels.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

namespace {

const QChar kCr(13);

// Pseudo steps of the loop.
constexpr int kOut = 0;        // the way out
constexpr int kRedispatch = -1;  // a set-up file was loaded or a redraw asked for
constexpr int kPolarCheck = 13;  // the polar set-up check, DTOTAL still 4

// Puts a carriage return between the pieces and none at the ends, so three pieces make a
// three-line prompt.
QString Lines(std::initializer_list<const char*> pieces) {
    QString text;
    for (const char* p : pieces) {
        if (!text.isEmpty()) text += kCr;
        text += QString::fromLatin1(p);
    }
    return text;
}

// An axis point step (2 to 5) of the Cartesian families.
struct AxisStep {
    // The three pointers lead to the global set-up variables, so one step routine can store or
    // clear the point of whichever axis end it is serving.
    float* x;
    float* y;
    float* value;
    const char* icon;
    // The twin is never moved here; its position marks the palette slot to which park returns the
    // icon.
    const char* twin;
    // Held by address, so the row number is read when the step runs and not when the static table
    // is first built.
    int32_t* row;
    const char* label;
    int32_t marker;     // tutorial step code
    float entry;        // axis entry code for the value entry
    const char* where;  // second prompt line
    const char* valuePrompt;
    bool yAxis;
};

// Valid for steps 2 to 5 only, with no range check: step 2 gives entry 0 (Xmin) and step 5 entry 3
// (Ymax). The order of the entries is therefore the order of the steps.
const AxisStep& AxisStepOf(int step) {
    static const AxisStep steps[4] = {
        {&XX0, &YY0, &XV0, "Imagex1", "Imagex1a", &DDGX1, "Xmin", 3, 0.5f, " Lowest (Leftmost) X Axis ",
         " Enter the Value of Xmin: ", false},
        {&XX1, &YY1, &XV1, "Imagex2", "Imagex2a", &DDGX2, "Xmax", 4, 1.0f, " Highest (Rightmost) X Axis ",
         " Enter the Value of Xmax: ", false},
        {&XX2, &YY2, &YV2, "Imagey1", "Imagey1a", &DDGY1, "Ymin", 5, 2.0f, " Lowest (Bottom) Y Axis ",
         " Enter the Value of Ymin: ", true},
        {&XX3, &YY3, &YV3, "Imagey2", "Imagey2a", &DDGY2, "Ymax", 6, 3.0f, " Highest (Top) Y Axis ",
         " Enter the Value of Ymax: ", true},
    };
    return steps[step - 2];
}

// A polar point step (2 to 4) of the polar tablet.
struct PolarStep {
    float* x;
    float* y;
    const char* icon;
    const char* twin;
    int32_t* row;
    int32_t marker;
};

// Valid for steps 2 to 4 only, unchecked: step 2 is the origin, steps 3 and 4 the two points of
// known value.
const PolarStep& PolarStepOf(int step) {
    static const PolarStep steps[3] = {
        {&PXX0, &PYY0, "Imagep1", "Imagep1a", &DDGP1, 3},
        {&PXX1, &PYY1, "Imagep2", "Imagep2a", &DDGP2, 4},
        {&PXX2, &PYY2, "Imagep3", "Imagep3a", &DDGP3, 5},
    };
    return steps[step - 2];
}

// Points are kept as floats but the crosshair takes whole pixels; halves round away from zero, so
// 10.5 becomes 11.
int32_t Whole(float v) { return static_cast<int32_t>(std::lround(v)); }

// Holds nothing but the window. The points, the step code and the flags are globals, so other
// handlers can change them during a wait, and each step function reports where to go next through
// its return value.
class Session {
public:
    explicit Session(FORMDIG& w) : w_(w) {}

    void run() {
        int step = start();
        while (step != kOut) {
            // The window can be closed while a step waits, so this is tested before another step
            // touches its controls.
            if (w_.isClosed()) return;
            step = enter(step);
        }
    }

private:
    FORMDIG& w_;

    // ---- Shared pieces of the steps ----

    void instruction(const QString& text) {
        DD2 = text;
        w_.Panel3D1()->SetCaption(DD2);
        w_.PANTEXT1();
    }
    void marker(int32_t code) {
        // DEMOVAR1 is above zero only with a sample image loaded; without one, this and advice do
        // nothing.
        if (DEMOVAR1 <= 0) return;
        DEMOVAR2 = static_cast<float>(code);
        w_.DEMOARROW();
    }
    void advice(int32_t code) {
        if (DEMOVAR1 <= 0) return;
        DEMOVAR3 = static_cast<float>(code);
        w_.DEMOCHECK5();
    }
    void clearRow(int32_t row) {
        ListBox* grid = w_.Grid1();
        // Rows are -1 or past the end when the mode's table lacks the item, so callers may clear
        // or write without asking first.
        if (row < 0 || row >= grid->ListCount()) return;
        for (int c = 0; c < 4; ++c) grid->SetCell(row, c, QString());
    }
    void writeRow(int32_t row, const QString& label, float x, float y, const QString& value) {
        if (row < 0 || row >= w_.Grid1()->ListCount()) return;
        w_.WriteSetupRow(row, label, x, y, value);
    }
    void crosshairTo(float x, float y) {
        // DCMOVE2 takes no arguments, so the target must be in VX and VY before the call. Callers
        // that take a point back do this before zeroing it, or the crosshair would go to the
        // corner.
        VX = Whole(x);
        VY = Whole(y);
        w_.DCMOVE2();
    }
    // An icon put on the image relative to the crosshair's window position.
    void place(const char* icon, int dx, int dy, bool show) {
        QWidget* c = w_.control(QString::fromLatin1(icon));
        MoveControl(c, CX + dx, CY + dy);
        // With show false the visibility is left as it was; the icon is not hidden.
        if (show) c->setVisible(true);
    }
    // An icon back in its slot of the palette.
    void park(const char* icon, const char* twin, int dx, int dy) {
        // The slot is read from the twin at each call, so the icon still finds it if the palette
        // has been moved.
        const QWidget* t = w_.control(QString::fromLatin1(twin));
        MoveControl(w_.control(QString::fromLatin1(icon)), ControlLeft(t) + dx, ControlTop(t) + dy);
    }
    // Both spots are dropped together because the thickness is worked out from them as a set; a
    // retake starts again from the first one.
    void parkFlatSpots() {
        park("Imagefl", "Imagefla", 5, 4);
        park("Imagegr", "Imagegra", 5, 4);
        XX5 = YY5 = XX5A = YY5A = 0;
    }
    // These tablets skip the colour step in both directions: going forward, colourStep passes
    // straight on to step 2, and start asks for no sample.
    static bool tabletWithoutColour() { return (SM == 4 || SM == 5) && (PAM == 1 || PAM == 2); }
    // The tests every wait ends with; `kOut - 1` (never a step) when the
    // item is to be taken or backed up.
    static constexpr int kTake = -2;
    // The order matters: a loaded set-up file (KK 1000) is honoured before the exit flag is looked
    // at. kTake tells the caller to go on and test KK for 27, the Backup answer, before it stores
    // anything.
    int afterWait() {
        if (KK == 1000) return kRedispatch;
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        return kTake;
    }

    // ---- Start, redispatch and the loop ----

    int start() {
        DoEventsOnce();
        DTOTAL = 0;
        DUMCT4 = 0;
        DUM6 = 0;
        EFLAG = 0;
        w_.setDefaultButton(w_.Command1());
        w_.DDRAWICON2();
        w_.Picture1()->setFocus();
        // Without "R" the session begins at the colour. With it, the axis points are kept and the
        // session enters at step 6, which enter turns into step 2 for the polar tablet and
        // beginStep into step 12 for SM 4.
        if (DI != QLatin1String("R")) return 1;
        w_.MousePointer(0);
        // The crosshair-assigned tablets sample no colour at all.
        if (!tabletWithoutColour() && ((XX4 == 0 && YY4 == 0) || (GREM == 2 && TCC == 0))) w_.ZMNUCOL_Click();
        // EFLAG was cleared above, so a 1 here was set since then, as when the colour request is
        // abandoned.
        if (EFLAG == 1) return kOut;
        w_.MENUON();
        DUMCT = 3;
        w_.ClearLaterStepItems();
        return 6;
    }

    int redispatch() {
        // Cleared first, or the 1000 that led here would still be standing when a later step tests
        // KK without a new wait. DTOTAL then names the step to enter again; at 0 the session ends.
        KK = 0;
        if (DTOTAL > 0) w_.helpers().MenuCommand(5);
        return StepwiseRedispatchStep(DTOTAL, SM);
    }

    int enter(int step) {
        // The polar tablet has no begin, limits, flat spots or end: a return
        // to its image, a continued session or a loaded set-up asks for its
        // polar points again, then checks them and digitizes.
        if (SM == 5 && step >= 5 && step <= 11) step = 2;
        // Each case returns the next step to enter, and a code without a case ends the session.
        switch (step) {
        case kRedispatch: return redispatch();
        case 1: return colourStep();
        case 2:
        case 3:
        case 4: return SM == 5 ? polarStep(step) : axisStep(step);
        case 5: return axisStep(step);
        case 6: return beginStep();
        case 7: return lowerLimitStep();
        case 8: return upperLimitStep();
        case 9: return flatSpotStep();
        case 10: return pauseBarStep();
        case 11: return endStep();
        // A true result goes back to step 6, so a further scan can be set up on the same axes
        // without placing them again.
        case 12: return w_.ScanRunAndAccept(false) ? 6 : kOut;
        case kPolarCheck: return polarCheck();
        default: return kOut;
        }
    }

    // ---- Step 1: colour ----

    int colourStep() {
        // Each step records itself in DTOTAL before it waits, since redispatch reads it to know
        // which step to enter again.
        DTOTAL = 1;
        w_.DCMOVE2();
        w_.MousePointer(0);
        w_.MENUON();
        ShapeControl* swatch = w_.shape(QStringLiteral("Picture2"));
        if (tabletWithoutColour()) {
            swatch->setVisible(false);
            return 2;
        }
        clearRow(DDGCOL1);
        w_.helpers().MenuCommand(13);
        swatch->SetFillColor(0xFFFFFF);
        w_.shape(QStringLiteral("Picture2a"))->SetFillColor(0xFFFFFF);
        // With CT 4 the sampled colour is the one to be left out, so the prompt asks for the
        // background and not the line.
        if (CT == 4)
            instruction(Lines({" Locate the Crosshair Directly on the ", " Backgound Color you Wish ", " to Ignore... "}));
        else
            instruction(
                Lines({" Locate the Crosshair Directly on ", " the Data Line Color You Wish ", " to Digitize... "}));
        w_.helpers().MenuCommand(9);
        marker(1);
        w_.DIGKEY();
        // Must come before XX4 and YY4 are stored: after a file load they already hold the loaded
        // sample, which the crosshair would overwrite.
        if (KK == 1000) return kRedispatch;
        w_.helpers().MenuCommand(7);
        XX4 = static_cast<float>(VX);
        YY4 = static_cast<float>(VY);
        place(GREM == 2 ? "Imagecol2" : "Imagecol1", -27, -27, false);
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        w_.LINEOFF();
        if (KK == 1) w_.DGP4();
        w_.DDRAWGRID2();
        // Only GREM 2 can go round again. Other values leave at the first break; GREM 2 samples
        // the first colour into FCC, asks for the second in DGCOL, and repeats if that was backed
        // out of with KK 27.
        for (;;) {
            if (GREM == 2) {
                w_.DPIXEL();
                FCC = static_cast<int32_t>(std::lround(GPA));
            }
            w_.LINEON();
            advice(1);
            if (GREM != 2) break;
            w_.DGCOL();
            if (EFLAG == 1 || w_.isClosed()) return kOut;
            if (KK != 27) break;
            // Only the second sample is forgotten. XX4 and YY4 stay, so DDRAWGRID can still fill
            // the colour row from them.
            XX4A = YY4A = 0;
            w_.LINEON();
            w_.DDRAWICON2();
            w_.DDRAWGRID();
            w_.DDRAWGRID2();
        }
        // With GREM 2 this is the crosshair as the second sampling left it. For other values no
        // second sample was asked for, and the current position is stored all the same.
        XX4A = static_cast<float>(VX);
        YY4A = static_cast<float>(VY);
        w_.helpers().MenuCommand(5);
        writeRow(DDGCOL1, QStringLiteral("Color"), XX4, YY4, QString());
        w_.DDRAWGRID2();
        return 2;
    }

    // ---- Steps 2 to 5: axis points and values, then the tilt ----

    int axisStep(int step) {
        const AxisStep& m = AxisStepOf(step);
        DTOTAL = static_cast<float>(step);
        clearRow(*m.row);
        // The tilt is computed after Ymax is accepted, so entering that step again makes the shown
        // tilt out of date.
        if (step == 5) clearRow(DDGTILT);
        instruction(QStringLiteral(" Locate the Crosshair on the ") + kCr + QString::fromLatin1(m.where) + kCr +
                    QStringLiteral(" Tick/Scaling Mark... "));
        marker(m.marker);
        w_.DIGKEY();
        if (const int next = afterWait(); next != kTake) return next;
        // Backup at the crosshair wait goes one step back, unlike Backup during the value entry
        // below, which repeats this step.
        if (KK == 27) return axisBackup(step);
        *m.x = static_cast<float>(VX);
        *m.y = static_cast<float>(VY);
        // Y icons sit to the left of the crosshair and X icons hang below it: at (300, 200) a Y
        // icon's corner goes to (269, 185) and an X icon's to (285, 200).
        if (m.yAxis) place(m.icon, -31, -15, true);
        else place(m.icon, -15, 0, true);
        // With PA 2 the Ymin point also fixes a line across the image at the crosshair's height.
        // It starts at 10 and is 20 narrower than the panel: for a panel 800 wide it runs from 10
        // to 790.
        if (step == 4 && PA == 2) {
            XX6 = static_cast<float>(VX);
            YY6 = static_cast<float>(VY);
            QWidget* divider = w_.control(QStringLiteral("Imageline"));
            divider->setVisible(false);
            MoveControl(divider, 10, CY);
            divider->resize(w_.Panel3D1()->width() - 20, divider->height());
            divider->setVisible(true);
        }
        // DIGNUM takes no arguments, so the axis being entered is told through DUMCT, which must
        // be set before the call.
        DUMCT = m.entry;
        DD2 = QString::fromLatin1(m.valuePrompt);
        SetPanelCaptionAlign(w_.Panel3D1(), 1);
        w_.Panel3D1()->SetCaption(DD2);
        w_.PANTEXT1();
        w_.DIGNUM();
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        // The point has already been stored and its icon placed, so both are undone before the
        // same step asks for the point again.
        if (KK == 27) {
            park(m.icon, m.twin, 6, 6);
            *m.x = *m.y = 0;
            return step;
        }
        *m.value = XX;
        // Written only now, once the value is known, so a cancelled entry leaves the row blank as
        // clearRow made it.
        writeRow(*m.row, QString::fromLatin1(m.label), *m.x, *m.y, w_.myCStr(*m.value));
        if (step < 5) return step + 1;
        return tilt();
    }

    int tilt() {
        // Slope of the line from Xmin to Xmax in image pixels, with rows growing downwards. Xmax
        // 1000 columns to the right and 10 rows higher gives dy -10, so THETAD is about -0.573
        // degrees.
        const float dy = YY1 - YY0, dx = XX1 - XX0;
        THETA = static_cast<float>(std::atan(static_cast<double>(dy) / static_cast<double>(dx)));
        THETAD = static_cast<float>(static_cast<double>(THETA) * 57.2957795);
        // A level axis skips DTILT altogether. After the call Command1 is made the default button
        // again for the following steps.
        if (THETAD != 0) {
            w_.DTILT();
            if (EFLAG == 1 || w_.isClosed()) return kOut;
            w_.setDefaultButton(w_.Command1());
        }
        // Comes after DTILT, so the row shows THETAD as that call leaves it.
        w_.WriteTiltRow();
        // SM 4 has no begin point, limits or end, so its set-up is complete here and step 12
        // digitizes.
        return SM == 4 ? 12 : 6;
    }

    // Takes back the item of the previous step, not of this one, whose point has not been stored
    // yet: Backup at Xmax clears Xmin and returns 2.
    int axisBackup(int step) {
        switch (step) {
        case 2:
            // Nothing was sampled, so there is nothing to undo. Step 1 passes straight back to 2,
            // and the user is asked for Xmin again.
            if (SM == 4 && (PAM == 1 || PAM == 2)) return 1;
            if (GREM != 2) {
                crosshairTo(XX4, YY4);
                park("Imagecol1", "Imagecol1a", 5, 5);
                XX4 = YY4 = 0;
            } else {
                // Two samples were taken with GREM 2, so the crosshair returns to the later one
                // and both icons and both colour codes are reset.
                crosshairTo(XX4A, YY4A);
                park("Imagecol3", "Imagecol3a", 5, 5);
                park("Imagecol2", "Imagecol2a", 5, 5);
                XX4 = YY4 = 0;
                FCC = GCC = 0;
            }
            return 1;
        case 5:
            // Undoes the line that step 4 set for PA 2, then falls through, because the Ymin point
            // itself must be taken back as for any other step.
            if (PA == 2) {
                QWidget* divider = w_.control(QStringLiteral("Imageline"));
                MoveControl(divider, 10, ControlTop(w_.Panel3D1()) + 100);
                XX6 = YY6 = 0;
            }
            [[fallthrough]];
        default: {
            const AxisStep& before = AxisStepOf(step - 1);
            crosshairTo(*before.x, *before.y);
            park(before.icon, before.twin, 6, 6);
            *before.x = *before.y = 0;
            return step - 1;
        }
        }
    }

    // ---- Polar tablet: origin, two points of known value, the check ----

    int polarStep(int step) {
        const PolarStep& m = PolarStepOf(step);
        DTOTAL = static_cast<float>(step);
        clearRow(*m.row);
        if (step == 2)
            instruction(QStringLiteral(" Locate the Crosshair on the Origin (r=0, theta=0) ") + kCr +
                        QStringLiteral(" of the Polar Coordinate System..."));
        else
            instruction(QStringLiteral(" Locate the Crosshair on a Point (r, ") + ThetaSign + QStringLiteral(")") +
                        kCr + QStringLiteral("of Known Value..."));
        marker(m.marker);
        w_.DIGKEY();
        if (const int next = afterWait(); next != kTake) return next;
        if (KK == 27) return polarBackup(step);
        *m.x = static_cast<float>(VX);
        *m.y = static_cast<float>(VY);
        // The origin has fixed values, so they are set here and not taken from an entry.
        if (step == 2) PXV0 = PYV0 = 0;
        place(m.icon, -15, 0, true);
        // The row gets its position now; for the two known points the value cell stays empty until
        // a value is entered.
        writeRow(*m.row, step == 2 ? QStringLiteral("Orig") : FORMDIG::PolarLabel(), static_cast<float>(VX),
                 static_cast<float>(VY), step == 2 ? QStringLiteral("0,0") : QString());
        // Set before DIGNUM3, which is given no row as an argument.
        w_.G1ROW = *m.row;
        w_.DIGNUM3();
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        if (KK == 27) {
            park(m.icon, m.twin, 6, 6);
            *m.x = *m.y = 0;
            return step;
        }
        // The steps run 2, 3, 4 and then 13. The check has a number of its own because 5 is an
        // axis step.
        return step < 4 ? step + 1 : kPolarCheck;
    }

    int polarBackup(int step) {
        // Only PAM 3 has sampled a colour that must be taken back. In each case step 1 comes next,
        // which for PAM 1 and 2 passes straight on to the origin again.
        if (step == 2) {
            if (PAM == 3) {
                crosshairTo(XX4, YY4);
                park("Imagecol1", "Imagecol1a", 5, 5);
                XX4 = YY4 = 0;
            }
            return 1;
        }
        const PolarStep& before = PolarStepOf(step - 1);
        crosshairTo(*before.x, *before.y);
        park(before.icon, before.twin, 6, 6);
        *before.x = *before.y = 0;
        return step - 1;
    }

    int polarCheck() {
        w_.DCONFIRM2();
        w_.label(QStringLiteral("Label6"))->SetCaption(QStringLiteral("r:"));
        w_.label(QStringLiteral("Label7"))->SetCaption(ThetaSign + QStringLiteral(":"));
        // Both points on the origin's column (or row) leave the scale with no
        // extent on that axis: refused before the factors divide by it.
        if (EFLAG == 0 && (XX1 == XX0 || YY3 == YY2)) {
            Beep();
            MBDUM = MsgBox(QStringLiteral("At Least One of the (r, ") + ThetaSign + QStringLiteral(") Icons Must Have a ") +
                               (XX1 == XX0 ? QStringLiteral("Horizontal") : QStringLiteral("Vertical")) +
                               QStringLiteral(" Component to Properly Set the Scale"),
                           48, QStringLiteral("Polar Scale"));
            // Joins the path of a set-up turned down in DCONFIRM2: both go back to the last polar
            // point. The test above runs only if DCONFIRM2 left EFLAG at 0, so its own verdict is
            // not replaced.
            EFLAG = 2;
        }
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        if (EFLAG == 2) {
            // Must be cleared before step 4 is entered again, or the old verdict would still stand
            // when the check next runs.
            EFLAG = 0;
            return 4;
        }
        return 12;
    }

    // ---- Step 6: begin point or upper-right raster corner ----

    int beginStep() {
        w_.setDefaultButton(w_.Command1());
        if (NUM == 0) w_.Command3()->setVisible(false);
        DTOTAL = 6;
        if (SM == 4) return 12;
        // With SM2 6 no begin point is asked for: the crosshair's present position is stored below
        // and no row is written.
        if (SM2 != 6) {
            clearRow(SM == 3 ? DDGRC : DDGBEG);
            if (SM == 3)
                instruction(Lines({" Locate the Crosshair at the ", " Upper Right Corner of the",
                                   " Area You Wish to Scan... "}));
            else
                instruction(
                    Lines({" Locate the Crosshair on ", " the Data Line Where You Wish ", " to Begin the Scan... "}));
            marker(7);
            w_.DIGKEY();
        }
        if (const int next = afterWait(); next != kTake) return next;
        // This test stands outside the block that waits. With SM2 6, Backup from step 7 arrives
        // with KK still 27 and passes on to step 5, where there is something to ask.
        if (KK == 27) {
            crosshairTo(XX3, YY3);
            park("Imagey2", "Imagey2a", 6, 6);
            XX3 = YY3 = 0;
            return 5;
        }
        if (SM == 3) {
            XARMAX = static_cast<float>(VX);
            YARMAX = static_cast<float>(VY);
            place("Imagerc", -19, -8, true);
            writeRow(DDGRC, QStringLiteral("Upr R"), XARMAX, YARMAX, QStringLiteral("N/A"));
        } else {
            XAB = static_cast<float>(VX);
            YAB = static_cast<float>(VY);
            place("Imagebeg", -1, -27, false);
            if (SM2 != 6) writeRow(DDGBEG, QStringLiteral("Begin"), XAB, YAB, QStringLiteral("N/A"));
        }
        advice(7);
        return 7;
    }

    // ---- Step 7: lower limit or lower-left raster corner ----

    int lowerLimitStep() {
        DTOTAL = 7;
        // With SM 2 the limits are not asked for but set to the whole image here and in step 8.
        if (SM != 2) {
            clearRow(SM == 3 ? DDGLC : DDGLL);
            if (SM == 3)
                instruction(Lines({" Locate the Crosshair at the ", " Lower Left Corner of the",
                                   " Area You Wish to Scan... "}));
            else
                instruction(Lines({" Locate the Crosshair Slightly BELOW ", " the Lowest Point on the Curve",
                                   " to be Digitized... "}));
            marker(9);
            w_.DIGKEY();
        }
        if (const int next = afterWait(); next != kTake) return next;
        // For SM 2, Backup runs through the steps that do not wait: from step 9 with KK 27 it
        // enters 8, then 7, then 6, each undoing its item, and stops where the user is asked
        // again.
        if (KK == 27) {
            if (SM == 3) {
                crosshairTo(XARMAX, YARMAX);
                w_.control(QStringLiteral("Imagerc"))->setVisible(false);
                XARMAX = YARMAX = 0;
            } else {
                crosshairTo(XAB, YAB);
                park("Imagebeg", "Imagebega", 5, 5);
                XAB = YAB = 0;
            }
            return 6;
        }
        if (SM == 3) {
            XARMIN = static_cast<float>(VX);
            YARMIN = static_cast<float>(VY);
            const auto refuse = [](const char* text) {
                Beep();
                MBDUM = MsgBox(QString::fromLatin1(text), 48, QStringLiteral("Raster Limits"));
                return 7;
            };
            // Rows grow downwards, so the upper corner has the smaller y. An upper right of (400,
            // 100) and a lower left of (50, 300) pass, since 50 < 400 and 100 < 300. Equal columns
            // or rows are refused, and step 7 is entered again.
            if (!(XARMIN < XARMAX))
                return refuse("The Upper Right Raster Limit Must be to the Right of the Lower Left Raster Limit.");
            if (!(YARMAX < YARMIN)) return refuse("The Upper Right Raster Limit Must be Above the Lower Left Raster Limit.");
            place("Imagelc", -9, -18, true);
            writeRow(DDGLC, QStringLiteral("Lwr L"), XARMIN, YARMIN, QStringLiteral("N/A"));
            // A raster area is complete with its two corners, so the limits, flat spots and end
            // are skipped.
            return 12;
        }
        if (SM == 2) {
            // The last image row, 599 for an iDepth of 600. Together with the -1 set in step 8,
            // one above the first row, it encloses every row of the image.
            MINAX = static_cast<float>(iDepth - 1);
            MINAXX = 0;
        } else {
            MINAX = static_cast<float>(VY);
            MINAXX = static_cast<float>(VX);
            place("Imagell", -13, 0, true);
            writeRow(DDGLL, QStringLiteral("L Lim"), MINAXX, MINAX, QStringLiteral("N/A"));
        }
        advice(9);
        return 8;
    }

    // ---- Step 8: upper limit ----

    int upperLimitStep() {
        DTOTAL = 8;
        if (SM != 2) {
            clearRow(DDGUL);
            instruction(Lines({" Locate the Crosshair Slightly ABOVE ", " the Highest Point on the Curve",
                               " to be Digitized... "}));
            marker(8);
            w_.DIGKEY();
        }
        if (const int next = afterWait(); next != kTake) return next;
        if (KK == 27) {
            crosshairTo(MINAXX, MINAX);
            park("Imagell", "Imagella", 5, 4);
            MINAXX = MINAX = 0;
            return 7;
        }
        if (SM == 2) {
            MAXAX = -1;
            MAXAXX = 0;
        } else {
            MAXAX = static_cast<float>(VY);
            MAXAXX = static_cast<float>(VX);
            place("Imageul", -13, -7, true);
        }
        // The upper limit needs the smaller row number. An equal one is refused too, and the icon
        // goes back to the palette before the step repeats.
        if (!(MAXAX < MINAX)) {
            MBDUM = MsgBox(QStringLiteral("The upper limit must be above the lower limit..."), 48,
                           QStringLiteral("Vertical Limits"));
            crosshairTo(MAXAXX, MAXAX);
            park("Imageul", "Imageula", 5, 4);
            return 8;
        }
        writeRow(DDGUL, QStringLiteral("U Lim"), MAXAXX, MAXAX, QStringLiteral("N/A"));
        advice(8);
        return 9;
    }

    // ---- Step 9: flat spots and the line thickness ----

    int flatSpotStep() {
        // DUMCT4 tells which spot is being asked for: 0 the data line, 1 the grid line. Clearing
        // it on entry makes each retake begin with the data line.
        DUMCT4 = 0;
        DTOTAL = 9;
        // No thickness is measured with SM2 4, so the width is set to 0. Backup from the end step
        // must allow for this and go to step 8, not here.
        if (SM2 == 4) {
            LW = 0;
            return 10;
        }
        for (;;) {
            clearRow(DDGFL);
            w_.Command1()->setEnabled(true);
            w_.Command3()->setEnabled(true);
            if (DUMCT4 == 0)
                instruction(Lines({" Locate the Crosshair Slightly ABOVE ", " a Flat Portion of the Line ",
                                   " to be Digitized... "}));
            else
                instruction(Lines({" Locate the Crosshair Slightly ABOVE ", " a Flat Portion of a ",
                                   " Horizontal Grid Line... "}));
            marker(10);
            w_.DIGKEY();
            if (const int next = afterWait(); next != kTake) return next;
            // Backup at the first spot leaves for the upper limit; at the second, the test below
            // takes back the first spot and starts this step over.
            if (KK == 27 && DUMCT4 == 0) {
                crosshairTo(MAXAXX, MAXAX);
                park("Imageul", "Imageula", 5, 4);
                MAXAXX = MAXAX = 0;
                return 8;
            }
            if (KK == 27) {
                crosshairTo(XX5, YY5);
                park("Imagefl", "Imagefla", 5, 4);
                XX5 = YY5 = 0;
                return 9;
            }
            if (DUMCT4 == 0) {
                XX5 = static_cast<float>(VX);
                YY5 = static_cast<float>(VY);
                place("Imagefl", -13, -7, false);
                // Only GREM 3 goes round for the second spot on a grid line; the other values
                // leave the loop with one.
                if (GREM == 3) {
                    DUMCT4 = 1;
                    continue;
                }
            } else {
                XX5A = static_cast<float>(VX);
                YY5A = static_cast<float>(VY);
                place("Imagegr", -13, -7, false);
                DUMCT4 = 0;
            }
            break;
        }
        // Called once the spots needed are stored. EFLAG 1 ends the session, and 2 rejects the
        // spots, so they are parked and asked for again.
        w_.DTHICK();
        w_.MousePointer(0);
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        if (EFLAG != 2) return 10;
        EFLAG = 0;
        crosshairTo(XX5, YY5);
        parkFlatSpots();
        return 9;
    }

    // ---- Step 10: manual pause bars ----

    int pauseBarStep() {
        // DTOTAL is set only after this test, so a mode without pause bars never records step 10
        // as its current step.
        if (!(SM2 == 2 && MLM == 1)) return 11;
        DTOTAL = 10;
        w_.DPBAR();
        DUMCT3 = 0;
        if (EFLAG == 1 || w_.isClosed()) return kOut;
        return 11;
    }

    // ---- Step 11: end point and the direction check ----

    int endStep() {
        DTOTAL = 11;
        DUMCT3 = 0;
        if (SM2 == 6) return 12;
        if (SM2 == 3)
            instruction(Lines({" Locate the Crosshair on the Data Line", "Where You Wish to Reverse Direction and Side... "}));
        else
            instruction(Lines({" Locate the Crosshair on the ", " Data Line Where You Wish ", " to End the Scan... "}));
        marker(11);
        w_.DIGKEY();
        if (const int next = afterWait(); next != kTake) return next;
        if (KK == 27) {
            // Backup must go to the step that really came before: pause bars for SM2 2 with MLM 1,
            // the upper limit for SM2 4, the flat spots otherwise.
            if (SM2 == 2 && MLM == 1) return 10;
            if (SM2 == 4) {
                crosshairTo(MAXAXX, MAXAX);
                park("Imageul", "Imageula", 5, 4);
                MAXAXX = MAXAX = 0;
                return 8;
            }
            crosshairTo(XX5, YY5);
            parkFlatSpots();
            return 9;
        }
        XXAMAX = static_cast<float>(VX);
        YYAMAX = static_cast<float>(VY);
        // XXAMAX1 and XXAMAX2 bound the scan from left to right whatever its direction. With the
        // end at column 150 of an 800 wide image, LD 2 gives 150 to 800, and otherwise the range
        // is 0 to 150.
        if (LD == 2) {
            XXAMAX1 = XXAMAX;
            XXAMAX2 = static_cast<float>(iWidth);
        } else {
            XXAMAX1 = 0;
            XXAMAX2 = XXAMAX;
        }
        writeRow(DDGEND, QStringLiteral("End"), XXAMAX, YYAMAX, QStringLiteral("N/A"));
        const auto refuse = [](const char* text) {
            Beep();
            MBDUM = MsgBox(QString::fromLatin1(text), 48, QStringLiteral("Direction Warning"));
            return 11;
        };
        // The begin point must lie strictly inside the range: with LD 1, a begin and an end both
        // at column 100 are refused and step 11 is entered again.
        if (LD == 1 && !(XAB < XXAMAX2))
            return refuse("The Line Follow Direction is currently Left to Right, therefore, the point at which to "
                          "begin the scan must be to the Left of the point at which to end the scan.");
        if (LD == 2 && !(XXAMAX1 < XAB))
            return refuse("The Line Follow Direction is currently Right to Left, therefore, the point at which to "
                          "begin the scan must be to the Right of the point at which to end the scan.");
        // Reached only when the direction fits, so a refused end point gets no icon on the image.
        place("Imageend", -1, -27, false);
        writeRow(DDGEND, QStringLiteral("End"), XXAMAX, YYAMAX, QStringLiteral("N/A"));
        advice(11);
        return 12;
    }
};

}  // namespace

// Turns the recorded step code into a step that suits the mode now in force, which a loaded file
// may have changed. A code with a fraction, 0, or one not listed ends the session.
int StepwiseRedispatchStep(float dtotal, int sm) {
    const int code = static_cast<int>(dtotal);
    if (static_cast<float>(code) != dtotal) return kOut;
    // Same rule as in enter: the polar tablet has none of these steps and starts again from its
    // origin.
    if (sm == 5 && code >= 5 && code <= 11) return 2;
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12: return code;
    // SM 4 has no begin point and SM 3 no upper limit, so a session standing at either step has
    // all it needs and goes on to digitize.
    case 6: return sm == 4 ? 12 : 6;
    case 8: return sm == 3 ? 12 : 8;
    default: return kOut;
    }
}

// Returns only when the session is over or the window closed. The results stay in the globals,
// since the session object keeps none of its own.
void DIGSETB(FORMDIG& w) { Session(w).run(); }

}  // namespace pq
