// The text of "Current Settings and Image Info": the settings that apply to
// the current scan mode, an empty line, then the facts of the loaded image.
// Lines are separated by CR.
#pragma once

#include <QString>

#include <cstdint>

namespace pq {

struct ImageFacts {
    int32_t depthBits = 0;  // colour depth of the picture as stored
    int32_t dpiX = 0;       // 0 when the picture carries no resolution
    int32_t dpiY = 0;
};

// Built from SM2, SM and the settings globals, PCXNAME, GIMAGE, iWidth, iDepth.
QString SettingsSummaryText(const ImageFacts& image);

}  // namespace pq
