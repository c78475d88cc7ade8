#include "platform/picture/walk.h"

#include <cstring>
#include <utility>
#include <vector>

namespace pq::walk {

namespace {

// A decoder of a JPEG stored in several scans goes over every coefficient
// of its component's picture again for each scan, so the scans bound its
// work. Encoders write few: libjpeg's own progression takes 10 scans for a
// colour picture and 6 for a grey one, and the scan scripts its encoder
// takes hold 100 scans at the most. A file of more scans is made to stall
// its decoder.
constexpr int kMostScans = 100;

}  // namespace

// JPEG: a walk over the markers and the coded data of every scan, up to
// the end marker. Huffman codes are a bit long at the least, and every
// 8 x 8 block takes one at the least, so a byte of coded data fills at most
// 8 blocks of the widest sampling (arithmetic coding has no such bound).
// A file read in several scans keeps every coefficient of its picture.
void WalkJpeg(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    qint64 at = 2;
    QSize sides;
    int widest = 1, tallest = 1;
    std::vector<std::pair<int, int>> sampling;
    bool progressive = false, arithmetic = false, ended = false, exif = false;
    int scans = 0;
    qint64 coded = 0;
    for (;;) {
        const QByteArray marker = file.read(at, 2);
        if (marker.size() < 2) break;
        if (quint8(marker[0]) != 0xFF) return;  // not a marker: the reader judges the file
        const quint8 code = quint8(marker[1]);
        if (code == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        at += 2;
        if (code == 0xD9) {
            ended = true;
            break;
        }
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
        const QByteArray lengthBytes = file.read(at, 2);
        if (lengthBytes.size() < 2) break;
        const qint64 length = Be16(lengthBytes, 0);
        if (length < 2) return;
        if (at + length > size) break;
        // The first APP1 segment of EXIF data tells how the picture stands.
        if (code == 0xE1 && !exif && length > 8 && file.read(at + 2, 6) == QByteArray("Exif\0\0", 6)) {
            exif = true;
            layout.orientation = ExifOrientation(file.read(at + 2, length - 2));
        }
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC && !sides.isValid()) {
            const QByteArray frame = file.read(at + 2, std::min<qint64>(length - 2, 6 + 3 * 255));
            if (frame.size() < 6) return;
            sides = QSize(Be16(frame, 3), Be16(frame, 1));
            for (int c = 0; c < quint8(frame[5]) && 6 + 3 * c + 2 < frame.size(); ++c) {
                const quint8 factors = quint8(frame[6 + 3 * c + 1]);
                const int across = std::clamp(factors >> 4, 1, 4), down = std::clamp(factors & 15, 1, 4);
                sampling.emplace_back(across, down);
                widest = std::max(widest, across);
                tallest = std::max(tallest, down);
            }
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            arithmetic = code >= 0xC9;
        }
        at += length;
        if (code != 0xDA) continue;
        // The scan's coded data runs up to the next marker that is neither a
        // restart marker nor a coded 0xFF.
        if (++scans > kMostScans) {
            layout.fault = QStringLiteral("the file holds more than %1 scans of its picture, more than an encoder "
                                          "writes: a decoder would go over the whole picture once for each.")
                               .arg(kMostScans);
            return;
        }
        qint64 scanEnd = -1;
        file.scan(at, size, [&](const char* data, qint64 count, qint64 from) {
            for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, 0xFF, size_t(data + count - p))));
                 ++p) {
                const qint64 place = from + (p - data);
                int n = p + 1 < data + count ? quint8(p[1]) : -1;
                if (n < 0) {
                    const QByteArray next = file.read(place + 1, 1);
                    if (next.isEmpty()) return false;
                    n = quint8(next[0]);
                }
                if (n != 0 && !(n >= 0xD0 && n <= 0xD7)) {
                    scanEnd = place;
                    return false;
                }
            }
            return true;
        });
        coded += (scanEnd < 0 ? size : scanEnd) - at;
        if (scanEnd < 0) break;
        at = scanEnd;
    }
    if (sides.isEmpty()) return;
    layout.extent = sides;
    layout.damaged = !ended;
    const qint64 pixels = qint64(sides.width()) * sides.height();
    if (!arithmetic) {
        const qint64 most = Times(coded, 512 * widest * tallest);
        if (most < pixels) layout.fillable = most;
    }
    if (progressive || scans > 1) {
        // 64 coefficients of 2 bytes for every block of every component.
        const qint64 across = (sides.width() + 8 * widest - 1) / (8 * widest);
        const qint64 down = (sides.height() + 8 * tallest - 1) / (8 * tallest);
        for (const auto& [h, v] : sampling) layout.decoderBytes += across * h * down * v * 128;
    }
}

}  // namespace pq::walk
