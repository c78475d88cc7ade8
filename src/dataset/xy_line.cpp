#include "dataset/xy_line.h"

#include "common/number_text.h"
#include "common/text_signs.h"

#include <cmath>
#include <iterator>

namespace pq {

namespace {

// How many numbers a text holds, parted by runs of blanks and TABs (and of
// `also`, where it is not null); 0 when a field is no number (or the text
// is empty).
int CountNumbers(QStringView text, const NumberReader& reader, QChar also = QChar()) {
    const auto gap = [also](QChar c) { return c == u' ' || c == kTab || (c == also && !also.isNull()); };
    int count = 0;
    qsizetype pos = 0;
    while (true) {
        while (pos < text.size() && gap(text[pos])) ++pos;
        if (pos == text.size()) return count;
        const qsizetype start = pos;
        while (pos < text.size() && !gap(text[pos])) ++pos;
        if (!reader.Read(text.mid(start, pos - start))) return 0;
        ++count;
    }
}

// A field as a single; false when it is no number or lies beyond the single's range.
bool ReadField(QStringView field, const NumberReader& reader, float* value) {
    return reader.ReadSingle(field, value) && std::isfinite(*value);
}

// A line parted at a delimiter (`comma` when at a ","): x and y are the
// fields on either side.
XyLine Delimited(QStringView line, QStringView x, QStringView y, const NumberReader& reader, bool comma = false) {
    XyLine read;
    read.x = x;
    read.y = y;
    // A further "," is a third column, though the locale may read "2,300"
    // as one number with a group separator.
    if (comma && y.contains(u',')) {
        if (const int n = CountNumbers(line, reader, u','); n >= 3) {
            read.kind = XyLineKind::BadField;
            read.bad = y.trimmed();
            read.numbers = n;
            return read;
        }
    }
    if (!ReadField(x, reader, &read.xValue)) read.bad = x;
    else if (!ReadField(y, reader, &read.yValue)) read.bad = y;
    else {
        read.kind = XyLineKind::Pair;
        return read;
    }
    read.kind = XyLineKind::BadField;
    read.bad = read.bad.trimmed();
    // Only a field of more than one part may be a third column.
    if (read.bad.contains(u' ') || read.bad.contains(kTab))
        if (const int n = CountNumbers(line, reader); n >= 3) read.numbers = n;
    return read;
}

// A line without a delimiter, parted at its runs of blanks (it holds no TAB).
XyLine BlankParted(QStringView line, const NumberReader& reader) {
    XyLine read;
    const QStringView fields = line.trimmed();
    if (fields.isEmpty()) return read;
    // The line may be megabytes long: the first blank is found by search.
    const qsizetype cut = fields.indexOf(u' ');
    if (cut < 0) {
        if (reader.Read(fields)) {
            read.kind = XyLineKind::Numbers;
            read.numbers = 1;
        } else {
            read.kind = XyLineKind::Words;
        }
        return read;
    }
    qsizetype next = cut;
    while (fields[next].isSpace()) ++next;  // the run ends before the trimmed end
    const QStringView first = fields.left(cut);
    const QStringView rest = fields.mid(next);
    if (!rest.contains(u' ')) {
        const XyLine pair = Delimited(line, first, rest, reader);
        // Two numbers, one of them beyond the single's range (or beyond a
        // double's, as "1e400"), are refused as such.
        const auto written = [&](QStringView field) {
            return reader.Classify(field) != NumberReader::Kind::NotNumber;
        };
        if (pair.kind == XyLineKind::Pair || (written(first) && written(rest))) return pair;
    } else if (const int n = CountNumbers(fields, reader); n > 0) {
        read.kind = XyLineKind::Numbers;
        read.numbers = n;
        return read;
    }
    read.kind = XyLineKind::Words;
    read.bad = reader.Read(first) ? rest : first;
    return read;
}

// Whether a field is a point's number as the xy clipboard table writes it:
// digits alone, the first of them not 0.
bool IsPointNumber(QStringView field) {
    if (field.isEmpty() || field[0] == u'0') return false;
    for (const QChar c : field)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

XyLine ReadXyLine(QStringView line, const XyLineRules& rules, const NumberReader& reader) {
    if (rules.pointNumberColumn) {
        const qsizetype first = line.indexOf(kTab);
        const qsizetype last = line.lastIndexOf(kTab);
        if (first >= 0 && last > first && IsPointNumber(line.left(first))) {
            const qsizetype before = line.left(last).lastIndexOf(kTab);
            return Delimited(line, line.mid(before + 1, last - before - 1), line.mid(last + 1), reader);
        }
    }
    const QChar delimiters[] = {rules.delimiter, kTab, rules.decimalComma ? QChar() : QChar(u',')};
    for (size_t k = 0; k < std::size(delimiters); ++k) {
        const QChar delimiter = delimiters[k];
        if (delimiter.isNull() || (k > 0 && delimiter == rules.delimiter)) continue;
        if (const qsizetype j = line.indexOf(delimiter); j >= 0) {
            // A line of TABs and blanks alone holds nothing.
            if (delimiter == kTab && line.trimmed().isEmpty()) return XyLine{};
            return Delimited(line, line.left(j), line.mid(j + 1), reader, delimiter == u',');
        }
    }
    return BlankParted(line, reader);
}

bool IsBlankPartedNumbers(QStringView line, const NumberReader& reader) {
    return !line.contains(kTab) && line.trimmed().contains(u' ') && CountNumbers(line, reader) >= 2;
}

}  // namespace pq
