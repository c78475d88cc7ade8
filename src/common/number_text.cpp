#include "common/number_text.h"

#include "common/globals.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

int32_t DetectNumberFormat() { return QLocale().toString(-1.5) == QLatin1String("-1,5") ? 1 : 0; }

QString PlainNumberText(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    // Numbers of everyday size are written out; only the very small and the
    // very large may take an exponent, where it is the shorter text.
    const float magnitude = std::abs(value);
    const bool everyday = magnitude >= 1e-4f && magnitude < 1e7f;
    char buffer[64];
    const auto result = everyday ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return QString();
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

bool IsNumericText(const QString& text, double* result) { return NumberReader().Read(text, result); }

namespace {

// A text of ASCII digits, ".", "e" and signs, without group separators, in
// the C locale's grammar: a sign, digits with at most one point and at least
// one digit, then "e", a sign and digits. Its value is rounded once from all
// its digits; a value beyond a double's range, or one of nonzero digits that
// rounds to zero, is no number.
bool ReadPlainNumber(std::string_view s, double* result, bool* beyondRange = nullptr) {
    size_t pos = 0;
    const bool negative = pos < s.size() && s[pos] == '-';
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) ++pos;
    // The significant digits, the first kKept of them and whether any later
    // one is nonzero; `scale` is the power of ten of the point after the
    // first significant digit's place.
    constexpr size_t kKept = 800;
    std::string digits;
    bool sticky = false;
    int64_t scale = 0;
    size_t mantissaDigits = 0;
    bool seenPoint = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '.') {
            if (seenPoint) return false;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++mantissaDigits;
        if (digits.empty() && c == '0') {
            if (seenPoint) --scale;
            continue;
        }
        if (!seenPoint) ++scale;
        if (digits.size() < kKept) digits.push_back(c);
        else if (c != '0') sticky = true;
    }
    if (mantissaDigits == 0) return false;
    int64_t exponent = 0;
    if (pos < s.size() && s[pos] == 'e') {
        ++pos;
        bool negativeExponent = false;
        if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) negativeExponent = s[pos++] == '-';
        const size_t start = pos;
        for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[pos] - '0');
        if (pos == start) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (pos != s.size()) return false;
    double value = 0.0;
    if (!digits.empty()) {
        if (sticky) digits.push_back('1');
        const int64_t power = std::clamp<int64_t>(exponent + scale, -1'000'000'000, 1'000'000'000);
        const std::string text = "0." + digits + "e" + std::to_string(power);
        const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
        if (read.ec != std::errc() || !std::isfinite(value) || value == 0.0) {
            // The text is well formed here: only its size kept it from being read.
            if (beyondRange != nullptr) *beyondRange = true;
            return false;
        }
    }
    if (result != nullptr) *result = negative ? -value : value;
    return true;
}

}  // namespace

NumberReader::NumberReader() {
    // The locale's characters are looked at once until the default changes.
    thread_local std::optional<NumberReader> last;
    const QLocale current;
    if (!last || last->locale_ != current) last.emplace(current);
    *this = *last;
}

NumberReader::NumberReader(const QLocale& locale) : locale_(locale) {
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    own_ = locale.zeroDigit() == QLatin1String("0") && locale.negativeSign() == QLatin1String("-") &&
           locale.positiveSign() == QLatin1String("+") &&
           locale.exponential().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0 && decimal.size() == 1 &&
           group.size() == 1 && decimal != group && !locale.numberOptions().testFlag(QLocale::RejectGroupSeparator);
    if (!own_) return;
    decimal_ = decimal.front().unicode();
    group_ = group.front().unicode();
    // A locale that groups with a space of its own also reads the plain space so.
    spaceGroup_ = group_ == u' ' || group_ == u'\u00a0' || group_ == u'\u202f';
    // Groups of three after a first one of one to three digits: the locale's
    // own reading of a few texts tells whether it groups so.
    static const char* const kProbes[] = {"1,000", "12,345.5", "1,00,000", "1,0000", "1234,567", ",1",
                                          "1,000e3", "1.5,000", "1,0", "-1,234,567"};
    for (const char* probe : kProbes) {
        QString text = QString::fromLatin1(probe);
        for (QChar& c : text) c = c == u',' ? QChar(group_) : c == u'.' ? QChar(decimal_) : c;
        bool ok = false;
        const double expected = locale.toDouble(text, &ok);
        double read = 0;
        if (ReadOwn(text, &read) != ok || (ok && read != expected)) {
            own_ = false;
            return;
        }
    }
}

bool NumberReader::ReadOwn(QStringView text, double* result, bool* beyondRange) const {
    text = text.trimmed();
    if (text.isEmpty()) return false;
    std::string plain;
    plain.reserve(static_cast<size_t>(text.size()));
    // Group separators stand only among the digits before the point and the
    // exponent: after a first group of one to three digits, groups of three.
    bool seenDigit = false, seenPoint = false, seenExponent = false, seenGroup = false;
    int digitsInGroup = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        char out = 0;
        if (c >= u'0' && c <= u'9') out = static_cast<char>(c);
        else if (c == decimal_) out = '.';
        else if (c == group_ || (spaceGroup_ && c == u' ')) out = ',';
        else if (c == u'-' || c == u'\u2212') out = '-';  // the locale also reads the minus sign's own character
        else if (c == u'+') out = '+';
        else if (c == u'e' || c == u'E') out = 'e';
        else return false;
        if (out == '.') {
            if (seenPoint || seenExponent) return false;
            seenPoint = true;
        }
        if (out >= '0' && out <= '9') {
            seenDigit = true;
            ++digitsInGroup;
        } else if (out == ',') {
            if (seenPoint || seenExponent || !seenDigit) return false;
            if (seenGroup ? digitsInGroup != 3 : digitsInGroup > 3) return false;
            seenGroup = true;
            digitsInGroup = 0;
            continue;
        } else if (out == '.' || out == 'e') {
            if (seenGroup && digitsInGroup != 3) return false;
            seenGroup = false;
        }
        if (out == 'e') seenExponent = true;
        plain.push_back(out);
    }
    if (seenGroup && digitsInGroup != 3) return false;
    return ReadPlainNumber(plain, result, beyondRange);
}

bool NumberReader::Read(QStringView text, double* result) const {
    if (own_) return ReadOwn(text, result);
    bool ok = false;
    const double v = locale_.toDouble(text.trimmed(), &ok);
    // "nan", "inf" and what overflows a double are no numbers here.
    if (!ok || !std::isfinite(v)) return false;
    if (result != nullptr) *result = v;
    return true;
}

namespace {

QString WithNumberFormat(QString text) {
    if (NUMFOR == 1) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

}  // namespace

QString myCStr(float value) { return WithNumberFormat(PlainNumberText(value)); }
QString myCStr(double value) { return myCStr(static_cast<float>(value)); }
QString myCStr(int value) { return myCStr(static_cast<float>(value)); }

QString myCStr(const QString& value) {
    if (value.isEmpty()) return QString();
    double v = 0;
    if (!IsNumericText(value, &v)) return value;
    return myCStr(static_cast<float>(v));
}

QString myCStr(const char* value) { return myCStr(QString::fromUtf8(value)); }

QString myCStr(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Float: return myCStr(value.toFloat());
    case QMetaType::Double: return myCStr(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return myCStr(static_cast<float>(value.toDouble()));
    default: return myCStr(value.toString());
    }
}

namespace {

// A double as a single; what would round beyond the single's range becomes
// infinite, so that the callers' checks can refuse it.
float ToSingle(double v) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // the largest single plus half a step
    if (std::isfinite(v) && std::abs(v) >= kRoundsToInfinity)
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace

float SVAR(const QString& value) { return NumberReader().Single(value); }

float NumberReader::Single(QStringView text) const {
    float v = 0.0f;
    ReadSingle(text, &v);
    return v;
}

bool NumberReader::ReadSingle(QStringView text, float* result) const {
    double v = 0;
    if (!Read(text, &v)) return false;
    *result = ToSingle(v);
    return true;
}

NumberReader::Kind NumberReader::Classify(QStringView text, double* result) const {
    if (own_) {
        bool beyond = false;
        if (ReadOwn(text, result, &beyond)) return Kind::Number;
        return beyond ? Kind::BeyondRange : Kind::NotNumber;
    }
    if (Read(text, result)) return Kind::Number;
    // The locale's own reading: the mantissa and the exponent's digits, when
    // the text has them.
    text = text.trimmed();
    QStringView mantissa = text;
    const qsizetype e = std::max(text.lastIndexOf(u'e'), text.lastIndexOf(u'E'));
    if (e >= 0) {
        QStringView exponent = text.mid(e + 1);
        if (!exponent.isEmpty() && (exponent[0] == u'-' || exponent[0] == u'+')) exponent = exponent.mid(1);
        if (exponent.isEmpty()) return Kind::NotNumber;
        for (const QChar c : exponent)
            if (c < u'0' || c > u'9') return Kind::NotNumber;
        mantissa = text.left(e);
    }
    // A mantissa that reads as a nonzero number once scaled down by as many
    // powers of ten as it has characters: the whole text is that number
    // times a power of ten, which only its size kept from being read.
    double value = 0;
    const QString scaled = mantissa.toString() + QStringLiteral("e-") + QString::number(mantissa.size());
    return Read(scaled, &value) && value != 0.0 ? Kind::BeyondRange : Kind::NotNumber;
}

float SVAR(const QVariant& value) {
    if (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double ||
        value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return ToSingle(value.toDouble());
    return SVAR(value.toString());
}

}  // namespace pq

namespace pq {

QString Format(double value, const QString& pattern) {
    QString p = pattern;
    if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"'))) p = p.mid(1, p.size() - 2);
    const int point = p.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (int i = point + 1; i < p.size() && p[i] == QLatin1Char('0'); ++i) ++decimals;
    QString text;
    if (p.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        text = QString::number(value, 'e', decimals);  // e.g. 1.23456e+02
        const int e = text.indexOf(QLatin1Char('e'));
        if (e >= 0) {
            QString exponent = text.mid(e + 2);
            while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
            text = text.left(e + 2) + exponent;
        }
    } else {
        text = QString::number(value, 'f', decimals);
        if (text.startsWith(QLatin1Char('-')) && QString(text).remove(QLatin1Char('-')).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
            text.remove(0, 1);  // -0.00 shows as 0.00
    }
    if (NUMFOR == 1) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

}  // namespace pq
