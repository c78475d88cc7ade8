#include "dataset/paste_parser.h"
#include "common/text_signs.h"

#include "common/number_text.h"
#include "dataset/blank_pair.h"

namespace pq {

namespace {

bool Allowed(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(',') ||
           c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('E') || c == QLatin1Char('e') ||
           c == QLatin1Char(' ') || c == kCr || c == kTab;
}

}  // namespace

PasteReading ReadPasteText(const QString& clipboard, qsizetype maxRows) {
    // Text from other programs ends its lines with LF or CR LF.
    QString text = clipboard;
    text.replace(QLatin1String("\r\n"), QString(kCr));
    text.replace(QLatin1Char('\n'), kCr);

    PasteReading reading;
    reading.length = static_cast<int>(text.size());
    const NumberReader reader;
    PasteRow row;
    QString field;
    for (int pos = 1; pos <= reading.length; ++pos) {
        const QChar c = text[pos - 1];
        if (!Allowed(c)) {
            reading.invalid = true;
            break;
        }
        if (c != kTab && c != kCr) field += c;
        if (c == kTab) {
            row.number = myCStr(static_cast<int>(reading.rows.size()) + 1);
            row.x = field;
            field.clear();
        }
        if (c == kCr || pos == reading.length) {
            row.y = field;
            // A row of two numbers parted by blanks, as a text editor or a
            // terminal gives columns, is x and y as a data file's line is.
            QStringView x, y;
            if (row.number.isEmpty() && BlankPairFields(field, reader, &x, &y)) {
                row.number = myCStr(static_cast<int>(reading.rows.size()) + 1);
                row.x = x.toString();
                row.y = y.toString();
            }
            row.end = pos;
            field.clear();
            reading.rows.append(row);
            row = PasteRow{};
            if (reading.rows.size() > maxRows) break;
        }
    }
    return reading;
}

}  // namespace pq
