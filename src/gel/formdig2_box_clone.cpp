// The clone grid: the column and row questions before a spacing change, the
// boxes redrawn from the arrays after it, the reference field of the
// palette, the clone count and spacing commands, and the naming of new
// sequence lanes with the letter panel.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <QGroupBox>

#include <cmath>
#include <optional>

namespace pq {

namespace {

}  // namespace

void FORMDIG2::GVIRTCOL() {
    helpers_.Guarded([&] {
        TMB = 0;
        // One question until a value in 1..n is given; false when abandoned.
        auto ask = [&](const QString& line1, const QString& line3, const QString& noun, int box, int n,
                       const QString& dash, const QString& field, const QString& title, int32_t& store) {
            const QString prompt = line1 + kCr + kCr + line3 + kCr + kCr + noun + myCStr(box) + kCr +
                                   QStringLiteral("Range:") + dash + myCStr(n) + kCr + kCr + field;
            for (;;) {
                AA = Inputbox(prompt, title, QString());
                if (AA.isEmpty()) return false;
                CVTESTA();
                if (AA == QLatin1String("EXIT")) {
                    Beep();
                    return false;
                }
                const double v = std::floor(static_cast<double>(SVAR(AA)));
                if (v < 1 || v > n) {
                    Beep();
                    continue;
                }
                store = static_cast<int32_t>(v);
                return true;
            }
        };
        if (GSM == 1) {
            for (int i = 1; i <= DINDEX - 1; ++i) {
                if (GBOXV1(i) != 0) continue;
                if (!ask(QStringLiteral("To Adjust Horizontal Spacing..."),
                         QStringLiteral("One or More of the Lanes Require Column Assigments. Enter the Column "
                                        "Assigment for this Lane..."),
                         QStringLiteral("Lane:"), i, GCDLN, QStringLiteral("1 -"), QStringLiteral("Column:"),
                         QStringLiteral("Enter Column Value"), GBOXV1(i))) {
                    TMB = 99;
                    return;
                }
            }
            return;
        }
        for (int i = 1; i <= DINDEX - 1; ++i) {
            if (GBOXV1(i) != 0 && GBOXV2(i) != 0) continue;
            const QString line1 = QStringLiteral("To Adjust Horizontal or Vertical Spacing...");
            if (!ask(line1,
                     QStringLiteral("One or More of the Segments Require Column Assigments. Enter the Column Assigment "
                                    "for this Segment..."),
                     QStringLiteral("Segment:"), i, GCDSN1, QStringLiteral("1 - "), QStringLiteral("Column:"),
                     QStringLiteral("Enter Column Value"), GBOXV1(i))) {
                TMB = 99;
                return;
            }
            if (!ask(line1,
                     QStringLiteral("One or More of the Segments Require Row Assigments. Enter the Row Assigment for "
                                    "this Segment..."),
                     QStringLiteral("Segment:"), i, GCDSN2, QStringLiteral("1 - "), QStringLiteral("Row:"),
                     QStringLiteral("Enter Row Value"), GBOXV2(i))) {
                GBOXV1(i) = 0;
                TMB = 99;
                return;
            }
            SLABEL2(i)->SetCaption(myCStr(GBOXV1(i)).trimmed() + BandDot + myCStr(GBOXV2(i)).trimmed());
            LABW(31, i);
            GDRAWLABEL1(i);
            GDRAWGRID1(i);
        }
    });
}

void FORMDIG2::REDRAW2() {
    helpers_.Guarded([&] {
        const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
        for (int i = 1; i <= DINDEX - 1; ++i) {
            SLABEL2(i)->SetCaption(BoxCaption(i));
            Record* box = Shape2(i);
            box->SetLeft(WholePixels(fx * (GBOXL(i) + 0.5)));
            box->SetTop(WholePixels(fy * (GBOXT(i) + 0.5)));
            SHAPE2D(i);
            GDRAWLABEL1(i);
            GDRAWGRID1(i);
        }
        GDRAWBLOT(DINDEX, 1, DINDEX - 1);
    });
}

void FORMDIG2::GDRAWLABEL2() {
    helpers_.Guarded([&] {
        const int v = GTool1V0aValue;
        auto* field = controlAs<TextField>(QStringLiteral("GTool1L2"));
        field->setText(myCStr(v));
        if ((GSM == 2 || GSM == 3) && v >= 0 && v <= GBOXV1.Ubound() && GBOXV1(v) > 0 && GBOXV2(v) > 0)
            field->setText(myCStr(GBOXV1(v)).trimmed() + BandDot + myCStr(GBOXV2(v)).trimmed());
    });
}

namespace {

// The number typed in a settings input box: nothing when the answer is
// empty, refused by the number check, or reads as 0 without being "0".
std::optional<double> TypedNumber(const FORMDIG2& w) {
    if (AA.isEmpty()) return std::nullopt;
    w.CVTESTA();
    if (AA == QLatin1String("EXIT")) return std::nullopt;
    const float v = w.SVAR(AA);
    if (v == 0 && AA != QLatin1String("0")) return std::nullopt;
    return std::floor(static_cast<double>(v));
}

}  // namespace

bool FORMDIG2::_MNUCLONE_Count(int which) {
    struct Count {
        const char* prompt;
        const char* note;
        const char* title;
        int32_t* setting;
    };
    const Count counts[] = {
        {"Enter New Number of Lanes...", "Note: Adjusting the Number of Lanes will Delete all of the Current Lanes",
         "Adjust Number of Lanes", &GCDLN},
        {"Enter New Number of Segment Columns...",
         "Note: Adjusting the Number of Segment Columns will Delete all of the Current Segments",
         "Adjust Number of Columns", &GCDSN1},
        {"Enter New Number of Segment Rows...",
         "Note: Adjusting the Number of Segment Rows will Delete all of the Current Segments", "Adjust Number of Rows",
         &GCDSN2}};
    const Count& c = counts[std::clamp(which, 1, 3) - 1];
    AA = Inputbox(QString::fromLatin1(c.prompt) + kCr + kCr + QString::fromLatin1(c.note),
                  QString::fromLatin1(c.title), myCStr(*c.setting));
    const std::optional<double> n = TypedNumber(*this);
    if (!n) return false;
    if (*n < 1 || *n > 100) {
        MBDUM = MsgBox(QStringLiteral("Unacceptable Value..."), 64, QStringLiteral("Value Error"));
        return false;
    }
    if (which == 1 && GSM == 1 && GSQ == 2 && *n > 4) {
        MBDUM = MsgBox(QStringLiteral("The Maximum Number of Lanes in Sequence Mode is 4..."), 64,
                       QStringLiteral("Value Error"));
        return false;
    }
    DIGDELALL();
    *c.setting = static_cast<int32_t>(*n);
    GDRAWTOOL();
    return false;
}

bool FORMDIG2::_MNUCLONE_Spacing(int which) {
    struct Spacing {
        const char* prompt;
        const char* title;
        int32_t* setting;
        const char* field;
    };
    const Spacing spacings[] = {
        {"Enter New Horizontal Spacing of the Lanes (in Pixels)...", "Adjust Horizontal Spacing of Lanes", &GCDLH,
         "GTool1L3"},
        {"Enter New Horizontal Spacing of the Segments (in Pixels)...", "Adjust Horizontal Spacing of Segments",
         &GCDSH, "GTool1L3"},
        {"Enter New Vertical Spacing of the Segments (in Pixels)...", "Adjust Vertical Spacing of Segments", &GCDSV,
         "GTool1L4"}};
    const Spacing& s = spacings[std::clamp(which, 1, 3) - 1];
    GVIRTCOL();
    if (TMB == 99) {
        TMB = 0;
        return false;
    }
    AA = Inputbox(QString::fromLatin1(s.prompt), QString::fromLatin1(s.title), myCStr(*s.setting));
    const std::optional<double> n = TypedNumber(*this);
    if (!n) return false;
    if (*n < 1) {
        MBDUM = MsgBox(QStringLiteral("Unacceptable Value..."), 64, QStringLiteral("Value Error"));
        return false;
    }
    // A spacing wider than the image places every other box outside it and
    // would overflow the edge arithmetic: it stops at the image's side.
    const double most = std::max(which == 3 ? iDepth : iWidth, 1);
    *s.setting = static_cast<int32_t>(std::min(*n, most));
    controlAs<TextField>(QString::fromLatin1(s.field))->setText(myCStr(*s.setting));
    return false;
}

void FORMDIG2::GSEQSEL() {
    helpers_.Guarded([&] {
        QWidget* panel = control(QStringLiteral("Panel3D5"));
        MENUOFF();
        Command1()->setEnabled(false);
        Timer2()->setEnabled(false);
        Timer3()->setEnabled(false);
        KK = 0;
        static const char* const letters[] = {"A", "C", "G", "T"};
        auto button = [&](int k) { return control(QStringLiteral("Command%1").arg(6 + k)); };
        for (int k = 0; k < 4; ++k) {
            button(k)->setEnabled(true);
            for (int i = 1; i <= DINDEX - 1; ++i)
                if (SLABEL2(i) != nullptr && SLABEL2(i)->Caption() == QLatin1String(letters[k]))
                    button(k)->setEnabled(false);
        }
        const int first = GLDM == 2 ? 1 : DINDEX - 1, last = DINDEX - 1;
        for (int n = first; n <= last && EFLAG != 1; ++n) {
            JJ = static_cast<float>(n);
            static_cast<QGroupBox*>(panel)->setTitle(GLDM == 2 ? QStringLiteral("Sequence Lane") + myCStr(n) + QStringLiteral(" Name...")
                                            : QStringLiteral("Sequence Lane Name..."));
            MoveControl(panel, WholePixels((SSX - panel->width()) / 2.0), WholePixels((SSY - panel->height()) / 2.0));
            panel->setVisible(true);
            panel->raise();
            // A crosshair redraw meanwhile (a re-layout) leaves JJ on this lane.
            SeqLaneNamed = n;
            while (KK != 1 && EFLAG != 1 && !isClosed()) DoEvents(10);
            SeqLaneNamed = 0;
            KK = 0;
            if (n <= SEQLAB.Ubound()) SEQLAB(n) = SLABEL2(n)->Caption();
            for (int k = 0; k < 4; ++k)
                if (SLABEL2(n)->Caption() == QLatin1String(letters[k])) button(k)->setEnabled(false);
            // The focus leaves the letter button in both drawing methods:
            // hidden with the panel, the button would hand it on to the
            // palette's drawing method buttons, where the next arrow key
            // meant for the box would switch the method instead.
            canvas(QStringLiteral("Picture5"))->setFocus();
        }
        // Not busy any more: left on the last lane's number, JJ would keep
        // the hover test from finding the box under the pointer (so that a
        // press there would start a new box instead of grabbing it) and,
        // after lane 1, the arrow keys from the crosshair, until a press
        // moved the crosshair.
        JJ = 0;
        panel->setVisible(false);
        Command1()->setEnabled(true);
        Timer2()->setEnabled(true);
        Timer3()->setEnabled(true);
        MENUON();
        for (int i = 1; i <= DINDEX - 1 && i - 1 < Grid1()->ListCount(); ++i) {
            Grid1()->SetCell(i - 1, 0, SLABEL2(i)->Caption());
            GDRAWLABEL1(i);
        }
    });
}

}  // namespace pq
