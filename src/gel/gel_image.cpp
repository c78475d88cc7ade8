#include "gel/gel_image.h"

#include "digitizer/engine/image_type.h"

namespace pq {

void LoadGelImage(const std::function<void()>& showSampleChooser,
                  const std::function<void(const PictureHandle&)>& setPicture,
                  const std::function<void()>& reportError) {
    ImageLoadRequest request;
    request.newImage = true;
    request.dialogTitle = QStringLiteral("Open Gel Image File");
    request.dialogPrompt = QStringLiteral("Select the Gel Image File to Digitize...");
    request.errorTitle = QStringLiteral("ERROR (FORMDIG2.PCXLOAD");
    request.extensions = ImageTypeExtensions();
    request.showSampleChooser = showSampleChooser;
    request.setPicture = setPicture;
    request.reportError = reportError;
    LoadImageToAnalyse(request);
}

GelImageType TestGelImage(const Picture& picture, const std::function<void()>& afterEachRead) {
    GelImageType type;
    type.looksGrey = LooksGreyscale(picture, afterEachRead);
    type.colourType = ImageColourType(picture.depth(), type.looksGrey);
    return type;
}

int32_t GelColourType(int32_t colourType, int32_t looksGrey) {
    return colourType == ImageColour && looksGrey == 1 ? ImageGreyscale : colourType;
}

}  // namespace pq
