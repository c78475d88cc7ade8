#include "platform/picture/walk.h"
#include "platform/picture/tiff_forms.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace pq::walk {

namespace {

// libtiff reading the file through the walk's own reads, to decode the
// data several parts share; its messages are its own.
struct TiffSource {
    FileBytes* file = nullptr;
    qint64 at = 0;
};
tmsize_t ReadSource(thandle_t handle, void* into, tmsize_t count) {
    auto* source = static_cast<TiffSource*>(handle);
    const QByteArray bytes = source->file->read(source->at, qint64(count));
    if (!bytes.isEmpty()) std::memcpy(into, bytes.constData(), size_t(bytes.size()));
    source->at += bytes.size();
    return tmsize_t(bytes.size());
}
tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekSource(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<TiffSource*>(handle);
    const qint64 from = whence == SEEK_CUR ? source->at : whence == SEEK_END ? source->file->size() : 0;
    source->at = from + qint64(offset);
    return toff_t(source->at);
}
int CloseNothing(thandle_t) { return 0; }
toff_t SourceSize(thandle_t handle) { return toff_t(static_cast<TiffSource*>(handle)->file->size()); }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Which of the parts at `places` (each a place and a length, of `tiled`
// data) decode whole, each part of a group that shares one place and
// length decoded once, as long as what they decode to stays within
// `budget` bytes in all.
std::vector<char> PartsDecodingWhole(FileBytes& file, const std::vector<std::pair<qint64, qint64>>& places,
                                     const std::vector<size_t>& parts, bool tiled, qint64 budget) {
    std::vector<char> whole(places.size(), 0);
    TiffSource source{&file, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return whole;
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(std::max<qint64>(file.size(), qint64{64} << 20)));
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("", "rm", &source, ReadSource, WriteNothing,
                                                                   SeekSource, CloseNothing, SourceSize, MapNothing,
                                                                   UnmapNothing, options));
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr) return whole;
    const qint64 partBytes = tiled ? qint64(TIFFTileSize64(tiff.get())) : qint64(TIFFStripSize64(tiff.get()));
    const qint64 count = tiled ? qint64(TIFFNumberOfTiles(tiff.get())) : qint64(TIFFNumberOfStrips(tiff.get()));
    // A part is decoded whole into memory of its own: one far larger than
    // a writer's usual strip (a few kB to a few MB) is weighed by its bytes.
    constexpr qint64 kLargestPart = qint64{16} << 20;
    if (partBytes <= 0 || partBytes > std::min(budget, kLargestPart)) return whole;
    std::vector<uchar> buffer(static_cast<size_t>(partBytes));
    std::map<std::pair<qint64, qint64>, bool> decoded;
    for (const size_t part : parts) {
        if (qint64(part) >= count) continue;
        auto [found, fresh] = decoded.try_emplace(places[part], false);
        if (fresh) {
            if (budget < partBytes) break;
            budget -= partBytes;
            const tmsize_t got = tiled ? TIFFReadEncodedTile(tiff.get(), uint32_t(part), buffer.data(), tmsize_t(partBytes))
                                       : TIFFReadEncodedStrip(tiff.get(), uint32_t(part), buffer.data(), tmsize_t(partBytes));
            found->second = got > 0;
        }
        whole[part] = found->second ? 1 : 0;
    }
    return whole;
}

}  // namespace

// TIFF, classic or big (8-byte places and counts): the first directory and
// its strips (or tiles) must lie inside the file (libtiff gives up on a
// part cut short, whatever its compression, and Qt's reader with it), and
// their data, at the most each compression gives for a byte held, fill the
// picture; a strip of JPEG data ends with its end marker.
void WalkTiff(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 16);
    if (h.size() < 8) return;
    const bool little = h.startsWith("II");
    const auto u16 = [&](const QByteArray& b, qsizetype at) { return little ? Le16(b, at) : Be16(b, at); };
    const auto u32 = [&](const QByteArray& b, qsizetype at) { return little ? Le32(b, at) : Be32(b, at); };
    const auto raw64 = [&](const QByteArray& b, qsizetype at) {
        return little ? Stored<quint64, false>(b, at) : Stored<quint64, true>(b, at);
    };
    const auto u64 = [&](const QByteArray& b, qsizetype at) { return qint64(std::min<quint64>(raw64(b, at), kMany)); };
    const bool big = u16(h, 2) == 43;
    if (u16(h, 2) != 42 && !(big && u16(h, 4) == 8)) return;  // the reader judges
    layout.known = true;
    // A place or count in the directory, and the bytes a field's entry keeps
    // its values in when they fit.
    const int wide = big ? 8 : 4;
    const auto place = [&](const QByteArray& b, qsizetype at) { return big ? u64(b, at) : qint64(u32(b, at)); };
    const qint64 size = file.size();
    const qint64 directory = place(h, big ? 8 : 4);
    const int countBytes = big ? 8 : 2, entryBytes = 4 + 2 * wide;
    const QByteArray countField = file.read(directory, countBytes);
    if (countField.size() < countBytes) {
        layout.fault = QStringLiteral("the file is damaged: it ends before the description of its picture.");
        return;
    }
    const qint64 entryCount = big ? std::min<qint64>(u64(countField, 0), 0xFFFF) : u16(countField, 0);
    const QByteArray entries = file.read(directory + countBytes, entryBytes * entryCount);
    std::map<int, QByteArray> fields;
    // A tag listed twice is read from its first entry, as libtiff reads it.
    for (qsizetype k = 0; k + entryBytes <= entries.size(); k += entryBytes) fields.emplace(u16(entries, k), entries.mid(k, entryBytes));
    // The first `limit` values of a field of whole numbers, as libtiff reads
    // them whatever their stored width: 8-, 16-, 32- or 64-bit, unsigned
    // or signed (a byte where a field's numbers are short ones, a signed
    // short for a width). A field of another type (a fraction, text) is
    // passed over, as libtiff passes over it, and so is one holding a
    // negative number, which libtiff refuses. `cut` tells where the file
    // ends before them.
    bool cut = false;
    const auto values = [&](int tag, qint64 limit) {
        std::vector<qint64> out;
        const auto found = fields.find(tag);
        if (found == fields.end()) return out;
        const QByteArray& field = found->second;
        const int type = u16(field, 2);
        const bool signedType = type == 6 || type == 8 || type == 9 || type == 17;
        const int unit = type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4 : type == 16 || type == 17 ? 8 : 0;
        const qint64 declared = place(field, 4);
        const qint64 count = std::min<qint64>(declared, limit);
        if (unit == 0) return out;
        const QByteArray data = Times(unit, declared) <= wide ? field.mid(4 + wide) : file.read(place(field, 4 + wide), unit * count);
        cut = cut || data.size() < unit * count;
        for (qint64 i = 0; i < count && (i + 1) * unit <= data.size(); ++i) {
            const quint64 v = unit == 1   ? quint64(uchar(data[i]))
                              : unit == 2 ? quint64(u16(data, i * 2))
                              : unit == 4 ? quint64(u32(data, i * 4))
                                          : raw64(data, i * 8);
            if (signedType && (v >> (unit * 8 - 1) & 1) != 0) return std::vector<qint64>{};
            out.push_back(qint64(std::min<quint64>(v, kMany)));
        }
        return out;
    };
    const auto one = [&](int tag, qint64 otherwise) {
        const std::vector<qint64> v = values(tag, 1);
        return v.empty() ? otherwise : v.front();
    };
    // How the picture stands, and its samples (a field out of place is not
    // the picture's damage).
    if (const qint64 orientation = one(274, 1); orientation >= 1 && orientation <= 8) layout.orientation = int(orientation);
    const auto small = [&](int tag, qint64 otherwise) { return int(std::min<qint64>(one(tag, otherwise), 0xFFFF)); };
    TiffTags& tags = layout.tiff.emplace();
    tags.width = one(256, 0);
    tags.height = one(257, 0);
    tags.bits = small(258, 1);
    tags.samples = small(277, 1);
    tags.sampleFormat = small(339, 1);
    tags.planar = small(284, 1);
    tags.photometric = small(262, -1);
    tags.firstExtra = small(338, -1);
    tags.inkSet = small(332, 1);
    if (const auto extra = fields.find(338); extra != fields.end())
        tags.extraCount = int(std::min<qint64>(place(extra->second, 4), 0xFFFF));
    const bool tiled = fields.count(324) != 0;
    if (tiled) {
        tags.tileWidth = one(322, 0);
        tags.tileHeight = one(323, 0);
    }
    // Widths and counts no picture's samples take tell no depth.
    if (tags.bits >= 1 && tags.bits <= 64 && tags.samples >= 1 && tags.samples <= 16) tags.depth = tags.bits * tags.samples;
    layout.storedDepth = tags.depth;
    cut = false;
    constexpr qint64 kMostParts = qint64{1} << 20;
    const std::vector<qint64> offsets = values(tiled ? 324 : 273, kMostParts);
    std::vector<qint64> counts = values(tiled ? 325 : 279, kMostParts);
    // Sides past INT_MAX are no picture's: the reader judges them.
    const qint64 width = std::min<qint64>(one(256, 0), qint64{INT_MAX} + 1);
    const qint64 height = std::min<qint64>(one(257, 0), qint64{INT_MAX} + 1);
    const qint64 bits = Times(one(277, 1), one(258, 1));
    const qint64 compression = one(259, 1);
    const auto endsEarly = [&] {
        layout.fault = EndsEarlyText(QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX))));
    };
    if (cut) return endsEarly();
    if (offsets.empty() || bits <= 0 || bits > 256) return;
    const qint64 pixelBytes = (bits + 7) / 8;
    qint64 rowBytes = (width * bits + 7) / 8;
    // The bytes of pixel rows `held` bytes of data can give, at the most
    // this compression gives for a byte (old-style JPEG's, the file's).
    const int sampleBits = int(std::min<qint64>(one(258, 1), 64));
    const auto givesOf = [&](qint64 held) {
        return TiffCodingGives(compression, compression == 6 ? size : held, {rowBytes, pixelBytes, bits, sampleBits});
    };
    // Places and lengths of unequal counts (libtiff makes up the lengths it
    // lacks, or passes over the places it has no length for): the parts
    // hold no more than the file does.
    if (offsets.size() != counts.size()) return CountRows(layout, width, height, rowBytes, givesOf(size));
    // Lengths of data stored as it is that libtiff takes for wrong, and
    // makes anew from the rows a strip holds: a single strip's of 0, of
    // more than the file holds after it or of fewer bytes than its rows,
    // and those of more than two strips whose first two differ. The file
    // may then hold less than they say: libtiff reads what it holds.
    const qint64 samples = one(277, 1);
    const bool separate = one(284, 1) == 2 && samples > 1;
    bool remade = false;
    if (!tiled && compression == 1 && width > 0 && height > 0) {
        const qint64 stripRows = std::clamp<qint64>(one(278, height), 1, height);
        const bool oneBad = offsets.size() == 1 && offsets[0] != 0 &&
                            (counts[0] == 0 || (offsets[0] <= size && counts[0] > size - offsets[0]) ||
                             counts[0] < Times(rowBytes, height));
        const bool unequal = !separate && offsets.size() > 2 && counts[0] != counts[1] && counts[0] != 0 && counts[1] != 0;
        if (oneBad || unequal) {
            remade = true;
            std::fill(counts.begin(), counts.end(), Times(rowBytes, offsets.size() == 1 ? height : stripRows));
        }
    }
    // The length of one coded strip given as 0, which libtiff makes anew
    // from the file: all it holds but its header, its directory and the
    // values the directory keeps apart from its entries, cut where the file
    // ends after the strip's place (a fax page of one strip written so opens
    // as libtiff reads it). A field of a type libtiff knows no width of
    // leaves it none: libtiff reads no such directory.
    bool lengthFromFile = false;
    if (!tiled && compression != 1 && offsets.size() == 1 && offsets[0] != 0 && counts[0] == 0) {
        qint64 space = (big ? 16 + 8 + 8 : 8 + 2 + 4) + entries.size() / entryBytes * entryBytes;
        for (qsizetype k = 0; k + entryBytes <= entries.size() && space >= 0; k += entryBytes) {
            static constexpr int kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
            const int type = u16(entries, k + 2);
            const int unit = type < int(std::size(kTypeBytes)) ? kTypeBytes[type] : 0;
            const qint64 data = Times(unit, place(entries, k + 4));
            space = unit == 0 ? -1 : data > wide ? std::min(kMany, space + data) : space;
        }
        if (space >= 0) {
            qint64 length = size < space ? size : size - space;
            if (offsets[0] + length > size) length = std::max<qint64>(size - offsets[0], 0);
            counts[0] = length;
            lengthFromFile = true;
        }
    }
    std::vector<qint64> partGives(offsets.size());  // bytes of pixel rows each part can give
    std::vector<std::pair<qint64, qint64>> places(offsets.size());  // each part's place and length
    std::vector<std::pair<qint64, size_t>> starts;  // where the parts' data begins, and which part's
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qint64 held = std::clamp<qint64>(size - offsets[i], 0, counts[i]);
        if (held < counts[i] && !remade) return endsEarly();
        if (compression == 7 && !lengthFromFile &&
            !file.read(offsets[i] + std::max<qint64>(held - 16, 0), std::min<qint64>(held, 16)).contains("\xFF\xD9"))
            layout.damaged = true;
        partGives[i] = givesOf(held);
        places[i] = {offsets[i], held};
        if (held > 0) starts.emplace_back(offsets[i], i);
    }
    // Parts may share their bytes or overlap: a writer may store a blank
    // strip once for all the strips that hold it. Data stored as it is
    // gives what it holds wherever it lies. Coded data that several parts
    // share is decoded once, as libtiff decodes it: where it decodes whole
    // it fills each part that points at it. What it decodes to is weighed
    // up to the most Deflate gives for the whole file's bytes, so that the
    // walk costs no more than the file could honestly hold; past that, and
    // where it does not decode whole, the parts that share it give together
    // no more than the bytes they lie in can.
    std::sort(starts.begin(), starts.end());
    std::vector<char> shares(offsets.size(), 0);  // whether a part's bytes overlap another's
    for (size_t k = 1, furthest = 0; k < starts.size(); ++k) {
        const auto end = [&](size_t at) { return starts[at].first + places[starts[at].second].second; };
        if (starts[k].first < end(furthest)) shares[starts[k].second] = shares[starts[furthest].second] = 1;
        if (end(k) > end(furthest)) furthest = k;
    }
    std::vector<size_t> sharing;
    for (size_t i = 0; i < shares.size(); ++i)
        if (shares[i] != 0) sharing.push_back(i);
    std::vector<char> whole(offsets.size(), 0);
    if (compression != 1 && !sharing.empty())
        whole = PartsDecodingWhole(file, places, sharing, tiled, Times(size, 1032));
    // The bytes of pixel rows a part that decodes whole gives.
    const qint64 partRows = tiled ? one(323, 0) : std::clamp<qint64>(one(278, height), 1, std::max<qint64>(height, 1));
    const qint64 partWidth = tiled ? one(322, 0) : width;
    const qint64 partBits = separate ? one(258, 1) : bits;
    const qint64 wholePart = Times(partRows, (Times(partWidth, partBits) + 7) / 8);
    qint64 wholeGives = 0, distinct = 0, reached = 0;
    for (const auto& [from, i] : starts) {
        if (whole[i] != 0) {
            partGives[i] = wholePart;
            wholeGives = std::min(kMany, wholeGives + wholePart);
            continue;
        }
        const qint64 to = from + places[i].second;
        distinct += std::max<qint64>(to - std::max(from, reached), 0);
        reached = std::max(reached, to);
    }
    const qint64 distinctGives = compression == 1 ? kMany : std::min(kMany, wholeGives + givesOf(distinct));
    // With its samples in separate planes, each part holds rows of one
    // plane: all the parts of the first plane, then those of the next. A
    // pixel is filled where every plane reaches it.
    qint64 most = 0;  // bytes of pixel rows the parts can give
    if (separate) {
        rowBytes = (width * one(258, 1) + 7) / 8;
        const auto parts = [](qint64 side, qint64 piece) { return piece > 0 ? (side + piece - 1) / piece : 0; };
        qint64 perPlane = tiled ? Times(parts(width, one(322, 0)), parts(height, one(323, 0)))
                                : parts(height, std::clamp<qint64>(one(278, height), 1, std::max<qint64>(height, 1)));
        if (perPlane <= 0) perPlane = qint64(offsets.size()) / samples;
        most = kMany;
        for (qint64 plane = 0; plane < samples; ++plane) {
            qint64 held = 0;
            for (qint64 i = Times(plane, perPlane); i < Times(plane + 1, perPlane) && i < qint64(offsets.size()); ++i)
                held = std::min(kMany, held + partGives[size_t(i)]);
            most = std::min(most, held);
        }
    } else {
        for (const qint64 gives : partGives) most = std::min(kMany, most + gives);
    }
    most = std::min(most, distinctGives);
    // What parts that share their data give counts each time they are
    // used, and in all no more than the whole file's bytes could give at
    // their compression's best, or at Deflate's (as a PNG's data is
    // weighed) where that is more, as for data stored as it is: a file of
    // many parts pointing at one small strip is no picture of their whole
    // size. (With the samples in planes, each plane's part of it; a
    // compression not known here is the reader's to name.)
    if (!sharing.empty() && givesOf(1) < kMany)
        most = std::min(most, std::max(givesOf(size), Times(size, 1032)) / (separate ? samples : 1));
    // Colour difference samples shared by blocks of pixels, stored as they
    // are: each block holds its pixels' brightness and two colour samples.
    if (!separate && one(262, 2) == 6 && compression != 7 && bits == 24) {
        const std::vector<qint64> shared = values(530, 2);
        const qint64 across = shared.size() == 2 ? std::clamp<qint64>(shared[0], 1, 4) : 2;
        const qint64 down = shared.size() == 2 ? std::clamp<qint64>(shared[1], 1, 4) : 2;
        rowBytes = (width + across - 1) / across * (across * down + 2) / down;
    }
    CountRows(layout, width, height, rowBytes, most);
}

}  // namespace pq::walk
