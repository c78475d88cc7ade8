// Loading the image to digitize into the image holder, with its size limits
// and messages, and the image type tests that follow a new image.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_type.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QFileInfo>

#include <stdexcept>

namespace pq {

namespace {

constexpr int32_t kMinimumSide = 10;
constexpr int32_t kMaximumSide = 32000;

// The sample image chooser comes with the tutorial; until then it answers
// as the chooser does when the user keeps the choice it was opened with.
void ShowSampleImageChooser() {
    DUMCT4 = 2;
    DHV2 = 0;
}

QString NotValidText() { return QStringLiteral("Not a Valid Image... Unable to Load..."); }
QString UnableToReadText() {
    return QStringLiteral("Unable to Read Image... Try Saving the Image in a Different Format");
}
QString TooSmallText() {
    return QStringLiteral(
        "Unable to Read Image or Image too Small... Try Saving the Image in a Different Format or as a Larger Image");
}

}  // namespace

void FORMDIG::PCXLOAD() {
    const QString pcxTag = QStringLiteral("ERROR (FORMDIG.PCXLOAD");
    QSize size;  // the picture's size, once known
    const auto message = [&](const QString& text, const QString& title) {
        RNVAR = 0;
        CC = text;
        MBDUM = MsgBox(text, 16, title);
    };
    const auto endWithoutImage = [&] {
        gfile.clear();
        NOIMAGEV = 1;
        EFLAG = 1;
        DoEvents(50);
        ImageControl1i()->SetBackdrop(nullptr);
    };
    const auto maximumText = [&] {
        return QStringLiteral("Maximum Image Width or Height is 32000. This Image is ") + myCStr(size.width()) +
               QStringLiteral(" x ") + myCStr(size.height());
    };
    // Checks 3 and 4: the size limits, with their messages.
    const auto sizeAccepted = [&]() {
        RNVAR = 4;
        if (size.width() < kMinimumSide || size.height() < kMinimumSide) {
            message(TooSmallText(), QStringLiteral("Image Error"));
            return false;
        }
        RNVAR = 5;
        if (size.width() > kMaximumSide || size.height() > kMaximumSide) {
            message(maximumText(), QStringLiteral("Image Error"));
            return false;
        }
        return true;
    };
    try {
        RNVAR = 0;
        QString path;
        if (DI == QLatin1String("D")) {
            EFLAG = 0;
            DHV2 = 14;
            ShowSampleImageChooser();
            if (DUMCT4 == 1) {
                DUMCT4 = 0;
                endWithoutImage();
                return;
            }
            if (DEMOVAR1 > 0) {
                if (DEMOVAR4.isEmpty()) throw std::runtime_error("no sample image file");
                path = gfile = DEMOVAR4;
            } else {
                EFLAG = 0;
                FileDialogRequest dialog;
                dialog.title = QStringLiteral("Open Image File");
                dialog.prompt = QStringLiteral("Select the Image File to Digitize...");
                dialog.filter = {FileType{QStringLiteral("Image Types"), QStringLiteral("PICT"), ImageTypeExtensions()}};
                path = gfile = services().openFile(dialog);
                if (path.isEmpty()) {
                    endWithoutImage();
                    return;
                }
                RNVAR = 1;
                DoEvents(50);
            }
            if (!QFileInfo::exists(path)) {
                endWithoutImage();
                return;
            }
        } else {
            if (PCXNAME.isEmpty()) throw std::runtime_error("no image file");
            path = gfile = PCXNAME;
        }

        // The header first: a picture of the wrong size is refused before
        // any pixel is decoded.
        const bool fromDialog = RNVAR == 1;
        const PictureLoad header = ProbePictureFile(path);
        if (!header.error.isEmpty()) {
            if (fromDialog) throw std::runtime_error("not a picture");
            RNVAR = 2;
            message(UnableToReadText(), QStringLiteral("Image Error"));
            endWithoutImage();
            return;
        }
        RNVAR = 0;
        size = header.storedSize;
        if (size.isValid() && !sizeAccepted()) {
            endWithoutImage();
            return;
        }
        const PictureLoad load = LoadPictureFile(path, kMaximumSide);
        if (load.picture == nullptr) {
            // Too large (found only in decoding), out of memory, or unreadable.
            size = load.storedSize;
            const bool refusedForSize = size.isValid() && !sizeAccepted();
            if (!refusedForSize) message(load.error, fromDialog ? pcxTag : QStringLiteral("Image Error"));
            endWithoutImage();
            return;
        }
        size = QSize(load.picture->width(), load.picture->height());
        if (!sizeAccepted()) {
            endWithoutImage();
            return;
        }
        ImageControl1i()->SetBackdrop(load.picture);
        ImageControl1i()->Refresh();
        DoEvents(50);
    } catch (...) {
        gfile.clear();
        if (RNVAR < 1 || RNVAR > 5) {
            DERROR();
            return;
        }
        if (RNVAR == 1) message(NotValidText(), pcxTag);
        else if (RNVAR == 2) message(UnableToReadText(), QStringLiteral("Image Error"));
        else if (RNVAR == 4) message(TooSmallText(), QStringLiteral("Image Error"));
        else if (RNVAR == 5) message(maximumText(), QStringLiteral("Image Error"));
        endWithoutImage();
    }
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
        ICT = ImageColourType(picture != nullptr ? picture->depth() : 0, GIMAGE);
    });
}

}  // namespace pq
