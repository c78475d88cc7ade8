// JPEG streams of a picture written by libjpeg itself, in the forms Qt's
// writer does not write: arithmetic-coded, a chosen sampling of the
// colours, restart intervals.
#pragma once

#include "jpeg_writer.h"
#include "picture_steps_fixtures.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace pq::test {

// `image` as a JPEG stream of that form, in colour or grey.
inline QByteArray LibjpegStream(const QImage& image, const jpeg::Form& form) {
    const size_t rowSamples = size_t(image.width()) * (form.grey ? 1 : 3);
    std::vector<JSAMPLE> samples(rowSamples * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) steps::EightBitSamples(image, y, form.grey, samples.data() + size_t(y) * rowSamples);
    return jpeg::LibjpegFile(image.width(), image.height(), samples, form);
}

}  // namespace pq::test
