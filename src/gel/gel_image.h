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

}  // namespace pq
