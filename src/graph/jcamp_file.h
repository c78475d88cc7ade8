// The JCAMP-DX data file of the xy data set: 16 header lines, the points
// as an (XY..XY) table of two points a line, then "##END=".
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

// The six header lines computed from the data: first x, last x, number of
// points, first y, largest y, smallest y. Sets JCMINY and JCMAXY.
QStringList JcampComputedHeader();

// A pair line "x1, y1; x2, y2" and the lone last line "x, y" of an odd
// count. Numbers always carry a decimal point, so the "," and ";" between
// them stay unambiguous under the decimal comma.
QString JcampPairLine(float x1, float y1, float x2, float y2);
QString JcampPointLine(float x, float y);

// The whole file: the 16 header lines as given, the points XTT/YTT(1..NUM)
// and "##END=".
QStringList JcampFileLines(const QStringList& header);

}  // namespace pq
