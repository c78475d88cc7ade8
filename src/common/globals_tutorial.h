// Globals of the lesson on the sample images.
#pragma once

#include <QString>

#include <cstdint>

namespace pq {

inline QString DEMOVAR5;      // the program's folder, as the sample recognition compared it
inline int32_t DEMOVARX = 0;  // image point the tutorial marker shows; 0 none
inline int32_t DEMOVARY = 0;
inline int32_t TEMP89 = 0;    // Show Me!: an optional setting differs from the sample's

}  // namespace pq
