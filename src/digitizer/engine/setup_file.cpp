/*
 * Turns the set-up globals into the lines of a setup file and back. One table, Fields, fixes the
 * order, kind and range of the values, and writing, checking and applying all go through it.
 * ReadSetupFile changes no setting: it fills a SetupFileContent, which CompareSetupHead can hold
 * against the current settings before ApplySetupFile stores it. Those two do not look at the
 * verdict, so the caller must pass on only a file that is Readable.
 */
#include "digitizer/engine/setup_file.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <cmath>
#include <limits>

namespace pq {

namespace {

// One value line: an integer setting (with its range), a single, or one
// channel of a colour (shift 16, 8 or 0 of FC or BC).
struct Field {
    // Exactly one of `whole` and `single` is set in a table entry; the code tests `single` first
    // and then follows `whole` without a null check.
    int32_t* whole = nullptr;
    float* single = nullptr;
    // 0 or more marks a colour channel and is the position of its lowest bit; -1 marks every other
    // kind.
    int shift = -1;
    int32_t low = 0;
    int32_t high = 0;
};

// Half the int32 maximum is 1073741823, which becomes 1073741824 as a float and still fits an
// int32. The full maximum would round up to 2^31, and the cast in ApplySetupFile could then
// overflow.
constexpr int32_t kWide = std::numeric_limits<int32_t>::max() / 2;

// The range starts at 0, not 1, so a code that has not been chosen yet can be saved and read back.
Field Code(int32_t& v, int32_t high) { return {&v, nullptr, -1, 0, high}; }
Field Whole(int32_t& v, int32_t low, int32_t high) { return {&v, nullptr, -1, low, high}; }
Field Single(float& v) { return {nullptr, &v, -1, 0, 0}; }
Field Channel(int32_t& colour, int shift) { return {&colour, nullptr, shift, 0, 255}; }

const std::array<Field, kSetupValues>& Fields() {
    // Entry k is line k + 2 of the file, so the order is the file format: moving an entry changes
    // the meaning of saved files and puts the line numbers in kHead out of step. An entry removed
    // without lowering kSetupValues still compiles, but leaves a last Field with two null
    // pointers.
    static const std::array<Field, kSetupValues> fields = {
        Code(SM2, 10), Code(SETM, 2), Code(CT, 4), Code(PS, 4), Code(PR, 2), Code(PA, 3), Code(LL, 2),
        Code(GREM, 4), Code(LD, 2), Code(LA, 2), Code(XDELAY, 5), Single(DTOTAL),
        Channel(FC, 16), Channel(FC, 8), Channel(FC, 0), Channel(BC, 16), Channel(BC, 8), Channel(BC, 0),
        Code(RGB4A, 255), Code(RGB5A, 255), Code(RGB6A, 255), Code(HSB4A, 360), Code(HSB5A, 100),
        Code(HSB6A, 100), Code(FCC, 255), Code(GCC, 255), Code(TCC, 255),
        Single(XX0), Single(YY0), Single(XV0), Single(XX1), Single(YY1), Single(XV1),
        Single(XX2), Single(YY2), Single(YV2), Single(XX3), Single(YY3), Single(YV3),
        Single(XX4), Single(YY4), Single(XX4A), Single(YY4A), Single(XX5), Single(YY5),
        Single(XX5A), Single(YY5A), Single(XX6), Single(YY6), Single(THETA), Single(THETAD),
        Single(XXAMAX), Single(YYAMAX), Single(XXAMAX1), Single(XXAMAX2), Single(XARMAX), Single(YARMAX),
        Single(MINAX), Single(MINAXX), Single(XARMIN), Single(YARMIN), Single(MAXAX), Single(MAXAX2),
        Single(MAXAXX), Whole(LW, 0, kWide), Whole(GW1, 0, kWide), Whole(GW2, 0, kWide),
        Single(XAB), Single(YAB), Single(PXX0), Single(PYY0), Single(PXV0), Single(PYV0),
        Single(PXX1), Single(PYY1), Single(PXV1), Single(PYV1), Single(PXX2), Single(PYY2),
        Single(PXV2), Single(PYV2),
    };
    return fields;
}

float Current(const Field& f) {
    if (f.single != nullptr) return *f.single;
    // For example, 0x123456 with shift 8 gives 0x34, written as 52.
    if (f.shift >= 0) return static_cast<float>((*f.whole >> f.shift) & 255);
    return static_cast<float>(*f.whole);
}

bool InRange(const Field& f, float v) {
    // Infinity and NaN are refused for every kind, since a single has no other limit.
    if (!std::isfinite(v)) return false;
    if (f.single != nullptr) return true;
    // The floor test refuses fractions: for a code up to 4, 3 passes, while 2.5 and 5 do not.
    return v == std::floor(v) && v >= static_cast<float>(f.low) && v <= static_cast<float>(f.high);
}

struct HeadRow {
    int line;
    // A pointer, so that the comparison sees the setting as it is at that moment, not as it was
    // when the table was built.
    const int32_t* setting;
    bool cancels;
    const char* message;
};

const HeadRow kHead[] = {
    {2, &SM2, true, "Current Scan Mode Does Not Match Saved Scan Mode. Loading Cancelled..."},
    {3, &SETM, true, "Current Setup Method Does Not Match Saved Setup Method. Loading Canceled..."},
    {4, &CT, true, "Current Color Type Does Not Match Saved Color Type. Loading Canceled..."},
    {5, &PS, true, "Current Scale Does Not Match Saved Scale. Loading Canceled..."},
    {6, &PR, true, "Current Angle Units Does Not Match Saved Angle Units. Loading Canceled..."},
    {7, &PA, false,
     "Caution!!! Current Point Assignment Method Does Not Match Saved Point Assignment Method. Switching to Saved "
     "Point Assignment Method..."},
    {8, &LL, false,
     "Caution!!! Current Line Follow Side Does Not Match Saved Line Follow Side. Switching to Saved Line Follow "
     "Side..."},
    {9, &GREM, true, "Current Grid Line Filter Does Not Match Saved Grid Line Filter. Loading Canceled..."},
    {10, &LD, false,
     "Caution!!! Current Line Follow Direction Does Not Match Saved Line Follow Direction. Switching to Saved Line "
     "Follow Direction..."},
    {11, &LA, false,
     "Caution!!! Current Line Follow Algorithm Does Not Match Saved Line Follow Algorithm. Switching to Saved Line "
     "Follow Algorithm..."},
    {12, &XDELAY, false,
     "Caution!!! Current Digitizing Speed Does Not Match Saved Digitizing Speed. Switching to Saved Digitizing "
     "Speed..."},
};

}  // namespace

QStringList SetupFileLines() {
    QStringList lines;
    lines.reserve(kSetupFileLines);
    lines.append(QStringLiteral("SETUP INFO"));
    for (const Field& f : Fields()) lines.append(myCStr(Current(f)));
    return lines;
}

SetupFileContent ReadSetupFile(const QStringList& lines) {
    SetupFileContent file;
    // The content starts out as WrongType, so an empty text or another first line returns that
    // verdict. The match is exact, including case.
    if (lines.isEmpty() || lines.first() != QLatin1String("SETUP INFO")) return file;
    if (lines.size() < kSetupFileLines) {
        file.verdict = SetupFileVerdict::Short;
        return file;
    }
    for (int k = 0; k < kSetupValues; ++k) {
        // lines[0] is the heading, so value k stands at index k + 1.
        const float v = SVAR(lines[k + 1]);
        if (!InRange(Fields()[static_cast<size_t>(k)], v)) {
            file.verdict = SetupFileVerdict::BadValue;
            file.badLine = k + 2;
            return file;
        }
        file.values[static_cast<size_t>(k)] = v;
    }
    file.verdict = SetupFileVerdict::Readable;
    return file;
}

QList<SetupDifference> CompareSetupHead(const SetupFileContent& file) {
    QList<SetupDifference> out;
    for (const HeadRow& row : kHead)
        if (file.values[static_cast<size_t>(row.line - 2)] != static_cast<float>(*row.setting))
            out.append({row.line, row.cancels, QString::fromLatin1(row.message)});
    return out;
}

void ApplySetupFile(const SetupFileContent& file) {
    // The three channels of a colour arrive one at a time and are joined here. Starting from 0
    // matters: joining them straight into FC or BC would mix in bits of the old colour.
    int32_t fc = 0;
    int32_t bc = 0;
    for (int k = 0; k < kSetupValues; ++k) {
        const Field& f = Fields()[static_cast<size_t>(k)];
        const float v = file.values[static_cast<size_t>(k)];
        // `whole` is null for a single, so this test must come first. For a channel, the address
        // in `whole` tells whether it belongs to FC or BC.
        if (f.single != nullptr) *f.single = v;
        else if (f.shift >= 0) (f.whole == &FC ? fc : bc) |= static_cast<int32_t>(v) << f.shift;
        else *f.whole = static_cast<int32_t>(v);
    }
    FC = fc;
    BC = bc;
}

}  // namespace pq
