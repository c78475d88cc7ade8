#include "platform/picture/gif_reader.h"

#include "platform/picture/pixel_memory.h"
#include "platform/picture/walk.h"

#include <QFile>

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace pq {

namespace {

constexpr uint32_t kGifWhite = 0xFFFFFFFFu;
constexpr int kGifTable = 4096;
// Elements written past a string's end by the copies of whole pieces.
constexpr qint64 kGifSlack = 32;

// `count` elements of `from` copied to `to` a piece of 32 bytes at a time
// (up to 31 bytes past their end written too): the strings of a picture's
// codes lie before the place they are copied to, so the bytes of a piece
// that are the string's are never written before they are read, and what
// a piece writes past its end is written over by the codes after.
template <class T>
inline void GifCopyString(T* to, const T* from, unsigned count) {
    struct Piece {
        unsigned char bytes[16];
    };
    constexpr unsigned kElements = 32 / sizeof(T);
    for (unsigned done = 0; done < count; done += kElements) {
        Piece first, second;
        std::memcpy(&first, from + done, 16);
        std::memcpy(&second, reinterpret_cast<const unsigned char*>(from + done) + 16, 16);
        std::memcpy(to + done, &first, 16);
        std::memcpy(reinterpret_cast<unsigned char*>(to + done) + 16, &second, 16);
    }
}

// The codes of a picture's data decoded into the elements (pixels or
// indices) from `out` on, at most `most` of them; the count written. Each
// code stands for the string of an earlier one and one element more: the
// table keeps where each string was written and its length, and a code
// copies its string from there. The codes end, as the walk counts them, at
// an end code, at a code that is not one of the table, or with the data.
template <class T>
qint64 GifDecodeCodes(const uchar* data, size_t bytes, int codeSize, const T* roots, T* out, qint64 most) {
    const int clear = 1 << codeSize;
    std::array<const T*, kGifTable> start;
    std::array<quint16, kGifTable> length{};
    for (int c = 0; c < clear; ++c) {
        start[size_t(c)] = roots + c;
        length[size_t(c)] = 1;
    }
    T* const first = out;
    T* const end = out + most;
    const quint64 bits = quint64(bytes) * 8;
    quint64 at = 0;
    int width = codeSize + 1, next = clear + 2;
    int widenAt = walk::LzwWidenAt(width);
    quint64 mask = (quint64{1} << width) - 1;
    const T* previous = nullptr;
    unsigned previousLength = 0;  // 0: no code since the clear
    // An entry for the string before and the first element of the one
    // after it: they lie one after the other where they were written.
    const auto grow = [&] {
        if (next >= kGifTable) return;
        start[size_t(next)] = previous;
        length[size_t(next)] = quint16(previousLength + 1);
        if (++next >= widenAt) {
            ++width;
            widenAt = walk::LzwWidenAt(width);
            mask = (quint64{1} << width) - 1;
        }
    };
    while (at + quint64(width) <= bits) {
        quint64 word;
        std::memcpy(&word, data + (at >> 3), 8);
        const int c = int((word >> (at & 7)) & mask);
        at += quint64(width);
        unsigned count = length[size_t(c)];
        if (count != 0) {
            if (end - out <= qint64(count)) {  // the picture's last pixels
                std::copy_n(start[size_t(c)], end - out, out);
                return most;
            }
            GifCopyString(out, start[size_t(c)], count);
            if (previousLength != 0) grow();
        } else if (c == clear) {
            std::fill(length.begin() + clear + 2, length.begin() + next, quint16(0));
            width = codeSize + 1;
            widenAt = walk::LzwWidenAt(width);
            mask = (quint64{1} << width) - 1;
            next = clear + 2;
            previousLength = 0;
            continue;
        } else if (c == next && previousLength != 0 && next < kGifTable) {
            // The string before and its own first element.
            count = previousLength + 1;
            if (end - out <= qint64(count)) {
                std::copy_n(previous, std::min<qint64>(end - out, previousLength), out);
                if (end - out == qint64(count)) out[previousLength] = previous[0];
                return most;
            }
            GifCopyString(out, previous, previousLength);
            out[previousLength] = previous[0];
            grow();
        } else {
            break;  // the end code, or a code not yet in the table
        }
        previous = out;
        previousLength = count;
        out += count;
    }
    return out - first;
}


// The rows of a picture of `height` rows in the order its data gives them
// (the passes of an interlaced one).
std::vector<int> GifStoredRows(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(size_t(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    static constexpr int kPasses[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};  // first row, step
    for (const auto& [row, step] : kPasses)
        for (int y = row; y < height; y += step) rows.push_back(y);
    return rows;
}

// Rows of `width` pixels from `base` on, stored in the order `stored`
// gives (the stored row k holds row stored[k]), moved to their places, a
// cycle of the permutation at a time through one row held aside.
void GifPlaceRows(uint32_t* base, qint64 width, const std::vector<int>& stored) {
    const size_t height = stored.size();
    std::vector<int> from(height);  // the stored row each row's pixels are in
    for (size_t k = 0; k < height; ++k) from[size_t(stored[k])] = int(k);
    std::vector<bool> placed(height, false);
    std::vector<uint32_t> held(static_cast<size_t>(width));
    const auto row = [&](size_t y) { return base + qint64(y) * width; };
    for (size_t y = 0; y < height; ++y) {
        if (placed[y] || size_t(from[y]) == y) continue;
        std::copy_n(row(y), width, held.data());
        size_t at = y;
        for (;;) {
            placed[at] = true;
            const size_t source = size_t(from[at]);
            if (source == y) {
                std::copy_n(held.data(), width, row(at));
                break;
            }
            std::copy_n(row(source), width, row(at));
            at = source;
        }
    }
}

// The pages of `count` pixels from `pixels` on mapped at once, where the
// system can: the reader writes every one of them, and a page mapped as
// it is first written costs a fault of its own, which on a virtual machine
// costs about twice as much as the mapping of many at once.
void GifMapPages(uint32_t* pixels, qint64 count) {
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t kPage = 4096;
    const auto first = (reinterpret_cast<uintptr_t>(pixels) + kPage - 1) & ~(kPage - 1);
    const auto end = reinterpret_cast<uintptr_t>(pixels + count) & ~(kPage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)pixels;
    (void)count;
#endif
}

}  // namespace

std::vector<uchar> GifDataOf(std::span<const uchar> file, qint64 at) {
    std::vector<uchar> data;
    const qint64 size = qint64(file.size());
    data.reserve(size_t(std::max<qint64>(size - at, 0)) + 8);
    while (at < size) {
        const qint64 count = file[size_t(at)];
        if (count == 0) break;
        const qint64 held = std::min(count, size - at - 1);
        data.insert(data.end(), file.begin() + at + 1, file.begin() + at + 1 + held);
        at += 1 + count;
    }
    data.resize(data.size() + 8, 0);
    return data;
}

int GifStoredDepth(const GifFirstPicture& gif, int storedDepth) {
    return storedDepth > 0 ? storedDepth : gif.transparent >= 0 ? 32 : 24;
}

std::vector<uchar> GifIndicesOf(std::span<const uchar> data, int codeSize, qint64 most) {
    // As ReadGif hands them over: the data and 8 bytes of 0 past it, the
    // roots and the indices with room for the copies' slack.
    std::vector<uchar> codes(data.begin(), data.end());
    codes.resize(codes.size() + 8, 0);
    std::array<uchar, kGifTable + kGifSlack> roots{};
    for (int c = 0; c < kGifTable; ++c) roots[size_t(c)] = uchar(c);
    std::vector<uchar> indices(size_t(std::max<qint64>(most, 0) + kGifSlack));
    const qint64 decoded = most > 0 ? GifDecodeCodes(codes.data(), data.size(), codeSize, roots.data(), indices.data(), most) : 0;
    indices.resize(size_t(decoded));
    return indices;
}

OwnPictureRead ReadGif(const QString& path, const GifFirstPicture& gif, bool cut) {
    OwnPictureRead read;
    QFile file(path);
    const std::span<const uchar> bytes = MappedWhole(file, read);
    if (bytes.empty()) return read;
    const qint64 size = qint64(bytes.size());
    const int width = gif.screen.width(), height = gif.screen.height();
    const QRect place = gif.place;
    const qint64 area = qint64(place.width()) * place.height();
    const int codeSize = gif.codeSizeAt < size ? bytes[size_t(gif.codeSizeAt)] : -1;

    // The colours of the indices: those of the table the picture takes,
    // white past its entries. Where the file has no table, the indices up
    // to the count of entries the screen names, and the one after them,
    // have no colour: black, or white where the picture has a clear index
    // or the file is damaged; the indices past them are white. The clear
    // index is white.
    const uint32_t none = gif.transparent >= 0 ? kGifWhite : 0xFF000000u;
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const qint64 entry = gif.coloursAt + 3 * qint64(i);
        if (i > gif.colours || (i == gif.colours && gif.coloursAt >= 0)) {
            colours[size_t(i)] = kGifWhite;
        } else if (gif.coloursAt < 0 || entry + 3 > size) {
            colours[size_t(i)] = none;
        } else {
            colours[size_t(i)] = 0xFF000000u | uint32_t(bytes[size_t(entry)]) << 16 |
                                 uint32_t(bytes[size_t(entry) + 1]) << 8 | bytes[size_t(entry) + 2];
        }
    }
    if (gif.transparent >= 0) colours[size_t(gif.transparent)] = kGifWhite;
    // The screen around the picture: white where the picture has a clear
    // index or colours of its own, otherwise the screen's background
    // colour (black where the screen has no table).
    const uint32_t background = gif.transparent >= 0 || gif.ownColours ? kGifWhite
                                : gif.background >= 0                 ? colours[size_t(gif.background)]
                                                                      : none;
    // A root code past 256 entries stands for the colour of its low byte.
    std::array<uint32_t, kGifTable + kGifSlack> roots{};
    std::array<uchar, kGifTable + kGifSlack> rootIndices{};
    for (int c = 0; c < kGifTable; ++c) {
        rootIndices[size_t(c)] = uchar(c);
        roots[size_t(c)] = colours[size_t(c & 0xFF)];
    }

    if (width <= 0 || height <= 0) {
        read.error = ImageReadFault(QStringLiteral("its screen holds no pixels."));
        return read;
    }
    const qint64 pixels = qint64(width) * height;
    // Held until the picture takes it, so that a decoder that runs out of
    // memory lets it go.
    std::unique_ptr<uint32_t, void (*)(void*)> held(PixelMemory(pixels + kGifSlack), std::free);
    uint32_t* const picture = held.get();
    GifMapPages(picture, pixels);
    const std::vector<uchar> data = codeSize >= 1 && codeSize <= 11 ? GifDataOf(bytes, gif.codeSizeAt + 1) : std::vector<uchar>(8, 0);
    const size_t dataBytes = data.size() - 8;
    qint64 decoded = 0;
    const std::vector<int> stored = GifStoredRows(place.height(), gif.interlaced);
    if (place.left() == 0 && place.width() == width && place.bottom() < height) {
        // A picture as wide as its screen and inside it: decoded where it
        // lies, its rows moved to their places after where interlaced.
        uint32_t* const base = picture + qint64(place.top()) * width;
        if (area > 0 && codeSize >= 1 && codeSize <= 11)
            decoded = GifDecodeCodes(data.data(), dataBytes, codeSize, roots.data(), base, area);
        std::fill(base + decoded, base + area, kGifWhite);
        if (gif.interlaced) GifPlaceRows(base, width, stored);
        std::fill(picture, base, background);
        std::fill(base + area, picture + pixels, background);
    } else {
        // Any other: its indices decoded in the order they are stored (as
        // many as its data can give), then drawn row by row where they
        // show on the screen.
        std::fill(picture, picture + pixels, background);
        if (area > 0 && codeSize >= 1 && codeSize <= 11) {
            const qint64 codes = qint64(dataBytes) * 8 / (codeSize + 1);
            const qint64 most = std::min(area, walk::LzwPixels(codes));
            std::vector<uchar> indices(size_t(most + kGifSlack));
            decoded = GifDecodeCodes(data.data(), dataBytes, codeSize, rootIndices.data(), indices.data(), most);
            const int left = std::min(place.left(), width), right = std::min<qint64>(place.left() + qint64(place.width()), width);
            for (qint64 k = 0; k < qint64(stored.size()); ++k) {
                const qint64 y = place.top() + stored[size_t(k)];
                if (y >= height) continue;
                uint32_t* line = picture + y * width;
                const qint64 rowAt = k * place.width() - place.left();
                for (int x = left; x < right; ++x) {
                    const qint64 i = rowAt + x;
                    line[x] = i < decoded ? colours[indices[size_t(i)]] : kGifWhite;
                }
            }
        } else {
            for (int y = place.top(); y < std::min<qint64>(height, place.top() + qint64(place.height())); ++y)
                std::fill(picture + qint64(y) * width + std::min(place.left(), width),
                          picture + qint64(y) * width + std::min<qint64>(place.left() + qint64(place.width()), width), kGifWhite);
        }
    }
    read.damaged = cut || decoded < area;
    if (read.damaged && gif.coloursAt < 0 && none != kGifWhite) std::replace(picture, picture + pixels, none, kGifWhite);
    read.image = PictureOf(held.release(), width, height, QImage::Format_RGB32);
    return read;
}

}  // namespace pq
