/*
 * Fills in a load request for the shared image loader and works out a loaded picture's grey flag
 * and colour type. When a PreparedView is given, the request carries a callback into make(), which
 * stretches the picture and passes it with its source through a promise that take() waits on.
 */
#include "gel/gel_image.h"

#include "digitizer/engine/image_type.h"
#include "digitizer/engine/image_view.h"

namespace pq {

void LoadGelImage(const std::function<void()>& showSampleChooser,
                  const std::function<void(const PictureHandle&)>& setPicture,
                  const std::function<void()>& reportError, const ChosenGelFile& chosen,
                  const std::shared_ptr<PreparedView>& view) {
    ImageLoadRequest request;
    request.newImage = true;
    request.dialogTitle = QStringLiteral("Open Gel Image File");
    request.dialogPrompt = QStringLiteral("Select the Gel Image File to Digitize...");
    request.errorTitle = QStringLiteral("ERROR (FORMDIG2.PCXLOAD");
    request.extensions = ImageTypeExtensions();
    request.showSampleChooser = showSampleChooser;
    request.setPicture = setPicture;
    request.reportError = reportError;
    request.chosenFile = chosen.path;
    request.reading = chosen.reading;
    // The callback holds its own shared reference, so the view lives as long as any copy of the
    // request does.
    if (view != nullptr) request.prepare = [view](const PictureHandle& picture) { view->make(picture); };
    LoadImageToAnalyse(request);
}

void PreparedView::make(const PictureHandle& picture) noexcept {
    PictureHandle view;
    try {
        if (picture != nullptr && !picture->isNull() && !size_.isEmpty())
            view = std::make_shared<const Picture>(StretchPicture(*picture, size_), picture->depth());
    } catch (...) {
        view = nullptr;  // the first drawing makes it then
    }
    try {
        // Reached with or without a stretched view, because take() blocks until the promise has a
        // value. A second call throws here and the first pair stays.
        promise_.set_value({picture, view});
    } catch (...) {
        // Made already.
    }
}

GelImageType TestGelImage(const Picture& picture, const std::function<void()>& afterEachRead) {
    GelImageType type;
    type.looksGrey = LooksGreyscale(picture, afterEachRead);
    type.colourType = ImageColourType(picture.depth(), type.looksGrey, picture.greySamples());
    return type;
}

int32_t GelColourType(int32_t colourType, int32_t looksGrey) {
    return colourType == ImageColour && looksGrey == 1 ? ImageGreyscale : colourType;
}

}  // namespace pq
