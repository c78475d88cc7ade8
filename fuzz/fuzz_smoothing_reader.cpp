// Feeds arbitrary bytes to the smoothing coefficient file reader through a
// file, as the graph window reads it. A crash, a sanitizer report or a
// broken result is a finding.
#include "graph/engine/smoothing_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("coefficients.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    pq::SmoothingTable table;
    if (pq::ReadSmoothingTable(path, table)) {
        for (int w = 1; w <= 11; ++w) {
            if (table.SMSUM[w] == 0.0f || !std::isfinite(table.SMSUM[w])) std::abort();
            for (int p = 1; p <= 13; ++p)
                if (!std::isfinite(table.SMM[p][w])) std::abort();
        }
    }
    return 0;
}
