// The gel results table: the columns chosen in SPV1..SPV10, an optional
// "Sequence: " line and heading row (SPV11), one row per band or box.
#pragma once

#include <QChar>
#include <QStringList>

namespace pq {

// The lines of the table of bands or boxes 1..DINDEX - 1. Every row ends
// with the delimiter; an entered concentration or molecular weight carries
// a "*" after its number.
QStringList GelTableLines(QChar delimiter);

}  // namespace pq
