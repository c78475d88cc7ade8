/*
 * Passes reads on to QFile and runs a stored callback once a read comes back empty.
 */
#include "platform/picture/end_watch_file.h"

namespace pq {

void EndWatchFile::onEnd(std::function<void()> then) {
    if (ended_)
        then();
    else
        atEnd_ = std::move(then);
}

qint64 EndWatchFile::readData(char* data, qint64 maxSize) {
    const qint64 got = QFile::readData(data, maxSize);
    // A failed read (-1) or a request for 0 bytes is no end.
    if (got == 0 && maxSize > 0 && !ended_) {
        ended_ = true;
        if (atEnd_) {
            const std::function<void()> then = std::move(atEnd_);
            atEnd_ = nullptr;
            then();
        }
    }
    return got;
}

}  // namespace pq
