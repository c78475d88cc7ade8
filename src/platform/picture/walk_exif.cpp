#include "platform/picture/walk.h"

namespace pq::walk {

// The Orientation field (tag 274) of the first directory of EXIF data: a
// TIFF header of either byte order, then its directories. EXIF data inside
// a JPEG's APP1 segment starts with "Exif" and two zero bytes, and some
// writers put them before a PNG's or a WebP's too. 1 where the data holds
// no orientation from 1 to 8.
int ExifOrientation(QByteArray exif) {
    if (exif.startsWith(QByteArray("Exif\0\0", 6))) exif.remove(0, 6);
    const bool little = exif.startsWith("II*\0");
    if (!little && !exif.startsWith(QByteArray("MM\0*", 4))) return 1;
    const auto u16 = [&](qsizetype at) { return little ? Le16(exif, at) : Be16(exif, at); };
    const auto u32 = [&](qsizetype at) { return little ? Le32(exif, at) : Be32(exif, at); };
    const qint64 directory = u32(4);
    if (directory < 8 || directory > exif.size() - 2) return 1;
    const int count = u16(directory);
    for (int k = 0; k < count; ++k) {
        const qint64 entry = directory + 2 + 12 * qint64(k);
        if (entry + 12 > exif.size()) break;
        if (u16(entry) != 274) continue;
        const int type = u16(entry + 2);
        const qint64 value = type == 3 ? u16(entry + 8) : type == 4 ? qint64(u32(entry + 8)) : 0;
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

}  // namespace pq::walk
