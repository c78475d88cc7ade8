// Reading the sequence from the A/C/G/T lanes' bands.
#include "gel/engine/results_sequence.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

// The middle dot in labels such as "A·1" lies outside ASCII, so the labels are decoded as UTF-8;
// read as Latin-1 it would turn into two characters and the conflict texts would not match.
std::vector<SequenceBand> Bands(std::initializer_list<std::pair<const char*, int>> list) {
    std::vector<SequenceBand> v;
    for (const auto& [label, y] : list) v.push_back({QString::fromUtf8(label), y});
    return v;
}

// A row held by one band gives a capital, a shared row gives lower case for each of its bands. C
// and G both at 20 read as "cg" with one conflict; three bands at 5 give two conflicts, since
// neighbours are paired: A with C, then C with G.
TEST(ResultsSequence, ReadsLettersInPositionOrderWithLowerCaseAtSharedRows) {
    struct Case {
        const char* what;
        std::vector<SequenceBand> bands;
        const char* sequence;
        QStringList conflicts;
    };
    const Case cases[] = {
        {"distinct rows", Bands({{"A·1", 10}, {"C·1", 30}, {"G·1", 20}, {"T·1", 40}}), "AGCT", {}},
        {"one band", Bands({{"G·1", 7}}), "G", {}},
        {"two at one row", Bands({{"A·1", 10}, {"C·1", 20}, {"G·1", 20}, {"T·1", 40}}), "AcgT",
         {QStringLiteral("C·1 / G·1")}},
        {"three at one row", Bands({{"A·1", 5}, {"C·1", 5}, {"G·1", 5}, {"T·1", 9}}), "acgT",
         {QStringLiteral("A·1 / C·1"), QStringLiteral("C·1 / G·1")}},
        // Odd count: the last band goes after the earlier bands of its row.
        {"odd count", Bands({{"A·1", 5}, {"C·1", 3}, {"G·1", 5}}), "Cag", {QStringLiteral("A·1 / G·1")}},
        {"odd count, last moves up", Bands({{"A·1", 9}, {"C·1", 3}, {"G·1", 4}}), "CGA", {}},
    };
    for (const Case& c : cases) {
        const SequenceReading r = ReadSequence(c.bands);
        EXPECT_EQ(r.sequence, QString::fromLatin1(c.sequence)) << c.what;
        EXPECT_EQ(r.conflicts, c.conflicts) << c.what;
    }
}

// The dots come on top of the 23 kept letters: 24 letters become 26 characters, while 23 pass
// unchanged.
TEST(ResultsSequence, ShortFormKeepsTwentyThreeCharacters) {
    EXPECT_EQ(ShortSequence(QString(23, QLatin1Char('A'))), QString(23, QLatin1Char('A')));
    EXPECT_EQ(ShortSequence(QString(24, QLatin1Char('C'))), QString(23, QLatin1Char('C')) + QStringLiteral("..."));
}

}  // namespace
}  // namespace pq
