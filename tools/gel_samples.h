// The three gel sample images: 8-bit grey pictures of a lane gel (dark bands
// on a light gel), a segment strip (light bands on a dark gel) and a dot
// blot (dark spots on a light membrane), drawn to fit the boxes that Show
// Me! places on them.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace pq::samples {

// Draws gel sample 1, 2 or 3 as an 8-bit grey image (reproducible).
QImage DrawGelSample(int sample);
// A large lane gel for timing: `lanes` lanes of `laneWidth` pixels spread
// evenly over a `width` x `height` 8-bit grey picture, each with its own
// dark bands on a light gel, and a fixed grain (reproducible).
QImage DrawLargeGel(int width, int height, int lanes, int laneWidth);
// The lane boxes a user would draw on that gel: inside each lane, from just
// below the top edge to just above the bottom edge.
std::vector<QRect> LargeGelLanes(int width, int height, int lanes, int laneWidth);

// A western blot as a camera records it: 820 x 560, 8-bit grey, positive,
// ten lanes 80 pixels apart, each with a loading band (row 150) and a
// target band (row 360) on a membrane whose grey falls from 228 at the top
// to 180 at the bottom, with a fixed grain of -4 .. 4. With `saturated`,
// lane 9's target band is clipped at 0 over its core (rows of some 40 equal
// pixels) and lane 8's only here and there; without it, no pixel is clipped.
struct WesternBlot {
    QImage image;
    // The lane boxes a user would draw (clone drawing: one width, one
    // spacing), 60 pixels wide, rows 20 to 540.
    std::vector<QRect> lanes;
    // Each lane's target over loading darkness as drawn, before clipping.
    std::vector<double> trueRatio;
};
WesternBlot DrawWesternBlot(bool saturated);

// Writes the three gel samples into `folder`; false with a reason on failure.
bool WriteGelSamples(const QString& folder, QString* error);

}  // namespace pq::samples
