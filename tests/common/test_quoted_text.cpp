#include "common/quoted_text.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(QuotedExcerpt, KeepsShortTextsAndCutsLongOnesAfterSixtyCharacters) {
    const QString sixty(60, u'a');
    EXPECT_EQ(QuotedExcerpt(sixty), sixty);
    EXPECT_EQ(QuotedExcerpt(QString()), QString());
    EXPECT_EQ(QuotedExcerpt(sixty + u'b'), sixty + QChar(0x2026));
    EXPECT_EQ(QuotedExcerpt(QString(1 << 20, u'7')), QString(60, u'7') + QChar(0x2026));
    // A character of two UTF-16 units across the cut goes whole or not at all.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    EXPECT_EQ(QuotedExcerpt(QString(59, u'a') + clef + u'z'), QString(59, u'a') + QChar(0x2026));
    EXPECT_EQ(QuotedExcerpt(QString(58, u'a') + clef + u'z'), QString(58, u'a') + clef + QChar(0x2026));
}

}  // namespace
}  // namespace pq
