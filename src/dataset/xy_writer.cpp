/*
 * Formats points 1..NUM as text, each pair from PointAsWritten, each number through myCStr.
 */
#include "dataset/xy_writer.h"

#include "common/globals_main.h"
#include "common/number_text.h"
#include "dataset/polar.h"

namespace pq {

// Any ftf other than 2 gives TAB.
QChar XyDelimiter(int ftf) { return ftf == 2 ? QChar(u',') : QChar(9); }

QStringList XyFileLines(QChar delimiter) {
    QStringList lines;
    // With NUM zero or negative the list stays empty.
    lines.reserve(NUM > 0 ? NUM : 0);
    for (int32_t i = 1; i <= NUM; ++i) {
        const auto [first, second] = PointAsWritten(i);
        lines.append(myCStr(first) + delimiter + myCStr(second));
    }
    return lines;
}

}  // namespace pq
