// The gel window's image: loading it through the shared loader with the gel
// window's texts, and its grey test and colour type.
#pragma once

#include "common/image_loading.h"
#include "platform/picture/picture.h"

#include <QSize>

#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace pq {

// The gel window's load (always a new image): the gel sample chooser, then
// the open dialog "Open Gel Image File" for the user's own image; or, with
// `chosen`, that file as the dialog's answer. `view` is made on the thread
// that reads the file.
struct ChosenGelFile {
    QString path;                              // empty: the chooser and the dialog
    std::shared_ptr<PictureReadAhead> reading;  // its reading, when already started
};
class PreparedView;
void LoadGelImage(const std::function<void()>& showSampleChooser,
                  const std::function<void(const PictureHandle&)>& setPicture,
                  const std::function<void()>& reportError, const ChosenGelFile& chosen = {},
                  const std::shared_ptr<PreparedView>& view = nullptr);

// The shrunk view of a gel picture for an image area of `size`, made on the
// thread that reads the picture while the open sequence waits, and taken by
// the first drawing of that picture.
class PreparedView {
public:
    explicit PreparedView(QSize size) : size_(size), made_(promise_.get_future().share()) {}
    QSize size() const { return size_; }
    // On the reading's thread, once: the view of `picture` (none for null
    // or when it cannot be made).
    void make(const PictureHandle& picture) noexcept;
    // The picture the view was made of and the view, waiting while it is
    // still being made.
    std::pair<PictureHandle, PictureHandle> take() const { return made_.get(); }

private:
    QSize size_;
    std::promise<std::pair<PictureHandle, PictureHandle>> promise_;
    std::shared_future<std::pair<PictureHandle, PictureHandle>> made_;
};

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
