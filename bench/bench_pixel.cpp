// Benchmarks of the digitizer's pixel engine: loading and classifying a
// large picture, and the data pixel test over every pixel of a large image
// for each kind of colour comparison. Each has its _Baseline in this run:
// decoding alone, or a plain read of the same pixels.
#include "digitizer/engine/image_type.h"
#include "digitizer/engine/pixel_test.h"
#include "plain_pass.h"
#include "platform/picture/loader.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPixelSide = 8000;
constexpr int kPngSide = 5000;

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// A picture of kPixelSide × kPixelSide pixels drawn by `pixel`.
template <class F>
pq::Picture Draw(int side, F pixel) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) line[x] = pixel(x, y);
    }
    return pq::Picture(image);
}

// Line art: white with a black grid every 50 pixels and a black diagonal band.
const pq::Picture& LineArt() {
    static const pq::Picture p = Draw(kPixelSide, [](int x, int y) {
        const bool black = x % 50 == 0 || y % 50 == 0 || (x - y >= 0 && x - y < 3);
        return black ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    });
    return p;
}

// Greys: a ramp across, crossed by dark bands.
const pq::Picture& Greys() {
    static const pq::Picture p = Draw(kPixelSide, [](int x, int y) {
        const uint32_t v = (y / 40) % 5 == 0 ? 30u : uint32_t(x * 255 / kPixelSide);
        return Rgb(v, v, v);
    });
    return p;
}

// Colours: every hue across, saturation and brightness varying down the
// picture in bands, so every comparison step is taken somewhere.
uint32_t ColourAt(int x, int y) {
    const int band = (y / 16) % 8;
    const uint32_t hi = 255 - uint32_t(band) * 20, lo = uint32_t((y / 128) % 4) * 40;
    const uint32_t t = uint32_t(x * 6 * 256 / kPixelSide);
    const uint32_t ramp = lo + (hi - lo) * (t % 256) / 255;
    switch (t / 256) {
    case 0: return Rgb(hi, ramp, lo);
    case 1: return Rgb(hi + lo - ramp, hi, lo);
    case 2: return Rgb(lo, hi, ramp);
    case 3: return Rgb(lo, hi + lo - ramp, hi);
    case 4: return Rgb(ramp, lo, hi);
    default: return Rgb(hi, lo, hi + lo - ramp);
    }
}
const pq::Picture& Colours() {
    static const pq::Picture p = Draw(kPixelSide, ColourAt);
    return p;
}

// A colour graph: white, a light grey grid, a pale legend box, a shaded band
// and six thick curves in different colours, drawn smooth.
const pq::Picture& ColourGraph() {
    static const pq::Picture p = [] {
        QImage image(kPixelSide, kPixelSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 200, 200), 2));
        for (int v = 0; v < kPixelSide; v += 200) {
            painter.drawLine(v, 0, v, kPixelSide);
            painter.drawLine(0, v, kPixelSide, v);
        }
        painter.fillRect(QRect(kPixelSide / 2, kPixelSide / 10, kPixelSide / 2 - 50, kPixelSide / 3), QColor(255, 250, 200));
        const QColor curves[] = {QColor(220, 30, 30),  QColor(30, 160, 40),  QColor(30, 60, 220),
                                 QColor(250, 140, 0),  QColor(200, 40, 200), QColor(0, 190, 200)};
        for (int c = 0; c < 6; ++c) {
            QPainterPath path;
            for (int x = 0; x <= kPixelSide; x += 20) {
                const double y = kPixelSide * (0.2 + 0.12 * c + 0.08 * std::sin(x * (c + 1) * 0.0007));
                if (x == 0) path.moveTo(x, y);
                else path.lineTo(x, y);
            }
            if (c == 2) {
                QPainterPath band = path;
                band.lineTo(kPixelSide, kPixelSide);
                band.lineTo(0, kPixelSide);
                band.closeSubpath();
                painter.fillPath(band, QColor(180, 200, 255));
            }
            painter.strokePath(path, QPen(curves[c], 6));
        }
        return pq::Picture(image);
    }();
    return p;
}

// The verdicts of every pixel, row after row, counted.
void TestEveryPixel(benchmark::State& state, const pq::Picture& picture, const pq::DataPixelSettings& settings) {
    std::vector<uint8_t> verdicts(static_cast<size_t>(picture.width()));
    for (auto _ : state) {
        pq::DataPixelTest test(picture, settings);
        int64_t data = 0;
        for (int y = 0; y < picture.height(); ++y) {
            data += test.row(y, 0, picture.width(), verdicts.data());
        }
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(picture));
}

pq::DataPixelSettings Settings(int colourType, int imageType, int gridFilter = 1) {
    pq::DataPixelSettings s;
    s.reference.colourType = colourType;
    s.reference.imageType = imageType;
    s.gridFilter = gridFilter;
    return s;
}

// ---- Data pixel test ----

void BM_DataPixelTest_BlackAndWhite(benchmark::State& state) {
    pq::DataPixelSettings s = Settings(1, 1);
    s.reference.lineColour = 0;
    TestEveryPixel(state, LineArt(), s);
}
BENCHMARK(BM_DataPixelTest_BlackAndWhite)->Unit(benchmark::kMillisecond);
void BM_DataPixelTest_BlackAndWhite_Baseline(benchmark::State& state) { PlainPass(state, LineArt()); }
BENCHMARK(BM_DataPixelTest_BlackAndWhite_Baseline)->Unit(benchmark::kMillisecond);

// Greyscale with the intensity grid filter: intensity at least the threshold.
void BM_DataPixelTest_GreyIntensity(benchmark::State& state) {
    pq::DataPixelSettings s = Settings(2, 2, 2);
    s.threshold = 128;
    TestEveryPixel(state, Greys(), s);
}
BENCHMARK(BM_DataPixelTest_GreyIntensity)->Unit(benchmark::kMillisecond);
void BM_DataPixelTest_GreyIntensity_Baseline(benchmark::State& state) { PlainPass(state, Greys()); }
BENCHMARK(BM_DataPixelTest_GreyIntensity_Baseline)->Unit(benchmark::kMillisecond);

// Colour: all except the white background, by the summed channel differences.
void BM_DataPixelTest_Colour(benchmark::State& state) {
    pq::DataPixelSettings s = Settings(4, 3);
    s.reference.red = 255, s.reference.green = 255, s.reference.blue = 255;
    TestEveryPixel(state, ColourGraph(), s);
}
BENCHMARK(BM_DataPixelTest_Colour)->Unit(benchmark::kMillisecond);
void BM_DataPixelTest_Colour_Baseline(benchmark::State& state) { PlainPass(state, ColourGraph()); }
BENCHMARK(BM_DataPixelTest_Colour_Baseline)->Unit(benchmark::kMillisecond);

// Colour by hue, saturation and brightness: the red curve.
void BM_DataPixelTest_Hsb(benchmark::State& state) {
    pq::DataPixelSettings s = Settings(3, 3);
    s.reference.hsb = pq::ToHsb(220, 30, 30);
    TestEveryPixel(state, ColourGraph(), s);
}
BENCHMARK(BM_DataPixelTest_Hsb)->Unit(benchmark::kMillisecond);
void BM_DataPixelTest_Hsb_Baseline(benchmark::State& state) { PlainPass(state, ColourGraph()); }
BENCHMARK(BM_DataPixelTest_Hsb_Baseline)->Unit(benchmark::kMillisecond);

// The same on a field of every hue at many saturations and brightnesses,
// where most pixels need the full test: the worst case.
void BM_DataPixelTest_HsbAllHues(benchmark::State& state) {
    pq::DataPixelSettings s = Settings(3, 3);
    s.reference.hsb = pq::ToHsb(200, 60, 40);
    TestEveryPixel(state, Colours(), s);
}
BENCHMARK(BM_DataPixelTest_HsbAllHues)->Unit(benchmark::kMillisecond);
void BM_DataPixelTest_HsbAllHues_Baseline(benchmark::State& state) { PlainPass(state, Colours()); }
BENCHMARK(BM_DataPixelTest_HsbAllHues_Baseline)->Unit(benchmark::kMillisecond);

// ---- Loading and classifying ----

// A large colour PNG, written once.
const QString& LargePng() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.png"));
        QImage image(kPngSide, kPngSide, QImage::Format_RGB32);
        for (int y = 0; y < kPngSide; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < kPngSide; ++x) line[x] = ColourAt(x * kPixelSide / kPngSide, y);
        }
        image.save(file, "PNG", 90);
        return file;
    }();
    return path;
}

void BM_LoadAndClassify(benchmark::State& state) {
    const QString& path = LargePng();
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (load.picture == nullptr) {
            state.SkipWithError("the picture did not load");
            return;
        }
        const int32_t grey = pq::LooksGreyscale(*load.picture);
        benchmark::DoNotOptimize(pq::ImageColourType(load.picture->depth(), grey));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kPngSide) * kPngSide * 4);
}
BENCHMARK(BM_LoadAndClassify)->Unit(benchmark::kMillisecond);

void BM_LoadAndClassify_Baseline(benchmark::State& state) {
    const QString& path = LargePng();
    for (auto _ : state) {
        QImage image;
        QImageReader reader(path);
        benchmark::DoNotOptimize(reader.read(&image));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kPngSide) * kPngSide * 4);
}
BENCHMARK(BM_LoadAndClassify_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
