// Our reader of run-length coded BMP files (RLE8 and RLE4), whose codes
// Qt's reader reads wrong in many forms (a run past its row's end carried
// on into the next row, RLE4's runs, a delta past the picture, codes cut
// short). It writes the codes' pixels straight into the 32-bit picture by
// the rule the structure walk counts by (bmp_runs.h).
#pragma once

#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The picture of the run-length coded BMP at `path`, by the codes' place,
// the palette and the rows the walk read: every pixel the codes give in
// the palette's colour; a pixel they pass over (a delta, a line or the
// picture ended early, a run past its row's end) and one of an index past
// the palette white, as are the rows past those the codes pass before the
// file ends (the file then damaged). Throws std::bad_alloc when there is no
// memory for the picture.
OwnPictureRead ReadBmpRuns(const QString& path, const FileLayout& layout);

}  // namespace pq
