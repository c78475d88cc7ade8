// The ten gel value columns in their fixed order: which choice shows each,
// its heading in the table window and on the clipboard, its short title in
// the printout, and the band result array it shows.
#pragma once

#include "common/checked_array.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace pq {

struct GelValueColumn {
    const int32_t* chosen;          // SPV1..SPV10
    const char* heading;            // table window and clipboard
    const char* printTitle;         // printout titles row
    const Array<float>* values;
    const Array<int32_t>* entered;  // 1 marks a value the user entered; nullptr: never marked
};

const std::array<GelValueColumn, 10>& GelValueColumns();

// The value of band `band` as text: myCStr of the single, with "*" behind an
// entered value.
QString GelValueText(const GelValueColumn& column, int band);

// Number of chosen value columns, SPV1 + ... + SPV10.
int ChosenGelColumnCount();

}  // namespace pq
