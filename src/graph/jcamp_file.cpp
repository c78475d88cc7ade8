/*
 * Turns the data set in XTT and YTT into the text lines of a JCAMP-DX file, with the computed
 * header records made separately from the point table.
 */
#include "graph/jcamp_file.h"

#include "common/globals_dataset.h"
#include "common/globals_main.h"
#include "common/number_text.h"

namespace pq {

QStringList JcampComputedHeader() {
    // Both extremes start from point 1, so at least one point must exist. Y values 3, -1 and 5
    // leave JCMINY at -1 and JCMAXY at 5.
    JCMINY = YTT(1);
    JCMAXY = YTT(1);
    for (int32_t i = 1; i <= NUM; ++i) {
        if (YTT(i) < JCMINY) JCMINY = YTT(i);
        if (YTT(i) > JCMAXY) JCMAXY = YTT(i);
    }
    return {QStringLiteral("##FIRSTX= ") + myCStr(XTT(1)), QStringLiteral("##LASTX= ") + myCStr(XTT(NUM)),
            QStringLiteral("##NPOINTS= ") + myCStr(NUM),   QStringLiteral("##FIRSTY= ") + myCStr(YTT(1)),
            QStringLiteral("##MAXY= ") + myCStr(JCMAXY),   QStringLiteral("##MINY= ") + myCStr(JCMINY)};
}

QString JcampPointLine(float x, float y) { return PlainNumberText(x) + QStringLiteral(", ") + PlainNumberText(y); }

QString JcampPairLine(float x1, float y1, float x2, float y2) {
    return JcampPointLine(x1, y1) + QStringLiteral("; ") + JcampPointLine(x2, y2);
}

QStringList JcampFileLines(const QStringList& header) {
    QStringList lines = header;
    // Integer division drops an odd last point: NUM = 7 gives 6, so the loop writes points 1-2,
    // 3-4 and 5-6, and point 7 follows alone.
    const int32_t paired = 2 * (NUM / 2);
    for (int32_t i = 1; i <= paired; i += 2) lines.append(JcampPairLine(XTT(i), YTT(i), XTT(i + 1), YTT(i + 1)));
    if (paired != NUM) lines.append(JcampPointLine(XTT(NUM), YTT(NUM)));
    lines.append(QStringLiteral("##END="));
    return lines;
}

}  // namespace pq
