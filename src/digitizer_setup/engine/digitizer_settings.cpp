/*
 * Ties the set-up pages to the global digitizer settings through two static tables whose rows
 * point at the globals themselves, so a write through a row changes the setting at once. Lookups
 * by frame and mode, or by setting name, pick a row, and the range and rounding helpers work from
 * the limits in a field's row. The remaining functions follow a session: the line settings are
 * copied aside, zeros are given defaults, a conflicting choice is corrected, and what a page
 * forced is put back at the end. The copies must be taken before a page forces anything, since the
 * restore step reads them.
 */
#include "digitizer_setup/engine/digitizer_settings.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace pq {

namespace {

SettingChoice C(int code, const char* caption) { return {code, QString::fromUtf8(caption)}; }

}  // namespace

// Several rows may share one global, such as the two for PA, with different captions for different
// modes. The frame caption together with the mode must identify one row, because the lookup takes
// the first match.
const QList<RadioSetting>& RadioSettings() {
    static const QList<RadioSetting> rows = {
        {"SETM", &SETM, "Setup Method", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {C(1, "Drag and Drop"), C(2, "Step Wise")}, 1},
        {"CT", &CT, "Color Type", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {C(1, "Black and White (Line Art)"), C(2, "Grayscale (Intensity Width 1-100)"), C(3, "Color"),
          C(4, "Digitize All Except Background")}, 1},
        {"PS", &PS, "Scale", {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {C(1, "Linear"), C(2, "Semi-Log (X-Linear)"), C(3, "Semi-Log (Y-Linear)"), C(4, "Log-Log")}, 1},
        {"PR", &PR, "Angle Units", {10}, {C(1, "Degrees (0 - 360)"), C(2, "Radians (0 - 2pi)")}, 1},
        {"GREM", &GREM, "Grid Line Filter", {1, 2, 3, 4, 5, 6},
         {C(1, "None"), C(2, "Line Intensity (Grayscale)"), C(3, "Line Thickness"),
          C(4, "Horiz/Vert Filter (Range 10-250)")}, 1},
        // Line side: the codes are PA*10 + LL where the choice sets both, PA*10 where LL stays.
        {"PA", &PA, "Line Side - Point Assignment", {1, 2, 5},
         {C(11, "Upper Surface of Line"), C(12, "Lower Surface of Line"), C(20, "Variable Surface of Line"),
          C(30, "Both Surfaces (Mid-Line)")}, 1},
        {"PA", &PA, "Bar Graph Type", {4},
         {C(11, "Upward Bars (Follow Upper Surface)"), C(12, "Downward Bars (Follow Lower Surface)"),
          C(21, "Up and Down Bars (Follow Upper/Lower Surface)")}, 1},
        {"CLM", &CLM, "Cyclic Line Follow Mode", {3},
         {C(1, "Upper Surface >> Left to Right >> then Reverse"), C(2, "Upper Surface << Right to Left << then Reverse"),
          C(3, "Lower Surface >> Left to Right >> then Reverse"), C(4, "Lower Surface << Right to Left << then Reverse")}, 1},
        {"CLM", &CLM, "Contour Line Follow Start", {6},
         {C(1, "Upper Surface >> Left to Right >> then Reverse"), C(2, "Upper Surface << Right to Left << then Reverse"),
          C(3, "Lower Surface >> Left to Right >> then Reverse"), C(4, "Lower Surface << Right to Left << then Reverse")}, 1},
        {"LD", &LD, "Scan Direction", {7, 8},
         {C(11, "Lower Left to Upper Right Corner"), C(12, "Upper Left to Lower Right Corner"),
          C(21, "Lower Right to Upper Left Corner"), C(22, "Upper Right to Lower Left Corner")}, 1},
        {"LD", &LD, "Line Follow Direction", {1, 2, 4, 5}, {C(1, ">> Left to Right >>"), C(2, "<< Right to Left <<")}, 1},
        {"LA", &LA, "Line Follow Algorithm", {1, 2, 3, 4, 5, 6}, {C(1, "Sloped"), C(2, "Non-Sloped")}, 1},
        {"XDELAY", &XDELAY, "Digitizing Speed", {1, 2, 3, 4, 5, 6, 7, 8},
         {C(1, "1"), C(2, "2"), C(3, "3"), C(4, "4"), C(5, "5")}, 2},
        {"MLM", &MLM, "Multi-line Method", {2},
         {C(1, "Manual Pause Bars"), C(2, "Overlap Search with Auto Pause"), C(3, "Overlap Search with Auto Continue")}, 1},
        {"CRM", &CRM, "Cyclic Reversal Method", {3},
         {C(1, "Auto Reversal at Turn Around Point"), C(2, "Pause at Turn Around Point")}, 1},
        {"DLM", &DLM, "Dashed/Dotted Line Follow Method", {5},
         {C(1, "Semi-Automatic: Interactive Vertical Limits"), C(2, "Automatic: Auto-Estimating Vertical Limits")}, 1},
        {"DLM", &DLM, "Contour Line Follow Method", {6},
         {C(1, "Semi-Automatic: Interactive Vertical Limits"), C(2, "Auto-Estimating Vertical Limits with Auto Pause")}, 1},
        {"PAM", &PAM, "Point Assignment Method", {9, 10},
         {C(1, "Crosshair Position (Single Point Click)"), C(2, "Crosshair Position (Multi Point Click)"),
          C(3, "Center of Gravity (Symbol)")}, 1},
        {"AUTOM", &AUTOM, "Automatic X Increments", {9}, {C(1, "On"), C(2, "Off")}, 1},
    };
    return rows;
}

// Text2 serves HSW in modes 1 to 6 and MSS in modes 9 and 10, so a field name alone does not
// identify a setting.
const QList<FieldSetting>& FieldSettings() {
    static const QList<FieldSetting> rows = {
        {"GSW", &GSW, "Text1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 100, 25},
        {"HSW", &HSW, "Text2", {1, 2, 3, 4, 5, 6}, 10, 250, 25},
        {"VSW", &VSW, "Text3", {5, 6}, 1, 0, 25},
        {"MSS", &MSS, "Text2", {9, 10}, 1, 0, 25},
    };
    return rows;
}

// The caption must match exactly, and a frame that exists only for other modes also throws: "Line
// Follow Direction" has no row for mode 3. The reference points into the static table and stays
// valid.
const RadioSetting& RadioSettingOf(const QString& frame, int mode) {
    for (const RadioSetting& r : RadioSettings())
        if (r.frame == frame && r.modes.contains(mode)) return r;
    throw std::invalid_argument("no setting shown by " + frame.toStdString());
}

// Searches by setting name such as "HSW", not by the field name "Text2".
const FieldSetting& FieldSettingOf(const QString& name) {
    for (const FieldSetting& f : FieldSettings())
        if (f.name == name) return f;
    throw std::invalid_argument("no field setting " + name.toStdString());
}

// Captions keep the table's order, and a caption's position is not its code: the third line side
// caption has code 20.
QStringList ChoiceCaptions(const QString& frame, int mode) {
    QStringList captions;
    for (const SettingChoice& c : RadioSettingOf(frame, mode).choices) captions << c.caption;
    return captions;
}

// A row without a fixed upper limit needs the real image height. With the default height of 0 the
// limit becomes 0, below the low bound of 1, so VSW and MSS would refuse every value.
bool InFieldRange(const FieldSetting& field, float v, int imageHeight) {
    const float high = field.high > 0 ? field.high : static_cast<float>(imageHeight) / 2.0f;
    return std::isfinite(v) && v >= field.low && v <= high;
}

// Call this only after InFieldRange has accepted the value, since converting a NaN or a huge
// number gives no usable result. Where the upper limit is fixed it is a whole number, so rounding
// cannot pass it: 99.6 for GSW stores 100.
int32_t StoredFieldValue(const FieldSetting& field, float v) {
    return static_cast<int32_t>(field.high > 0 ? std::lround(v) : std::trunc(v));
}

// Only lists the defaults; the caller applies them. Mode 5 gets eleven entries, with DLM ahead of
// GSW and HSW and VSW at the end. PA and LL are separate entries here although one radio code, 11,
// sets both.
QList<OpeningDefault> LinePageOpeningDefaults(int mode) {
    QList<OpeningDefault> d = {{&PS, 1}, {&GREM, 1}, {&PA, 1}, {&LL, 1}, {&LD, 1}, {&LA, 1}, {&XDELAY, 2}};
    if (mode == 2) d.append({&MLM, 1});
    if (mode == 5) d.append({&DLM, 1});
    d.append({{&GSW, 25}, {&HSW, 25}});
    if (mode == 5) d.append({&VSW, 25});
    return d;
}

// RestoreForcedSettings reads these copies, so a call made after a page has forced its values
// would save the forced ones and lose the user's.
void SaveLineCopies() {
    PA2 = PA;
    LL2 = LL;
    LD2 = LD;
    LA2 = LA;
}

// With di "D", a CT of 2 and an ICT of 3 give 3, while a CT of 4 is kept. The zero test comes
// second so that it also catches an ICT of 0.
void DefaultColourType(const QString& di) {
    if (di == QLatin1String("D") && CT != 4) CT = ICT;
    if (CT == 0) CT = 1;
}

// Values that are not 0 are left alone, so choices made on a page survive. These defaults are
// separate from the tables: an MSS still at 0 becomes 10 here, while its FieldSettings row holds
// 25.
void FillDigitizerDefaults() {
    if (SETM == 0) SETM = 1;
    const OpeningDefault defaults[] = {{&RS, 1},  {&LD, 1},  {&LL, 1},    {&PA, 1},  {&GREM, 1}, {&MLM, 1},
                                       {&DLM, 1}, {&LA, 1},  {&AUTOM, 1}, {&PAM, 1}, {&MSS, 10}, {&DES, 25}};
    for (const OpeningDefault& d : defaults)
        if (*d.value == 0) *d.value = d.def;
}

// GREM 3 and 4 are the thickness and horizontal/vertical filters, and PA 3 is Mid-Line. PA and LL
// change together because the upper surface is the pair 1 and 1, code 11. When the result is false
// nothing has been changed.
bool RefuseMidLineWithGridFilter() {
    if ((GREM != 3 && GREM != 4) || PA != 3) return false;
    PA = 1;
    LL = 1;
    return true;
}

QString MidLineRefusedText() {
    return QStringLiteral("Mid-Line Point Assignment Does Not Work With Line Thickness or Horiz/Vert Grid Filters.") +
           QChar(13) + QStringLiteral("Point Assignment Changed to Upper Surface of Line...");
}

// A copy of 0 means nothing was saved, and one such copy cancels the whole group, so settings are
// never restored by halves. Modes 4 and 5 put back only PA and LA and leave LL and LD as they are.
// PS2, used for mode 10, is not among the copies SaveLineCopies makes.
void RestoreForcedSettings(int mode) {
    if ((mode == 3 || mode == 6) && PA2 != 0 && LL2 != 0 && LD2 != 0 && LA2 != 0) {
        PA = PA2;
        LL = LL2;
        LD = LD2;
        LA = LA2;
    }
    if ((mode == 4 || mode == 5) && PA2 != 0 && LA2 != 0) {
        PA = PA2;
        LA = LA2;
    }
    if (mode == 10 && PS2 != 0) PS = PS2;
}

}  // namespace pq
