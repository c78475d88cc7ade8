// Loading the image a work window analyses: the sample image chooser or the
// open dialog, the size limits and every refusal with its message. The
// digitizer and the gel window call the same routine with their own texts.
#pragma once

#include "platform/picture.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace pq {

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
};

constexpr int32_t kImageMinimumSide = 10;
constexpr int32_t kImageMaximumSide = 32000;

// Loads and checks the picture; on success gfile names the file and the
// holder has its picture, EFLAG untouched. Every failure ends with
// NOIMAGEV = 1, EFLAG = 1, gfile empty and the holder cleared; messages are
// shown with the stop icon and left in CC.
void LoadImageToAnalyse(const ImageLoadRequest& request);

}  // namespace pq
