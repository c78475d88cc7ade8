#include "platform/picture/walk.h"

namespace pq::walk {

// ICNS: the file's own length, every entry's and every length its table of
// contents gives must lie inside the file and hold at least the entry's own
// header (Qt's reader reads an entry whole into memory at the length it
// claims, less its header).
void WalkIcnsEntries(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const auto check = [&](const QByteArray& type, quint32 length, qint64 at) {
        if (length < 8) {
            layout.fault = ShortPartText(type, length);
            return false;
        }
        if (qint64(length) <= size - at) return true;
        layout.fault = ClaimText(type, length, size - at);
        return false;
    };
    layout.known = true;
    const QByteArray head = file.read(0, 8);
    if (head.size() < 8 || !check(head.left(4), Be32(head, 4), 0)) return;
    qint64 at = 8;
    while (at + 8 <= size) {
        const QByteArray entry = file.read(at, 8);
        if (entry.size() < 8) return;
        const quint32 length = Be32(entry, 4);
        if (!check(entry.left(4), length, at)) return;
        if (entry.startsWith("TOC ")) {
            const QByteArray table = file.read(at + 8, qint64(length) - 8);
            for (qsizetype k = 0; k + 8 <= table.size(); k += 8)
                if (!check(table.mid(k, 4), Be32(table, k + 4), 8)) return;
        } else if (RefusedHeldPng(file, at + 8, at + length, layout, false)) {
            return;
        }
        at += length;
    }
}

// ICO and CUR: every picture's place must lie inside the file; a PNG held
// is walked as a PNG file is, and the first picture's rows (the one Qt's
// reader reads) are counted.
void WalkIconEntries(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const QByteArray directory = file.read(0, 6);
    if (directory.size() < 6) return;
    layout.known = true;
    const int count = Le16(directory, 4);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = file.read(6 + 16 * qint64(i), 16);
        if (entry.size() < 16) return;  // the reader judges
        const quint32 length = Le32(entry, 8);
        const qint64 offset = Le32(entry, 12);
        if (offset >= size) {
            layout.fault = QStringLiteral("the file is damaged: its picture %1 lies past its end.").arg(i + 1);
            return;
        }
        const qint64 end = std::min<qint64>(offset + length, size);
        if (offset + qint64(length) > size && i == 0) layout.damaged = true;
        if (RefusedHeldPng(file, offset, end, layout, i == 0)) return;
        if (i != 0 || IsPngSignature(file.read(offset, 8))) continue;
        // A device-independent bitmap: its header, its colours, then the
        // rows of its colour picture (its mask follows them).
        const QByteArray dib = file.read(offset, 40);
        if (dib.size() < 40) {
            layout.damaged = true;
            continue;
        }
        const quint32 headerSize = Le32(dib, 0);
        const qint64 width = qint32(Le32(dib, 4)), height = qint32(Le32(dib, 8)) / 2;
        const int bits = Le16(dib, 14);
        const quint32 used = Le32(dib, 32);
        if (Le32(dib, 16) != 0 || bits == 0 || bits > 32 || headerSize < 40) continue;
        const qint64 colours = bits <= 8 ? 4 * qint64(used != 0 ? std::min<quint32>(used, 256) : 1u << bits) : 0;
        CountRows(layout, width, height, (width * bits + 31) / 32 * 4, end - offset - headerSize - colours);
    }
}

}  // namespace pq::walk
