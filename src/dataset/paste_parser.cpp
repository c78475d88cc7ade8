#include "dataset/paste_parser.h"

#include "common/number_text.h"
#include "common/quoted_text.h"
#include "common/text_signs.h"
#include "dataset/xy_line.h"

namespace pq {

namespace {

bool Allowed(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(',') ||
           c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('E') || c == QLatin1Char('e') ||
           c == QLatin1Char(' ') || c == kCr || c == kTab;
}

}  // namespace

bool IsBlankText(const QString& text) {
    for (const QChar c : text)
        if (c != u' ' && c != kTab && c != kCr && c != u'\n') return false;
    return true;
}

PasteReading ReadPasteText(const QString& clipboard, int32_t numfor, qsizetype maxRows) {
    // Text from other programs ends its lines with LF or CR LF.
    QString text = clipboard;
    text.replace(QLatin1String("\r\n"), QString(kCr));
    text.replace(QLatin1Char('\n'), kCr);

    PasteReading reading;
    reading.length = static_cast<int>(text.size());
    const NumberReader reader;
    XyLineRules rules;
    rules.delimiter = kTab;
    rules.decimalComma = numfor == 1;
    // The next-to-last and last TAB fields are x and y only in a row that
    // begins with a point's number: taken from every row, they stored the
    // y and error columns of a spreadsheet as x and y without a word.
    rules.pointNumberColumn = true;
    int lineNumber = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype stop = text.indexOf(kCr, start);
        const qsizetype end = stop < 0 ? text.size() : stop + 1;  // past the row's last character
        if (stop < 0) stop = text.size();
        ++lineNumber;
        const QStringView line = QStringView(text).mid(start, stop - start);
        for (const QChar c : line) {
            if (!Allowed(c)) {
                reading.invalid = true;
                return reading;
            }
        }
        const XyLine read = ReadXyLine(line, rules, reader);
        if (read.kind == XyLineKind::Pair) {
            PasteRow row;
            row.number = myCStr(static_cast<int>(reading.rows.size()) + 1);
            row.x = read.x.toString();
            row.y = read.y.toString();
            row.end = static_cast<int>(end);
            reading.rows.append(row);
            if (reading.rows.size() > maxRows) break;
        } else if (read.kind != XyLineKind::Empty) {
            // A row of one field went to the Y column whole (a comma row, a
            // row of three numbers, a lone number) and was stored with x 0;
            // a field that is no number was stored as 0. Such a row is named
            // instead, and nothing is stored. An empty row, once stored as
            // (0, 0), is passed over as the file reader passes empty lines.
            // The line is quoted as it stands, its line end apart: an empty
            // first field, or blanks before or after its numbers, may be
            // what makes it no pair.
            reading.noPairLine = lineNumber;
            reading.noPairText = QuotedExcerpt(line);
            break;
        }
        start = end;
    }
    return reading;
}

}  // namespace pq
