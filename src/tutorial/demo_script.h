// The start-up demonstration as data: what each of its 140 frames shows.
// The demonstration window plays these frames; everything here is a pure
// function of the frame number, so the frames can be checked one by one
// without a window.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace pq::demo {

constexpr int kFrames = 140;
// Height of the two small pictures when the window opens.
constexpr int kPictureLayoutHeight = 32;

struct LineEnds {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const LineEnds&) const = default;
};

// End points of the six lines in `frame`: the left trace line with its two
// shadows, then the right trace line with its two. Frame 0 gives the
// layout's own positions of the two trace lines.
std::array<LineEnds, 6> LinesAt(int frame);

// The height the two small pictures take in a frame that finds them at
// `height`: they grow by 4 and fall back to 12 after reaching 64.
int NextPictureHeight(int height);

// The (x,y) point the demonstration adds in `frame`: its number, its x and
// its y, as numbers.
struct Point {
    float n = 0, x = 0, y = 0;
};
Point PointAt(int frame);

// A gel band of the demonstration and the frame in which it appears.
struct Band {
    int frame;
    const char* label;
    int total;
    int centre;
    int weight;
};
const std::array<Band, 10>& Bands();
// The four cell texts of a band, as the result grid shows them.
QStringList BandCells(const Band& band);

// The rows of the gel result grid that `frame` writes, from row 0 on (newest
// band first, at most three); empty in a frame without a new band.
QList<QStringList> GelRowsWritten(int frame);

// Reads a number the demonstration wrote itself: "." (or the decimal comma
// the program may use) as the decimal mark, whatever the system's locale;
// an empty or unreadable text reads 0.
float ReadOwnNumber(const QString& text);

// What the window shows after `frame` of its first run: the six lines, the
// pictures' height and the cells of both grids (four rows each, row 3 never
// written).
struct Frame {
    std::array<LineEnds, 6> lines;
    int pictureHeight = kPictureLayoutHeight;
    std::array<std::array<QString, 3>, 4> points;
    std::array<std::array<QString, 4>, 4> bands;
};
Frame FrameAt(int frame);

}  // namespace pq::demo
