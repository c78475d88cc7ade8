/*
 * Puts the settings globals and the facts of the image into one CR-separated text.
 * SettingsSummaryText goes through the settings in a fixed order, and tests on SM, SM2, AUTOM and
 * PAM decide which lines appear. Codes become words through Pick, which gives an empty text for a
 * code it has no words for, and numbers go through myCStr. The functions here only read the
 * globals, so the text shows the settings as they stand at the call.
 */
#include "digitizer/engine/settings_summary.h"
#include "common/text_signs.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <cmath>
#include <initializer_list>

namespace pq {

namespace {

// The text of `code` in a value list that starts at 1; empty when the code has none.
QString Pick(int32_t code, std::initializer_list<const char*> texts) {
    // Codes count from 1 and the list from 0: with two texts, code 2 reads entry 1, while codes 0
    // and 3 give an empty string. Both bounds must be tested before the list is indexed.
    if (code < 1 || code > static_cast<int32_t>(texts.size())) return {};
    return QString::fromLatin1(texts.begin()[code - 1]);
}

QString Trimmed(float v) {
    // Only leading spaces are removed. The loop also ends on an empty string, because startsWith
    // is false there.
    QString s = myCStr(v);
    while (s.startsWith(u' ')) s.remove(0, 1);
    return s;
}

QString ColourType() {
    // Code 2 is caught first because its text carries the value of GSW. The empty second entry in
    // the list below only holds its place, so that code 3 still finds "Color".
    if (CT == 2) return QStringLiteral("Grayscale (Intensity Width =") + myCStr(static_cast<float>(GSW)) + u')';
    return Pick(CT, {"Black and White (Line Art)", "", "Color", "All Except Background"});
}

QString GridFilter() {
    // Code 4 lies past the three texts below, so without this line its value would come out empty.
    if (GREM == 4) return QStringLiteral("Horiz/Vert Filter (Range =") + myCStr(static_cast<float>(HSW)) + u')';
    return Pick(GREM, {"None", "Line Intensity (Grayscale)", "Line Thickness"});
}

QString LineSide() {
    // PA is decided before LL: with PA 3 both surfaces count and LL is not looked at.
    if (PA == 3) return QStringLiteral("Both Surfaces (Mid-Line)");
    if (PA == 1) return Pick(LL, {"Upper Surface of Line", "Lower Surface of Line"});
    if (PA == 2) return Pick(LL, {"Variable Surface of Line (Currently Upper)", "Variable Surface of Line (Currently Lower)"});
    return {};
}

QString ManualMethod() {
    return Pick(PAM, {"Crosshair Position (Single Point Click)", "Crosshair Position (Multiple Point Drag)",
                      "Center of Gravity (Symbol)"});
}

QString ColoursLine(const ImageFacts& image) {
    const double n = std::pow(2.0, image.depthBits);
    // The number of colours is 2 to the power of the depth: 1 bit gives 2, 8 bits give 256.
    QString line = QStringLiteral("Colors: ") + myCStr(n);
    // A count above 10 needs at least 4 bits (16 colours); only then does the line speak of a
    // grayscale or color image.
    if (n > 10) line += GIMAGE == 1 ? QStringLiteral(" Grayscale Image") : QStringLiteral(" Color Image");
    else if (GIMAGE == 1) line += QStringLiteral("   (1 Bit / Line Art)");
    return line;
}

}  // namespace

QString SettingsSummaryText(const ImageFacts& image) {
    QString mm = QStringLiteral("Settings...");
    // The CR goes in front of each line, so the text never ends in a stray separator. A label is
    // written even when its value is empty.
    const auto add = [&mm](const char* label, const QString& value) {
        mm += kCr + QString::fromLatin1(label) + value;
    };
    // SM gives the broad family and SM2 the exact mode, so lines shared by several modes test SM
    // and lines of a single mode test SM2.
    const bool lineFamily = SM == 1 || SM == 2;
    const bool axisFamily = SM >= 1 && SM <= 4;
    add("Scan Mode: ", Pick(SM2, {"Standard Line", "Intersecting Line", "Cyclic Graph", "Bar Graph/Mass Spec",
                                  "Dashed/Dotted Line", "Contour Plot", "Shapes/Drawings", "Symbols/Scatter Plot",
                                  "(x,y) Digitizing Tablet", "Polar Digitizing Tablet"}));
    add("Setup Method: ", Pick(SETM, {"Drag and Drop", "Step Wise"}));
    add("Color Type: ", ColourType());
    if (axisFamily) add("Scale: ", Pick(PS, {"Linear", "Semi-Log (X-Linear)", "Semi-Log (Y-Linear)", "Log-Log"}));
    if (lineFamily) add("Line Side - Point Assignment: ", LineSide());
    if (lineFamily) add("Grid Line Filter: ", GridFilter());
    if (axisFamily) add("Direction: ", Pick(LD, {">> Left to Right >>", "<< Right to Left >>"}));
    if (lineFamily) add("Line Follow Algorithm: ", Pick(LA, {"Sloped", "Non-Sloped"}));
    if (SM >= 1 && SM <= 3)
        add("Speed: ", Pick(XDELAY, {"1 (Fastest)", "2 (Fast)", "3 (Medium)", "4 (Slow)", "5 (Slowest)"}));
    // In mode 4 the resolution counts only with automatic X increments on, which is AUTOM 1.
    if ((SM >= 1 && SM <= 3) || (SM == 4 && AUTOM == 1))
        add("Digitizing Resolution: ", Trimmed(static_cast<float>(RS)) + QStringLiteral(" Scanner Unit(s)"));
    if (SM2 == 5 || SM2 == 6) {
        add("Vertical Search Window: ", Trimmed(static_cast<float>(VSW)) + QStringLiteral(" Scanner Units"));
        add("Line Follow Method: ", Pick(DLM, {"Semi-Automatic", "Auto-Estimating"}));
    }
    if (SM2 == 3) add("Cyclic Reversal Method: ", Pick(CRM, {"Auto Reversal", "Pause"}));
    if (SM == 4) {
        add("Automatic X Increments: ", Pick(AUTOM, {"On", "Off"}));
        add("Manual Point Assignment Method: ", ManualMethod());
    }
    if (SM == 5) {
        add("Angle Units: ", Pick(PR, {"Degrees", "Radians"}));
        add("Manual Point Assignment Method: ", ManualMethod());
    }
    // PAM 3 is the center of gravity method, the one choice here that has a symbol window to
    // report.
    if ((SM == 4 || SM == 5) && PAM == 3)
        add("Symbol Search Window: ", Trimmed(static_cast<float>(MSS)) + QStringLiteral(" Scanner Units"));

    // The first CR ends the last settings line and the second leaves the empty line between the
    // two parts.
    mm += kCr + QString(kCr) + QStringLiteral("Image...");
    mm += kCr + QStringLiteral("Name: ") + PCXNAME + kCr;
    mm += ColoursLine(image) + kCr;
    mm += QStringLiteral("Dimensions: ") + myCStr(static_cast<float>(iWidth)) + QStringLiteral(" x ") +
          myCStr(static_cast<float>(iDepth));
    // Both values must be known; a picture with just one of them gets no resolution line.
    if (image.dpiX != 0 && image.dpiY != 0)
        mm += kCr + QStringLiteral("Resolution (dpi): ") + myCStr(static_cast<float>(image.dpiX)) +
              QStringLiteral(" x ") + myCStr(static_cast<float>(image.dpiY));
    return mm;
}

}  // namespace pq
