// The xy data file: one point a line, x, the delimiter (TAB or ","), y;
// polar data as radius and angle. No header, no trailer.
#pragma once

#include <QChar>
#include <QStringList>

namespace pq {

// The delimiter of save format `ftf`: TAB for 1, "," for 2.
QChar XyDelimiter(int ftf);

// The lines of the xy data set XTT/YTT(1..NUM). Polar data (THETAT(7) = 1)
// pass through DPOL1 point by point, which leaves the last point's values in
// THETAT(9..12); the stored points do not change.
QStringList XyFileLines(QChar delimiter);

}  // namespace pq
