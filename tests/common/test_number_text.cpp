/*
 * Checks how numbers become text and how text becomes numbers again, under a decimal point and
 * under a decimal comma. The functions that follow the system format depend on two pieces of
 * shared state, the default QLocale and NUMFOR, which a scope guard sets for a block and puts back
 * at its end. NumberReader is given its locale when it is built, so its tests need no guard. The
 * writing and reading sides are tested apart first, and then the output of myCStr is fed to SVAR
 * to show that the two agree.
 */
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
    // The locale has to be set first: DetectNumberFormat takes no argument and decides from the
    // default locale. NUMFOR is therefore the detected value, not a copy of numfor.
    explicit NumberFormat(int numfor) {
        QLocale::setDefault(numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        NUMFOR = DetectNumberFormat();
    }
    // Puts back fixed values, the C locale and 0, not the ones found on entry. An inner guard
    // would thus end the format of an outer one, so guards must not overlap.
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
    // From here the locale is set by hand, because the guard offers only two formats. French also
    // writes -1,5, so a 1 stands for the decimal comma and not for German alone. The last line
    // must put the C locale back for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DetectNumberFormat(), 0);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(DetectNumberFormat(), 1);
    QLocale::setDefault(QLocale::c());
}

// The value is a QVariant so that one table can hold null texts, texts, whole numbers, singles and
// doubles.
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
        {0, 123456789.0, "123456792"},  // the nearest single, shorter than its exponent form
        {0, 600000, "600000"},                // whole numbers of everyday size are written out
        {1, 528000.0f, "528000"},
        {0, 9999999, "9999999"},
        {0, 1.0e7, "1E+07"},
        {0, 1.5e7, "1.5E+07"},
        {1, -123456.7f, "-123456,7"},
        {0, 0.0001f, "0.0001"},
        {1, -0.00012f, "-0,00012"},
        {0, 0.00009f, "9E-05"},
        {1, 1.0e-7f, "1E-07"},
        {0, 1.0e20, "1E+20"},
        {0, 30000, "30000"},
        {0, 1.0e40, "inf"},                       // beyond single precision
    };
    for (const CStrCase& c : cases) {
        // Built inside the loop, so each row's format is undone before the next row sets its own.
        NumberFormat format(c.numfor);
        EXPECT_EQ(myCStr(c.value), QString::fromLatin1(c.text)) << c.value.toString().toStdString();
    }
}

TEST(NumberReader, ReadsEveryTextAsTheLocaleDoes) {
    // Signs, points, exponents, group separators in and out of place, other
    // minus and space characters, overflow and underflow, blanks around.
    const char* const texts[] = {"0", "-0", "+12", "1.", ".5", "-.5", ".", "-", "1e5", "1E-5", "1e", "e5",
                                 "1e+", "1.5e3.2", "1..2", "--1", "+-1", "1-", " 7 ", "\t-7\t", "7 7", "1,000",
                                 "1,00", "1,0000", "1234,567", ",1", "1,000.5", "12,345,678.25", "1,000e3",
                                 "1.5,000", "1,0", "1.000", "1.000,5", "1,5", "1 000", "1\u202f000", "1\u00a0000",
                                 "\u22125", "\u20135", "0x10", "1_0", "nan", "inf", "1e308", "1.8e308", "1e-310",
                                 "2e-324", "1e-400", "0e99999", "1e0000000000000000000000001", "00012", "",
                                 "   "};
    // The locales differ in decimal sign, group separator, minus sign and group size; Hindi, for
    // one, groups digits as 12,34,567.
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                               QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Hindi, QLocale::India)};
    for (const QLocale& locale : locales) {
        const NumberReader reader(locale);
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            bool ok = false;
            const double expected = locale.toDouble(text.trimmed(), &ok);
            ok = ok && std::isfinite(expected);
            double read = 0;
            ASSERT_EQ(reader.Read(text, &read), ok) << locale.name().toStdString() << " [" << t << "]";
            if (ok) {
                // Compared exactly and not within a tolerance: the reader must round to the very
                // same double.
                EXPECT_EQ(read, expected) << locale.name().toStdString() << " [" << t << "]";
            }
        }
    }
}

TEST(NumberReader, ReadsLongNumbersExactly) {
    // Millions of digits: rounded once from all of them.
    const NumberReader reader(QLocale::c());
    double v = 0;
    // The last digit lies far below half a step of a double at 1.0, so the result is exactly 1.0.
    EXPECT_TRUE(reader.Read(QStringLiteral("1.") + QString(2'000'000, u'0') + u'1', &v));
    EXPECT_EQ(v, 1.0);
    // The target pointer may be left out when only the yes or no matters.
    EXPECT_FALSE(reader.Read(QStringLiteral("0.") + QString(2'000'000, u'0') + u'1'));  // rounds to 0: no number
    EXPECT_TRUE(reader.Read(QStringLiteral("0.5") + QString(2'000'000, u'0') + u'1', &v));
    EXPECT_EQ(v, 0.5);
    EXPECT_FALSE(reader.Read(QString(2'000'000, u'1')));  // beyond a double
    // Read gives false here and in the line above alike; Classify is what tells a number too large
    // from a text that is no number.
    EXPECT_FALSE(reader.Read(QString(2'000'000, u'1') + u'x'));
}

// A text written as a number whose value no double holds is told from one
// that is no number at all.
TEST(NumberReader, TellsNumbersBeyondADoublesRangeFromWords) {
    using Kind = NumberReader::Kind;
    // Each text has two expected kinds because the decimal sign decides. In German the point
    // separates groups of three digits, so "1.5e400" is no number there, while "1,5e400" is one
    // beyond range.
    const struct {
        QString text;
        Kind c, german;  // under the decimal point, under the decimal comma
    } cases[] = {
        {"1e400", Kind::BeyondRange, Kind::BeyondRange},
        {" -2E-999 ", Kind::BeyondRange, Kind::BeyondRange},
        {"1.5e400", Kind::BeyondRange, Kind::NotNumber},
        {"1,5e400", Kind::NotNumber, Kind::BeyondRange},
        {QString(400, u'9'), Kind::BeyondRange, Kind::BeyondRange},
        {"1e308", Kind::Number, Kind::Number},
        {"-3e39", Kind::Number, Kind::Number},
        {"1e", Kind::NotNumber, Kind::NotNumber},
        {"e400", Kind::NotNumber, Kind::NotNumber},
        {"1e400x", Kind::NotNumber, Kind::NotNumber},
        {"inf", Kind::NotNumber, Kind::NotNumber},
        {"", Kind::NotNumber, Kind::NotNumber},
    };
    const NumberReader c(QLocale::c()), german(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& k : cases) {
        EXPECT_EQ(c.Classify(k.text), k.c) << k.text.toStdString();
        EXPECT_EQ(german.Classify(k.text), k.german) << k.text.toStdString();
    }
    // Classify also hands out the value when the kind is Number and a target is given.
    double v = 0;
    ASSERT_EQ(c.Classify(QStringLiteral("-2.5e3"), &v), Kind::Number);
    EXPECT_EQ(v, -2500.0);
}

// myCStr must write enough digits to get the same single back, from the smallest denormal to the
// largest finite value, with either decimal sign.
TEST(SVar, ReadsWhatMyCStrWroteUnderEitherFormat) {
    const float values[] = {0.0f, 1.5f, -2.25f, 0.1f, 3.1415927f, 1.2345679e8f, 1e-7f, -7.5e-30f,
                            600000.0f, 9999999.0f, 1.0e7f, 0.0001f, 9.9999e-5f, 123456.7f,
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
        // The expected value doubles as the flag for a number: 0 marks a text that is none. A row
        // for the text "0" would not fit this table.
        EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text)), c.value != 0.0f) << c.text;
        if (c.value == 0.0f) {
            EXPECT_EQ(myCStr(QString::fromLatin1(c.text)), QString::fromLatin1(c.text));
        }
    }
}

// Both texts fit a double or round within it as the reader requires, and the step to a single
// decides: 1E40 exceeds about 3.4e38 and becomes infinite, 1E-50 becomes 0. A text beyond a
// double, such as 1e999, gives 0 instead.
TEST(SVar, ValuesBeyondSinglePrecisionBecomeInfinite) {
    EXPECT_TRUE(std::isinf(SVAR(QStringLiteral("1E40"))));
    EXPECT_EQ(SVAR(QStringLiteral("1E-50")), 0.0f);
}

// NFIXED keeps two decimals, and a value that rounds to nothing loses its minus sign: -0.001 gives
// 0.00. NSCI keeps five decimals and does not pad the exponent, so 123.456 gives 1.23456e+2.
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
