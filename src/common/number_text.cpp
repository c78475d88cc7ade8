#include "common/number_text.h"

#include "common/globals.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace pq {

int32_t DetectNumberFormat() { return QLocale().toString(-1.5) == QLatin1String("-1,5") ? 1 : 0; }

QString PlainNumberText(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return QString();
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

bool IsNumericText(const QString& text, double* result) {
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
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

float SVAR(const QString& value) {
    double v = 0;
    if (!IsNumericText(value, &v)) return 0.0f;
    return ToSingle(v);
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
