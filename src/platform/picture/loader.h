// Loading a picture file: the steps from the file to the 32-bit picture
// the program holds (loader.cpp holds their order: walk the file's
// structure, choose the reader, decode, then put the picture over white,
// turn it upright and narrow it), and what a load tells its caller.
#pragma once

#include "platform/picture/picture.h"

#include <QSize>
#include <QString>

#include <functional>

namespace pq {

// Reading a picture file: either a picture or a reason, never a crash.
struct PictureLoad {
    PictureHandle picture;  // null when the file could not be read
    QString error;          // why, in words a user understands
    QSize storedSize;       // the size the file declares, when it could be read
    int storedDepth = 0;    // the colour depth of the file as stored
    // Sides the file declares beyond what a count holds, as its header
    // writes them (no `storedSize` is told then); empty otherwise.
    QString storedWidthText;
    QString storedHeightText;
    // The file ended early or held corrupt data: the picture is what could
    // be decoded, with its missing part filled in by the decoder.
    bool damaged = false;
    // A reader took the file as a picture of its kind (its header may still
    // have been unreadable), or the file, of a kind walked before any reader
    // sees it, was refused for its structure or its declared size.
    bool recognised = false;
    // The caller's size check turned the picture down (no error text).
    bool refused = false;
};

// A caller's check of a picture's size before its pixels are decoded: false
// ends the load.
using SizeCheck = std::function<bool(QSize)>;

// Reads the header only: size and stored depth, no pixels.
PictureLoad ProbePictureFile(const QString& path);
// Reads the whole picture, parsing the file once. `accept`, when given, is
// asked once: with the size the file declares, before any pixel is decoded,
// or with the decoded size for a file that declares none. Sides up to
// `maxSide` pixels are accepted when memory allows; larger ones are refused
// before any pixel is decoded. A file that claims more data than it holds is
// refused before a decoder sets memory aside for the claim.
PictureLoad LoadPictureFile(const QString& path, int maxSide = 32000, const SizeCheck& accept = {});
// How many loads in this process have gone on to decode pixels: a file
// refused for its structure or its declared size adds none.
qint64 PixelDecodesStarted();

// For tests: the memory a load counts on being available, in bytes, in
// place of what the system reports, until set back to -1.
void SetAvailableMemory(qint64 bytes);

}  // namespace pq
