#include "common/globals.h"
#include "common/number_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pq {
namespace {

// Forces the system number format for one test: NUMFOR 1 reads like a
// German system, NUMFOR 0 like the C locale.
class NumberFormat {
public:
    explicit NumberFormat(int numfor) {
        QLocale::setDefault(numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        NUMFOR = DetectNumberFormat();
    }
    ~NumberFormat() {
        QLocale::setDefault(QLocale::c());
        NUMFOR = 0;
    }
};

TEST(NumberFormat, DecidedFromHowTheLocaleWritesMinusOnePointFive) {
    {
        NumberFormat f(1);
        EXPECT_EQ(NUMFOR, 1);
    }
    {
        NumberFormat f(0);
        EXPECT_EQ(NUMFOR, 0);
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DetectNumberFormat(), 0);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(DetectNumberFormat(), 1);
    QLocale::setDefault(QLocale::c());
}

struct CStrCase {
    int numfor;
    QVariant value;
    const char* text;
};

TEST(MyCStr, WritesNumbersInTheSystemFormat) {
    const CStrCase cases[] = {
        {0, QString(), ""},
        {1, QString(), ""},
        {0, 0, "0"},
        {0, 1.5f, "1.5"},
        {1, 1.5f, "1,5"},
        {0, 2.5, "2.5"},
        {1, -2.25f, "-2,25"},
        {0, -0.0f, "0"},
        {0, QStringLiteral("X"), "X"},
        {1, QStringLiteral("no number"), "no number"},
        {0, QStringLiteral("2.50"), "2.5"},
        {1, QStringLiteral("2,50"), "2,5"},
        {0, 0.1, "0.1"},                          // shortest text of the single
        {0, 3.14159265358979, "3.1415927"},       // digits beyond single precision are lost
        {0, 123456789.0, "123456792"},  // the nearest single
        {1, 1.0e-7f, "1E-07"},
        {0, 1.0e20, "1E+20"},
        {0, 30000, "30000"},
        {0, 1.0e40, "inf"},                       // beyond single precision
    };
    for (const CStrCase& c : cases) {
        NumberFormat format(c.numfor);
        EXPECT_EQ(myCStr(c.value), QString::fromLatin1(c.text)) << c.value.toString().toStdString();
    }
}

TEST(SVar, ReadsWhatMyCStrWroteUnderEitherFormat) {
    const float values[] = {0.0f, 1.5f, -2.25f, 0.1f, 3.1415927f, 1.2345679e8f, 1e-7f, -7.5e-30f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    for (int numfor : {0, 1}) {
        NumberFormat format(numfor);
        for (float v : values) EXPECT_EQ(SVAR(myCStr(v)), v) << numfor << " " << v;
    }
}

TEST(SVar, GivesZeroForTextThatIsNoNumber) {
    struct Case {
        int numfor;
        const char* text;
        float value;
    } const cases[] = {
        {0, "", 0.0f},   {0, "abc", 0.0f},  {0, "1,5", 0.0f}, {1, "1,5", 1.5f},
        {1, "1.5", 0.0f}, {0, " 12 ", 12.0f}, {0, "1E3", 1000.0f}, {0, "-4.5e-1", -0.45f},
        {0, "12a", 0.0f},  {0, "nan", 0.0f},  {0, "-inf", 0.0f}, {0, "Infinity", 0.0f},
        {1, "NaN", 0.0f},  {0, "1e999", 0.0f},
    };
    for (const Case& c : cases) {
        NumberFormat format(c.numfor);
        EXPECT_EQ(SVAR(QString::fromLatin1(c.text)), c.value) << c.numfor << " '" << c.text << "'";
        EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text)), c.value != 0.0f) << c.text;
        if (c.value == 0.0f) {
            EXPECT_EQ(myCStr(QString::fromLatin1(c.text)), QString::fromLatin1(c.text));
        }
    }
}

TEST(SVar, ValuesBeyondSinglePrecisionBecomeInfinite) {
    EXPECT_TRUE(std::isinf(SVAR(QStringLiteral("1E40"))));
    EXPECT_EQ(SVAR(QStringLiteral("1E-50")), 0.0f);
}

TEST(Format, FixedAndExponentPatterns) {
    struct Case {
        int numfor;
        double value;
        QString pattern;
        const char* text;
    } const cases[] = {
        {0, 2.5, NFIXED, "2.50"},      {1, 2.5, NFIXED, "2,50"},       {0, -2.5, NFIXED, "-2.50"},
        {0, 12345.678, NFIXED, "12345.68"}, {0, -0.001, NFIXED, "0.00"}, {0, 123.456, NSCI, "1.23456e+2"},
        {0, -0.0045, NSCI, "-4.50000e-3"},  {1, 123.456, NSCI, "1,23456e+2"}, {0, 0.0, NSCI, "0.00000e+0"},
    };
    for (const Case& c : cases) {
        NumberFormat format(c.numfor);
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromLatin1(c.text)) << c.value;
    }
}

}  // namespace
}  // namespace pq
