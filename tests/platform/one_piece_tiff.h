// TIFF files laid out by hand for the picture tests: fields of any value,
// whatever a writer would refuse to write.
#pragma once

#include <QByteArray>
#include <QSize>

#include <utility>
#include <vector>

namespace pq::fixture {

// A little-endian TIFF of one tile or one strip of the picture's `sides`
// holding `data`: its fields SHORT (3) or LONG (4), in the order of their
// tags, the piece's data after them.
inline QByteArray OnePieceTiff(QSize sides, int compression, int photometric, int bits, int samples, int format, bool tiled,
                        const QByteArray& data) {
    std::vector<std::pair<int, std::vector<quint32>>> fields = {
        {256, {quint32(sides.width())}}, {257, {quint32(sides.height())}}, {258, std::vector<quint32>(size_t(samples), quint32(bits))},
        {259, {quint32(compression)}}, {262, {quint32(photometric)}}, {277, {quint32(samples)}}};
    if (tiled) fields.insert(fields.end(), {{322, {quint32(sides.width())}}, {323, {quint32(sides.height())}}, {324, {0}}, {325, {quint32(data.size())}}});
    else fields.insert(fields.begin() + 5, {273, {0}}), fields.insert(fields.end(), {{278, {quint32(sides.height())}}, {279, {quint32(data.size())}}});
    fields.push_back({339, {quint32(format)}});
    const auto le16 = [](quint32 v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    const auto le32 = [&](quint32 v) { return le16(v & 0xFFFF) + le16(v >> 16); };
    const quint32 tailAt = 8 + 2 + quint32(fields.size()) * 12 + 4;
    QByteArray entries, tail;
    qsizetype placeAt = 0;
    for (const auto& [tag, values] : fields) {
        const bool wide = tag != 258 && tag != 259 && tag != 262 && tag != 277 && tag != 339;
        QByteArray bytes;
        for (const quint32 v : values) bytes += wide ? le32(v) : le16(v);
        if (tag == 273 || tag == 324) placeAt = 8 + 2 + entries.size() + 8;
        entries += le16(quint32(tag)) + le16(wide ? 4 : 3) + le32(quint32(values.size()));
        if (bytes.size() <= 4) {
            entries += bytes + QByteArray(4 - bytes.size(), '\0');
        } else {
            entries += le32(tailAt + quint32(tail.size()));
            tail += bytes;
        }
    }
    QByteArray file = QByteArray("II*\0", 4) + le32(8) + le16(quint32(fields.size())) + entries + le32(0) + tail;
    const QByteArray place = le32(quint32(file.size()));
    file.replace(placeAt, 4, place);
    return file + data;
}

}  // namespace pq::fixture
