// Feeds arbitrary clipboard text to the paste reader, with no row limit and
// with the data set's. A crash, a sanitizer report or a broken result is a
// finding.
#include "dataset/paste_parser.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const qsizetype limit : {qsizetype(30000), qsizetype(2)}) {
        const pq::PasteReading r = pq::ReadPasteText(text, limit);
        if (r.rows.size() > limit + 1 || r.length < 0) std::abort();
        int last = 0;
        for (const pq::PasteRow& row : r.rows) {
            if (row.end <= last || row.end > r.length) std::abort();
            last = row.end;
        }
    }
    return 0;
}
