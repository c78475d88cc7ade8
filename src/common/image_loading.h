// Loading the image a work window analyses: the sample image chooser or the
// open dialog, the size limits and every refusal with its message. The
// digitizer and the gel window call the same routine with their own texts.
#pragma once

#include "platform/picture/loader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace pq {

// A picture file read on a thread of its own, started at once, so that the
// decoding (and the first touch of the new picture's memory) runs while the
// open sequence waits. `then` runs on that thread with the picture read
// (null when none was), after take() can already have it: work on the
// picture that need not hold up the sequence (a window's shrunk view).
class PictureReadAhead {
public:
    explicit PictureReadAhead(QString path, std::function<void(const PictureHandle&)> then = {});
    // Waits until the reading's thread has ended.
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    const QString& path() const { return path_; }
    // The load as LoadPictureFile gives it (an error it raises is raised
    // here), waiting while the reading runs. Once only.
    PictureLoad take();
    // Whether take() would answer at once.
    bool ready() const;
    // take(), with the event loop running while the reading does: the
    // windows keep painting, and a reading that lasts longer than a second
    // shows the wait cursor until it ends.
    PictureLoad await();

private:
    QString path_;
    std::promise<PictureLoad> promise_;
    std::future<PictureLoad> load_;
    std::thread thread_;
};

struct ImageLoadRequest {
    // true: a new image (sample chooser, then the open dialog for the
    // user's own image); false: the image named by PCXNAME again.
    bool newImage = true;
    QString dialogTitle;   // open dialog title
    QString dialogPrompt;  // open dialog prompt
    QString errorTitle;    // title of "Not a Valid Image..." (the loader's error tag)
    QStringList extensions;  // the "Image Types" the dialog offers
    // Runs the sample image chooser; it leaves DUMCT4, DEMOVAR1 and DEMOVAR4.
    std::function<void()> showSampleChooser;
    // Puts the picture into (or, with null, clears) the window's image holder.
    std::function<void(const PictureHandle&)> setPicture;
    // The window's error report, for errors outside the loading steps.
    std::function<void()> reportError;
    // A new image's file chosen before the loader runs: the loader goes on
    // as with the open dialog's answer (no sample chooser, no dialog).
    QString chosenFile;
    // The reading of chosenFile, when the window has already started it.
    std::shared_ptr<PictureReadAhead> reading;
    // Runs on the reading's thread with the picture read (PictureReadAhead).
    std::function<void(const PictureHandle&)> prepare;
};

constexpr int32_t kImageMinimumSide = 10;
constexpr int32_t kImageMaximumSide = 32000;

// Loads and checks the picture; on success gfile names the file and the
// holder has its picture, EFLAG untouched. The file is read as soon as it
// is known, beside the wait that follows (PictureReadAhead). Every failure ends with
// NOIMAGEV = 1, EFLAG = 1, gfile empty and the holder cleared; messages are
// shown with the stop icon and left in CC.
void LoadImageToAnalyse(const ImageLoadRequest& request);

class Canvas;
class WindowHelpers;

// The first steps of a work window's full view: the wait while the window
// is minimised, then the picture that `holder` holds once it is over, when
// an image is open and the picture has pixels, with its size stored in
// iWidth and iDepth. Null, and nothing stored, otherwise.
PictureHandle FullViewPicture(const WindowHelpers& helpers, const Canvas& holder);

}  // namespace pq
