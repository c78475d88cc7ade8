// The three gel sample images: 8-bit grey pictures of a lane gel (dark bands
// on a light gel), a segment strip (light bands on a dark gel) and a dot
// blot (dark spots on a light membrane), drawn to fit the boxes that Show
// Me! places on them.
#pragma once

#include <QImage>
#include <QString>

namespace pq::samples {

// Draws gel sample 1, 2 or 3 as an 8-bit grey image (reproducible).
QImage DrawGelSample(int sample);
// Writes the three gel samples into `folder`; false with a reason on failure.
bool WriteGelSamples(const QString& folder, QString* error);

}  // namespace pq::samples
