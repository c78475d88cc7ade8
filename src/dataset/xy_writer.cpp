#include "dataset/xy_writer.h"

#include "common/globals_main.h"
#include "common/number_text.h"
#include "dataset/polar.h"

namespace pq {

QChar XyDelimiter(int ftf) { return ftf == 2 ? QChar(u',') : QChar(9); }

QStringList XyFileLines(QChar delimiter) {
    QStringList lines;
    lines.reserve(NUM > 0 ? NUM : 0);
    const bool polar = THETAT(7) == 1.0f;
    for (int32_t i = 1; i <= NUM; ++i) {
        float first = XTT(i);
        float second = YTT(i);
        if (polar) {
            THETAT(9) = first;
            THETAT(10) = second;
            DPOL1();
            first = THETAT(11);
            second = THETAT(12);
        }
        lines.append(myCStr(first) + delimiter + myCStr(second));
    }
    return lines;
}

}  // namespace pq
