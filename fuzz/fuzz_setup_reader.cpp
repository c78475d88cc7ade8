// Feeds arbitrary bytes to the digitizer's setup file reader, decoded and
// split as files are read. A crash, a sanitizer report or a broken result
// is a finding.
#include "digitizer/engine/setup_file.h"
#include "platform/text_file.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        pq::SplitTextLines(pq::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    const pq::SetupFileContent c = pq::ReadSetupFile(lines);
    if (c.verdict == pq::SetupFileVerdict::BadValue && (c.badLine < 1 || c.badLine > pq::kSetupFileLines)) std::abort();
    return 0;
}
