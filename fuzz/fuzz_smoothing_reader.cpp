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
            // A window of a table that was read smooths the worst data of
            // 10^8 in size (each point's sign that of its weight) to a finite
            // result, added up in single precision as the windows do.
            float sum = std::fabs(table.Weight(0, w)) * 1e8f;
            for (int d = 1; d <= w + 1; ++d) sum = sum + std::fabs(table.Weight(d, w)) * 2e8f;
            if (!std::isfinite(sum) || !std::isfinite(sum / std::fabs(table.SMSUM[w]))) std::abort();
        }
    }
    return 0;
}
