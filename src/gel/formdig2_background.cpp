// Background and calibration set-ups of a gel session: the single-region
// background, the background and overall intensity calibrations drawn as
// regions on the image before the boxes, the least-squares fit of the
// calibration, the caution for uncorrected boxes of varying size, and the
// loading of a saved calibration.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/engine/background_regions.h"
#include "gel/engine/pixel_kernel.h"
#include "gel/formdig2_menu.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/services.h"

#include <optional>
#include <utility>
#include <vector>

namespace pq {

namespace {

struct BackgroundSetupText {
    const char* name;
    const char* instruction;
};

BackgroundSetupText BackgroundSetupWords(int32_t code) {
    switch (code) {
        case 2:
            return {"Single Region Background Subtraction",
                    "Single Region Background Subtraction:\rDraw a Small Rectangle Enclosing a Single Background "
                    "Region..."};
        case 5:
            return {"Calibrate Image Background",
                    "Calibrate Image Background:\rDraw a Small Rectangle Enclosing a Single Background Region..."};
        default:
            return {"Calibrate Overall Image",
                    "Calibrate Overall Image: Draw a Small Rectangle Enclosing\ra Calibration Region. Click Done "
                    "After Final Region..."};
    }
}

}  // namespace

void FORMDIG2::GBACKSET() {
    if (GCA != 2 && GCA != 5 && GCA != 6) return;  // 3 and 4 sample each box as it is measured
    TMB4 = 1;
    const auto endSetup = [this] {
        TMB = 0;
        TMB4 = 0;
        GCOUNT = 0;
        GDRAWTOOL();
    };
    try {
        const BackgroundSetupText words = BackgroundSetupWords(GCA);
        for (;;) {
            label(QStringLiteral("GTool1aL1"))->SetCaption(QString::fromLatin1(words.name));
            TMB = 99;
            GCOUNT = 1;
            GDRAWTOOL();
            DCMOVE2();
            MousePointer(0);
            MENUON();
            DUMCT5 = 1;
            Command1()->setText(QStringLiteral("Done"));
            // Codes 2 and 5 end at their one accepted region; 6 at "Done".
            Command1()->setEnabled(GCA == 6);
            DD2 = QString::fromLatin1(words.instruction);
            Panel3D1()->SetCaption(DD2);
            PANTEXT1();
            DROI = 1;
            Timer2()->SetPeriod(500);
            Timer2()->setEnabled(true);
            Timer3()->setEnabled(true);
            setDefaultButton(nullptr);
            DIGKEY();
            DROI = 0;
            Timer2()->setEnabled(false);
            if (GCA != 2) Timer3()->setEnabled(false);
            Command1()->setText(QStringLiteral("Digitize"));
            if (GCA != 6) Command1()->setEnabled(true);
            DUMCT5 = 0;
            if (EFLAG == 1 || isClosed() || newPassRequested_) {
                endSetup();
                return;
            }
            if (GCA == 2) {
                if (GBACKV1 < 0 || GBACKV1 > 255) {
                    MBDUM = MsgBox(QStringLiteral("Background Error... Background Subtraction Cancelled"), 16,
                                   QStringLiteral("Background Subtraction"));
                    GBACKV1 = 0;
                }
                break;
            }
            if (GCA == 5) {
                // No accepted region, an average outside 0..255, or a fit
                // without a solution: nothing is calibrated.
                if (GCALN < 1 || GCALX(GCALN) < 0 || GCALX(GCALN) > 255 || !DIGLSQ4()) {
                    const SetupMessage m = CalibrationRefusal(5);
                    MBDUM = MsgBox(m.text, m.icon, m.title);
                    break;
                }
                FORMDIG2_menu().item(QStringLiteral("MNUSAVEC")).setVisible(true);
                DoEventsOnce();
                break;
            }
            // Code 6: at least two regions whose averages give a fit.
            if (GCALN <= 1 || !DIGLSQ4()) {
                const SetupMessage m = CalibrationRefusal(6);
                MBDUM = MsgBox(m.text, m.icon, m.title);
                continue;
            }
            Beep();
            FORMDIG2_menu().item(QStringLiteral("MNUSAVEC")).setVisible(true);
            DoEventsOnce();
            break;
        }
    } catch (...) {
        TMB = 0;
        GCOUNT = 0;
        DUMCT5 = 0;
        GDRAWTOOL();
        DERROR();
        TMB4 = 0;
        return;
    }
    endSetup();
}

bool FORMDIG2::DIGLSQ4() {
    if (GCA == 5) {
        GCALN = 2;
        GCALX(2) = 255;
        GCALY(2) = 255;
    }
    std::vector<float> measured, values;
    for (int32_t i = 1; i <= GCALN && i <= GCALX.Ubound(); ++i) {
        measured.push_back(GCALX(i));
        values.push_back(GCALY(i));
    }
    const CalibrationFit fit = FitCalibration(measured, values);
    if (!fit.ok) return false;
    LSQA = fit.a;
    LSQB = fit.b;
    LSQC = fit.c;
    LSOF = static_cast<float>(fit.order);
    return true;
}

void FORMDIG2::DIGCALBACK() {
    helpers_.Guarded([&] {
        const PictureHandle picture = ImageControl1i()->Backdrop();
        if (picture == nullptr || picture->isNull()) return;
        // Measured without background correction.
        GelKernelSettings settings = GelKernelSettings::FromGlobals();
        settings.correct = false;
        const GelBox region{GBOXL(1), GBOXT(1), GBOXR(1), GBOXB(1)};
        const int32_t step = GRS <= 0 ? 1 : GRS;
        XARMIN = static_cast<float>(region.left + 1);
        YARMIN = static_cast<float>(region.bottom - 1);
        XARMAX = static_cast<float>(region.right);
        YARMAX = static_cast<float>(region.top);
        XA = region.left + 1;
        YA = region.bottom - 1;
        RRDUM = TXA = TYA = 0;
        DPVIEW();
        if (!MeasuringStep(MeasuringTurn::ZoomView)) return;
        // The rows bottom first: the measuring point walks each left to
        // right and goes back to its start one row up, the tile following.
        // Events run once a row, past its right end, and show the tile the
        // walk stands on there; the tile's jumps within a row wait for
        // nothing.
        const auto rowRead = [&](int32_t) {
            for (int32_t k = 0; k < region.width(); k += step) {
                TXA += step;
                RRDUM += step;
                DRANGE();
                if (EFLAG == 1) return false;
            }
            if (!MeasuringStep(MeasuringTurn::RowWalked)) return false;
            TXA -= RRDUM;
            TYA -= step;
            RRDUM = 0;
            DRANGE();
            return true;
        };
        const std::optional<double> mean =
            RegionAverage(*picture, GelKernel(settings), region, rowRead, static_cast<uint32_t>(RGB1) & 0xFFFFFFu);
        if (!mean) return;
        SEGAVGBACK = static_cast<float>(*mean);
        // The tile centred on the last point, across and then down.
        XA += TXA;
        TXA = 0;
        DPVIEW();
        YA += TYA;
        TYA = 0;
        DPVIEW();
        MeasuringStep(MeasuringTurn::ZoomView);
    });
}

void FORMDIG2::GTESTBACK() {
    helpers_.Guarded([&] {
        TMB = 0;
        std::vector<GelBox> boxes;
        for (int32_t i = 1; i <= DINDEX - 1; ++i) boxes.push_back(GelBox{GBOXL(i), GBOXT(i), GBOXR(i), GBOXB(i)});
        if (boxes.empty() || !BoxesDifferInSize(boxes)) return;
        TMB = 1;
        const PictureHandle picture = ImageControl1i()->Backdrop();
        if (picture == nullptr || picture->isNull()) return;
        // The zoom box at each corner sampled, then at the measuring point
        // again, which is measured once more.
        const int32_t keptX = XA, keptY = YA;
        TXA = TYA = 0;
        for (const GelBox& b : boxes)
            for (const auto& [x, y] : BoxCorners(b))
                if (!ShowViewAt(x, y)) return;
        XA = keptX;
        YA = keptY;
        DPVIEW();
        GPIXEL();
        if (!MeasuringStep(MeasuringTurn::ZoomView)) return;
        const int32_t average = CornerAverage(*picture, GelKernel(GelKernelSettings::FromGlobals()), boxes);
        DTOTAL = static_cast<float>(average);
        if (average <= 2) return;
        const QString n = GSML3;
        MBDUM = MsgBox(
            QStringLiteral("Caution: The ") + n +
                QStringLiteral(" Boxes are of Varying Sizes and the Average Pixel Values at the Edge of the ") + n +
                QStringLiteral(" Boxes Indicate that the Background for this Image is Not Zero (Average Value:") +
                myCStr(average) + QStringLiteral(").") + kCr + kCr +
                QStringLiteral("No Background Correction was Selected for this Image, Therefore these Non-Zero "
                               "Background Values will be Included in the Digitized Results for Each ") +
                n +
                QStringLiteral(" (which may Reduce the Accuracy of the Digitized Results). You may Wish to Exit "
                               "Digitizing and Select a Background Subtraction Method for this Image.") +
                kCr + kCr + QStringLiteral("Do You Want to Continue Digitizing without any Background Subtraction?") +
                kCr + kCr + QStringLiteral("Yes - Continue Digitizing") + kCr + QStringLiteral("No - Backup to ") + n +
                QStringLiteral(" Drawing") + kCr + QStringLiteral("Cancel - Continue Digitizing  Disable this Message"),
            35, n + QStringLiteral(" Background Caution"));
        if (MBDUM == 7) TMB = 99;
        if (MBDUM == 2) PWARN3 = 1;
    });
}

void FORMDIG2::GLSQLOAD() {
    // Measuring with a calibration that was never read would give every
    // value the same number: a refused file asks for another.
    do {
        calibrationRefused_ = false;
        FT = QStringLiteral("LL");
        ZAVFILE();
        FT.clear();
    } while (calibrationRefused_ && EFLAG != 1 && !isClosed());
}

}  // namespace pq
