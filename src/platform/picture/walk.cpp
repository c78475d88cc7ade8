/*
 * Words the messages for parts whose claimed size cannot be right, and keeps the running totals
 * that FileBytes adds to as walks read.
 */
#include "platform/picture/walk.h"

#include <atomic>
#include <cctype>

namespace pq::walk {

namespace {

QString PartName(const QByteArray& type) {
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined;
    // letters and digits alone also put no % marker before the later arg calls.
    const bool named = !type.isEmpty() &&
                       std::all_of(type.begin(), type.end(), [](char c) { return std::isalnum(uchar(c)) != 0; });
    return named ? QString::fromLatin1(type) : QStringLiteral("unnamed");
}

}  // namespace

QString ClaimText(const QByteArray& type, quint32 claimed, qint64 held) {
    return QStringLiteral("the file is damaged: its %1 part claims %2 bytes, but only %3 follow.")
        .arg(PartName(type))
        .arg(claimed)
        .arg(held);
}

QString ShortPartText(const QByteArray& type, quint32 claimed) {
    return QStringLiteral("the file is damaged: its %1 part claims %2 bytes, fewer than its own 8-byte header.")
        .arg(PartName(type))
        .arg(claimed);
}

namespace {
// Shared by all threads and not reset here, so one walk's cost is a difference between two
// readings.
std::atomic<qint64> bytesWalked{0};
std::atomic<qint64> readSteps{0};
}  // namespace

void CountReadStep() { readSteps.fetch_add(1, std::memory_order_relaxed); }

qint64 ReadSteps() { return readSteps.load(); }

void CountBytesRead(qint64 bytes) { bytesWalked += bytes; }

qint64 BytesRead() { return bytesWalked.load(); }

}  // namespace pq::walk
