// The fields of a TIFF picture whose samples are interleaved, set on a
// file libtiff writes: its sides, its samples and their width, grey (one
// sample or two) or RGB (three or more), and its compression.
#pragma once

#include <tiffio.h>

#include <cstdint>

namespace pq::tools {

inline void SetInterleavedPictureFields(TIFF* tiff, uint32_t width, uint32_t height, int bits, int samples, int compression) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
}

}  // namespace pq::tools
