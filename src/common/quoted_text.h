// Text taken from a file or the clipboard and quoted in a message: a field
// or a line may be megabytes long, so a message shows only its beginning.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace pq {

// The most characters of such a text a message quotes.
inline constexpr qsizetype kQuotedTextMax = 60;

// The text as a message quotes it: whole when it has at most kQuotedTextMax
// characters, else its first kQuotedTextMax characters followed by "…". A
// character made of two UTF-16 units is never cut in half.
inline QString QuotedExcerpt(QStringView text) {
    if (text.size() <= kQuotedTextMax) return text.toString();
    qsizetype keep = kQuotedTextMax;
    if (text[keep - 1].isHighSurrogate()) --keep;
    return text.left(keep).toString() + QChar(0x2026);
}

}  // namespace pq
