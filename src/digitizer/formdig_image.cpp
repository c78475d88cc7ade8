// Loading the image to digitize into the image holder, with its size limits
// and messages, and the image type tests that follow a new image.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/image_loading.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_type.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/picture/picture.h"
#include "platform/services.h"
#include "tutorial/formdem1.h"

namespace pq {

void FORMDIG::PCXLOAD() {
    ImageLoadRequest request;
    request.newImage = DI == QLatin1String("D");
    request.dialogTitle = QStringLiteral("Open Image File");
    request.dialogPrompt = QStringLiteral("Select the Image File to Digitize...");
    request.errorTitle = QStringLiteral("ERROR (FORMDIG.PCXLOAD");
    request.extensions = ImageTypeExtensions();
    request.showSampleChooser = [this] { ShowSampleChooser(*this); };
    request.setPicture = [this](const PictureHandle& picture) {
        ImageControl1i()->SetBackdrop(picture);
        if (picture != nullptr) ImageControl1i()->Refresh();
    };
    request.reportError = [this] { DERROR(); };
    LoadImageToAnalyse(request);
}

void FORMDIG::TESTGRAY() {
    helpers_.Guarded([&] {
        GIMAGE = 1;
        // Held here: events run between the reads.
        const PictureHandle picture = ImageControl1i()->Backdrop();
        if (picture != nullptr && !picture->isNull()) GIMAGE = LooksGreyscale(*picture, [] { DoEventsOnce(); }, &I);
    });
}

void FORMDIG::TESTCOLOR() {
    helpers_.Guarded([&] {
        const Picture* picture = loadedPicture();
        ICT = picture != nullptr ? ImageColourType(picture->depth(), GIMAGE, picture->greySamples())
                                 : ImageColourType(0, GIMAGE);
    });
}

}  // namespace pq
