// Reading (x,y) rows from clipboard text: rows end with CR, LF or CR LF;
// fields are separated by TAB; a row's last field is y and the one before
// it x. A row without a TAB that is two numbers parted by blanks is x and y
// too. Only digits, ".", ",", "+", "-", "E", "e", blanks and the separators
// may occur.
#pragma once

#include <QList>
#include <QString>

#include <limits>

namespace pq {

struct PasteRow {
    QString number;  // the row's number (from 1) when the row holds a TAB or a blank pair, else empty
    QString x;       // the next-to-last field, as it stood; empty without a TAB or a blank pair
    QString y;       // the last field, as it stood
    int end = 0;     // position (from 1) of the row's last character in the read text
};

struct PasteReading {
    QList<PasteRow> rows;  // the rows completed before the reading ended
    bool invalid = false;  // a character outside the allowed set ended the reading
    int length = 0;        // length of the text read (line ends made single CRs)
};

// The reading stops once it holds more than `maxRows` rows: a text of more
// rows than can be stored is refused without reading the rest.
PasteReading ReadPasteText(const QString& text, qsizetype maxRows = std::numeric_limits<int>::max());

}  // namespace pq
