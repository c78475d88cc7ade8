// The screen colour panel's radio buttons: the code each stands for and the
// setting it is stored in.
#pragma once

#include <QList>

#include <cstdint>

namespace pq {

struct ColourChoice {
    int number;       // Option3D<number>
    int32_t code;     // colour code (GCOL1..GCOL4) or point size (GCOL5)
    int32_t* global;  // GCOL1..GCOL5
};

// All 37, frame by frame (background, data points, cursors, highlight, size).
const QList<ColourChoice>& ColourChoices();

}  // namespace pq
