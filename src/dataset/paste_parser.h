// Reading (x,y) rows from clipboard text: rows end with CR, LF or CR LF.
// Each row is read as the data file reader reads a line: x and y parted by
// a TAB, by a "," with the decimal point, or by blanks. A row of the xy
// clipboard table (its point number, x and y) drops the number: a row's
// first TAB field is taken as one only where it is a point's number as the
// table writes it, so x, y and error columns from a spreadsheet are a row
// with no pair, named. Only digits, ".", ",", "+", "-", "E", "e", blanks and the
// separators may occur.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <limits>

namespace pq {

struct PasteRow {
    QString number;  // the row's point number (from 1)
    QString x;       // the x field, as it stood
    QString y;       // the y field, as it stood
    int end = 0;     // position (from 1) of the row's last character in the read text
};

struct PasteReading {
    QList<PasteRow> rows;  // the rows completed before the reading ended
    bool invalid = false;  // a character outside the allowed set ended the reading
    int length = 0;        // length of the text read (line ends made single CRs)
    // A line that holds text but no (x,y) pair ended the reading: its number
    // in the text (from 1) and the line; 0 when none did. Lines of blanks
    // alone are passed over, as the file reader passes empty lines.
    int noPairLine = 0;
    QString noPairText;  // as a message quotes it
};

// Whether a clipboard text holds nothing but blanks, TABs and line ends.
bool IsBlankText(const QString& text);

// `numfor` is the number format (1 decimal comma, where the "," never parts
// x from y). The reading stops once it holds more than `maxRows` rows: a
// text of more rows than can be stored is refused without reading the rest.
PasteReading ReadPasteText(const QString& text, int32_t numfor,
                           qsizetype maxRows = std::numeric_limits<int>::max());

}  // namespace pq
