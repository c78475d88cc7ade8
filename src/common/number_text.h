// Numbers as text in the system's number format: a decimal point, or a
// decimal comma when the operating system uses the international format.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace pq {

// 1 when the locale writes -1.5 as exactly "-1,5", else 0.
int32_t DetectNumberFormat();

// A value as text: numbers pass through single precision and are written
// with the shortest digits that read back to the same single, "." as the
// decimal mark ("," when NUMFOR is 1). A magnitude from 0.0001 up to (not
// including) 10^7 is written without an exponent (600000 as "600000"); one
// outside that range takes "E" as the exponent mark where that is the
// shorter text ("1E-07", "1.5E+07", but "16777216"). A text that is no
// number comes back unchanged; the empty text stays empty.
QString myCStr(const QVariant& value);
QString myCStr(float value);
QString myCStr(double value);
QString myCStr(int value);
QString myCStr(const QString& value);
QString myCStr(const char* value);

// Text to a single by the locale's reading; 0 when it is no number, infinite
// when it lies beyond the single's range.
float SVAR(const QVariant& value);
float SVAR(const QString& value);

// The text of a single as myCStr writes it with ".", independent of NUMFOR.
QString PlainNumberText(float value);

// Whether a text reads as a finite number under the locale (the numeric
// test); "nan" and "inf" do not.
bool IsNumericText(const QString& text, double* result = nullptr);

// Reads number texts as the locale reads them, with the locale's number
// characters taken once, in time proportional to the text's length. For a
// locale whose digits, signs or grouping this reader does not follow it asks
// the locale itself.
class NumberReader {
public:
    NumberReader();  // the default locale as it is now
    explicit NumberReader(const QLocale& locale);

    // As IsNumericText.
    bool Read(QStringView text, double* result = nullptr) const;
    // As SVAR.
    float Single(QStringView text) const;
    // As IsNumericText, the value as SVAR gives it.
    bool ReadSingle(QStringView text, float* result) const;
    // What a text is: a number as Read reads it, or one written as a number
    // whose value lies beyond a double's range ("1e400", "-2E-999", 400
    // digits: a number the user wrote, not a word), or no number. In one
    // pass over the text, as Read.
    enum class Kind { Number, BeyondRange, NotNumber };
    Kind Classify(QStringView text, double* result = nullptr) const;

private:
    QLocale locale_;
    bool own_ = false;  // whether this reader reads the texts itself
    char16_t decimal_ = u'.';
    char16_t group_ = u',';
    bool spaceGroup_ = false;

    bool ReadOwn(QStringView text, double* result, bool* beyondRange = nullptr) const;
};

}  // namespace pq

namespace pq {

// The framework's number formatter for the two pattern kinds the program
// uses: fixed "-###.00" (a sign only when negative, no grouping, no padding,
// as many decimals as the pattern has zeros) and exponent "-#.00000e"
// (one digit, the decimals, "e", the exponent's sign and digits). Surrounding
// double quotes are ignored. The decimal mark follows NUMFOR.
QString Format(double value, const QString& pattern);

}  // namespace pq
