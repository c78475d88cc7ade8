// The entries of the calibration values: DIGNUM2 asks the value of an axis
// point after its icon was dropped, DIGNUM3 the r and theta of a polar point,
// DIGNUM takes the value typed into Text1 in the step-wise set-up. Each asks
// again after a refused answer; an error inside ends the entry after its
// report.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/calibration_checks.h"
#include "digitizer/formdig.h"
#include "digitizer/message_panels.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <array>
#include <utility>

namespace pq {

namespace {

struct AxisItem {
    AxisPoint point;
    int32_t* row;
    float* x;
    float* y;
    float* value;
    const char* prompt;
    const char* icon;
    const char* twin;
};

const std::array<AxisItem, 4>& AxisItems() {
    static const std::array<AxisItem, 4> items{{
        {AxisPoint::Xmin, &DDGX1, &XX0, &YY0, &XV0, "Enter the Value of Xmin...", "Imagex1", "Imagex1a"},
        {AxisPoint::Xmax, &DDGX2, &XX1, &YY1, &XV1, "Enter the Value of Xmax...", "Imagex2", "Imagex2a"},
        {AxisPoint::Ymin, &DDGY1, &XX2, &YY2, &YV2, "Enter the Value of Ymin...", "Imagey1", "Imagey1a"},
        {AxisPoint::Ymax, &DDGY2, &XX3, &YY3, &YV3, "Enter the Value of Ymax...", "Imagey2", "Imagey2a"},
    }};
    return items;
}

struct PolarItem {
    int32_t* row;
    float* x;
    float* y;
    float* r;
    float* theta;
    const char* icon;
    const char* twin;
};

const std::array<PolarItem, 3>& PolarItems() {
    static const std::array<PolarItem, 3> items{{
        {&DDGP1, &PXX0, &PYY0, &PXV0, &PYV0, "Imagep1", "Imagep1a"},
        {&DDGP2, &PXX1, &PYY1, &PXV1, &PYV1, "Imagep2", "Imagep2a"},
        {&DDGP3, &PXX2, &PYY2, &PXV2, &PYV2, "Imagep3", "Imagep3a"},
    }};
    return items;
}

// The axis values of the sample images, by sample (1 to 5) and tutorial step
// (3 Xmin, 4 Xmax, 5 Ymin, 6 Ymax); empty for any other.
QString SampleAxisValue(int32_t sample, int32_t step) {
    static const char* const values[5][4] = {
        {"0", "40", "0", "100"}, {"0", "20", "0", "100"}, {"-50", "20", "0", "4"},
        {"0", "8", "0", "2.5"},  {"0", "8", "0", "2.5"},
    };
    if (sample < 1 || sample > 5 || step < 3 || step > 6) return QString();
    return QString::fromLatin1(values[sample - 1][step - 3]);
}

// The character check of an answer: false after its beep or message.
bool CharactersAccepted(const QString& answer) {
    const NumberTextFault fault = CheckNumberCharacters(answer);
    if (fault == NumberTextFault::None) return true;
    if (fault == NumberTextFault::BadCharacter) Beep();
    else MBDUM = MsgBox(NumberFormatMessage(fault), 48, kNumberFormatTitle);
    return false;
}

void ShowEntryRefusal(const Refusal& refusal) {
    Beep();
    MBDUM = MsgBox(refusal.text, 48, refusal.title);
}

// Marks a value entry as waiting for the length of its questions.
struct WaitingEntry {
    explicit WaitingEntry(bool& flag) : flag_(flag), outer_(flag) { flag_ = true; }
    ~WaitingEntry() { flag_ = outer_; }
    WaitingEntry(const WaitingEntry&) = delete;
    WaitingEntry& operator=(const WaitingEntry&) = delete;

private:
    bool& flag_;
    bool outer_;
};

// An icon back in its palette twin.
void ParkIcon(FORMDIG& w, const char* icon, const char* twin) {
    QWidget* t = w.control(QString::fromLatin1(twin));
    MoveControl(w.control(QString::fromLatin1(icon)), ControlLeft(t) + 6, ControlTop(t) + 6);
}

}  // namespace

// ---- Axis value after an icon drop ----

void FORMDIG::DIGNUM2() {
    const AxisItem* item = nullptr;
    for (const AxisItem& a : AxisItems())
        if ((*a.x != 0 || *a.y != 0) && *a.row == G1ROW) {
            item = &a;
            break;
        }
    // A point on pixel (0, 0) counts as not placed: there is nothing to ask.
    if (item == nullptr) return;
    // The entry keeps its own row and tutorial step: another icon dropped
    // while the input box waits sets G1ROW and DEMOVAR3 for its own entry.
    const int32_t row = G1ROW;
    const int32_t step = DEMOVAR3;
    const WaitingEntry waiting(valueEntryWaiting_);
    try {
        canvas(QStringLiteral("Imagedem"))->setVisible(false);
        DoEventsOnce();
        ListBox* grid = Grid1();
        for (;;) {
            G1ROW = row;
            G1COL = 3;
            if (DEMOVAR1 >= 1 && DEMOVAR1 <= 5 && grid->Cell(row, G1COL).isEmpty()) {
                const QString sample = SampleAxisValue(DEMOVAR1, step);
                if (!sample.isEmpty()) grid->SetCell(row, G1COL, sample);
            }
            AA = Inputbox(QString::fromLatin1(item->prompt), QStringLiteral("Enter/Edit Axis Values"),
                          grid->Cell(row, 3));
            G1ROW = row;
            if (AA.isEmpty()) {
                // A point that never had a value is taken back.
                if (grid->Cell(row, 3).isEmpty()) *item->x = *item->y = *item->value = 0;
                DDRAWICON2();
                DDRAWGRID();
                return;
            }
            if (!CharactersAccepted(AA)) continue;
            XX = SVAR(AA);
            if (const std::optional<Refusal> refusal = DroppedValueRefusal(item->point, XX)) {
                ShowEntryRefusal(*refusal);
                if (!refusal->removesPoint) continue;
                ParkIcon(*this, item->icon, item->twin);
                *item->x = *item->y = 0;
                if (item->point == AxisPoint::Xmin || item->point == AxisPoint::Xmax) THETA = THETAD = 0;
                DDRAWGRID();
                return;
            }
            *item->value = XX;
            grid->SetCell(row, 3, myCStr(XX));
            return;
        }
    } catch (...) {
        MBDUM = MsgBox(QStringLiteral("Data Input Error (FORMDIG.DIGNUM2)"), 16, QStringLiteral("Data Input Error"));
    }
}

// ---- r and theta of a polar point ----

void FORMDIG::DIGNUM3() {
    try {
        canvas(QStringLiteral("Imagedem"))->setVisible(false);
        DoEvents(0);
        RNVAR = 1;
        // A polar point on the image point of another is refused.
        const auto& items = PolarItems();
        const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& [a, b] : pairs) {
            const PolarItem& first = items[static_cast<size_t>(a)];
            const PolarItem& second = items[static_cast<size_t>(b)];
            if (!(*first.y > 0 && *second.y > 0)) continue;
            const bool same = *first.x == *second.x && *first.y == *second.y;
            const PolarItem* refused = !same                    ? nullptr
                                       : G1ROW == *first.row  ? &first
                                       : G1ROW == *second.row ? &second
                                                              : nullptr;
            if (refused == nullptr) continue;
            Beep();
            MBDUM = MsgBox(QStringLiteral("The (r, ") + ThetaSign +
                               QStringLiteral(") Location Cannot be the Same as the Origin Location... "),
                           48, QStringLiteral("Polar Position Conflict"));
            ParkIcon(*this, refused->icon, refused->twin);
            *refused->x = *refused->y = 0;
            DDRAWGRID();
            KK = 27;
            return;
        }
        if (G1ROW == DDGP1) return;
        const PolarItem* item = G1ROW == DDGP2 ? &items[1] : G1ROW == DDGP3 ? &items[2] : nullptr;
        // A point on pixel (0, 0) counts as not placed: there is nothing to ask.
        if (item == nullptr || (*item->x == 0 && *item->y == 0)) return;

        const int32_t row = G1ROW;  // kept should another drop ask meanwhile
        const WaitingEntry waiting(valueEntryWaiting_);
        ListBox* grid = Grid1();
        // Asks with the stored value as the default; false on an empty answer,
        // which takes back a point that never showed values.
        const auto ask = [&](const QString& prompt, float stored) {
            G1ROW = row;
            G1COL = 3;
            if (!grid->Cell(row, 3).isEmpty()) grid->SetCell(row, 3, myCStr(stored));
            AA = Inputbox(prompt, QStringLiteral("Enter/Edit Polar Setup Values"), grid->Cell(row, 3));
            G1ROW = row;
            if (!AA.isEmpty()) return true;
            if (grid->Cell(row, G1COL).isEmpty()) {
                KK = 27;
                *item->x = *item->y = *item->r = *item->theta = 0;
            }
            DDRAWICON2();
            DDRAWGRID();
            return false;
        };
        for (;;) {
            if (!ask(QStringLiteral("Enter the Value of r (Distance from Origin)..."), *item->r)) return;
            if (!CharactersAccepted(AA)) continue;
            XX = SVAR(AA);
            if (const std::optional<Refusal> refusal = RadiusRefusal(XX)) {
                ShowEntryRefusal(*refusal);
                continue;
            }
            *item->r = XX;
            break;
        }
        const QString paragraph = QString(QChar(13)) + QChar(13);
        QString thetaPrompt = QStringLiteral("Enter the Value of Theta (Angle from Origin)...");
        if (PR == 1) thetaPrompt += paragraph + QStringLiteral("Degrees: 0 - 360");
        else if (PR == 2) thetaPrompt += paragraph + QStringLiteral("Radians: 0 - 6.283185");
        for (;;) {
            RNVAR = 2;
            if (!ask(thetaPrompt, *item->theta)) return;
            if (!CharactersAccepted(AA)) continue;
            XX = SVAR(AA);
            if (const std::optional<Refusal> refusal = ThetaRefusal(XX)) {
                ShowEntryRefusal(*refusal);
                continue;
            }
            *item->theta = XX;
            grid->SetCell(row, 3, myCStr(*item->r) + QLatin1Char(',') + myCStr(*item->theta));
            return;
        }
    } catch (...) {
        MBDUM = MsgBox(QStringLiteral("Data Input Error (FORMDIG.DIGNUM3)"), 16, QStringLiteral("Data Input Error"));
    }
}

// ---- Value typed in the step-wise set-up ----

void FORMDIG::DIGNUM() {
    TextField* text = Text1();
    const auto finish = [&] {
        text->setEnabled(false);
        text->setVisible(false);
        Picture1()->setFocus();
        DUMCT6 = 0;
        MENUON();
        SetPanelCaptionAlign(Panel3D1(), 0);
    };
    try {
        SetPanelCaptionAlign(Panel3D1(), 1);
        DoEventsOnce();
        DUMCT6 = 1;
        text->clear();
        text->setEnabled(true);
        text->setVisible(true);
        MENUOFF();
        if (DEMOVAR1 >= 1 && DEMOVAR1 <= 5) {
            text->setText(SampleAxisValue(DEMOVAR1, DEMOVAR2));
            text->selectAll();
        }
        for (;;) {
            KK = 0;
            text->setFocus();
            // A session being left (EFLAG 1) ends the wait as Esc does.
            while (KK != 1 && KK != 27 && EFLAG != 1) {
                DoEvents(10);
                if (DUMCT7 == 1) {
                    DUMCT7 = 0;
                    text->setFocus();
                }
            }
            if (KK != 1) {
                KK = 27;
                break;
            }
            const QString typed = text->text();
            if (typed.isEmpty() || typed.at(0) == QLatin1Char(' ')) {
                Beep();
                text->clear();
                continue;
            }
            if (!CharactersAccepted(typed)) {
                text->clear();
                continue;
            }
            XX = SVAR(typed);
            if (const std::optional<Refusal> refusal = TypedValueRefusal(DUMCT, XX)) {
                ShowEntryRefusal(*refusal);
                if (refusal->removesPoint) {
                    KK = 27;
                    break;
                }
                text->clear();
                continue;
            }
            break;
        }
        finish();
    } catch (...) {
        try {
            CC = QStringLiteral("Data Input Error (FORMDIG.DIGNUM)") + QChar(13) + QChar(13) +
                 QStringLiteral("ERROR (FORMDIG.DIGNUM)");
            MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMDIG.DIGNUM"));
            // The entry ends as after Esc: the caller takes the point again.
            KK = 27;
            finish();
        } catch (...) {
            ReportUncaughtError(std::current_exception());
        }
    }
}

}  // namespace pq
