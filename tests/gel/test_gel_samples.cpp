// The gel sample images the build lays beside the program: read back, each
// is 8-bit grey, holds every Show Me! box, reads with the polarity its
// presets give, and shows its bands or spots inside those boxes.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/gel_sample_presets.h"
#include "gel/engine/pixel_kernel.h"
#include "platform/picture.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Mean grey inside the boxes and over the rest of the image.
std::pair<double, double> MeanInsideAndOutside(const QImage& grey, std::span<const gelsamples::PresetBox> boxes) {
    double inside = 0, outside = 0;
    long long nIn = 0, nOut = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            bool in = false;
            for (const gelsamples::PresetBox& b : boxes)
                in = in || (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom);
            (in ? inside : outside) += line[x];
            ++(in ? nIn : nOut);
        }
    }
    return {inside / static_cast<double>(nIn), outside / static_cast<double>(nOut)};
}

TEST(GelSamples, ReloadedSamplesFitTheirPresetsAndPolarity) {
    for (const gelsamples::Sample& s : gelsamples::kSamples) {
        SCOPED_TRACE(s.fileName);
        const QString path = QDir::current().filePath(QString::fromLatin1(s.fileName));
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_NE(load.picture, nullptr) << load.error.toStdString();
        EXPECT_EQ(load.storedDepth, 8);
        const Picture& picture = *load.picture;
        for (const gelsamples::PresetBox& b : s.boxes) {
            EXPECT_LT(b.right, picture.width());
            EXPECT_LT(b.bottom, picture.height());
        }
        // The polarity guess runs after the presets: it must agree with them.
        GCT = 2, GBEER = 1, GCA = s.background, GNEG = s.polarity, DUMCT5 = 0;
        EXPECT_EQ(GuessNegative(picture, GelKernelSettings::FromGlobals()), s.polarity);
        const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
        const auto [inside, outside] = MeanInsideAndOutside(grey, s.boxes);
        if (s.negative)
            EXPECT_GT(inside, outside + 20);
        else
            EXPECT_LT(inside, outside - 10);
    }
}

}  // namespace
}  // namespace pq
