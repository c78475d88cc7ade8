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
        // Its number whatever type of whole numbers stores it (writers
        // store it as a short, a long, or a signed one); a value of up to 4
        // bytes stands in the entry, a longer one where the entry points.
        const int type = u16(entry + 2);
        const int unit = WholeNumberBytes(type);
        if (unit == 0 || u32(entry + 4) == 0) return 1;
        const qint64 at = unit <= 4 ? entry + 8 : qint64(u32(entry + 8));
        if (at > exif.size() - unit) return 1;
        const quint64 value = unit == 1   ? quint64(quint8(exif[at]))
                              : unit == 2 ? quint64(u16(at))
                              : unit == 4 ? quint64(u32(at))
                                          : (little ? Stored<quint64, false>(exif, at) : Stored<quint64, true>(exif, at));
        if (SignedWholeNumbers(type) && (value >> (unit * 8 - 1) & 1) != 0) return 1;  // a negative number
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

}  // namespace pq::walk
