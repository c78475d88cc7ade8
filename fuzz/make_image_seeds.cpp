// Writes the seed corpus of the image loader fuzz target: one tiny picture
// in each format the open dialog offers, drawn here and saved by Qt's
// writers, or, for the formats Qt reads but does not write (GIF, TGA, MNG),
// by the small writers below and in tools/gif_writer.h and tga_writer.h;
// the forms our own readers read (TGA run-length coded, grey, colour-mapped
// or without the version 2 footer, plain PBM with its digits run together);
// and the forms Qt's writers do not make (a BigTIFF, a fax-coded TIFF, an
// animated WebP). Each seed starts with its extension's number
// (image_formats.h).
//   make_image_seeds <folder>
#include "gif_writer.h"
#include "image_formats.h"
#include "tga_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

QByteArray BigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray LittleEndian16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }

// A chunk: length, type, data and the CRC-32 of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return BigEndian(quint32(data.size())) + body + BigEndian(~crc);
}

// An MNG of one frame holding the chunks of `png`.
QByteArray Mng(QSize frame, const QByteArray& png) {
    QByteArray header = BigEndian(quint32(frame.width())) + BigEndian(quint32(frame.height())) + BigEndian(1);
    for (int i = 0; i < 4; ++i) header += BigEndian(0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + png.mid(8) + Chunk("MEND", {});
}

QByteArray Saved(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (quality < 0 && format == QByteArrayLiteral("jpg")) quality = 50;
    return image.save(&buffer, format, quality) ? bytes : QByteArray();
}

QByteArray LittleEndian32(quint32 v) { return LittleEndian16(int(v & 0xFFFF)) + LittleEndian16(int(v >> 16)); }
QByteArray LittleEndian64(quint64 v) { return LittleEndian32(quint32(v)) + LittleEndian32(quint32(v >> 32)); }

// A little-endian TIFF of `sides`, classic or big, of one strip holding
// `strip`: 8-bit RGB stored as it is, or bilevel fax (group 4) codes.
QByteArray Tiff(QSize sides, bool big, bool fax, const QByteArray& strip) {
    const int wide = big ? 8 : 4;
    const auto number = [&](quint64 v) { return big ? LittleEndian64(v) : LittleEndian32(quint32(v)); };
    const quint64 count = 9, directory = big ? 16 : 8;
    const quint64 stripAt = directory + (big ? 8 : 2) + count * (4 + 2 * wide) + wide;
    const auto entry = [&](int tag, quint64 value) {  // one value, 16 bits for the short fields
        const bool isShort = tag == 258 || tag == 259 || tag == 262 || tag == 277;
        return LittleEndian16(tag) + LittleEndian16(isShort ? 3 : big ? 16 : 4) + number(1) +
               (isShort ? LittleEndian16(int(value)) + QByteArray(wide - 2, '\0') : number(value));
    };
    QByteArray file = big ? QByteArray("II+\0", 4) + LittleEndian16(8) + LittleEndian16(0) + LittleEndian64(16)
                          : QByteArray("II*\0", 4) + LittleEndian32(8);
    file += big ? LittleEndian64(count) : LittleEndian16(int(count));
    file += entry(256, quint64(sides.width())) + entry(257, quint64(sides.height())) + entry(258, fax ? 1 : 8) +
            entry(259, fax ? 4 : 1) + entry(262, fax ? 0 : 1) + entry(273, stripAt) + entry(277, 1) +
            entry(278, quint64(sides.height())) + entry(279, quint64(strip.size()));
    return file + QByteArray(wide, '\0') + strip;
}

// A RIFF chunk, padded to an even length.
QByteArray RiffChunk(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + LittleEndian32(quint32(data.size())) + data + QByteArray(data.size() % 2, '\0');
}

// An animated WebP of two frames of `image`, lossless: the whole picture,
// then its top left quarter.
QByteArray AnimatedWebp(const QImage& image) {
    const auto le24 = [](int v) { return LittleEndian32(quint32(v)).left(3); };
    QByteArray body = RiffChunk("VP8X", QByteArray("\x02\0\0\0", 4) + le24(image.width() - 1) + le24(image.height() - 1));
    body += RiffChunk("ANIM", LittleEndian32(0) + LittleEndian16(0));
    for (const QImage& frame : {image, image.copy(0, 0, image.width() / 2, image.height() / 2)})
        body += RiffChunk("ANMF", le24(0) + le24(0) + le24(frame.width() - 1) + le24(frame.height() - 1) + le24(100) +
                                      char(0) + Saved(frame, "webp", 100).mid(12));
    return "RIFF" + LittleEndian32(quint32(body.size() + 4)) + "WEBP" + body;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_image_seeds <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // A white field, a black line and a red dot: four colours at most.
    QImage drawing(12, 10, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(Qt::black);
        painter.drawLine(1, 8, 10, 2);
        painter.fillRect(7, 6, 2, 2, Qt::red);
    }
    const QImage mono = drawing.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    int failures = 0;
    // `file` as the seed `name`, named with the extension `extension`.
    const auto write = [&](const QString& name, const QByteArray& extension, const QByteArray& file) {
        const auto& all = pq::fuzz::kImageExtensions;
        const auto found = std::find_if(all.begin(), all.end(), [&](const char* e) { return extension == e; });
        QFile out(folder.filePath(name));
        if (file.isEmpty() || found == all.end() || !out.open(QIODevice::WriteOnly) ||
            !out.putChar(char(found - all.begin())) || out.write(file) != file.size()) {
            std::fprintf(stderr, "could not write the seed %s\n", qPrintable(name));
            ++failures;
        }
    };
    // The TGA forms common tools write.
    const auto tga = [&](pq::tga::Kind kind, bool runs, int bits, bool footer) {
        pq::tga::Form form;
        form.kind = kind;
        form.runs = runs;
        form.bits = bits;
        form.fromTop = footer;  // Qt's writer's corner, with the version 2 footer
        form.footer = footer;
        return pq::tga::File(drawing, form);
    };
    for (const char* e : pq::fuzz::kImageExtensions) {
        const QByteArray extension(e);
        QByteArray file;
        if (extension == "gif") file = pq::gif::File(drawing.size(), {{QPoint(), drawing}}, 2);  // 4 colours
        else if (extension == "tga") file = tga(pq::tga::Kind::TrueColour, false, 24, true);
        else if (extension == "mng") file = Mng(drawing.size(), Saved(drawing.convertToFormat(QImage::Format_Indexed8), "png"));
        else if (extension == "pbm" || extension == "xbm" || extension == "wbmp") file = Saved(mono, extension);
        else if (extension == "icns") file = Saved(drawing.scaled(16, 16), extension);
        else file = Saved(drawing, extension);
        write(QStringLiteral("seed.") + QString::fromLatin1(extension), extension, file);
    }
    write(QStringLiteral("seed-runs.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 24, false));
    write(QStringLiteral("seed-alpha.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 32, false));
    write(QStringLiteral("seed-16.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 16, false));
    write(QStringLiteral("seed-grey.tga"), "tga", tga(pq::tga::Kind::Grey, true, 8, false));
    write(QStringLiteral("seed-mapped.tga"), "tga", tga(pq::tga::Kind::ColourMapped, false, 24, false));
    write(QStringLiteral("seed-mapped-runs.tga"), "tga", tga(pq::tga::Kind::ColourMapped, true, 16, false));
    // A plain PBM whose digits run together, with a comment between them.
    QByteArray plain = "P1\n# drawn\n12 10\n";
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = 0; x < mono.width(); ++x) plain += qGray(mono.pixel(x, y)) < 128 ? '1' : '0';
        plain += y == 4 ? "#row\n" : "\n";
    }
    write(QStringLiteral("seed-plain.pbm"), "pbm", plain);
    // The forms of TIFF and WebP that Qt's writers do not make.
    QByteArray grey;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) grey.append(char(qGray(drawing.pixel(x, y))));
    write(QStringLiteral("seed-big.tif"), "tif", Tiff(drawing.size(), true, false, grey));
    write(QStringLiteral("seed-fax.tif"), "tif", Tiff(drawing.size(), false, true, QByteArray(2, '\xFF')));  // 16 white rows
    write(QStringLiteral("seed-animated.webp"), "webp", AnimatedWebp(drawing));
    // A progressive JPEG: its DC scans bound what its data can fill.
    {
        QByteArray progressive;
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(50);
        writer.setProgressiveScanWrite(true);
        writer.write(drawing);
        write(QStringLiteral("seed-progressive.jpg"), "jpg", progressive);
    }
    return failures == 0 ? 0 : 1;
}
