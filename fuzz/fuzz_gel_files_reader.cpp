// Feeds arbitrary bytes to the gel window's box positions and intensity
// calibration readers, decoded and split as files are read. A crash, a
// sanitizer report or a broken result is a finding.
#include "gel/engine/results_files.h"
#include "platform/text_file.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        pq::SplitTextLines(pq::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    for (const int32_t maxBoxes : {1000, 3}) {
        const pq::PositionsRead p = pq::ParsePositionsFile(lines, maxBoxes);
        if (p.status == pq::PositionsStatus::Read) {
            if (p.boxes.size() > static_cast<size_t>(maxBoxes)) std::abort();
            for (const pq::PositionsBox& b : p.boxes)
                if (b.right <= b.left || b.bottom <= b.top) std::abort();
        }
    }
    const pq::CalibrationRead c = pq::ParseCalibrationFile(lines);
    if (c.status == pq::CalibrationStatus::Read && !(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c)))
        std::abort();
    return 0;
}
