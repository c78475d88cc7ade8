// The peak memory of opening a large picture, measured from outside
// (/usr/bin/time -v reports the process's peak resident size):
//   pqloadpeak write FILE SIDE KIND   writes a SIDE x SIDE PNG (KIND: rgb,
//                                     argb, grey, palette, rgb16, argb16,
//                                     grey16)
//   pqloadpeak load FILE              opens it as the program does and
//                                     prints the decoded picture's size
//   pqloadpeak gifs FOLDER            writes the GIFs of ordinary
//                                     encoders' layouts (encoder_gifs.h)
//                                     there, for counting what their loads
//                                     cost
#include "../encoder_gifs.h"
#include "platform/picture/loader.h"

#include <QDir>
#include <QFile>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Bands of colour with a light texture, so that the file stays small but
// every row differs.
uint32_t PixelAt(int x, int y) {
    const uint32_t r = uint32_t(x / 97 * 37 + y / 3) & 0xFF, g = uint32_t(y / 89 * 53 + x / 7) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | uint32_t((x ^ y) & 0x0F);
}

int Write(const char* file, int side, const char* kind) {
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

int Load(const char* file) {
    const pq::PictureLoad load = pq::LoadPictureFile(QString::fromLocal8Bit(file));
    if (load.picture == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(load.error));
        return 1;
    }
    const pq::Picture& p = *load.picture;
    std::printf("%d x %d, depth %d, decoded %lld bytes\n", p.width(), p.height(), p.depth(),
                static_cast<long long>(p.image().sizeInBytes()));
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
    if (argc == 3 && std::strcmp(argv[1], "load") == 0) return Load(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "gifs") == 0) return WriteGifs(argv[2]);
    std::fprintf(stderr, "usage: pqloadpeak write FILE SIDE KIND | pqloadpeak load FILE | pqloadpeak gifs FOLDER\n");
    return 2;
}
