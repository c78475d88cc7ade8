#include "platform/picture/walk.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace pq::walk {

namespace {

// The samples an IHDR chunk's 13 bytes declare: its colour type and bit
// depth, as the standard pairs them, and its interlacing; any other pair is
// a layout of the colour type's number.
void SetPngForm(const QByteArray& header, SampleForm& form) {
    const int depth = quint8(header[8]), colourType = quint8(header[9]);
    const auto depths = [&](std::initializer_list<int> valid) { return std::find(valid.begin(), valid.end(), depth) != valid.end(); };
    form.depth = depth;
    form.interlaced = quint8(header[12]) != 0;
    switch (colourType) {
    case 0: form.samples = depths({1, 2, 4, 8, 16}) ? SampleLayout::Grey : SampleLayout::Other; break;
    case 2: form.samples = depths({8, 16}) ? SampleLayout::Rgb : SampleLayout::Other; break;
    case 3: form.samples = depths({1, 2, 4, 8}) ? SampleLayout::Palette : SampleLayout::Other; break;
    case 4: form.samples = depths({8, 16}) ? SampleLayout::GreyAlpha : SampleLayout::Other; break;
    case 6: form.samples = depths({8, 16}) ? SampleLayout::Rgba : SampleLayout::Other; break;
    default: form.samples = SampleLayout::Other; break;
    }
    if (form.samples == SampleLayout::GreyAlpha || form.samples == SampleLayout::Rgba) form.alpha = AlphaKind::Channel;
    if (form.samples == SampleLayout::Other) form.code = colourType;
}

// Whether a tRNS chunk of `length` bytes is one libpng takes beside the
// header read (a grey's transparent grey is 2 bytes, a colour's 6, a
// palette's up to one for each colour): libpng's readers, Qt's among them,
// pass over one of any other length, and the picture opens as if it held
// none.
bool KeyOfItsLength(const QByteArray& header, quint32 length) {
    if (header.size() != 13) return true;  // no header before it: the readers judge
    switch (quint8(header[9])) {
    case 0: return length == 2;
    case 2: return length == 6;
    case 3: return length > 0 && length <= 256;
    default: return true;  // beside an alpha channel the key counts for nothing
    }
}

}  // namespace

// PNG (or a PNG held from `begin` to `end` inside an icon file): a walk
// over the chunk headers, each chunk's data checked against the rest of the
// file (its check sum may be missing at the very end, as Qt's reader
// allows). A PNG's compressed data gives at most 1032 bytes for each byte
// held. MNG and JNG are walked in walk_mng.cpp.
void WalkPng(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout, qint64* chunks) {
    layout.known = true;
    QByteArray header;
    qint64 compressed = 0;
    bool exif = false;  // the first eXIf chunk counts
    qint64 at = begin + 8;
    bool ended = false;
    std::vector<std::pair<qint64, qint64>> data;  // an interlaced picture's data
    bool key = false;
    while (at + 8 <= end) {
        if (chunks != nullptr && --*chunks < 0) {
            layout.fault = QStringLiteral("the file is damaged: its pictures lie over one another, and walked for "
                                          "each of them, their PNG parts number more than the file could hold.");
            return;
        }
        const QByteArray head = file.read(at, 8);
        if (head.size() < 8) break;
        const quint32 length = Be32(head, 0);
        const QByteArray type = head.mid(4);
        const qint64 held = end - (at + 8);
        if (type == "IDAT" && header.size() == 13 && length <= 0x7FFFFFFFu && qint64(length) > held) {
            // The picture's data cut short, as a download broken off leaves
            // it: a decoder reads it as it comes and keeps none of it.
            compressed += std::max<qint64>(held, 0);
            if (held > 0) data.emplace_back(at + 8, held);
            layout.damaged = true;
            break;
        }
        if (length > 0x7FFFFFFFu || qint64(length) > held) {
            layout.fault = ClaimText(type, length, held);
            return;
        }
        if (type == "IHDR" && length >= 13 && header.isEmpty()) header = file.read(at + 8, 13);
        if (type == "tRNS" && compressed == 0 && KeyOfItsLength(header, length)) {
            layout.form.alpha = AlphaKind::Key;
            key = true;
        }
        if (type == "IDAT") {
            compressed += length;
            if (header.size() == 13 && quint8(header[12]) != 0 && length > 0) data.emplace_back(at + 8, qint64(length));
        }
        if (type == "eXIf" && !exif) {
            exif = true;
            layout.orientation = ExifOrientation(file.read(at + 8, length));
        }
        if (type == "IEND") {
            ended = true;
            break;
        }
        at += 8 + qint64(length) + 4;  // past the data and its check sum
    }
    // A PNG that ends before its end chunk may end inside its picture's data.
    if (!ended && compressed > 0) layout.damaged = true;
    if (header.size() == 13) {
        SetPngForm(header, layout.form);
        PngHeader& png = layout.png.emplace();
        png.width = int(std::min<quint32>(Be32(header, 0), INT_MAX));
        png.height = int(std::min<quint32>(Be32(header, 4), INT_MAX));
        png.bits = quint8(header[8]);
        png.colourType = quint8(header[9]);
        png.interlaced = layout.form.interlaced;
        png.key = key;
        png.data = std::move(data);
        layout.storedDepth = PngChannels(png.colourType) * png.bits;
        const qint64 rowBytes = PngRowBytes(header);
        if (rowBytes == 0) return;
        CountRows(layout, Be32(header, 0), Be32(header, 4), rowBytes, Times(compressed, 1032));
    }
}

// A picture held inside an icon file, from `begin` to `end`: a PNG is
// walked as a PNG file is; one whose data cannot fill a quarter of its
// picture is refused. True when it is refused.
bool RefusedHeldPng(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout, bool first, qint64* chunks) {
    if (!IsPngSignature(file.read(begin, 8))) return false;
    FileLayout held;
    WalkPng(file, begin, end, held, chunks);
    if (!held.fault.isEmpty()) {
        layout.fault = held.fault;
        return true;
    }
    if (FallsShort(held) && held.fillable * 4 < qint64(held.extent.width()) * held.extent.height()) {
        layout.fault = ShortfallText(held);
        return true;
    }
    if (first) {
        layout.extent = held.extent;
        layout.fillable = held.fillable;
    }
    return false;
}

}  // namespace pq::walk
