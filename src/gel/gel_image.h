// The gel window's image: loading it through the shared loader with the gel
// window's texts, and its grey test and colour type.
#pragma once

#include "common/image_loading.h"
#include "platform/picture.h"

#include <functional>

namespace pq {

// The gel window's load (always a new image): the gel sample chooser, then
// the open dialog "Open Gel Image File" for the user's own image.
void LoadGelImage(const std::function<void()>& showSampleChooser,
                  const std::function<void(const PictureHandle&)>& setPicture,
                  const std::function<void()>& reportError);

// GIMAGE and ICT of a loaded picture; `afterEachRead` lets events run
// between the grey test's reads.
struct GelImageType {
    int32_t looksGrey = 1;  // GIMAGE
    int32_t colourType = 1; // ICT
};
GelImageType TestGelImage(const Picture& picture, const std::function<void()>& afterEachRead = {});

// The colour type every gel decision goes by (the set-up pages' colour mode
// and its alerts, the negative-image rule, the HSB option): an image whose
// pixels all look grey is a greyscale image (2) whatever the depth of its
// file, so a 16-bit grey scan or a grey picture stored as RGB is no colour
// image; otherwise the type from the stored depth (`colourType`, ICT).
int32_t GelColourType(int32_t colourType, int32_t looksGrey);

}  // namespace pq
