/*
 * Decides from samples along the diagonal, or from the palette, whether a picture is grey, and
 * combines such an answer with the stored depth into one type code. The extension list stands
 * apart and asks Qt's image readers.
 */
#include "digitizer/engine/image_type.h"

#include "digitizer/engine/image_view.h"

#include <QImageReader>

#include <algorithm>

namespace pq {

int32_t LooksGreyscale(const ImageRows& picture, const std::function<void()>& afterEachRead, int32_t* lastIndex) {
    int32_t grey = 1;
    const int32_t width = picture.width, height = picture.height;
    int32_t i = 0;
    for (; i <= 100; ++i) {
        const double x = static_cast<double>(i) * width / 100, y = static_cast<double>(i) * height / 100;
        // At i = 100 the position equals the width and height, one past the last pixel, so that
        // round is skipped; an empty picture is not read at all.
        if (!(x >= 0 && x <= width - 1 && y >= 0 && y <= height - 1)) continue;
        const uint32_t rgb = picture.rgb(WholePixels(x), WholePixels(y));
        if (afterEachRead) afterEachRead();
        const uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
        if (!(red == green && green == blue)) grey = 0;
    }
    if (lastIndex != nullptr) *lastIndex = i;
    // A palette picture is grey only when every colour its pixels take from
    // the palette is grey, wherever those pixels lie.
    if (picture.palette != ImageRows::Palette::None) grey = picture.palette == ImageRows::Palette::Grey ? 1 : 0;
    return grey;
}

int32_t ImageColourType(int32_t depth, int32_t looksGrey, bool greySamples) {
    int32_t code = ImageLineArt;
    if (depth == 1) code = ImageLineArt;
    if (looksGrey == 1 && depth >= 4) code = ImageGreyscale;
    // Overrides the greyscale choice above: a 24-bit picture that looks grey still ends as colour,
    // while 16-bit grey samples that look grey stay greyscale.
    if ((looksGrey == 0 && depth >= 4) || (depth > 8 && !greySamples)) code = ImageColour;
    if (depth >= 2 && depth < 4) code = ImageFewColours;
    return code;
}

QStringList ImageTypeExtensions() {
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions.append(QString::fromLatin1(format).toLower());
    extensions.removeDuplicates();
    std::sort(extensions.begin(), extensions.end());
    return extensions;
}

}  // namespace pq
