// The peak memory of opening a large picture, measured from outside
// (/usr/bin/time -v reports the process's peak resident size):
//   pqloadpeak write FILE SIDE KIND   writes a SIDE x SIDE PNG (KIND: rgb,
//                                     argb, grey, palette, rgb16, argb16,
//                                     grey16), or with KIND tiff-rgb16 a
//                                     TIFF of 16-bit RGB, Deflate-coded in
//                                     strips as libtiff writes them
//   pqloadpeak load FILE              opens it as the program does and
//                                     prints the decoded picture's size and
//                                     whether it was told damaged
//   pqloadpeak load FILE OUT.png|-    also tells a hash of its pixels, and
//                                     saves the picture as OUT.png
//   pqloadpeak time FILE [COUNT]      opens it COUNT times (5 unless
//                                     given) and prints the shortest
//                                     load's time in milliseconds, for
//                                     comparing a load with another
//                                     decoder's on the same file
//   pqloadpeak gifs FOLDER            writes the GIFs of ordinary
//                                     encoders' layouts (encoder_gifs.h)
//                                     there, for counting what their loads
//                                     cost
#include "../encoder_gifs.h"
#include "platform/picture/loader.h"
#include "tiff_fields.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Bands of colour with a light texture, so that the file stays small but
// every row differs.
uint32_t PixelAt(int x, int y) {
    const uint32_t r = uint32_t(x / 97 * 37 + y / 3) & 0xFF, g = uint32_t(y / 89 * 53 + x / 7) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | uint32_t((x ^ y) & 0x0F);
}

int WriteTiff(const char* file, int side) {
    TIFF* tiff = TIFFOpen(file, "w");
    if (tiff == nullptr) return 1;
    pq::tools::SetInterleavedPictureFields(tiff, uint32_t(side), uint32_t(side), 16, 3, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, 1);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<uint16_t> row(size_t(side) * 3);
    bool written = true;
    for (int y = 0; y < side && written; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint32_t p = PixelAt(x, y);
            row[size_t(x) * 3] = uint16_t((p >> 16 & 0xFF) * 257 + (x & 0x3F));
            row[size_t(x) * 3 + 1] = uint16_t((p >> 8 & 0xFF) * 257 + (y & 0x3F));
            row[size_t(x) * 3 + 2] = uint16_t((p & 0xFF) * 257);
        }
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return written ? 0 : 1;
}

int Write(const char* file, int side, const char* kind) {
    if (std::strcmp(kind, "tiff-rgb16") == 0) return WriteTiff(file, side);
    QImage image;
    if (std::strcmp(kind, "grey") == 0 || std::strcmp(kind, "palette") == 0) {
        image = QImage(side, side, std::strcmp(kind, "grey") == 0 ? QImage::Format_Grayscale8 : QImage::Format_Indexed8);
        if (image.format() == QImage::Format_Indexed8) {
            QList<QRgb> colours;
            for (int i = 0; i < 256; ++i) colours.append(PixelAt(i * 13, i * 29));
            image.setColorTable(colours);
        }
        for (int y = 0; y < side; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < side; ++x) line[x] = uchar(PixelAt(x, y) >> 8);
        }
    } else {
        const bool alpha = std::strcmp(kind, "argb") == 0 || std::strcmp(kind, "argb16") == 0;
        image = QImage(side, side, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < side; ++x) line[x] = PixelAt(x, y) & (alpha && x % 5 == 0 ? 0x80FFFFFFu : ~0u);
        }
        if (std::strcmp(kind, "rgb16") == 0) image = image.convertToFormat(QImage::Format_RGBX64);
        if (std::strcmp(kind, "argb16") == 0) image = image.convertToFormat(QImage::Format_RGBA64);
        if (std::strcmp(kind, "grey16") == 0) image = image.convertToFormat(QImage::Format_Grayscale16);
    }
    QImageWriter writer(QString::fromLocal8Bit(file), "png");
    writer.setCompression(1);
    if (!writer.write(image)) {
        std::fprintf(stderr, "could not write %s: %s\n", file, qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

int Load(const char* file, const char* out = nullptr) {
    const pq::PictureLoad load = pq::LoadPictureFile(QString::fromLocal8Bit(file));
    if (load.picture == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(load.error));
        return 1;
    }
    const pq::Picture& p = *load.picture;
    if (out == nullptr) {
        std::printf("%d x %d, depth %d, decoded %lld bytes%s\n", p.width(), p.height(), p.depth(),
                    static_cast<long long>(p.image().sizeInBytes()), load.damaged ? ", damaged" : "");
        return 0;
    }
    if (std::strcmp(out, "-") != 0 && !p.image().save(QString::fromLocal8Bit(out), "png")) std::fprintf(stderr, "could not write %s\n", out);
    // FNV-1a over the pixels' colours, row by row.
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < p.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(p.image().constScanLine(y));
        for (int x = 0; x < p.width(); ++x) hash = (hash ^ (line[x] & 0xFFFFFFu)) * 1099511628211ull;
    }
    std::printf("%d x %d, depth %d, decoded %lld bytes%s, pixels %016llx\n", p.width(), p.height(), p.depth(),
                static_cast<long long>(p.image().sizeInBytes()), load.damaged ? ", damaged" : "",
                static_cast<unsigned long long>(hash));
    return 0;
}

int Time(const char* file, int count) {
    double shortest = 0;
    for (int k = 0; k < count; ++k) {
        QElapsedTimer clock;
        clock.start();
        const pq::PictureLoad load = pq::LoadPictureFile(QString::fromLocal8Bit(file));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (load.picture == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(load.error));
            return 1;
        }
        if (k == 0 || ms < shortest) shortest = ms;
    }
    std::printf("%.1f ms\n", shortest);
    return 0;
}

int WriteGifs(const char* folder) {
    const QDir dir(QString::fromLocal8Bit(folder));
    for (const pq::encoder_gifs::EncoderGif& g : pq::encoder_gifs::All()) {
        QFile file(dir.filePath(QString::fromLatin1(g.name) + QStringLiteral(".gif")));
        if (!file.open(QIODevice::WriteOnly) || file.write(pq::encoder_gifs::Bytes(g)) <= 0) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], std::atoi(argv[3]), argv[4]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "load") == 0) return Load(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc == 3 && std::strcmp(argv[1], "gifs") == 0) return WriteGifs(argv[2]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "time") == 0)
        return Time(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 5);
    std::fprintf(stderr, "usage: pqloadpeak write FILE SIDE KIND | pqloadpeak load FILE [OUT.png|-] | pqloadpeak time FILE [COUNT] | "
                         "pqloadpeak gifs FOLDER\n");
    return 2;
}
