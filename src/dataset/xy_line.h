// One line of (x,y) text, read the same way by the data file reader and the
// paste window: x and y parted by a TAB, by a "," (with the decimal point) or
// by blanks ("0 1", "  -1.5    2E3 ", as a text editor, a terminal or an
// array saver writes columns).
#pragma once

#include <QChar>
#include <QStringView>

namespace pq {

class NumberReader;

struct XyLineRules {
    // The delimiter tried first: TAB or "," (the one a data file's first
    // line chose); a null QChar for columns parted by blanks. A line without
    // it is parted at a TAB, then at a "," (with the decimal point), then at
    // its blanks.
    QChar delimiter;
    // The "," is the decimal sign: it never parts fields.
    bool decimalComma = false;
    // A line of three or more TAB fields whose first is a point number, as
    // the xy clipboard table writes it (a whole number from 1, digits
    // alone): that column is dropped and x and y are the line's last two
    // TAB fields. Any other line is read as a data file's line, where a
    // delimiter parts a line once, at its first, and all after it is y (so
    // x, y and error columns are a third column, refused).
    bool pointNumberColumn = false;
};

enum class XyLineKind {
    Pair,      // x and y, two numbers in the single's range
    Empty,     // nothing but white space
    Words,     // no delimiter, and a field that is no number (a heading, a note)
    BadField,  // a field that is no number, or a number beyond the single's range: `bad`
    Numbers,   // numbers parted by blanks, but not two of them: `numbers`
};

struct XyLine {
    XyLineKind kind = XyLineKind::Empty;
    QStringView x, y;  // Pair: the two fields as they stand
    float xValue = 0, yValue = 0;
    // BadField: the field. Words: the first field that is no number, taking
    // all after the line's first field as one; empty for a line of one word.
    QStringView bad;
    // Numbers: how many the line holds. BadField: the same when the whole
    // line is three or more numbers parted by blanks and TABs (a third
    // column), else 0.
    int numbers = 0;
};

XyLine ReadXyLine(QStringView line, const XyLineRules& rules, const NumberReader& reader);

// Whether a line is two or more numbers parted by blanks, with no TAB.
bool IsBlankPartedNumbers(QStringView line, const NumberReader& reader);

}  // namespace pq
