// Feeds arbitrary clipboard text to the paste reader, under both number
// formats, with a small and the data set's row limit. A crash, a sanitizer report or a broken result is a
// finding.
#include "dataset/paste_parser.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const int32_t numfor : {0, 1}) {
        QLocale::setDefault(numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        for (const qsizetype limit : {qsizetype(30000), qsizetype(2)}) {
            const pq::PasteReading r = pq::ReadPasteText(text, numfor, limit);
            if (r.rows.size() > limit + 1 || r.length < 0) std::abort();
            // A reading ends at most one way; every row read is a pair.
            if (r.invalid && r.noPairLine != 0) std::abort();
            int last = 0;
            for (const pq::PasteRow& row : r.rows) {
                if (row.end <= last || row.end > r.length || row.y.isEmpty()) std::abort();
                last = row.end;
            }
        }
    }
    return 0;
}
