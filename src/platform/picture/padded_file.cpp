/*
 * Reads inside the file come from it and later ones from the repeating filler; one call can span
 * both. open() must succeed first: it refuses an empty filler, whose size readData() divides by,
 * and raises the length to at least the file's own.
 */
#include "platform/picture/padded_file.h"

#include <algorithm>
#include <cstring>

namespace pq {

PaddedFile::PaddedFile(const QString& path, qint64 wholeBytes, QByteArray filler, qint64 fillerFrom)
    : file_(path), whole_(wholeBytes), filler_(std::move(filler)), fillerFrom_(fillerFrom) {}

bool PaddedFile::open(OpenMode mode) {
    if ((mode & WriteOnly) != 0 || filler_.isEmpty() || !file_.open(QIODevice::ReadOnly)) return false;
    whole_ = std::max(whole_, file_.size());
    return QIODevice::open(mode);
}

void PaddedFile::close() {
    file_.close();
    QIODevice::close();
}

qint64 PaddedFile::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    const qint64 count = std::clamp<qint64>(whole_ - at, 0, maxSize);
    qint64 done = 0;
    const qint64 held = file_.size();
    if (at < held) {
        if (!file_.seek(at)) return -1;
        const qint64 read = file_.read(data, std::min(count, held - at));
        if (read < 0) return -1;
        done = read;
        if (at + done < held) return done;  // a short read of the file itself
    }
    // One period in its phase, then the part written so far copied on
    // after itself.
    const qint64 period = filler_.size();
    // The second modulo keeps the phase from going negative before fillerFrom_: with period 3, an
    // offset of -1 gives 2.
    const qint64 phase = ((at + done - fillerFrom_) % period + period) % period;
    char* const from = data + done;
    const qint64 fill = count - done;
    for (qint64 k = 0; k < std::min(fill, period); ++k) from[k] = filler_[(phase + k) % period];
    for (qint64 written = std::min(fill, period); written < fill;) {
        // Only whole periods are copied until the last step, which keeps the phase: period 3 and
        // fill 20 go 3, 6, 12, 20.
        const qint64 copy = std::min(written / period * period, fill - written);
        std::memcpy(from + written, from, size_t(copy));
        written += copy;
    }
    return count;
}

}  // namespace pq
