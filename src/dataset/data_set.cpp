/*
 * Replaces or extends the shared xy arrays with points read from a file, clears the gel results,
 * and tells from NUM and DINDEX which kind of data is current.
 */
#include "dataset/data_set.h"

#include "common/globals_gel.h"
#include "common/globals_main.h"

namespace pq {

void ResetGelResultsForXyData() {
    // Loops over the bands run from 1 to DINDEX - 1, so 1 means no bands.
    DINDEX = 1;
    BINDEX = 0;
    XFLAG = 0;
    GMRW = 0.0f;
    SEGAVGBACK = 0.0f;
    LSQA = 0.0f;
    LSQB = 0.0f;
    LSQC = 0.0f;
    for (Array<float>* a : {&SEGTOT, &SEGTOTA, &SEGAREA, &SEGTOTP, &SEGAREAP, &SEGBACK, &SEGMW, &SEGMAX, &SEGAVG,
                            &SEGCENT, &SEGCONC, &SEGRM})
        (*a)(1) = 0.0f;
    SEGMWI(1) = 0;
    SEGCONCI(1) = 0;
    NPEAK(1) = 0;
}

void CommitXyPoints(const XyReadResult& read, bool append) {
    const int32_t base = append ? NUM : 0;
    const auto n = static_cast<int32_t>(read.x.size());
    // Tested before the first write, so a throw leaves the data as they were. Subtracting base
    // keeps base + n from overflowing in the test.
    if (n > XTT.Ubound() - base || n > YTT.Ubound() - base)
        throw OutOfBoundsError("the points read do not fit the data set");
    for (int32_t k = 0; k < n; ++k) {
        XTT(base + 1 + k) = read.x[static_cast<size_t>(k)];
        YTT(base + 1 + k) = read.y[static_cast<size_t>(k)];
    }
    NUM = base + n;
    PEXIT = append ? QStringLiteral("Y") : QStringLiteral("N");
    THETAT(7) = 0.0f;
    ResetGelResultsForXyData();
}

QString CurrentDataType() {
    QString type;
    if (NUM > 0) type = QStringLiteral("XY");
    if (DINDEX > 1) type = QStringLiteral("GEL2D");
    return type;
}

}  // namespace pq
