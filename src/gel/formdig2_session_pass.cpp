// One pass of a gel session: the background set-up before any box exists,
// box drawing and its wait, measuring the boxes (again and again in the
// self-running show loop), then the profile and results stages, and the way
// back to box drawing out of the results. The boxes measured last are kept
// as a copy that the next pass on the same image offers back.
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
#include "platform/shapes.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pq {

void FORMDIG2::DIGSET() {
    ++passDepth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{passDepth_};
    MousePointer(0);
    if (EFLAG == 1) return;
    const auto pass = [&] {
        newPassRequested_ = false;
        GCOUNT = 0;
        GFORMCAPTION();
        SetBoxColours();
        // The focus moves without letting events run: the first events of a
        // pass are those of its first wait.
        canvas(QStringLiteral("Picture5"))->setFocus();
        MOUSEV3 = 1;
        RatioWarning();
        EFLAG = 0;
        GCALN = 0;
        bool setUp = true;
        for (;;) {
            if (setUp && !BackgroundStart()) return;
            setUp = false;
            DrawingStage();
            const int wait = DrawingWait();
            if (wait == 0) return;
            if (wait == 2) {
                setUp = true;
                continue;
            }
            // Measuring takes the saved box copy each time.
            do {
                MeasureBoxes();
            } while (ShowLoopAgain());
            if (EFLAG == 1 || isClosed() || newPassRequested_) return;
            ProfileAndResults();
            if (EFLAG == 1 || isClosed() || newPassRequested_ || KK != 27) return;
            BackToDrawing();
        }
    };
    try {
        pass();
    } catch (...) {
        PassError();
    }
    if (newPassRequested_) {
        // The pass that asked ends here; the loop starts the next one.
        newPassRequested_ = false;
        if (EFLAG != 1) EFLAG = 0;
    }
}

// An error in the pass's own steps ends the session: the pass's message,
// then the window's closing sequence.
void FORMDIG2::PassError() {
    try {
        MousePointer(0);
        CC = QStringLiteral("PLOTQUARRY Digitize Error...") + kCr + kCr + QStringLiteral("ERROR (FORMDIG2.DIGSET)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMDIG2.DIGSET"));
        EFLAG = 1;
        LeaveSession();
    } catch (...) {
        // A failure in the report itself goes to the window's error report.
        EFLAG = 1;
        DERROR();
    }
}

// Once a session, when a new image is drawn much wider or taller than it is.
void FORMDIG2::RatioWarning() {
    if (DI != QLatin1String("G") || DINDEX > 1 || TWARN6 != 0 || SSY <= 0 || iWidth <= 0 || !ImageRatioDistorted())
        return;
    ShowImageRatioWarning();
    TWARN6 = 1;
}

// HSB colour mode measures against a reference colour: once a session the
// user clicks the most intense band and answers the normalisation question.
bool FORMDIG2::PickHsbReference() {
    if (GCT != 3 || TWARN5 != 0) return true;
    MousePointer(0);
    DCMOVE2();
    MENUON();
    DTOTAL = -99;  // the press handler takes this click with Command1 off
    Command1()->setEnabled(false);
    DD2 = QStringLiteral("Define Color for HSB Color Mode Digitizing.") + kCr +
          QStringLiteral("Click the Mouse Cursor on Center of the Most") + kCr +
          QStringLiteral("Intense Colored Band of Interest...");
    Panel3D1()->SetCaption(DD2);
    PANTEXT1();
    HSBV = 1;
    DIGKEY();
    DTOTAL = 0;
    TWARN5 = 1;
    if (EFLAG == 1 || isClosed() || newPassRequested_) return false;
    Command1()->setEnabled(true);
    return true;
}

bool FORMDIG2::BackgroundStart() {
    if (!PickHsbReference()) return false;
    if (DINDEX <= 1 && DI == QLatin1String("G")) {
        switch (GCA) {
            case 0:
                SEGAVGBACK = 0;
                break;
            case 2:
            case 5:
            case 6:
                GBACKSET();
                break;
            case 3:
            case 4: {
                // The mode's name stands on the tool palette for a moment.
                label(QStringLiteral("GTool1aL1"))
                    ->SetCaption(GCA == 3 ? QStringLiteral("Background Edge Interpolation Mode")
                                          : QStringLiteral("Four Corners Interpolation Mode"));
                TMB = 99;
                GCOUNT = 1;
                GDRAWTOOL();
                const double start = Microseconds();
                while (Microseconds() - start < 1500000 && EFLAG != 1 && !isClosed()) DoEvents(1);
                TMB = 0;
                GCOUNT = 0;
                if (!isClosed()) GDRAWTOOL();
                break;
            }
            case 7:
                GLSQLOAD();
                break;
            default:
                break;
        }
    }
    return EFLAG != 1 && !isClosed() && !newPassRequested_;
}

void FORMDIG2::DrawingStage() {
    SetBoxColours();
    GFORMCAPTION();
    const int reference = (RGB4A & 0xFF) << 16 | (RGB5A & 0xFF) << 8 | (RGB6A & 0xFF);
    shape(QStringLiteral("Panel3D7"))->SetFillColor(GCT == 2 ? 0xC0C0C0 : reference);
    DCMOVE2();
    MousePointer(0);
    OfferBoxCopy();
    MENUON();
    DD2 = QStringLiteral("Draw ") + GSML4 + QStringLiteral(" of Interest...") + kCr + QStringLiteral("(When All ") +
          GSML4 + QStringLiteral(" Have Been Drawn Click the Digitize Button)") + kCr;
    Panel3D1()->SetCaption(DD2);
    PANTEXT1();
    DROI = 1;
    MOUSEV3 = 1;
    Timer2()->SetPeriod(500);
    for (const char* name : {"Timer1", "Timer2", "Timer3"}) control(QString::fromLatin1(name))->setEnabled(true);
    Grid1()->setEnabled(true);
    setDefaultButton(nullptr);
}

int FORMDIG2::DrawingWait() {
    for (;;) {
        DIGKEY();
        if (isClosed() || newPassRequested_) return 0;
        if (EFLAG != 1 && (GCA == 6 || GCA == 7) && KK == 27) {
            // Every box goes and the calibration is asked for again.
            DIGDELALL();
            return 2;
        }
        // Only the panels' Cancel buttons store 27 here: that starts nothing.
        if (EFLAG != 1 && KK != 1) continue;
        if (EFLAG == 0 && DINDEX <= 1) {
            MBDUM = MsgBox(GSML4 + QStringLiteral(" Must be Defined Before Digitizing..."), 64,
                           GSML + QStringLiteral(" Definitions"));
            continue;
        }
        if (EFLAG == 0 && (GSM == 2 || GSM == 3) && GCA == 1 && DINDEX > 1 && PWARN3 == 0) {
            GTESTBACK();
            if (TMB == 99) {
                TMB = 0;
                continue;
            }
        }
        break;
    }
    DROI = 0;
    Timer2()->setEnabled(false);
    Timer3()->setEnabled(false);
    Grid1()->setEnabled(false);
    return EFLAG == 1 || isClosed() ? 0 : 1;
}

// ---- The saved box copy ----

void FORMDIG2::OfferBoxCopy() {
    if (TPCX == 1 && TDINDEX > 1 && TGSM == GSM) {
        MBDUM = MsgBox(QStringLiteral("This Image Contains Previously Defined ") + GSML + QStringLiteral(" Position...") +
                           kCr + kCr + QStringLiteral("Do You Wish to Load these ") + GSML +
                           QStringLiteral(" Positions?"),
                       36, QStringLiteral("Load ") + GSML + QStringLiteral(" Positions"));
        if (MBDUM == 6) {
            if (DINDEX > 1) DIGDELALL();
            RestoreBoxCopy();
            DREDRAW();
            MCHECKED();
        }
    }
    TPCX = 0;
    DiscardBoxCopy();
}

// ---- Measuring ----

void FORMDIG2::SequenceLetters() {
    std::vector<int32_t> lanes(static_cast<size_t>(std::max(0, DINDEX - 1)));
    std::iota(lanes.begin(), lanes.end(), 1);
    std::stable_sort(lanes.begin(), lanes.end(), [](int32_t a, int32_t b) { return GBOXL(a) < GBOXL(b); });
    DTOTAL = 5;
    for (const int32_t j : lanes) {
        const int32_t at = static_cast<int32_t>(DTOTAL);
        if (at <= SEQLAB.Ubound()) SEQLAB(at) = SLABEL2(j) != nullptr ? SLABEL2(j)->Caption() : SEQLAB(std::min(j, 4));
        DTOTAL = DTOTAL + 1;
    }
}

bool FORMDIG2::ShowLoopAgain() {
    const double start = Microseconds();
    DoEventsOnce();
    if (SHOWLOOP != -1 || EFLAG == 1 || isClosed() || newPassRequested_) return false;
    GCOUNT3 = 1;
    while (Microseconds() - start < 5000000 && EFLAG != 1 && !isClosed()) DoEvents(1);
    GCOUNT3 = 0;
    if (isClosed()) return false;
    if (EFLAG == 1) {
        // Exit in the pause goes on to the profile or results stage.
        EFLAG = 0;
        return false;
    }
    Canvas* live = canvas(QStringLiteral("Picture1"));
    live->Refresh(true);
    live->setVisible(false);
    if (GSM == 1) {
        std::fill(NLANE.begin(), NLANE.end(), 0);
        for (std::vector<std::vector<float>>* rows : {&XLANE, &YLANE})
            for (std::vector<float>& lane : *rows) std::fill(lane.begin(), lane.end(), 0.0f);
    } else {
        for (int32_t i = DINDEX - 1; i >= 1; --i) CloseControlElement(QStringLiteral("Line1"), i);
    }
    return true;
}

// ---- Back out of the results ----

void FORMDIG2::BackToDrawing() {
    if (GSM == 1) {
        Canvas* live = canvas(QStringLiteral("Picture1"));
        live->Refresh(true);
        live->setVisible(false);
    } else {
        // Segments and dot blots alike: their lines go and the results grid
        // keeps only its first column.
        for (int32_t i = DINDEX - 1; i >= 1; --i) {
            CloseControlElement(QStringLiteral("Line1"), i);
            if (i - 1 < Grid2()->ListCount())
                for (int c = 1; c <= 10; ++c) Grid2()->SetCell(i - 1, c, QString());
        }
        Grid2()->setVisible(false);
    }
    Panel3D1()->setVisible(true);
    PANTEXT1();
    Command1()->setText(QStringLiteral("Digitize"));
    Command1()->setEnabled(true);
    GCOUNT = 0;
    GFORMCAPTION();
    GDRAWTOOL();
}

}  // namespace pq
