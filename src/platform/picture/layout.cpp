#include "platform/picture/layout.h"

#include "platform/picture/walk.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace pq {

using namespace walk;

qint64 LayoutBytesRead() { return BytesRead(); }

QString EndsEarlyText(QSize extent) {
    return QStringLiteral("the file is damaged: it ends before the data of its %1 × %2 pixels does.")
        .arg(extent.width())
        .arg(extent.height());
}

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

FileLayout InspectLayout(const QString& path) {
    FileLayout layout;
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return layout;
    FileBytes file(handle);
    layout.head = file.read(0, 32);
    const QByteArray& head = layout.head;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        WalkChunks(file, 0, file.size(), layout);
    else if (head.startsWith(QByteArray("\x8AMNG\r\n\x1A\n", 8)) || head.startsWith(QByteArray("\x8BJNG\r\n\x1A\n", 8)))
        WalkMng(file, layout);
    else if (head.startsWith("icns"))
        WalkIcnsEntries(file, layout);
    // Qt's GIF reader takes a file named .gif whatever its first bytes.
    else if (head.startsWith("GIF") || suffix == QLatin1String("gif"))
        WalkGifBlocks(file, layout);
    else if (head.startsWith("BM"))
        CheckBmpData(file, layout);
    else if (head.startsWith("\xFF\xD8\xFF"))
        WalkJpeg(file, layout);
    else if (head.startsWith("II*") || head.startsWith(QByteArray("MM\0*", 4)) || head.startsWith("II+") ||
             head.startsWith(QByteArray("MM\0+", 4)))
        WalkTiff(file, layout);
    else if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        WalkWebp(file, layout);
    else if (head.size() > 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' && std::isspace(uchar(head[2])))
        WalkPnm(file, layout);
    else if (head.startsWith("#define") || suffix == QLatin1String("xbm"))
        WalkXbm(file, layout);
    else if (head.startsWith("/* XPM */") || suffix == QLatin1String("xpm"))
        WalkXpm(file, layout);
    else if (suffix == QLatin1String("tga"))
        WalkTga(file, layout);
    else if (suffix == QLatin1String("wbmp"))
        WalkWbmp(file, layout);
    else if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
             Le16(head, 4) != 0)
        WalkIconEntries(file, layout);
    // The sides as the picture stands once turned.
    if (layout.orientation >= 5) {
        layout.extent.transpose();
        layout.declared.transpose();
    }
    return layout;
}

}  // namespace pq
