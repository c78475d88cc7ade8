// The pictures of the scan-mode chooser and the line set-up pages, drawn by
// the program and registered under their window picture names.
#pragma once

namespace pq {

void RegisterSetupPictures();

}  // namespace pq
