/*
 * Hands a picture file to the one reader chosen for it, and maps files into memory for readers
 * that take their bytes whole. The layout found by the structure walk goes in with the choice, and
 * the chosen reader's result comes back unchanged. When no reader here takes the file, the result
 * has a null image and an error text.
 */
#include "platform/picture/own_readers.h"
#include "platform/picture/tiff_reader.h"

#include "platform/picture/bmp_fields.h"
#include "platform/picture/bmp_runs_reader.h"
#include "platform/picture/gif_reader.h"
#include "platform/picture/icns_reader.h"
#include "platform/picture/icon_bitmap.h"
#include "platform/picture/plain_pbm.h"
#include "platform/picture/png_cut.h"
#include "platform/picture/png_deep.h"
#include "platform/picture/reader_choice.h"
#include "platform/picture/tga_reader.h"
#include "platform/picture/wide_pnm.h"
#include "platform/picture/xbm_reader.h"

namespace pq {

// The span points into a mapping that `file` owns, so the caller must keep `file` alive until the
// last byte is read, as ReadMappedPixels does with its local QFile.
std::span<const uchar> MappedWhole(QFile& file, OwnPictureRead& read) {
    const uchar* bytes = file.open(QIODevice::ReadOnly) && file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (bytes == nullptr) {
        read.error = ImageReadFault(file.errorString());
        return {};
    }
    return {bytes, size_t(file.size())};
}

// The Tga, PlainPbm, Xbm and WidePnm cases use their part of `layout` without a test, so `choice`
// must have been made for this same layout. Only the two PNG readers are given `maxSide`.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, const ReaderChoice& choice, int maxSide) {
    switch (choice.reader) {
    case Reader::Gif:
        if (layout.gif) return ReadGif(path, *layout.gif, layout.damaged);
        break;
    case Reader::Tga: return ReadTga(path, *layout.tga);
    case Reader::PlainPbm: return ReadPlainPbm(path, *layout.pnm);
    case Reader::Xbm: return ReadXbm(path, *layout.xbm);
    case Reader::WidePnm: return ReadWidePnm(path, *layout.pnm);
    case Reader::BmpFields: return ReadBmpFields(path, layout);
    case Reader::BmpRuns:
        if (layout.bitmap) return ReadBmpRuns(path, layout);
        break;
    case Reader::IconBitmap: return ReadIconBitmap(path, layout);
    case Reader::Icns:
        if (layout.icns) return ReadIcnsPicture(path, *layout.icns);
        break;
    case Reader::Tiff:
        if (choice.tiff) return ReadOwnTiff(path, *choice.tiff);
        break;
    case Reader::CutPng:
        if (layout.png) return ReadCutPng(path, *layout.png, maxSide);
        break;
    case Reader::DeepColourPng:
        if (layout.png) return ReadDeepColourPng(path, *layout.png, maxSide);
        break;
    default: break;
    }
    // Also reached by a case whose part is absent: Reader::Gif without `layout.gif` breaks out to
    // here.
    OwnPictureRead read;
    read.error = choice.refusal.isEmpty() ? QStringLiteral("The image file could not be read: its kind is not known.")
                                          : choice.refusal;
    return read;
}

OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, int maxSide) {
    // The temporary choice lives until the call returns, so the reader may refer to its `tiff`
    // part throughout.
    return ReadOwnPicture(path, layout, ChooseReader(layout), maxSide);
}

}  // namespace pq
