// Feeds arbitrary bytes to the (x,y) data and JCAMP-DX reader, decoded as
// the file reader decodes them, under both number formats and with a
// small and the full point limit. A crash, a sanitizer report or a broken
// result is a finding.
#include "dataset/xy_reader.h"
#include "platform/text_file.h"

#include <QByteArray>
#include <QLocale>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const QStringList& lines, int32_t numfor, int32_t capacity) {
    const pq::XyReadResult r = pq::ParseXyLines(lines, numfor, capacity);
    if (r.x.size() != r.y.size()) std::abort();
    if (r.status == pq::XyReadStatus::Read && (r.x.empty() || r.x.size() > static_cast<size_t>(capacity)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        pq::SplitTextLines(pq::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    QLocale::setDefault(QLocale::c());
    Check(lines, 0, 30000);
    Check(lines, 0, 2);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Check(lines, 1, 30000);
    return 0;
}
