// The results stage's grid, standard curves, relative mobility and
// sequence reading, and the results grid's cell edits.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/text_signs.h"
#include "gel/engine/results_sequence.h"
#include "gel/engine/standard_curve.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/painting_held.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace pq {

namespace {

// Fills the results grid from the segment arrays and recomputes its derived columns when a cell,
// the molecular weight method or the mobility range changes. Arrays count segments from 1 to
// DINDEX - 1, while grid rows count from 0, so segment i sits in row i - 1. Grid2_DoubleClick
// stores an edit in both array and grid, then calls the fits or DIGLSQ3 for the columns that
// depend on it. SEGCONCI and SEGMWI flag the entered standards, which the fits leave alone.
// GSEQDRAW reads the sequence from grid labels and positions, and GRELMOB waits on a panel whose
// handlers answer through KK.
const char* const kHeadings[] = {"Segment",       "Pixel Total",  "Concentration",  "Y Position",
                                 "Rel Mobility",  "Mol Weight",   "Pixel Total %",  "Segment Size",
                                 "Segment Size %", "Maximum Pixel", "Average Pixel"};

// The flag mw changes only the wording for equal positions. The default branch answers whatever
// refusal has no case of its own, so a new enum value needs a case here or it will be reported as
// too few points.
QString RefusalText(CurveRefusal why, bool mw) {
    switch (why) {
        case CurveRefusal::EqualPositions:
            return mw ? QStringLiteral("All Molecular Weight Calibration Points have the Same Y Position, so No Standard "
                                       "Curve can be Fitted...")
                      : QStringLiteral("All Concentration Calibration Points have the Same Pixel Total, so No Standard "
                                       "Curve can be Fitted...");
        // Zero and negative weights have no logarithm, and a weight of 1 has logarithm 0, which
        // 1/Log MW cannot divide by.
        case CurveRefusal::NoTransform:
            return QStringLiteral("A Molecular Weight Calibration Point has No Value in the Selected MW Calculation "
                                  "Method (Zero or Below, or 1 with 1/Log MW)...");
        case CurveRefusal::NotFinite:
            return QStringLiteral("The Standard Curve Gives Values that are Not Numbers for Some Segments...");
        default:
            return QStringLiteral("There Must be at Least 2 Calibration Points to Create a Standard Curve...");
    }
}

// The two answers that erase a calibration point: exactly "0" or "99999".
// Any other spelling of zero ("0.0", "00") is a standard of value 0.
bool ErasesPoint(const QString& answer) {
    return answer == QLatin1String("0") || answer == QLatin1String("99999");
}

}  // namespace

// Replaces one character by one space, so the length is kept: a tab between A and B gives "A B",
// and a CR LF pair gives two spaces. Empty text stays empty, which the label edit takes as nothing
// entered.
QString FORMDIG2::CleanLabel(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) ||
            c == QChar(0x2029))
            c = QLatin1Char(' ');
    return s;
}

// Rebuilds the grid from the arrays over the bounds of the status panel. Texts that exist only in
// the grid, such as the sequence in the last column, are lost here and have to be written again by
// GSEQDRAW.
void FORMDIG2::FillResultsGrid() {
    ListBox* grid = Grid2();
    BevelButton* status = Panel3D1();
    SetControlBounds(grid, ControlLeft(status), ControlTop(status), status->width(), status->height());
    // Filled whole, then painted once.
    const PaintingHeld held(grid);
    grid->DeleteAllRows();
    const bool sequence = GSM == 1 && GSQ == 2;
    grid->SetColumnCount(sequence ? 12 : 11);
    grid->SetColumnWidths(sequence ? QStringLiteral("45,70,70,70,70,70,70,70,70,70,70,265")
                                   : QStringLiteral("45,70,70,70,70,70,70,70,70,70,70"));
    for (int c = 0; c < 11; ++c) grid->SetHeading(c, QString::fromLatin1(kHeadings[c]));
    if (sequence) grid->SetHeading(11, QStringLiteral("Sequence"));
    // Entry c - 1 serves column c, so SEGCENT at index 2 is column 3. The two null entries stand
    // for columns 2 and 5, which the loop handles before it reads the table. A changed column
    // order must also be made in kHeadings and in the fixed column numbers used by the fits and
    // the cell edits.
    const Array<float>* plain[] = {&SEGTOTA, nullptr, &SEGCENT, &SEGRM, nullptr,
                                   &SEGTOTP, &SEGAREA, &SEGAREAP, &SEGMAX, &SEGAVG};
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        QStringList cells;
        cells.reserve(12);
        cells << myCStr(SEGNAME(i));
        for (int c = 1; c <= 10; ++c) {
            // The star exists only in the cell text and marks an entered standard; the array holds
            // the bare number.
            if (c == 2)
                cells << myCStr(SEGCONC(i)) + (SEGCONCI(i) == 1 ? QStringLiteral("*") : QString());
            else if (c == 5)
                cells << myCStr(SEGMW(i)) + (SEGMWI(i) == 1 ? QStringLiteral("*") : QString());
            else
                cells << myCStr((*plain[c - 1])(i));
        }
        grid->AddRow(cells);
    }
    // One blank row follows the segments. With 5 segments DINDEX is 6 and the grid has 6 rows; a
    // double-click on the last gives ROWV 6, which Grid2_DoubleClick refuses because it is above
    // 5.
    grid->AddRow();
    grid->setVisible(true);
}

// Counts flags, not values, so a standard entered as "0.0" counts although its value is zero.
int32_t FORMDIG2::CountConcStandards() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= DINDEX - 1; ++i) n += SEGCONCI(i) == 1 ? 1 : 0;
    return n;
}

// Callers use this count to decide whether a fit is worth calling: fewer than 2 standards give no
// line.
int32_t FORMDIG2::CountMwStandards() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= DINDEX - 1; ++i) n += SEGMWI(i) == 1 ? 1 : 0;
    return n;
}

// The computed values of a standard curve into the bands without an entered
// value and their grid column; a refused fit clears them and says why.
void FORMDIG2::StoreCurveValues(const CurveResult& r, Array<float>& values, const Array<int32_t>& entered,
                                int column, bool mw) {
    DTOTAL = r.fit.n;
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        // An entered standard keeps its typed value and its star. With bands 1 and 3 entered out
        // of 4, only 2 and 4 are written.
        if (entered(i) == 1) continue;
        // The result is indexed by band number, so slot 0 is not read. An empty result stores
        // zeros, which removes the values of an earlier fit.
        values(i) = r.values.empty() ? 0.0f : r.values[size_t(i)];
        Grid2()->SetCell(i - 1, column, myCStr(values(i)));
    }
    if (r.refusal != CurveRefusal::None)
        MBDUM = MsgBox(RefusalText(r.refusal, mw), 48,
                       mw ? QStringLiteral("Molecular Weight Standard Curve")
                          : QStringLiteral("Concentration Standard Curve"));
}

// Fits entered concentrations against the pixel totals, so band positions play no part. Slope and
// intercept are stored before the values go to column 2.
void FORMDIG2::DIGLSQ2() {
    helpers_.Guarded([&] {
        const int32_t n = DINDEX - 1;
        const CurveResult r = ConcentrationCurve(OneBasedCopy(SEGTOTA, n), OneBasedCopy(SEGCONC, n), OneBasedCopy(SEGCONCI, n));
        SEGCONCM = r.fit.slope;
        SEGCONCB = r.fit.intercept;
        StoreCurveValues(r, SEGCONC, SEGCONCI, 2, false);
    });
}

// Fits entered molecular weights against the Y positions in SEGCENT, by the method in MWC. A moved
// band or a changed method therefore calls for a new fit; the values go to column 5.
void FORMDIG2::DIGLSQ() {
    helpers_.Guarded([&] {
        const int32_t n = DINDEX - 1;
        const CurveResult r = MolWeightCurve(MWC, OneBasedCopy(SEGCENT, n), OneBasedCopy(SEGMW, n), OneBasedCopy(SEGMWI, n));
        SEGMWM = r.fit.slope;
        SEGMWB = r.fit.intercept;
        StoreCurveValues(r, SEGMW, SEGMWI, 5, true);
    });
}

// Recomputes column 4 for each segment from its Y position and the two reference positions. It
// needs no standards and skips no band, because this column has no entered values. It must run
// again after a change to SEGCENT, RMV1 or RMV2.
void FORMDIG2::DIGLSQ3() {
    helpers_.Guarded([&] {
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            float rm = 0.0f;
            RelativeMobility(SEGCENT(i), RMV1, RMV2, &rm);
            SEGRM(i) = rm;
            Grid2()->SetCell(i - 1, 4, myCStr(rm));
        }
    });
}

// Edits the cell named by ROWV, counted from 1, and COLUMNV, counted from 0, which the event
// handler sets just before the call. Each column has its own branch that ends in a return, so what
// is left at the end is column 4. Leaving a branch early changes no segment value.
void FORMDIG2::Grid2_DoubleClick() {
    helpers_.Guarded([&] {
        for (int r = 0; r <= DINDEX - 2; ++r) {
            // The two lists are checked separately because either may hold fewer rows than there
            // are segments.
            if (r < Grid1()->ListCount()) Grid1()->SetSelected(r, false);
            if (r < Grid2()->ListCount()) Grid2()->SetSelected(r, false);
        }
        const int32_t b = ROWV;
        if (b < 1 || b > DINDEX - 1) {
            Beep();
            return;
        }
        // The remaining columns, such as pixel totals and segment sizes, are measured values and
        // cannot be typed over.
        if (COLUMNV != 0 && COLUMNV != 2 && COLUMNV != 3 && COLUMNV != 4 && COLUMNV != 5) {
            Beep();
            return;
        }
        canvas(QStringLiteral("Picture5"))->setFocus();
        PEXIT = QStringLiteral("Y");
        Record* labelButton = SLABEL2(b);
        const QString caption = labelButton != nullptr ? labelButton->Caption() : SEGNAME(b);
        // A value typed for a cell: the input box, the number text check and
        // the reading. Nothing after Cancel; nothing, with a beep, for a text
        // that is no number or a value that `accepts` refuses. Else the answer
        // as typed and its value.
        const auto enterValue = [&](const QString& prompt, const QString& title, const QString& shown,
                                    const auto& accepts) -> std::optional<std::pair<QString, float>> {
            AA = Inputbox(prompt, title, shown);
            if (AA.isEmpty()) return std::nullopt;
            // The typed text is kept before CVTESTA, which works on AA and can replace it with
            // "EXIT". The caller needs the exact spelling later, to tell "0" from "0.0".
            const QString answer = AA;
            CVTESTA();
            if (AA == QLatin1String("EXIT")) {
                Beep();
                return std::nullopt;
            }
            const float v = SVAR(answer);
            if (!accepts(v)) {
                Beep();
                return std::nullopt;
            }
            return std::pair{answer, v};
        };
        if (COLUMNV == 0) {
            if (GSQ != 1) return;
            const QString answer = CleanLabel(Inputbox(QStringLiteral("Enter New Segment Label..."),
                                                       QStringLiteral("Edit Segment Label"),
                                                       myCStr(Grid2()->Cell(b - 1, 0))));
            // Cancel and an empty label end here alike, so a label cannot be erased. A label of
            // spaces is not empty and is stored.
            if (answer.isEmpty()) return;
            // The name is held in SEGNAME, in both grids and on the drawn label. All of them are
            // updated together, since GSEQDRAW reads the label from the grid and not from SEGNAME.
            SEGNAME(b) = answer;
            Grid2()->SetCell(b - 1, 0, answer);
            if (labelButton != nullptr) {
                labelButton->SetCaption(answer);
                GDRAWLABEL1(b);
            }
            if (b - 1 < Grid1()->ListCount()) Grid1()->SetCell(b - 1, 0, answer);
            return;
        }
        if (COLUMNV == 2 || COLUMNV == 5) {
            const bool mw = COLUMNV == 5;
            const QString prompt =
                mw ? QStringLiteral("Enter Known Molecular Weight Value...") + kCr + kCr +
                         QStringLiteral("(Enter Zero to Erase Calibration Point)") + kCr + kCr +
                         QStringLiteral("Segment: ") + caption
                   : QStringLiteral("Enter Concentration Value...") + kCr + kCr +
                         QStringLiteral("(Enter Zero to Erase Calibration Point)") + kCr + kCr +
                         QStringLiteral("Segment: ") + caption + kCr;
            const QString title =
                mw ? QStringLiteral("Enter Mol Weight Value") : QStringLiteral("Enter Concentration Value");
            // A negative concentration is accepted, a negative molecular weight is not. Infinite
            // values and NaN are refused for both.
            const auto entered = enterValue(prompt, title, myCStr(mw ? SEGMW(b) : SEGCONC(b)),
                                            [mw](float v) { return std::isfinite(v) && !(mw && v < 0.0f); });
            if (!entered) return;
            const auto& [answer, v] = *entered;
            Array<float>& values = mw ? SEGMW : SEGCONC;
            Array<int32_t>& flags = mw ? SEGMWI : SEGCONCI;
            // The typed text decides, not its value: "0" clears the flag, while "0.0" goes to the
            // other branch and becomes a standard of zero.
            if (ErasesPoint(answer)) {
                values(b) = 0.0f;
                flags(b) = 0;
                Grid2()->SetCell(b - 1, COLUMNV, myCStr(0.0f));
            } else {
                flags(b) = 1;
                values(b) = mw ? RoundedTo(v, 2) : v;
                Grid2()->SetCell(b - 1, COLUMNV, myCStr(v) + QStringLiteral("*"));
            }
            DTOTAL = float(mw ? CountMwStandards() : CountConcStandards());
            // A line needs two points. If one of two standards is erased, the count falls to 1 and
            // the computed values of the old curve are set to zero along with slope and intercept.
            // The remaining standard keeps its value and star.
            if (DTOTAL < 2) {
                for (int32_t i = 1; i <= DINDEX - 1; ++i) {
                    if (flags(i) == 1) continue;
                    values(i) = 0.0f;
                    Grid2()->SetCell(i - 1, COLUMNV, myCStr(0.0f));
                }
                if (mw)
                    SEGMWM = SEGMWB = 0.0f;
                else
                    SEGCONCM = SEGCONCB = 0.0f;
                REDRAW();
            } else {
                if (mw)
                    DIGLSQ();
                else
                    DIGLSQ2();
                if (ControlVisible(canvas(QStringLiteral("Picture2")))) REDRAW();
            }
            return;
        }
        if (COLUMNV == 3) {
            // In direction 2 positions count from the far end, so the box edges change places.
            // With iDepth 500 and a box from 100 to 120, the range is 380 to 400; otherwise it is
            // 100 to 120.
            const int32_t lower = GLL == 2 ? iDepth - GBOXB(b) : GBOXT(b);
            const int32_t upper = GLL == 2 ? iDepth - GBOXT(b) : GBOXB(b);
            // The new position must stay inside the segment's own box, both limits included. Zero
            // is refused even where the range begins at 0.
            const auto entered = enterValue(
                QStringLiteral("Enter New Y Position Value...") + kCr + kCr + QStringLiteral("Segment: ") + caption +
                    kCr + QStringLiteral("Range:") + myCStr(lower) + QStringLiteral(" -") + myCStr(upper),
                QStringLiteral("Edit Y Position Value"), Grid2()->Cell(b - 1, 3),
                [&](float v) { return v > 0.0f && v >= float(lower) && v <= float(upper); });
            if (!entered) return;
            const float v = entered->second;
            SEGCENT(b) = v;
            Grid2()->SetCell(b - 1, 3, myCStr(v));
            if (b >= LDV6 + 1 && b <= LDV6 + LDV4 && iDepth > 0) {
                if (Record* line = Line1(b - LDV6)) {
                    // Adding a half aims at the middle of the image row before scaling. With
                    // iDepth 500, SSY 250 and v 100, the line lands at 50; in direction 2 the row
                    // is 400.5 and the line lands at 200.
                    const double row = GLL == 2 ? double(iDepth) - v + 0.5 : double(v) + 0.5;
                    const int y = int(std::lround(double(SSY) / iDepth * row));
                    line->SetEndPoints(line->X1(), y, line->X2(), y);
                }
            }
            // The sequence follows the order of the positions, so a moved band can change it or
            // create or resolve a conflict.
            if (GSM == 1 && GSQ == 2) GSEQDRAW();
            DIGLSQ3();
            // Molecular weights are fitted on Y positions and need a new curve now. Concentrations
            // depend on pixel totals, so DIGLSQ2 is not called.
            if (CountMwStandards() >= 2) {
                DIGLSQ();
                if (ControlVisible(canvas(QStringLiteral("Picture2")))) REDRAW();
            }
            return;
        }
        // Column 4.
        MBDUM = MsgBox(QStringLiteral("This column displays the Relative Mobility for each digitized Segment. This "
                                      "value is calculated using the Y Position values, and is relative to a user "
                                      "defined starting point and ending point (tracking dye). These values will be "
                                      "displayed as zero until a the starting and ending point have been defined.") +
                           kCr + kCr +
                           QStringLiteral("Would you like to define the starting and ending point for the Relative "
                                          "Mobility now?"),
                       65, QStringLiteral("Relative Mobility"));
        if (MBDUM == 1) GRELMOB();
    });
}

// Reads the sequence again from the current bands and leaves three results: the text in
// SEQLAB(10), the conflict lines in CC and the conflicting labels in SequencePairs. The grid must
// already be filled, because the band labels are taken from its first column.
void FORMDIG2::GSEQDRAW() {
    helpers_.Guarded([&] {
        MousePointer(11);
        SEQLAB(10).clear();
        // Conflicts of an earlier reading are undone first; the ladder is
        // drawn from the bands in band order.
        for (int j = 1; j <= LDV4; ++j)
            if (Record* l = SLABEL2(j)) {
                l->SetCaption(l->Caption().toUpper());
                if (Shape2(j) != nullptr) GDRAWLABEL1(j);
            }
        DrawSequenceLadder();
        std::vector<SequenceBand> bands;
        bands.reserve(size_t(std::max(DINDEX - 1, 0)));
        // Positions are reduced to whole pixels before the comparison, so bands at 100.2 and 100.4
        // share position 100 and count as a conflict.
        for (int32_t i = 1; i <= DINDEX - 1; ++i) bands.push_back({Grid2()->Cell(i - 1, 0), WholePixel(SEGCENT(i))});
        const SequenceReading r = ReadSequence(std::move(bands));
        SEQLAB(10) = r.sequence;
        // The last column is 11 when FillResultsGrid has set up the grid for a sequence. Only its
        // first row receives the text.
        const int last = Grid2()->ColumnCount() - 1;
        Grid2()->SetHeading(last, QStringLiteral("Sequence"));
        if (Grid2()->ListCount() > 0) Grid2()->SetCell(0, last, ShortSequence(r.sequence));
        Label* caption = label(QStringLiteral("GridLabel1"));
        caption->setFont(r.sequence.size() <= 17 ? ProgramFont(SFONT, 12) : ProgramFont(QStringLiteral("SmallSystem"), 9));
        caption->SetCaption(ShortSequence(r.sequence));
        // CC is shared with other code, among it the coordinate text of a peak drag, so it is
        // emptied before the conflicts are collected.
        CC.clear();
        for (const QString& line : r.conflicts) CC += line + kCr;
        SequencePairs.clear();
        // Neighbours in the sorted list are compared, so three bands at one position give two
        // pairs: first with second, second with third. Starting at 1 makes an empty or single-band
        // list give none.
        for (size_t i = 1; i < r.sorted.size(); ++i)
            if (r.sorted[i - 1].position == r.sorted[i].position)
                SequencePairs.push_back({r.sorted[i - 1].label, r.sorted[i].label});
        MarkSequenceLabels();
        MousePointer(0);
    });
}

// Asks before leaving the screen when bands share a position. It reads the sequence anew first,
// because CC may be out of date or hold other text. Without conflicts it returns silently and the
// exit goes on.
void FORMDIG2::GSEQCON() {
    helpers_.Guarded([&] {
        GSEQDRAW();
        if (CC.isEmpty()) return;
        MBDUM = MsgBox(QStringLiteral("The following sequence bands are located at the same vertical position...") +
                           kCr + kCr + CC + kCr +
                           QStringLiteral("These band labels are highlighted in white. They can be adjusted by "
                                          "dragging the center lines or double-clicking on the appropriate Y Position "
                                          "value in the lower grid. Unresolved position will later be identified in "
                                          "the sequence by lower case letters (acgt).") +
                           kCr + kCr + QStringLiteral("Do you still wish to Exit Digitizing Screen?"),
                       36, QStringLiteral("Sequence Conflict"));
        // This answer keeps the user on the screen: clearing KK and EFLAG withdraws the pending
        // exit.
        if (MBDUM == 7) {
            KK = 0;
            EFLAG = 0;
        }
    });
}

// Shows the panel for the start and tracking dye positions and does not go on until it is answered
// or the window is asked to close. Typing is handled meanwhile by PANRMT_TextChange and the OK
// button by PANRMC1_Action, which change RMV1 and RMV2 directly. Mobility is recomputed only after
// an accepted answer.
void FORMDIG2::GRELMOB() {
    helpers_.Guarded([&] {
        TESTMIN();
        QWidget* panel = control(QStringLiteral("PANRM"));
        // Open already (asked again from the grid while it waits): the wait
        // that opened it goes on; a second one would outlive the panel.
        if (ControlVisible(panel)) {
            panel->raise();
            return;
        }
        MENUOFF();
        // Disabled for the length of the wait. Both ways out must enable it again: PANRMC1_Action
        // on acceptance, the close branch below otherwise.
        Command1()->setEnabled(false);
        auto* ok = controlAs<PushButton>(QStringLiteral("PANRMC1"));
        setDefaultButton(ok);
        auto place = [&](const QString& name, int32_t value, int x0) {
            LineControl* l = line(name);
            const double row = GLL == 2 ? double(iDepth) - value + 0.5 : double(value) + 0.5;
            // With no image depth the line is put at 0 instead of dividing by zero.
            const int y = iDepth > 0 ? int(std::lround(double(SSY) / iDepth * row)) : 0;
            l->SetEndPoints(x0, y, SSX + x0, y);
            l->setVisible(true);
        };
        place(QStringLiteral("Line5"), RMV1, 0);
        place(QStringLiteral("Line6"), RMV2, 2);
        controlAs<TextField>(QStringLiteral("PANRMT1"))->setText(myCStr(RMV1));
        controlAs<TextField>(QStringLiteral("PANRMT2"))->setText(myCStr(RMV2));
        label(QStringLiteral("PANRML3"))->SetCaption(QStringLiteral("Range: 0 -") + myCStr(iDepth));
        MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
        panel->setVisible(true);
        panel->raise();
        control(QStringLiteral("PANRMT1"))->setFocus();
        MousePointer(0);
        // A close request (EFLAG 1) ends the wait too: the window must not go
        // while the panel waits on it.
        PanelWaiting = true;
        // PANRMC1_Action sets KK to 99 only after all its checks have passed, so a refused entry
        // leaves the wait running.
        WaitUntil([] { return KK == 99 || EFLAG == 1; });
        PanelWaiting = false;
        // If both conditions hold, the accepted answer wins and the mobility is still computed.
        if (EFLAG == 1 && KK != 99) {
            panel->setVisible(false);
            setDefaultButton(nullptr);
            Command1()->setEnabled(true);
            MENUON();
            return;
        }
        // Clears the 99, which would otherwise end the next wait at once.
        KK = 0;
        if (RMV1 == 0 && RMV2 == 0) {
            line(QStringLiteral("Line5"))->setVisible(false);
            line(QStringLiteral("Line6"))->setVisible(false);
        }
        DIGLSQ3();
        KK = 0;
        MENUON();
    });
}

}  // namespace pq

namespace pq {

// Applies a valid text at once, before OK is pressed, and moves the matching line. Empty text
// changes nothing, so the line stays where it was while the user retypes. Text out of range hides
// the line and keeps the last valid position.
void FORMDIG2::PANRMT_TextChange(int which) {
    helpers_.Guarded([&] {
        TextField* field = controlAs<TextField>(which == 1 ? QStringLiteral("PANRMT1") : QStringLiteral("PANRMT2"));
        LineControl* l = line(which == 1 ? QStringLiteral("Line5") : QStringLiteral("Line6"));
        const QString text = field->text();
        if (text.isEmpty()) return;
        const float v = SVAR(text);
        if (std::isfinite(v) && v >= 0.0f && v <= float(iDepth)) {
            // Fractions are cut off, so 12.7 is stored as 12.
            const int32_t whole = int32_t(v);
            (which == 1 ? RMV1 : RMV2) = whole;
            const double row = GLL == 2 ? double(iDepth) - whole + 0.5 : double(whole) + 0.5;
            // With iDepth 500, SSY 250 and position 101, the scaled row is 50.75 and the line goes
            // to 50, where GRELMOB's rounding places it at 51.
            const int y = iDepth > 0 ? int(double(SSY) / iDepth * row) : 0;  // the panel drops the fraction
            const int x0 = which == 1 ? 0 : 2;
            l->SetEndPoints(x0, y, SSX + x0, y);
            l->setVisible(true);
        } else {
            l->setVisible(false);
        }
    });
}

// Checks both positions in turn and ends the wait in GRELMOB only if they pass. A refusal returns
// with the panel still open and KK unchanged.
void FORMDIG2::PANRMC1_Action() {
    helpers_.Guarded([&] {
        TextField* start = controlAs<TextField>(QStringLiteral("PANRMT1"));
        TextField* dye = controlAs<TextField>(QStringLiteral("PANRMT2"));
        if (start->text().isEmpty()) start->setText(QStringLiteral("0"));
        if (dye->text().isEmpty()) dye->setText(QStringLiteral("0"));
        const QString title = QStringLiteral("Relative Mobility Positions");
        const float a = SVAR(start->text()), b = SVAR(dye->text());
        if (!std::isfinite(a) || a < 0.0f || a > float(iDepth)) {
            MBDUM = MsgBox(QStringLiteral("The Start Y Position Must be Within the Range Shown..."), 64, title);
            return;
        }
        if (!std::isfinite(b) || b < 0.0f || b > float(iDepth)) {
            MBDUM = MsgBox(QStringLiteral("The Tracking Dye Y Position Must be Within the Range Shown..."), 64, title);
            return;
        }
        // Stored before the comparisons below, which therefore work on whole positions: 10.2 and
        // 10.8 both become 10 and are refused as equal. The range tests have to come first, so
        // that NaN or a huge value is not converted.
        RMV1 = int32_t(a);
        RMV2 = int32_t(b);
        PANRMT_TextChange(1);
        PANRMT_TextChange(2);
        // Two zeros are let through, as they stand for positions not defined.
        if (RMV1 != 0 && RMV1 == RMV2) {
            MBDUM = MsgBox(QStringLiteral("The Start Y Position and the Tracking Dye Y Position Values Cannot be the "
                                          "Same Value..."),
                           64, title);
            return;
        }
        // The dye must lie beyond the start: 0 and 30 pass, 30 and 0 do not.
        if (RMV2 < RMV1) {
            MBDUM = MsgBox(QStringLiteral("The Tracking Dye Y Position Value Must be Greater than the Start Y Position "
                                          "Value..."),
                           64, title);
            return;
        }
        if (RMV1 == 0 && RMV2 == 0) {
            line(QStringLiteral("Line5"))->setVisible(false);
            line(QStringLiteral("Line6"))->setVisible(false);
        }
        // Releases the wait in GRELMOB, which then recomputes column 4; nothing is computed here.
        KK = 99;
        setDefaultButton(nullptr);
        control(QStringLiteral("PANRM"))->setVisible(false);
        Command1()->setEnabled(true);
    });
}

void FORMDIG2::AddResultsControlHandlers(HandlerTable& h) {
    // The session enters the results stage through these hooks.
    LaneResults = [this] { DUN1DAResults(); };
    SegmentResults = [this] { DUN2DA(); };
    h.insert("Grid2_DoubleClick", [this](const EventArgs& e) {
        // Event rows count from 0 and ROWV from 1, so row 0 is segment 1. The column is passed on
        // unchanged.
        ROWV = e.row + 1;
        COLUMNV = e.column;
        Grid2_DoubleClick();
    });
    h.insert("Grid2_HeaderPressed", [this](const EventArgs& e) { return Grid2_HeaderPressed(e.column); });
    h.insert("Grid2_SortColumn", [] { return true; });
    // Saving is refused with a beep while one of these four panels is open.
    h.insert("GTool3C2_Action", [this] {
        for (const char* panel : {"Panel3D4", "Panel3D5", "PANGELCOL", "Panel3D9"})
            if (ControlVisible(control(QString::fromLatin1(panel)))) {
                Beep();
                return;
            }
        ZMNUSAVEPF_Click();
    });
    h.insert("PANRMT1_TextChange", [this] { PANRMT_TextChange(1); });
    h.insert("PANRMT2_TextChange", [this] { PANRMT_TextChange(2); });
    h.insert("PANRMC1_Action", [this] { PANRMC1_Action(); });
    // Only puts zeros in the fields. The panel stays open until PANRMC1_Action accepts them.
    h.insert("PANRMC2_Action", [this] {
        controlAs<TextField>(QStringLiteral("PANRMT1"))->setText(QStringLiteral("0"));
        controlAs<TextField>(QStringLiteral("PANRMT2"))->setText(QStringLiteral("0"));
    });
    h.insert("PANGELB1_Action", [this] {
        // At least one of the ten boxes must be ticked before KK is set; otherwise the message is
        // shown and KK keeps its value. The panel's other button sets KK to 27 without this test.
        bool any = false;
        for (int k = 1; k <= 10; ++k) any = any || controlAs<CheckBox>(QStringLiteral("Check3D%1").arg(k))->Value();
        if (!any) {
            MBDUM = MsgBox(QStringLiteral("At Least One Gel Column Must be Selected..."), 0, QString());
            return;
        }
        KK = 1;
    });
    h.insert("PANGELB2_Action", [] { KK = 27; });
}

void FORMDIG2::AddResultsMenuCommands(QHash<QString, std::function<void()>>& commands) {
    // The method number m is captured by value, because the commands run long after the loop has
    // ended.
    for (int m = 1; m <= 4; ++m)
        commands.insert(QStringLiteral("MNUMWC%1").arg(m), [this, m] {
            helpers_.Guarded([&] {
                MWC = m;
                MCHECKED();
                // Outside stage 3, or with fewer than two standards, the choice is only stored in
                // MWC and takes effect at the next fit.
                if (GCOUNT == 3 && CountMwStandards() >= 2) {
                    DIGLSQ();
                    if (ControlVisible(canvas(QStringLiteral("Picture2")))) REDRAW();
                }
            });
        });
    commands.insert(QStringLiteral("MNUINFO"), [this] { _MNUINFO_Action(); });
    commands.insert(QStringLiteral("MNUSAVEC"), [this] { _MNUSAVEC_Action(); });
    commands.insert(QStringLiteral("MNUSAVES"), [this] { ZMNUSAVES_Click(); });
    commands.insert(QStringLiteral("MNULOADS"), [this] { ZMNULOADS_Click(); });
    commands.insert(QStringLiteral("MNUSAVEPF"), [this] { ZMNUSAVEPF_Click(); });
    commands.insert(QStringLiteral("MNUSAVEI"), [this] { ZMNUSAVEI_Click(); });
    commands.insert(QStringLiteral("MNUPRINT"), [this] { ZMNUPRINT_Click(); });
}

}  // namespace pq
