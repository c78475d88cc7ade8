// Two numbers on one line parted by blanks ("0 1", "  -1.5    2E3 "), as a
// text editor, a terminal or an array saver writes columns: the step that
// the data file reader and the paste window share.
#pragma once

#include <QStringView>

namespace pq {

class NumberReader;

enum class BlankFields { One, Two, More };

// Cuts a line at the runs of blanks between its fields (and at TABs too,
// where `tabsPart`), white space before the first field and after the last
// aside: `first` is the first field, `rest` all that follows the run after
// it. One field (or none) gives One, with the field in `first`.
BlankFields SplitAtBlanks(QStringView line, bool tabsPart, QStringView* first, QStringView* rest);

// Whether a line is exactly two numbers parted by blanks (no TAB), each one
// that `reader` reads: `x` and `y` are the two fields as they stand.
bool BlankPairFields(QStringView line, const NumberReader& reader, QStringView* x, QStringView* y);

}  // namespace pq
