// The current data set as the file commands change it: points read from a
// file, the gel reset that (x,y) data bring, and which kind of data a save
// or clear acts on.
#pragma once

#include "dataset/xy_reader.h"

#include <QString>

namespace pq {

// Loading (x,y) data leaves no gel results: DINDEX 1, no current box, the
// gel values 0 and entry 1 of the band result arrays 0.
void ResetGelResultsForXyData();

// Puts the points of a file that was read whole into the xy data set: from
// index 1 (load) or after the current points (append). Marks the data
// Cartesian, unsaved after an append and saved after a load, and resets the
// gel results. The caller has checked that the points fit.
void CommitXyPoints(const XyReadResult& read, bool append);

// "XY" when there are points, "GEL2D" when there are gel results (they win
// when both exist), else empty.
QString CurrentDataType();

}  // namespace pq
