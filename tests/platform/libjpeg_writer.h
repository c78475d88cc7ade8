// JPEG streams written by libjpeg itself, in the forms Qt's writer does
// not write: arithmetic-coded, a chosen sampling of the colours, restart
// intervals.
#pragma once

#include "picture_steps_fixtures.h"

#include <QByteArray>
#include <QImage>

#include <jpeglib.h>

#include <cstdlib>
#include <vector>

namespace pq::test {

struct LibjpegForm {
    bool grey = false;
    bool progressive = false;  // in the scans of libjpeg's own progression
    bool arithmetic = false;   // arithmetic-coded, not Huffman-coded
    int quality = 90;
    // The brightness sampled `across` x `down` times as often as the
    // colours (libjpeg's own choice, 2 x 2, where 0).
    int across = 0, down = 0;
    int restartRows = 0;  // rows of blocks a restart interval (none where 0)
};

// `image` as a JPEG stream of that form, in colour or grey.
inline QByteArray LibjpegStream(const QImage& image, const LibjpegForm& form) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = form.grey ? 1 : 3;
    info.in_color_space = form.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, form.quality, TRUE);
    info.arith_code = form.arithmetic ? TRUE : FALSE;
    if (form.across > 0 && !form.grey) {
        info.comp_info[0].h_samp_factor = form.across;
        info.comp_info[0].v_samp_factor = form.down;
    }
    info.restart_in_rows = form.restartRows;
    if (form.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        steps::EightBitSamples(image, y, form.grey, row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray stream(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return stream;
}

}  // namespace pq::test
