// Shared state of the data set file commands: names offered and chosen in
// the file dialogs, the point count a failed load goes back to, and the
// y range of the JCAMP-DX header.
#pragma once

#include <QString>

#include <cstdint>

namespace pq {

// NUM when the last load or append started.
inline int32_t NUMOLD2 = 0;
// Name (no folder) of the file chosen in the last open dialog and save dialog.
inline QString LNAME;
inline QString SNAME;
// Last names chosen in any window's open and save dialog; the next dialog offers them.
inline QString DUMLOAD2;
inline QString DUMSAVE2;
// Smallest and largest y of the data set, for the JCAMP-DX header.
inline float JCMINY = 0.0f;
inline float JCMAXY = 0.0f;

}  // namespace pq
