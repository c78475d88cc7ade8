// JPEG files written by libjpeg, for the forms Qt's writer does not make:
// the tests' fixtures and the image fuzzing's seeds.
#pragma once

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace pq::jpeg {

struct Form {
    bool grey = false;
    int quality = 90;
    bool arithmetic = false;   // arithmetic-coded rather than Huffman-coded
    bool progressive = false;  // in the scans of libjpeg's own progression
    // Colour: the first component's sampling (the others' 1 x 1); 0:
    // libjpeg's own, 2 x 2.
    int h = 0, v = 0;
    int restartRows = 0;       // a restart marker every so many rows of blocks; 0: none
};

// A JPEG of `width` x `height` pixels whose `samples` are its rows one
// after another, a byte a pixel (grey) or three (red, green, blue).
inline QByteArray LibjpegFile(int width, int height, const std::vector<JSAMPLE>& samples, const Form& form) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = form.grey ? 1 : 3;
    info.in_color_space = form.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, form.quality, TRUE);
    info.arith_code = form.arithmetic ? TRUE : FALSE;
    if (form.progressive) jpeg_simple_progression(&info);
    if (!form.grey && form.h > 0) {
        info.comp_info[0].h_samp_factor = form.h;
        info.comp_info[0].v_samp_factor = form.v;
    }
    info.restart_in_rows = form.restartRows;
    jpeg_start_compress(&info, TRUE);
    const size_t rowSamples = size_t(width) * (form.grey ? 1 : 3);
    for (int y = 0; y < height; ++y) {
        JSAMPROW rows[] = {const_cast<JSAMPLE*>(samples.data() + size_t(y) * rowSamples)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return file;
}

}  // namespace pq::jpeg
