// Deflate pieces inflated with room for their last match.
#include "platform/picture/tiff_inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace pq {

namespace {

template <class T>
void Accumulate(T* v, size_t count, int stride) {
    for (size_t i = size_t(stride); i < count; ++i) v[i] = T(v[i] + v[i - size_t(stride)]);
}

// Inflates the zlib stream `data` into `out` (room for `room` bytes) as
// far as it decodes; returns the bytes it gave.
size_t InflateUpToFault(const uint8_t* data, size_t size, uint8_t* out, size_t room) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return 0;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(std::min<size_t>(size, UINT32_MAX));
    stream.next_out = out;
    stream.avail_out = uInt(std::min<size_t>(room, UINT32_MAX));
    inflate(&stream, Z_SYNC_FLUSH);
    const size_t given = size_t(stream.total_out);
    inflateEnd(&stream);
    return given;
}

}  // namespace

bool TiffDeflatePieces::Takes(TIFF* tiff, int bits, bool blocks) {
    uint16_t compression = COMPRESSION_NONE, fill = FILLORDER_MSB2LSB, predictor = PREDICTOR_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_DEFLATE) return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fill);
    if (fill != FILLORDER_MSB2LSB) return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor);
    switch (predictor) {
    case PREDICTOR_NONE: return true;
    case PREDICTOR_HORIZONTAL: return !blocks && (bits == 8 || bits == 16 || bits == 32);
    case PREDICTOR_FLOATINGPOINT: return !blocks && (bits == 16 || bits == 32);
    default: return false;
    }
}

TiffDeflatePieces::TiffDeflatePieces(TIFF* tiff, int bits, int stride) : tiff_(tiff), bits_(bits), stride_(stride) {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor_);
    swapped_ = TIFFIsByteSwapped(tiff) != 0;
    const toff_t size = TIFFGetSizeProc(tiff)(TIFFClientdata(tiff));
    fileSize_ = uint64_t(size);
    inflater_ = libdeflate_alloc_decompressor();
}

TiffDeflatePieces::~TiffDeflatePieces() {
    if (inflater_ != nullptr) libdeflate_free_decompressor(inflater_);
}

tmsize_t TiffDeflatePieces::read(uint32_t piece, uint64_t stored, bool tiled, uint8_t* into, tmsize_t room, int64_t rowBytes,
                                 bool slack) {
    if (inflater_ == nullptr || room <= 0 || rowBytes <= 0) return -1;
    // No more than the file holds from the piece's place on, whatever its
    // count says.
    const uint64_t place = TIFFGetStrileOffset(tiff_, piece);
    stored = std::min(stored, place < fileSize_ ? fileSize_ - place : 0);
    if (stored == 0) return -1;
    if (raw_.size() < stored) raw_.resize(size_t(stored));
    const tmsize_t got = tiled ? TIFFReadRawTile(tiff_, piece, raw_.data(), tmsize_t(stored))
                               : TIFFReadRawStrip(tiff_, piece, raw_.data(), tmsize_t(stored));
    if (got <= 0) return -1;
    const size_t total = size_t(room) + kInflateSlack;
    if (!slack && spill_.size() < total) spill_.resize(total);
    uint8_t* out = slack ? into : spill_.data();
    size_t produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(inflater_, raw_.data(), size_t(got), out, total, &produced);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
        produced = total;  // the data holds more than the piece
    } else if (result != LIBDEFLATE_SUCCESS) {
        // Data cut short or damaged: what it holds before the fault, as
        // zlib inflates it.
        produced = InflateUpToFault(raw_.data(), size_t(got), into, size_t(room));
        if (produced == 0) return -1;
        out = into;
    }
    produced = std::min(produced, size_t(room));
    if (out != into) std::memcpy(into, out, produced);
    for (size_t row = 0; row + size_t(rowBytes) <= produced; row += size_t(rowBytes)) undoPredictor(into + row, size_t(rowBytes));
    return tmsize_t(produced);
}

// One row's samples as libtiff leaves them: in this machine's byte order,
// each the sum of the differences before it.
void TiffDeflatePieces::undoPredictor(uint8_t* row, size_t bytes) {
    if (predictor_ == PREDICTOR_FLOATINGPOINT) return undoFloatPredictor(row, bytes);
    if (swapped_ && bits_ == 16) TIFFSwabArrayOfShort(reinterpret_cast<uint16_t*>(row), tmsize_t(bytes / 2));
    if (swapped_ && bits_ == 32) TIFFSwabArrayOfLong(reinterpret_cast<uint32_t*>(row), tmsize_t(bytes / 4));
    if (predictor_ != PREDICTOR_HORIZONTAL) return;
    if (bits_ == 8) Accumulate(row, bytes, stride_);
    else if (bits_ == 16) Accumulate(reinterpret_cast<uint16_t*>(row), bytes / 2, stride_);
    else Accumulate(reinterpret_cast<uint32_t*>(row), bytes / 4, stride_);
}

// The floating-point predictor: the bytes of a row summed `stride` apart,
// then each sample gathered from the row's planes of bytes (its most
// significant byte first), whatever the file's byte order.
void TiffDeflatePieces::undoFloatPredictor(uint8_t* row, size_t bytes) {
    Accumulate(row, bytes, stride_);
    const size_t width = size_t(bits_ / 8), count = bytes / width;
    if (gather_.size() < bytes) gather_.resize(bytes);
    std::memcpy(gather_.data(), row, bytes);
    for (size_t i = 0; i < count; ++i)
        for (size_t b = 0; b < width; ++b) {
            const size_t significance = std::endian::native == std::endian::little ? width - 1 - b : b;
            row[i * width + b] = gather_[significance * count + i];
        }
}

}  // namespace pq
