// The texts the pixel kernel shows: its once-per-session warnings and the
// HSB reference pick's question, built from the values they name.
#pragma once

#include "digitizer/engine/pixel_test.h"

#include <QString>

#include <cstdint>

namespace pq {

QString GreyscaleWarningText();
QString SaturationWarningText(int32_t threshold, float value);
QString HsbTooLittleColourText();
// A reference pixel needs a saturation above 3.
inline bool HsbPickHasColour(const Hsb& pixel) { return pixel.saturation > 3; }
// The question after a pick, with the reference colour and its measured value.
QString HsbNormalisationQuestion(const Hsb& hsb, int32_t red, int32_t green, int32_t blue);
// HSBV2 after the answer: Yes normalises the reference to 255, No keeps the scale.
int32_t HsbDivisorAfterAnswer(bool normalise, const Hsb& reference);

}  // namespace pq
