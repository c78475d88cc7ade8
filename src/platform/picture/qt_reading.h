// The decoding steps the picture loader shares between its readers: the
// memory bounds a reader works under, the watch over the decoders' damage
// warnings, the colour depth and palette of a file as stored, the widening
// of grey and palette pictures in place, and the texts of a picture that
// does not fit in memory.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/picture.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QLoggingCategory>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace pq::decode {

// Lets Qt's readers allocate pictures of any size (the loader bounds them).
void RaiseAllocationLimit();
// Whether a picture of `size` would fit in memory at all.
bool CanAllocate(QSize size);

// While a reader reads a file, no image larger than the largest picture
// accepted (`maxSide` pixels a side, `bytesPerPixel` bytes a pixel) may be
// allocated: 4 while it decodes a file whose size no header told, 16 (the
// widest pixels a reader decodes into) otherwise.
class AllocationBound {
public:
    AllocationBound(int maxSide, int bytesPerPixel) : previous_(QImageReader::allocationLimit()) {
        const qint64 bytes = qint64(maxSide) * maxSide * bytesPerPixel;
        QImageReader::setAllocationLimit(int(std::clamp<qint64>((bytes + (1 << 20) - 1) >> 20, 1, INT_MAX)));
    }
    ~AllocationBound() { QImageReader::setAllocationLimit(previous_); }
    AllocationBound(const AllocationBound&) = delete;
    AllocationBound& operator=(const AllocationBound&) = delete;

private:
    int previous_;
};

// Notices the warnings the image decoders give while they fill the part of
// a damaged file they could not read ("Corrupt JPEG data: premature end of
// data segment", "Premature end of JPEG file", a fax decoder's "Premature
// EOF" and "Premature EOL", PackBits codes that run past their rows). The
// decoders' warnings are switched on while it watches; every other message
// goes on as before. (TIFF is read by our own reader, which watches
// libtiff's warnings itself.)
class DamageWatch {
public:
    DamageWatch() {
        active_ = this;
        previousFilter_ = QLoggingCategory::installFilter(&DamageWatch::Filter);
        previousHandler_ = qInstallMessageHandler(&DamageWatch::Handle);
    }
    ~DamageWatch() {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::installFilter(previousFilter_);
        active_ = nullptr;
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
    bool damaged() const { return damaged_; }

    // A decoder's warning that it filled part of the picture it could not read.
    static bool IsDamageText(const QString& text) {
        return text.startsWith(QLatin1String("Corrupt JPEG data")) ||
               text.startsWith(QLatin1String("Premature end of JPEG file")) ||
               text.startsWith(QLatin1String("Premature EOF")) || text.startsWith(QLatin1String("Premature EOL")) ||
               text.startsWith(QLatin1String("Discarding"));
    }

private:
    static void Filter(QLoggingCategory* category) {
        if (previousFilter_ != nullptr) previousFilter_(category);
        if (qstrncmp(category->categoryName(), "qt.gui.imageio", 14) == 0)
            category->setEnabled(QtWarningMsg, true);
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (active_ != nullptr && type == QtWarningMsg && IsDamageText(text)) {
            active_->damaged_ = true;
            return;  // the user is told in words of their own
        }
        if (previousHandler_ != nullptr) previousHandler_(type, context, text);
    }
    static thread_local inline DamageWatch* active_ = nullptr;
    static inline QtMessageHandler previousHandler_ = nullptr;
    static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    bool damaged_ = false;
};

// What the colours of `table` that the pixels use hold.
PaletteColours PaletteOfUsed(const QList<QRgb>& table, const std::array<bool, 256>& used);
// The palette of an image held with one, by the colours its pixels use.
PaletteColours PaletteOf(const QImage& image);
// Bits per pixel that an in-memory format stands for, as a file depth.
int DepthOfFormat(QImage::Format format, int colorCount);
// A grey or palette picture of 8 or 16 bits decoded straight into its
// 32-bit form (see qt_reading.cpp); a palette's colours told from the
// pixels of `written` where the data writes less than the picture.
QImage ReadWidened(QImageReader& reader, QSize size, QImage::Format format, QImage& decoded, bool& read,
                   PaletteColours& palette, const WrittenPart* written);

QString SizeText(QSize size);
QString NoMemoryText(QSize size);

}  // namespace pq::decode
