// What the radio buttons of the line pages do when they become selected, by
// a click or from code: write their setting, and for some, ask the colour
// type alerts and lock the buttons that do not go with the choice.
#include "digitizer_setup/line_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

namespace {

QString Alert(const QString& first, const QString& second) {
    return first + QChar(13) + QChar(13) + second;
}

// The colour type alert for choosing type `type` on an image of type `ict`;
// empty when the choice suits the image.
QString ColourTypeAlertText(int type, int ict) {
    const QString unknown = QStringLiteral("The Current Image is an Unknown Color Type.");
    const QString grey = QStringLiteral("The Current Image Appears to be a Grayscale Image.");
    const QString colour = QStringLiteral("The Current Image Appears to be a Color Image.");
    const QString lineArt = QStringLiteral("The Current Image Appears to be a Black and White (Line Art) Image.");
    const QString toLineArt = QStringLiteral(
        "You Should Convert this Image to Black and White (Line Art) before Digitizing in this Mode.  Are you Sure "
        "you Want to Digitize this Image in Black and White (Line Art) Mode?");
    const QString toGrey = QStringLiteral(
        "You Should Convert this Image to Grayscale before Digitizing in this Mode.  Are you Sure you Want to "
        "Digitize this Image in Grayscale Mode?");
    const QString notGrey = QStringLiteral(
        "This Image Should Not be Digitized in Grayscale Mode.  Are you Sure you Want to Digitize this Image in "
        "Grayscale Mode?");
    const QString toColour = QStringLiteral(
        "You Should Convert this Image to Color before Digitizing in this Mode.  Are you Sure you Want to Digitize "
        "this Image in Color Mode?");
    const QString notColour = QStringLiteral(
        "This Image Should Not be Digitized in Color Mode.  Are you Sure you Want to Digitize this Image in Color "
        "Mode?");
    switch (type * 10 + ict) {
    case 10: return Alert(unknown, toLineArt);
    case 12: return Alert(grey, toLineArt);
    case 13: return Alert(colour, toLineArt);
    case 20: return Alert(unknown, toGrey);
    case 21: return Alert(lineArt, notGrey);
    case 23: return Alert(colour, toGrey);
    case 30: return Alert(QStringLiteral("The Current Image is an Unknown Image."), toColour);
    case 31: return Alert(lineArt, notColour);
    case 32: return Alert(grey, notColour);
    default: return {};
    }
}

QString LineIntensityAlertText(int ict) {
    const QString toGrey = QStringLiteral(
        "You Should Convert this Image to Grayscale before using the Line Intensity Filter.  Are you Sure you Want "
        "to use the Line Intensity Filter for this Image?");
    switch (ict) {
    case 0: return Alert(QStringLiteral("The Current Image is an Unknown Color Type."), toGrey);
    case 1:
        return Alert(QStringLiteral("The Current Image Appears to be Black and White (Line Art) Image."),
                     QStringLiteral("You Should Not use the Line Intensity (Grayscale) Filter with this Type of "
                                    "Image.  Are you Sure you Want to Use the Line Intensity (Grayscale) Filter..."));
    case 3: return Alert(QStringLiteral("The Current Image Appears to be a Color Image."), toGrey);
    default: return {};
    }
}

}  // namespace

void LinePage::OptionAction(int n) {
    switch (n) {
    case 1:
    case 2: SETM = n; break;
    case 3:
    case 4:
    case 5: ColourType(n - 2); break;
    case 6:
        CT = 4;
        TTEXT();
        break;
    case 7:
    case 8:
    case 9:
    case 10: PS = n - 6; break;
    case 11:
    case 12:
        PA = 1;
        LL = n - 10;
        break;
    case 13: PA = 2; break;
    case 14: MidLine(); break;
    case 15:
        GREM = 1;
        EnableOptions({14, 21, 22}, true);
        TTEXT();
        break;
    case 16: LineIntensity(); break;
    case 17: LineThickness(); break;
    case 18: HorizVert(); break;
    case 19:
    case 20: LD = n - 18; break;
    case 21:
    case 22: LA = n - 20; break;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27: XDELAY = n - 22; break;
    case 28:
    case 29:
    case 30: MLM = n - 27; break;
    default: break;
    }
}

void LinePage::ColourType(int type) {
    if (type == 2 && KK == 98.0f) return;
    if (DI == QLatin1String("D")) {
        const QString alert = ColourTypeAlertText(type, ICT);
        if (!alert.isEmpty()) {
            MBDUM = MsgBox(alert, 36, QStringLiteral("Color Type Alert"));
            if (MBDUM != 6) {
                ICT2 = 0;
                if (CT >= 1 && CT <= 4 && CT != type) Select(2 + CT);
                return;
            }
            ICT2 = type;
        }
    }
    CT = type;
    TTEXT();
}

void LinePage::LineIntensity() {
    if (DI != QLatin1String("D") || !isVisible()) return;
    const QString alert = LineIntensityAlertText(ICT);
    if (!alert.isEmpty()) {
        MBDUM = MsgBox(alert, 36, QStringLiteral("Grid Line Filter"));
        if (MBDUM != 6) {
            Select(15);
            return;
        }
        ICT2 = 2;
    }
    GREM = 2;
    CT = 2;
    KK = 98.0f;
    Select(4);
    EnableOptions({14, 21, 22}, true);
    TTEXT();
    KK = 0.0f;
}

void LinePage::LineThickness() {
    GREM = 3;
    EnableOptions({14}, false);
    LA = 2;
    Select(22);
    EnableOptions({21, 22}, false);
    TTEXT();
    if (PA == 3) {
        PA = 1;
        LL = 1;
        Select(11);
        EnableOptions({14}, false);
    }
}

void LinePage::HorizVert() {
    GREM = 4;
    EnableOptions({14}, false);
    EnableOptions({21, 22}, true);
    TTEXT();
    if (PA == 3) {
        PA = 1;
        LL = 1;
        Select(11);
        EnableOptions({14}, false);
        LA = 2;
        Select(22);
        EnableOptions({21, 22}, false);
        TTEXT();
    }
}

void LinePage::MidLine() {
    if (PA != 3)
        MBDUM = MsgBox(QStringLiteral("Mid-Line only works well on graphs that do not have sharp peaks. This method "
                                      "will greatly reduce peak heights on graphs that have sharp peaks..."),
                       48, QStringLiteral("Mid-Line Warning"));
    PA = 3;
}

}  // namespace pq
