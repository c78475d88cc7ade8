// The digitizer settings that the set-up pages show and write: each setting
// with the frame that shows it, its codes and their radio captions, and the
// number fields with their ranges. 0 always means "not chosen yet".
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace pq {

struct SettingChoice {
    int code;
    QString caption;
};

// A setting chosen by radio buttons.
struct RadioSetting {
    QString name;     // "CT"
    int32_t* value;   // the global
    QString frame;    // "Color Type"
    QList<int> modes; // pages that show the frame
    QList<SettingChoice> choices;
    int openDefault;  // what a 0 becomes when a page opens
};

// A setting entered in a number field; a high of 0 means half the image height.
struct FieldSetting {
    QString name;
    int32_t* value;
    QString field;
    QList<int> modes;
    float low;
    float high;
    int openDefault;
};

const QList<RadioSetting>& RadioSettings();
const QList<FieldSetting>& FieldSettings();
// The row of a setting shown by `frame` on the page of `mode`; throws when none.
const RadioSetting& RadioSettingOf(const QString& frame, int mode);
const FieldSetting& FieldSettingOf(const QString& name);
// Radio captions of a frame in code order.
QStringList ChoiceCaptions(const QString& frame, int mode);

// Whether `v` lies within the field's range (bounds included); a value that
// is not a finite number never does.
bool InFieldRange(const FieldSetting& field, float v, int imageHeight = 0);
// The whole number stored for an accepted field value: rounded half away
// from zero, but the whole part against a limit of half the image height, so
// that 20.5 on a 41-pixel image stores 20, not a value over the limit.
int32_t StoredFieldValue(const FieldSetting& field, float v);

// The defaults a line page gives, in order, to settings still 0 when it
// opens (the colour type from the image comes first, by its own rule).
struct OpeningDefault {
    int32_t* value;
    int def;
};
QList<OpeningDefault> LinePageOpeningDefaults(int mode);

// Saves PA, LL, LD and LA into PA2, LL2, LD2 and LA2, as every page does first.
void SaveLineCopies();

// The colour type a page starts from: for a new image (di "D") whose CT is
// not 4 the image's type ICT; then 0 becomes 1.
void DefaultColourType(const QString& di);

// What the digitizer window does with the settings once a page has answered
// OK: gives each setting still 0 its own default (SETM, RS, LD, LL, PA, GREM,
// MLM, DLM, LA, AUTOM, PAM, MSS 10, DES 25).
void FillDigitizerDefaults();
// Refuses Mid-Line with the thickness or horizontal/vertical grid filter:
// sets PA and LL to 1 and returns true when the user is to be told so, with
// MidLineRefusedText() under the title "Point Assignment" (icon 48).
bool RefuseMidLineWithGridFilter();
QString MidLineRefusedText();
// At the end of a session that went past the page of `mode`, puts back from
// the saved copies what the cyclic, bar-graph, dashed-line, contour and
// polar tablet pages forced.
void RestoreForcedSettings(int mode);

}  // namespace pq
