// Feeds arbitrary bytes to the settings file reader as the start reads it:
// the first two lines split into fields, what is whole of them stored into
// the settings, and the main window's geometry made whole. A crash or a sanitizer report is a
// finding.
#include "common/settings_file.h"
#include "platform/text_file.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        pq::SplitTextLines(pq::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    pq::RestoreDefaultSettings();
    if (pq::ApplySettingsFile(lines) == pq::SettingsFileRead::Bad) return 0;
    pq::NormaliseMainGeometry();
    return 0;
}
