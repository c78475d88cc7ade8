#include "common/image_loading.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/window_helpers.h"
#include "platform/canvas.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace pq {

namespace {

QString NotValidText() { return QStringLiteral("Not a Valid Image... Unable to Load..."); }
QString UnableToReadText() {
    return QStringLiteral("Unable to Read Image... Try Saving the Image in a Different Format");
}
QString DamagedText() {
    return QStringLiteral(
        "The Image File is Damaged and May be Incomplete... Parts of the Image May be Missing or Filled In by the "
        "Image Reader.");
}
QString TooSmallText() {
    return QStringLiteral(
        "Unable to Read Image or Image too Small... Try Saving the Image in a Different Format or as a Larger Image");
}

}  // namespace

PictureReadAhead::PictureReadAhead(QString path, std::function<void(const PictureHandle&)> then)
    : path_(std::move(path)), load_(promise_.get_future()) {
    thread_ = std::thread([this, then = std::move(then)] {
        PictureHandle picture;
        try {
            PictureLoad load = LoadPictureFile(path_, kImageMaximumSide);
            picture = load.picture;
            promise_.set_value(std::move(load));
        } catch (...) {
            promise_.set_exception(std::current_exception());
        }
        if (then) then(picture);
    });
}

PictureReadAhead::~PictureReadAhead() { thread_.join(); }

PictureLoad PictureReadAhead::take() { return load_.get(); }

bool PictureReadAhead::ready() const { return load_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

PictureLoad PictureReadAhead::await() {
    const double start = Microseconds();
    std::optional<CursorShape> before;
    WaitUntil([&] {
        if (ready()) return true;
        if (!before && Microseconds() - start > 1e6) {
            before = AppCursorShape();
            SetAppCursor(CursorShape::Wait);
        }
        return false;
    });
    if (before) SetAppCursor(*before);
    return take();
}

void LoadImageToAnalyse(const ImageLoadRequest& request) {
    const QString imageError = QStringLiteral("Image Error");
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
        if (request.setPicture) request.setPicture(nullptr);
    };
    // The sides are told as numbers, or as a file writes sides beyond any count.
    const auto maximumTextOf = [](const QString& width, const QString& height) {
        return QStringLiteral("Maximum Image Width or Height is 32000. This Image is ") + width + QStringLiteral(" x ") +
               height;
    };
    const auto maximumText = [&] { return maximumTextOf(myCStr(size.width()), myCStr(size.height())); };
    // The size limits, with their messages.
    const auto sizeAccepted = [&]() {
        RNVAR = 4;
        if (size.width() < kImageMinimumSide || size.height() < kImageMinimumSide) {
            message(TooSmallText(), imageError);
            return false;
        }
        RNVAR = 5;
        if (size.width() > kImageMaximumSide || size.height() > kImageMaximumSide) {
            message(maximumText(), imageError);
            return false;
        }
        return true;
    };
    // The file is read from the moment it is known, while the loader waits.
    std::shared_ptr<PictureReadAhead> reading;
    QString path;
    const auto startReading = [&] {
        if (request.reading != nullptr && request.reading->path() == path) reading = request.reading;
        else reading = std::make_shared<PictureReadAhead>(path, request.prepare);
    };
    try {
        RNVAR = 0;
        if (request.newImage && !request.chosenFile.isEmpty()) {
            EFLAG = 0;
            path = gfile = request.chosenFile;
            if (!QFileInfo::exists(path)) {
                endWithoutImage();
                return;
            }
            startReading();
            RNVAR = 1;
            DoEvents(50);
        } else if (request.newImage) {
            EFLAG = 0;
            DHV2 = 14;
            if (request.showSampleChooser) request.showSampleChooser();
            if (DUMCT4 == 1) {
                DUMCT4 = 0;
                endWithoutImage();
                return;
            }
            if (DEMOVAR1 > 0) {
                if (DEMOVAR4.isEmpty()) throw std::runtime_error("no sample image file");
                path = gfile = DEMOVAR4;
                if (QFileInfo::exists(path)) startReading();
            } else {
                EFLAG = 0;
                FileDialogRequest dialog;
                dialog.title = request.dialogTitle;
                dialog.prompt = request.dialogPrompt;
                // The types offered are what the picture loader opens on this
                // machine (the installed image readers), not a fixed list,
                // which would offer types no reader opens and hide others
                // that open well.
                dialog.filter = {FileType{QStringLiteral("Image Types"), QStringLiteral("PICT"), request.extensions}};
                path = gfile = services().openFile(dialog);
                if (path.isEmpty()) {
                    endWithoutImage();
                    return;
                }
                if (QFileInfo::exists(path)) startReading();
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
            startReading();
        }

        // The file was read while the loader waited, in one parse; a picture
        // of the wrong size is refused now, with its message, before it is used.
        const bool fromDialog = RNVAR == 1;
        RNVAR = 0;
        const PictureLoad load = reading != nullptr ? reading->await() : LoadPictureFile(path, kImageMaximumSide);
        if (!load.recognised) {
            if (fromDialog) {
                RNVAR = 1;
                throw std::runtime_error("not a picture");
            }
            RNVAR = 2;
            message(UnableToReadText(), imageError);
            endWithoutImage();
            return;
        }
        // Sides beyond any count (a PGM's header may write any number of
        // digits) take the same checks in the same order: too small first,
        // then too large. Each side is told as the whole number it is, its
        // leading zeros dropped. This differs from the sides that fit a
        // count, which pass through a single: such a side is above
        // 2147483647, which a single would write with an exponent (3000000000
        // as "3E+09"), or past a single's range not at all; the user is told
        // the number the file gives.
        if (!load.storedWidthText.isEmpty()) {
            const auto number = [](const QString& digits) {
                const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[^0]")));
                return first < 0 ? QStringLiteral("0") : digits.mid(first);
            };
            const QString width = number(load.storedWidthText), height = number(load.storedHeightText);
            // Fewer than 10 pixels: a single digit, once its leading zeros are gone.
            static_assert(kImageMinimumSide == 10);
            RNVAR = 4;
            if (width.size() < 2 || height.size() < 2) {
                message(TooSmallText(), imageError);
            } else {
                RNVAR = 5;
                message(maximumTextOf(width, height), imageError);
            }
            endWithoutImage();
            return;
        }
        size = load.storedSize;
        if (size.isValid() && !sizeAccepted()) {
            endWithoutImage();
            return;
        }
        if (load.picture == nullptr) {
            // Out of memory, or unreadable.
            message(load.error, fromDialog ? request.errorTitle : imageError);
            endWithoutImage();
            return;
        }
        size = QSize(load.picture->width(), load.picture->height());
        if (!sizeAccepted()) {
            endWithoutImage();
            return;
        }
        if (request.setPicture) request.setPicture(load.picture);
        DoEvents(50);
        // The picture opens, but nobody should digitize the decoder's filler unknowingly.
        if (load.damaged) MBDUM = MsgBox(DamagedText(), 48, QStringLiteral("Image Warning"));
    } catch (...) {
        gfile.clear();
        if (RNVAR < 1 || RNVAR > 5) {
            if (request.reportError) request.reportError();
            return;
        }
        if (RNVAR == 1) message(NotValidText(), request.errorTitle);
        else if (RNVAR == 2) message(UnableToReadText(), imageError);
        else if (RNVAR == 4) message(TooSmallText(), imageError);
        else if (RNVAR == 5) message(maximumText(), imageError);
        endWithoutImage();
    }
}

PictureHandle FullViewPicture(const WindowHelpers& helpers, const Canvas& holder) {
    helpers.TESTMIN();
    PictureHandle picture = holder.Backdrop();
    if (gfile.isEmpty() || picture == nullptr || picture->isNull()) return nullptr;
    iWidth = picture->width();
    iDepth = picture->height();
    return picture;
}

}  // namespace pq
