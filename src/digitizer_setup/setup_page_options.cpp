// What every set-up page does alike when its radio buttons and fields are
// used: the colour type alerts, the Line Intensity filter, the enabling of
// the number fields and their checks on OK.
#include "digitizer_setup/setup_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// Two carriage returns leave a blank line between the finding and the question.
QString Alert(const QString& first, const QString& second) { return first + QChar(13) + QChar(13) + second; }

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
    // The two numbers form one key: choosing type 2 for an image of type 3 gives 23. The matching
    // pairs 11, 22 and 33 have no case and so raise no alert. The image type must stay a single
    // digit, or keys of different types would overlap.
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

// Image type 2 falls to the default and gives an empty text, which the caller takes as leave to go
// on without asking.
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

// Buttons are numbered across the page but settings count from 1: with first 7 and count 4, button
// 9 stores 3. A button outside the group leaves the setting untouched, so calls can be chained
// with ||.
bool SetupPage::GroupOption(int n, int first, int count, int32_t& setting) {
    if (n < first || n >= first + count) return false;
    setting = n - first + 1;
    return true;
}

bool SetupPage::SurfaceOption(int n) {
    if (n != 11 && n != 12) return false;
    PA = 1;
    LL = n - 10;
    return true;
}

// Buttons 3 to 5 pass through the colour type alert as types 1 to 3, while button 6 sets type 4
// directly. False tells the caller that the button is none of these and still needs handling.
bool SetupPage::CommonOptionAction(int n, int scales) {
    if (GroupOption(n, 1, 2, SETM) || GroupOption(n, 7, scales, PS)) return true;
    if (n >= 3 && n <= 5) ColourTypeChoice(n - 2);
    else if (n == 6) {
        CT = 4;
        TTEXT();
    } else {
        return false;
    }
    return true;
}

// A value outside 1..count selects nothing, leaving the buttons as they are.
void SetupPage::SelectFor(int value, int firstOption, int count) {
    if (value >= 1 && value <= count) Select(firstOption + value - 1);
}

void SetupPage::EnableOptions(std::initializer_list<int> options, bool on) {
    for (int n : options) option(n)->setEnabled(on);
}

// Values of CT outside 1..4, or of GREM further down, leave the field's enabled state as it was.
void SetupPage::TTEXT() {
    if (CT == 2) text(1)->setEnabled(true);
    else if (CT == 1 || CT == 3 || CT == 4) text(1)->setEnabled(false);
    // Text2 follows the grid filter only where it is the filter's range.
    if (!FieldSettingOf(QStringLiteral("HSW")).modes.contains(mode_)) return;
    if (GREM == 4) text(2)->setEnabled(true);
    else if (GREM >= 1 && GREM <= 3) text(2)->setEnabled(false);
}

void SetupPage::ColourTypeChoice(int type) {
    // LineIntensityChoice holds KK at 98 while it selects button 4, which stands for type 2. A
    // choice arriving through that selection ends here, without a second alert.
    if (type == 2 && KK == 98.0f) return;
    if (DI == QLatin1String("D")) {
        const QString alert = ColourTypeAlertText(type, ICT);
        if (!alert.isEmpty()) {
            MBDUM = MsgBox(alert, 36, QStringLiteral("Color Type Alert"));
            if (MBDUM != 6) {
                ICT2 = 0;
                // CT still holds the former type, so its button is marked again: CT 3 gives button
                // 5.
                if (CT >= 1 && CT <= 4 && CT != type) Select(2 + CT);
                return;
            }
            // Records the type accepted in spite of the alert; a choice that raised no alert
            // leaves ICT2 alone.
            ICT2 = type;
        }
    }
    CT = type;
    TTEXT();
}

// Until DI is "D" and the page is visible this returns without touching any setting, so selecting
// the button while the page is being filled asks nothing.
void SetupPage::LineIntensityChoice(int noneOption, std::initializer_list<int> unlock) {
    if (DI != QLatin1String("D") || !isVisible()) return;
    const QString alert = LineIntensityAlertText(ICT);
    if (!alert.isEmpty()) {
        MBDUM = MsgBox(alert, 36, QStringLiteral("Grid Line Filter"));
        if (MBDUM != 6) {
            Select(noneOption);
            return;
        }
        ICT2 = 2;
    }
    // The settings and KK must be in place before Select(4), and KK must go back to 0 afterwards,
    // or every later choice of type 2 would be ignored. TTEXT runs last, on the new CT and GREM.
    GREM = 2;
    CT = 2;
    KK = 98.0f;
    Select(4);
    EnableOptions(unlock, true);
    TTEXT();
    KK = 0.0f;
}

// Works in two passes: every field is read and checked first, and values are stored once all have
// passed. A rejected field therefore leaves all the settings unchanged.
bool SetupPage::CheckAndStoreFields() {
    QList<const FieldSetting*> fields;
    for (const FieldSetting& f : FieldSettings())
        if (f.modes.contains(mode_) && control(f.field)) fields << &f;
    // The sort decides which of several wrong fields is reported, since the check stops at the
    // first.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FieldSetting* a, const FieldSetting* b) { return a->field < b->field; });
    QList<float> values;
    for (const FieldSetting* f : fields) {
        TextField* box = controlAs<TextField>(f->field);
        const float v = SVAR(box->text());
        if (!InFieldRange(*f, v, iDepth)) {
            // The rejected box gets its stored setting back; boxes already checked keep what was
            // typed.
            box->setText(myCStr(*f->value));
            Beep();
            return false;
        }
        values << v;
    }
    // Both lists were filled in the same order, so index i pairs a setting with its checked
    // number.
    for (qsizetype i = 0; i < fields.size(); ++i) *fields[i]->value = StoredFieldValue(*fields[i], values[i]);
    return true;
}

}  // namespace pq
