// The Deflate-coded pieces of a TIFF, read by our own inflating: each
// piece's raw bytes inflated with room for its last match, then the
// predictor undone and the samples put in this machine's byte order, as
// libtiff does. libtiff's own Deflate decoding through libdeflate stops
// before a match that does not fit the piece (the data of a one-row strip
// that holds two rows, or of a short last strip coded as full rows) and
// takes the piece for whole, its last bytes never written.
#pragma once

#include <tiffio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct libdeflate_decompressor;

namespace pq {

// Room past a piece's last byte for what its data may hold beyond it:
// libdeflate writes nothing of a match (258 bytes at the most) or of a
// stored block (65535) that does not fit, so a piece is inflated with room
// for both, and every byte of the piece itself is the data's.
inline constexpr size_t kInflateSlack = 65536 + 1024;

class TiffDeflatePieces {
public:
    // Whether the pieces of `tiff` are read here: Deflate data in the usual
    // fill order, under a predictor libtiff undoes for samples of `bits`
    // (none where colour is subsampled in `blocks`).
    static bool Takes(TIFF* tiff, int bits, bool blocks);

    // `stride`: the samples a pixel holds in a row of a piece (1 in planes).
    TiffDeflatePieces(TIFF* tiff, int bits, int stride);
    ~TiffDeflatePieces();
    TiffDeflatePieces(const TiffDeflatePieces&) = delete;
    TiffDeflatePieces& operator=(const TiffDeflatePieces&) = delete;

    // Decodes piece `piece` (of `stored` bytes) into `into`, room for
    // `room` bytes in rows of `rowBytes`; `slack` says whether kInflateSlack
    // more bytes follow that room. Returns the bytes decoded (the whole
    // room where the data holds more), -1 where the data does not decode.
    tmsize_t read(uint32_t piece, uint64_t stored, bool tiled, uint8_t* into, tmsize_t room, int64_t rowBytes, bool slack);

private:
    void undoPredictor(uint8_t* row, size_t bytes);
    void undoFloatPredictor(uint8_t* row, size_t bytes);

    TIFF* tiff_;
    int bits_;
    int stride_;
    uint16_t predictor_ = PREDICTOR_NONE;
    bool swapped_ = false;
    uint64_t fileSize_ = 0;
    libdeflate_decompressor* inflater_ = nullptr;
    std::vector<uint8_t> raw_;     // the piece's bytes as stored
    std::vector<uint8_t> spill_;   // inflated where the piece's own room has no slack
    std::vector<uint8_t> gather_;  // a row's planes of bytes
};

}  // namespace pq
