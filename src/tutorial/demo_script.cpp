#include "tutorial/demo_script.h"

#include "common/number_text.h"

#include <QLocale>

#include <cmath>

namespace pq::demo {

namespace {

// A coordinate that moves from `start` by `span` over the 140 frames,
// dropping the fraction.
int Moving(int frame, int start, int span) {
    return static_cast<int>(static_cast<double>(frame) / kFrames * span + start);
}

LineEnds Shifted(const LineEnds& l, int d) { return {l.x1 + d, l.y1 + d, l.x2 + d, l.y2 + d}; }

// The y of each frame: four peaks, the frames of a pair lying at the same
// distance from their peak's middle. Frames not listed take the base line.
constexpr float kBaseLine = 2.745f;
struct PeakPoint {
    int first;
    int second;  // 0: the frame stands alone
    float y;
};
constexpr PeakPoint kPeaks[] = {
    {5, 17, 5.423f},   {6, 16, 11.42f},   {7, 15, 16.87f},   {8, 14, 22.07f},   {9, 13, 27.41f},
    {10, 12, 32.09f},  {11, 0, 36.94f},

    {27, 58, 8.429f},  {28, 57, 14.27f},  {29, 56, 20.63f},  {30, 55, 26.87f},  {31, 54, 32.99f},
    {32, 53, 37.05f},  {33, 52, 43.68f},  {34, 51, 49.88f},  {35, 50, 56.11f},  {36, 49, 62.34f},
    {37, 48, 68.56f},  {38, 47, 74.21f},  {39, 46, 80.15f},  {40, 45, 86.23f},  {41, 44, 92.02f},
    {42, 43, 98.55f},

    {79, 97, 5.23f},   {80, 96, 8.47f},   {81, 95, 11.69f},  {82, 94, 14.88f},  {83, 93, 18.34f},
    {84, 92, 21.75f},  {85, 91, 24.99f},  {86, 90, 27.76f},  {87, 89, 31.17f},  {88, 0, 34.76f},

    {110, 0, 6.432f},  {111, 0, 10.32f},  {112, 0, 14.67f},  {113, 140, 18.99f}, {114, 139, 22.78f},
    {115, 138, 27.93f}, {116, 137, 31.11f}, {117, 136, 35.64f}, {118, 135, 39.71f}, {119, 134, 44.23f},
    {120, 133, 48.44f}, {121, 132, 52.18f}, {122, 131, 55.36f}, {123, 130, 59.21f}, {124, 129, 64.12f},
    {125, 128, 68.55f}, {126, 127, 72.04f},
};

float YAt(int frame) {
    for (const PeakPoint& p : kPeaks)
        if (p.first == frame || p.second == frame) return p.y;
    return kBaseLine;
}

std::array<QString, 3> PointCells(const Point& p) { return {myCStr(p.n), myCStr(p.x), myCStr(p.y)}; }

}  // namespace

std::array<LineEnds, 6> LinesAt(int frame) {
    const LineEnds left{Moving(frame, 37, 104), Moving(frame, 176, 70), Moving(frame, 135, 107),
                        Moving(frame, 139, 59)};
    const LineEnds right{Moving(frame, 367, 104), left.y1, Moving(frame, 465, 107), left.y2};
    return {left, Shifted(left, -1), Shifted(left, 1), right, Shifted(right, -1), Shifted(right, 1)};
}

int NextPictureHeight(int height) { return (height >= 64 ? 8 : height) + 4; }

Point PointAt(int frame) {
    return {static_cast<float>(frame), static_cast<float>(frame * 1.314), YAt(frame)};
}

const std::array<Band, 10>& Bands() {
    static const std::array<Band, 10> bands = {{
        {9, "1-1", 10217, 9, 63000},
        {11, "2-1", 10114, 11, 61500},
        {39, "2-1", 9845, 39, 44600},
        {41, "2-2", 9635, 41, 42000},
        {48, "3-1", 11234, 48, 40500},
        {50, "3-2", 10876, 50, 39000},
        {75, "4-1", 12144, 75, 22500},
        {77, "4-2", 12677, 77, 21000},
        {111, "5-1", 7685, 111, 9400},
        {119, "5-2", 8150, 119, 7700},
    }};
    return bands;
}

QStringList BandCells(const Band& band) {
    return {QString::fromLatin1(band.label), myCStr(band.total), myCStr(band.centre), myCStr(band.weight)};
}

QList<QStringList> GelRowsWritten(int frame) {
    const auto& bands = Bands();
    QList<QStringList> rows;
    for (int k = 0; k < static_cast<int>(bands.size()); ++k) {
        if (bands[k].frame != frame) continue;
        for (int back = 0; back < 3 && k - back >= 0; ++back) rows << BandCells(bands[k - back]);
    }
    return rows;
}

float ReadOwnNumber(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float v = QLocale::c().toFloat(plain, &ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

Frame FrameAt(int frame) {
    Frame f;
    f.lines = LinesAt(frame);
    for (int k = 1; k <= frame; ++k) f.pictureHeight = NextPictureHeight(f.pictureHeight);
    // The newest point on top and the two before it below; the first frame
    // moves the empty top row down, which then reads as zeros.
    for (int row = 0; row < 3 && row < frame; ++row) f.points[row] = PointCells(PointAt(frame - row));
    if (frame >= 1 && frame <= 2) f.points[frame] = PointCells({});
    // The gel grid keeps what the last band frame wrote.
    for (int k = frame; k >= 1; --k) {
        const QList<QStringList> rows = GelRowsWritten(k);
        if (rows.isEmpty()) continue;
        for (int row = 0; row < rows.size(); ++row)
            for (int c = 0; c < 4; ++c) f.bands[row][c] = rows[row][c];
        break;
    }
    return f;
}

}  // namespace pq::demo
