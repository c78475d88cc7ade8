// The peak of this process's resident memory while a piece of work runs:
// a test of a loader's cost counts the memory it touched.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <functional>

namespace pq::test {

// The peak of this process's resident memory while `run` runs, above what
// it held when it began, in bytes; -1 where the system does not let the
// peak be set back.
inline qint64 PeakResidentGrowth(const std::function<void()>& run) {
    const auto status = [](const char* field) -> qint64 {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine())
            if (line.startsWith(field)) return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() << 10;
        return -1;
    };
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const qint64 before = status("VmRSS:");
    run();
    const qint64 peak = status("VmHWM:");
    return reset && before >= 0 && peak >= 0 ? peak - before : -1;
}

}  // namespace pq::test
