#include "platform/picture/layout.h"

#include "platform/picture/walk.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace pq {

using namespace walk;

qint64 LayoutBytesRead() { return BytesRead(); }

qint64 LayoutReadSteps() { return ReadSteps(); }

QString EndsEarlyText(QSize extent) {
    return QStringLiteral("the file is damaged: it ends before the data of its %1 × %2 pixels does.")
        .arg(extent.width())
        .arg(extent.height());
}

QString UndecodableText() {
    return QStringLiteral("the file is damaged: part of its picture data cannot be decoded.");
}

QString ImageReadFault(const QString& why) { return QStringLiteral("The image file could not be read: %1").arg(why); }

QString ShortfallText(const FileLayout& layout) {
    if (layout.beyondPictures)
        return QStringLiteral("it declares a picture of %1 × %2 pixels, far larger than the first picture it "
                              "holds (the one shown), which covers less than a quarter of it.")
            .arg(layout.extent.width())
            .arg(layout.extent.height());
    return QStringLiteral("the file is damaged: the data it holds can fill at most %1 of its %2 × %3 pixels.")
        .arg(layout.fillable)
        .arg(layout.extent.width())
        .arg(layout.extent.height());
}

namespace {

// An icon file's first bytes (a reserved 0, then a type of 1, icons, or 2,
// cursors, and a count of pictures), and a file that begins so with a
// directory that holds together: every entry inside the file, each giving
// its picture a size and a place inside the file after the directory, the
// first picture beginning as an icon's picture does. A true-colour TGA
// begins with such bytes wherever its unused colour-map fields are not 0;
// its directory, read from its header and first pixels, does not hold.
bool IconFirstBytes(const QByteArray& head) {
    return head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
           Le16(head, 4) != 0;
}
bool IconFile(FileBytes& file, const QByteArray& head) {
    if (!IconFirstBytes(head)) return false;
    const qint64 count = Le16(head, 4);
    const qint64 directoryEnd = 6 + 16 * count;
    if (directoryEnd > file.size()) return false;
    const QByteArray directory = file.read(6, 16 * count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 length = Le32(directory, 16 * i + 8), offset = Le32(directory, 16 * i + 12);
        if (length == 0 || offset < directoryEnd || offset >= file.size()) return false;
    }
    // The first picture begins as an icon's does: a PNG, or a bitmap's header.
    const QByteArray first = file.read(Le32(directory, 12), 8);
    return IsPngSignature(first) || (first.size() >= 4 && Le32(first, 0) >= 12 && Le32(first, 0) <= 124);
}

// The format a file is walked as, from its first bytes (`byFirstBytes`),
// or, for the formats that have none of their own, its name's suffix.
FileFormat WalkedFormat(FileBytes& file, const QByteArray& head, const QString& suffix, bool& byFirstBytes) {
    byFirstBytes = true;
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return FileFormat::Png;
    if (head.startsWith(QByteArray("\x8AMNG\r\n\x1A\n", 8)) || head.startsWith(QByteArray("\x8BJNG\r\n\x1A\n", 8)))
        return FileFormat::Mng;
    if (head.startsWith("icns")) return FileFormat::Icns;
    if (head.startsWith("GIF")) return FileFormat::Gif;
    if (head.startsWith("BM")) return FileFormat::Bmp;
    if (head.startsWith("\xFF\xD8\xFF")) return FileFormat::Jpeg;
    if (head.startsWith("II*") || head.startsWith(QByteArray("MM\0*", 4)) || head.startsWith("II+") ||
        head.startsWith(QByteArray("MM\0+", 4)))
        return FileFormat::Tiff;
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return FileFormat::Webp;
    if (head.size() > 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' && std::isspace(uchar(head[2])))
        return FileFormat::Pnm;
    if (head.startsWith("#define")) return FileFormat::Xbm;
    if (head.startsWith("/* XPM */")) return FileFormat::Xpm;
    if (IconFile(file, head)) return FileFormat::Ico;
    // Such first bytes without such a directory: a file named .tga is the
    // TGA its name says, any other the icon file its first bytes say,
    // walked to tell its damage.
    if (IconFirstBytes(head) && suffix != QLatin1String("tga")) return FileFormat::Ico;
    // The formats whose files have no first bytes of their own, by their
    // name. Qt's GIF reader takes a file named .gif whatever its first bytes
    // (but for those of a format above: the loader has Qt's readers decide
    // such a file by its first bytes, as the walk does).
    byFirstBytes = false;
    if (suffix == QLatin1String("gif")) return FileFormat::Gif;
    if (suffix == QLatin1String("xbm")) return FileFormat::Xbm;
    if (suffix == QLatin1String("xpm")) return FileFormat::Xpm;
    if (suffix == QLatin1String("tga")) return FileFormat::Tga;
    if (suffix == QLatin1String("wbmp")) return FileFormat::Wbmp;
    return FileFormat::Unknown;
}

}  // namespace

bool FormatOfFirstBytes(const FileLayout& layout) { return layout.byFirstBytes; }

FileLayout InspectLayout(const QString& path) {
    FileLayout layout;
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return layout;
    FileBytes file(handle);
    layout.head = file.read(0, 32);
    const QByteArray& head = layout.head;
    layout.form.format = WalkedFormat(file, head, QFileInfo(path).suffix().toLower(), layout.byFirstBytes);
    switch (layout.form.format) {
    case FileFormat::Png: WalkPng(file, 0, file.size(), layout); break;
    case FileFormat::Mng: WalkMng(file, layout); break;
    case FileFormat::Icns: WalkIcns(file, layout); break;
    case FileFormat::Gif: WalkGif(file, layout); break;
    case FileFormat::Bmp: WalkBmp(file, layout); break;
    case FileFormat::Jpeg: WalkJpeg(file, layout); break;
    case FileFormat::Tiff: WalkTiff(file, layout); break;
    case FileFormat::Webp: WalkWebp(file, layout); break;
    case FileFormat::Pnm: WalkPnm(file, layout); break;
    case FileFormat::Xbm: WalkXbm(file, layout); break;
    case FileFormat::Xpm: WalkXpm(file, layout); break;
    case FileFormat::Tga: WalkTga(file, layout); break;
    case FileFormat::Wbmp: WalkWbmp(file, layout); break;
    case FileFormat::Ico: WalkIco(file, layout); break;
    case FileFormat::Unknown: break;
    }
    // The sides as the picture stands once turned.
    if (layout.orientation >= 5) {
        layout.extent.transpose();
        layout.declared.transpose();
    }
    return layout;
}

}  // namespace pq
