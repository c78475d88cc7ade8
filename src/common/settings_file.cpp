/*
 * Moves settings between the two comma-separated lines of the settings file and the program's
 * global variables. Two field tables, one for each line, give the order of the fields, the global
 * behind each one and the values it may hold; reading, checking, writing and resetting all walk
 * these tables. A read splits and checks both lines, repairs what it can, stores the fields and
 * remembers in a file-wide flag whether the file was damaged. The next save looks at that flag and
 * keeps the damaged file under a second name before writing. The geometry functions work on the
 * window globals after they have been stored.
 */
#include "common/settings_file.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "platform/window_placement.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace pq {

namespace {

enum class FieldKind { Text, Whole, Single };

// One field of a settings line: where it is kept and which values it may
// hold besides 0, which always means "not chosen".
struct SettingField {
    FieldKind kind;
    // Points at a global whose real type follows from kind: QString for Text, int32_t for Whole,
    // float for Single. The functions below cast on that basis alone, so an entry whose kind does
    // not match its global would be read and written as the wrong type.
    void* target;
    // Both bounds are inclusive, and they are ignored when allowed is set.
    int lo = 0;
    int hi = 0;
    bool (*allowed)(int) = nullptr;
};

// Bounds for settings without a narrow range of their own. Whole numbers of this size pass through
// single precision exactly, so Store keeps each one unchanged.
constexpr int kAnyLow = -1000000;
constexpr int kAnyHigh = 1000000;

SettingField Text(QString& v) { return {FieldKind::Text, &v}; }
SettingField Whole(int32_t& v, int lo, int hi) { return {FieldKind::Whole, &v, lo, hi}; }
SettingField Any(int32_t& v) { return {FieldKind::Whole, &v, kAnyLow, kAnyHigh}; }
SettingField Single(float& v) { return {FieldKind::Single, &v}; }
SettingField Colour(int32_t& v) { return Whole(v, 0, 25); }

// Start choices 1 to 3, plus 10 when the welcome window is not to be shown.
bool StartChoice(int v) { return (v >= 1 && v <= 3) || (v >= 11 && v <= 13); }
// Extra height of the results grid: 0 to 60 in steps of 12.
bool GridExtraHeight(int v) { return v >= 0 && v <= 60 && v % 12 == 0; }

// The position in this table is the position in the file, so inserting or moving an entry shifts
// the meaning of files already saved. ZAVKEY has to stay first, because ApplySettingsFile treats
// the first field of the first line as the edition. The table holds addresses, not values, so
// building it once is enough.
const std::vector<SettingField>& Line1() {
    static const std::vector<SettingField> fields = {
        Text(ZAVKEY),      Whole(SHOWLOOP, -1, 0), Whole(SM, 1, 5),     Whole(SM2, 1, 10),
        Whole(PS, 1, 4),   Whole(PR, 1, 2),        Whole(LL, 1, 2),     Whole(LD, 1, 2),
        Whole(PA, 1, 3),   {FieldKind::Whole, &DISP, 0, 0, StartChoice},
        Whole(CLM, 1, 4),  Whole(CRM, 1, 2),       Whole(SETM, 1, 2),   Whole(GREM, 1, 4),
        Whole(MLM, 1, 3),  Whole(DLM, 1, 2),       Whole(XDELAY, 1, 5), Whole(GDELAY, 1, 5),
        Whole(AUTOM, 1, 2), Whole(VSW, 1, 32000),  Whole(MSS, 1, 32000), Whole(PAM, 1, 3),
        Whole(LA, 1, 2),   Any(DUMCT5),            Single(DUMCOL1),     Single(DUMCOL2),
        Whole(FV1A, 0, 2), Whole(FV5A, 0, 2),      Whole(FV9A, 0, 2),   Whole(FV13A, 0, 2),
        Whole(FV17A, 0, 2),
        Any(FV1),  Any(FV2),  Any(FV3),  Any(FV4),  Any(FV5),  Any(FV6),  Any(FV7),  Any(FV8),
        Any(FV9),  Any(FV10), Any(FV11), Any(FV12), Any(FV13), Any(FV14), Any(FV15), Any(FV16),
        Any(FV17), Any(FV18), Any(FV19), Any(FV20),
    };
    return fields;
}

// Every entry here is of kind Whole, and RestoreDefaultSettings relies on that when it clears this
// line without looking at the kind.
const std::vector<SettingField>& Line2() {
    static const std::vector<SettingField> fields = {
        Whole(GSM, 1, 3),      Whole(GNEG, 0, 1),      Whole(GCT, 2, 3),       Whole(GCA, 1, 7),
        Whole(GCA1, 1, 7),     Whole(GCA2, 1, 7),      Whole(GCA3, 1, 7),      Whole(GBEER, 1, 2),
        Whole(GLL, 1, 2),      Whole(GLDM, 1, 2),      Whole(GLDM1, 1, 2),     Whole(GLDM2, 1, 2),
        Whole(GLDM3, 1, 2),    Whole(GLW, 1, 2),       Whole(GSC, 1, 2),       Whole(GSQ, 1, 2),
        Whole(GHSB, 0, 100),   Whole(GCDLN, 1, 100),   Whole(GCDLH, 1, 32000), Whole(GCDSN1, 1, 100),
        Whole(GCDSN2, 1, 100), Whole(GCDSH, 1, 32000), Whole(GCDSV, 1, 32000), Any(GCDDN1),
        Any(GCDDN2),           Any(GCDDH),             Any(GCDDV),
        Whole(SPV1, 0, 1), Whole(SPV2, 0, 1), Whole(SPV3, 0, 1), Whole(SPV4, 0, 1),
        Whole(SPV5, 0, 1), Whole(SPV6, 0, 1), Whole(SPV7, 0, 1), Whole(SPV8, 0, 1),
        Whole(SPV9, 0, 1), Whole(SPV10, 0, 1), Whole(SPV11, 0, 1),
        Whole(PGLP, 0, 2),
        Colour(D1COL1), Colour(D1COL2), Whole(D1COL3, 1, 5),
        Colour(D2COL1), Colour(D2COL2), Colour(D2COL3), Colour(D2COL4), Colour(D2COL5),
        Colour(GCOL1),  Colour(GCOL2),  Colour(GCOL3),  Colour(GCOL4),
        Whole(GCOL5, 1, 5), Whole(GCOL6, 0, 1), Whole(GIM, 1, 2), Whole(CT, 1, 4),
        Whole(GSW, 1, 100), Whole(HSW, 10, 250),
        {FieldKind::Whole, &DHEIGHT3, 0, 0, GridExtraHeight},
    };
    return fields;
}

// The number a field holds, independent of the decimal mark in use: the
// writer never puts a comma inside a field.
std::optional<double> FieldNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Writes the target in every case: text that cannot be used replaces the old value by 0 instead of
// leaving it in place.
void Store(const SettingField& f, const QString& text) {
    switch (f.kind) {
    case FieldKind::Text:
        *static_cast<QString*>(f.target) = text;
        return;
    case FieldKind::Single: {
        const std::optional<double> v = FieldNumber(text);
        // Compared as a double before the conversion, since converting a value beyond the float
        // range is undefined.
        const bool fits = v && std::abs(*v) <= std::numeric_limits<float>::max();
        *static_cast<float*>(f.target) = fits ? static_cast<float>(*v) : 0.0f;
        return;
    }
    case FieldKind::Whole: {
        int32_t value = 0;
        // The limit lies below the largest 32-bit integer, 2147483647, so the rounded value fits
        // an int.
        if (const std::optional<double> v = FieldNumber(text); v && std::abs(*v) < 2.0e9) {
            // Rounds to the nearest whole number before the range is tested. With a range of 1 to
            // 5, "5.4" becomes 5 and is kept, while "5.5" becomes 6 and is stored as 0.
            const int whole = static_cast<int>(std::lround(static_cast<float>(*v)));
            const bool inRange = f.allowed ? f.allowed(whole) : (whole >= f.lo && whole <= f.hi);
            if (inRange) value = whole;
        }
        *static_cast<int32_t*>(f.target) = value;
        return;
    }
    }
}

// Whether a field holds a value the writer could have written: a number, 0
// or within the field's range (the edition code is checked on its own).
bool FieldValid(const SettingField& f, const QString& text) {
    if (f.kind == FieldKind::Text) return true;
    const std::optional<double> v = FieldNumber(text);
    // An empty field counts as damage here, although Store would quietly read it as 0.
    if (!v) return false;
    if (f.kind == FieldKind::Single) return std::abs(*v) <= std::numeric_limits<float>::max();
    if (std::abs(*v) >= 2.0e9) return false;
    const int whole = static_cast<int>(std::lround(static_cast<float>(*v)));
    // 0 means "not chosen" and is valid even where the range starts at 1. It is tested after
    // rounding, so "0.3" passes as well.
    if (whole == 0) return true;
    return f.allowed ? f.allowed(whole) : (whole >= f.lo && whole <= f.hi);
}

// The edition letter of a damaged first field: its first character once a
// byte order mark, blanks and control characters are passed over, when that
// is "G" or "X" in either case; else the field as it stands.
QString EditionOf(const QString& field) {
    // The first character that is not passed over decides. A byte order mark followed by " g?"
    // gives "G", but "ZG" comes back unchanged because the Z ends the search.
    for (const QChar c : field) {
        if (c == QChar(0xFEFF) || c.isSpace() || c.category() == QChar::Other_Control || c.isNull()) continue;
        const QChar upper = c.toUpper();
        if (upper == u'G' || upper == u'X') return QString(upper);
        break;
    }
    return field;
}

// Set by a read that stores its fields and cleared by a successful save. While it is true,
// SaveSettingsFile must keep the existing file before replacing it.
bool gSettingsDamaged = false;

QString FieldText(const SettingField& f) {
    switch (f.kind) {
    case FieldKind::Text:
        return *static_cast<const QString*>(f.target);
    case FieldKind::Single:
        // Always with a decimal point: a decimal comma would split the field.
        return PlainNumberText(*static_cast<const float*>(f.target));
    case FieldKind::Whole:
        return myCStr(static_cast<int>(*static_cast<const int32_t*>(f.target)));
    }
    return QString();
}

// Runs over the table, not over the values: a short line still resets its remaining globals
// through an empty text, and surplus values are ignored.
void StoreLine(const std::vector<SettingField>& fields, const QStringList& values) {
    for (size_t i = 0; i < fields.size(); ++i)
        Store(fields[i], i < static_cast<size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : QString());
}

QString JoinLine(const std::vector<SettingField>& fields) {
    QStringList parts;
    for (const SettingField& f : fields) parts << FieldText(f);
    return parts.join(QLatin1Char(','));
}

}  // namespace

std::optional<QStringList> SplitSettingsLine(const QString& line) {
    QStringList fields;
    // Splitting an empty string would give one empty field, not none, and ApplySettingsFile tells
    // these two cases apart.
    if (line.isEmpty()) return fields;
    fields = line.split(QLatin1Char(','));
    // 100 fields still pass; 101 give no result.
    if (fields.size() > kSettingsMaxFields) return std::nullopt;
    return fields;
}

QStringList SettingsFileLines() { return {JoinLine(Line1()), JoinLine(Line2())}; }

void ApplySettingsFields(const QStringList& line1, const QStringList& line2) {
    StoreLine(Line1(), line1);
    StoreLine(Line2(), line2);
}

SettingsFileRead ApplySettingsFile(const QStringList& lines) {
    // QStringList::value returns an empty string for an absent line, so a file with one line or
    // none is read as having empty lines and is found damaged by the field count.
    std::optional<QStringList> fields[2] = {SplitSettingsLine(lines.value(0)), SplitSettingsLine(lines.value(1))};
    // Both lines are judged before anything is stored, so a bad second line leaves the globals of
    // the first untouched.
    if (!fields[0] || !fields[1]) return SettingsFileRead::Bad;
    bool clean = true;
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) clean = false;  // the writer writes two lines
    const std::vector<SettingField>* tables[2] = {&Line1(), &Line2()};
    // Checks each line against its table, then drops the last field of a short one. If 40 of the
    // 51 fields of the first line are present, 39 are stored and the other 12 read as 0. A first
    // line with a single field keeps it, since the edition may still be recovered from it.
    for (int k = 0; k < 2; ++k) {
        QStringList& values = *fields[k];
        const qsizetype expected = static_cast<qsizetype>(tables[k]->size());
        if (values.size() != expected) clean = false;
        for (qsizetype i = 0; i < values.size() && i < expected; ++i)
            if (!FieldValid((*tables[k])[static_cast<size_t>(i)], values[i])) clean = false;
        // A line cut short: its last field may be cut as well.
        if (values.size() < expected && !values.isEmpty() && !(k == 0 && values.size() == 1)) values.removeLast();
    }
    // An empty first line gets an empty edition field, so that the reference has something to
    // refer to.
    QString& edition = (*fields[0]).isEmpty() ? (*fields[0]).emplace_back() : (*fields[0])[0];
    // The match is exact: a lower-case "g" is repaired to "G", but the file still counts as
    // damaged.
    if (edition != QLatin1String("G") && edition != QLatin1String("X")) {
        clean = false;
        edition = EditionOf(edition);
    }
    ApplySettingsFields(*fields[0], *fields[1]);
    gSettingsDamaged = !clean;
    return clean ? SettingsFileRead::Clean : SettingsFileRead::Damaged;
}

bool SaveSettingsFile(const QString& path) {
    // If the file has disappeared since it was read, there is nothing to keep and the save goes
    // straight to writing.
    if (gSettingsDamaged && QFileInfo::exists(path)) {
        // The very bytes are kept: a second name for the damaged file, which
        // the checked writer then replaces by a new one; a copy where the
        // file system has no such names.
        const QString target = QFileInfo(path).canonicalFilePath();
        // The canonical path follows symbolic links, so the damaged file itself is kept and not a
        // link to it.
        const std::filesystem::path from(QFile::encodeName(target.isEmpty() ? path : target).toStdString());
        const std::filesystem::path kept(QFile::encodeName(path + kDamagedSettingsSuffix).toStdString());
        std::error_code error;
        // Creating a hard link fails when the name is already taken, so an earlier kept file goes
        // first. An error here is not examined, because the link or copy that follows reports its
        // own.
        std::filesystem::remove(kept, error);
        error.clear();
        std::filesystem::create_hard_link(from, kept, error);
        if (error) {
            error.clear();
            std::filesystem::copy_file(from, kept, std::filesystem::copy_options::overwrite_existing, error);
        }
        // The flag stays set, so the next save tries again to keep the file.
        if (error) return false;
    }
    if (!WriteTextLines(path, SettingsFileLines(), LineEnd::LF, nullptr)) return false;
    // Cleared after the write has succeeded; a failed write leaves the damaged state in force.
    gSettingsDamaged = false;
    return true;
}

// The defaults apply when all four values are 0; otherwise each value is raised on its own. A
// stored 0, 0, 500, 200 becomes 0, 45, 500, 250.
void NormaliseMainGeometry() {
    if (FV1 == 0 && FV2 == 0 && FV3 == 0 && FV4 == 0) {
        FV1 = 72;
        FV2 = 45;
        FV3 = 593;
        FV4 = 433;
    }
    if (FV1 < 0) FV1 = 0;
    if (FV2 < 45) FV2 = 45;
    if (FV3 < 333) FV3 = 333;
    if (FV4 < 250) FV4 = 250;
}

void FitStoredGeometriesOnScreen() {
    const QRect area = services().availableArea();
    struct Stored {
        int32_t *left, *top, *width, *height;
    } const windows[] = {{&FV1, &FV2, &FV3, &FV4}, {&FV5, &FV6, &FV7, &FV8},
                         {&FV9, &FV10, &FV11, &FV12}, {&FV13, &FV14, &FV15, &FV16}};
    for (const Stored& w : windows) {
        // Four zeros mean that no geometry was stored, and fitting them would invent one. For the
        // main window the call at the end supplies the defaults.
        if (*w.left == 0 && *w.top == 0 && *w.width == 0 && *w.height == 0) continue;
        const QRect fitted = FitOnScreen(*w.left, *w.top, *w.width, *w.height, area);
        *w.left = fitted.left();
        *w.top = fitted.top();
        *w.width = fitted.width();
        *w.height = fitted.height();
    }
    // Has to come after the fitting, so that the main window's minimums win over a smaller fitted
    // size.
    NormaliseMainGeometry();
}

// Changes the globals and leaves the file alone until the next save.
void RestoreDefaultSettings() {
    XV0 = XV1 = YV2 = YV3 = 0.0f;
    DINDEX = 0;
    for (const SettingField& f : Line1()) {
        // ZAVKEY is the one Text entry in the table, so skipping it also leaves just the two kinds
        // handled below.
        if (f.target == &ZAVKEY || f.target == &SHOWLOOP) continue;
        if (f.kind == FieldKind::Single) *static_cast<float*>(f.target) = 0.0f;
        else *static_cast<int32_t*>(f.target) = 0;
    }
    for (const SettingField& f : Line2()) *static_cast<int32_t*>(f.target) = 0;
    // Must follow the loop over the first line, which has just set these four to 0.
    FV1 = 1080 / TwipsPerPixelX;
    FV2 = 975 / TwipsPerPixelX;
    FV3 = 8900 / TwipsPerPixelX;
    FV4 = 6500 / TwipsPerPixelX;
    // The warning switches are in neither table, so the loops above do not reach them.
    for (int32_t* w : {&TWARN1, &TWARN2, &TWARN3, &TWARN4, &TWARN5, &PWARN1, &PWARN2, &PWARN3, &PWARN4, &PWARN5})
        *w = 0;
}

}  // namespace pq
