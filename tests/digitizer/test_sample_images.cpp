// The sample graphs laid beside the program: read back through the program's
// picture reader, each must keep its stored colour type, and the set-up
// points the tutorial places must land on the features drawn there.
#include "digitizer/engine/image_type.h"
#include "platform/picture/loader.h"
#include "sample_plots.h"
#include "digitizer_start.h"

#include <QCoreApplication>
#include <QPoint>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pq {
namespace {

// Checks five stored sample pictures against tables of pixel positions. Cases() holds the expected
// values, and the fixture uses the test parameter to pick a row there and the matching plot in
// SamplePlots(). Each parameterised test loads the picture afresh, requires a non-null handle, and
// then classifies pixels through IsInk: at set points, along flat stretches, or across a whole
// box. The last test opens no picture and works on the curve data alone.
int Grey(uint32_t rgb) { return qGray(static_cast<QRgb>(rgb)); }

enum class Ink { Dark, Red, Blue, Grid };

// The four inks do not overlap. Red (187, 98, 84) has a qGray of 126 and Blue 144, both above the
// Dark limit of 87, and Grid starts at 135 and needs three equal channels. Red and Blue must match
// exactly, so a picture stored with altered colours fails.
bool IsInk(uint32_t rgb, Ink ink) {
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    switch (ink) {
    case Ink::Dark: return Grey(rgb) <= 87;
    case Ink::Red: return r == 187 && g == 98 && b == 84;
    case Ink::Blue: return r == 102 && g == 156 && b == 204;
    case Ink::Grid: return r == g && g == b && r >= 135 && r <= 205;
    }
    return false;
}

struct Place {
    QPoint at;
    Ink ink;
};

struct Extent {
    Ink ink;
    // Both corners are inclusive: built from two QPoints, bottom() and right() return the second
    // corner itself, which is why the scan loops run with <=.
    QRect box;        // where only this sample's data lines are drawn
    int highestTop;   // the line's top edge must lie at or below this row
    int lowestBottom; // its bottom edge at or above this row
    int beginX, endX; // it must start at or left of beginX and run past endX
};

struct SampleCase {
    int number;
    int colourType;            // colour type the program gives the image
    QVector<Place> exact;      // points the tutorial stores: on the feature
    QVector<Place> near;       // marker points: within 3 pixels of it
    QVector<QPoint> flats;     // flat spot and its marker, over a horizontal stretch
    Ink lineInk;
    QVector<Extent> extents;
};

// Built once, on the first call. The order must follow SamplePlots(), because the same index is
// used for both lists.
const QVector<SampleCase>& Cases() {
    using I = Ink;
    // Empty lists are allowed: the fifth sample has no flats or extents, so those two tests only
    // check that its picture loads.
    static const QVector<SampleCase> cases = {
        {1, 1,
         {{{250, 1295}, I::Dark}, {{1663, 1293}, I::Dark}, {{162, 1295}, I::Dark}, {{158, 121}, I::Dark},
          {{494, 1192}, I::Dark}, {{250, 1258}, I::Dark}},
         {{{495, 1189}, I::Dark}, {{252, 1295}, I::Dark}, {{1660, 1293}, I::Dark}, {{169, 1296}, I::Dark},
          {{169, 121}, I::Dark}, {{251, 1262}, I::Dark}, {{1703, 1257}, I::Dark}},
         {{1221, 1220}, {1213, 1231}},
         I::Dark,
         {{I::Dark, QRect(QPoint(176, 100), QPoint(1760, 1288)), 708, 1272, 450, 1705}}},
        {2, 2,
         {{{190, 1084}, I::Dark}, {{1942, 1084}, I::Dark}, {{123, 1081}, I::Dark}, {{151, 272}, I::Dark},
          {{341, 915}, I::Dark}, {{373, 678}, I::Grid}, {{196, 984}, I::Dark}},
         {{{339, 912}, I::Dark}, {{189, 1083}, I::Dark}, {{1941, 1083}, I::Dark}, {{131, 1081}, I::Dark},
          {{154, 273}, I::Dark}, {{196, 982}, I::Dark}, {{1962, 1003}, I::Dark}},
         {{1101, 996}, {1092, 996}},
         I::Dark,
         {{I::Dark, QRect(QPoint(160, 262), QPoint(1990, 1078)), 318, 1036, 530, 1971}}},
        {3, 3,
         {{{92, 1088}, I::Dark}, {{1365, 1088}, I::Dark}, {{63, 1085}, I::Dark}, {{63, 210}, I::Dark},
          {{524, 869}, I::Red}, {{72, 1051}, I::Red}},
         {{{522, 872}, I::Red}, {{91, 1086}, I::Dark}, {{1365, 1087}, I::Dark}, {{65, 1086}, I::Dark},
          {{66, 211}, I::Dark}, {{75, 1049}, I::Red}, {{1369, 1028}, I::Red}},
         {{194, 995}, {187, 1006}},
         I::Red,
         {{I::Red, QRect(QPoint(66, 190), QPoint(1400, 1083)), 173, 1059, 100, 1370},
          {I::Blue, QRect(QPoint(66, 190), QPoint(1400, 1083)), 173, 1083, 500, 1200}}},
        {4, 1,
         {{{112, 922}, I::Dark}, {{1712, 922}, I::Dark}, {{112, 92}, I::Dark}, {{231, 372}, I::Dark},
          {{116, 551}, I::Dark}},
         {{{226, 378}, I::Dark}, {{118, 545}, I::Dark}, {{1704, 225}, I::Dark}},
         {{424, 194}, {423, 193}},
         I::Dark,
         {{I::Dark, QRect(QPoint(115, 70), QPoint(1760, 918)), 181, 895, 120, 1708}}},
        {5, 2,
         {{{51, 514}, I::Dark}, {{891, 514}, I::Dark}, {{53, 514}, I::Dark}, {{53, 54}, I::Dark}},
         {{{382, 121}, I::Dark}},
         {},
         I::Dark,
         {}},
    };
    return cases;
}

class SampleImages : public test::DigitizerStartTest, public ::testing::WithParamInterface<int> {
protected:
    const SampleCase& sample() const { return Cases()[GetParam()]; }
    const samples::SamplePlot& plot() const { return samples::SamplePlots()[GetParam()]; }
    // Returns a value, so it cannot use ASSERT, which needs a void function. It records the
    // failure and carries on, and each caller must check for null before using the handle.
    PictureHandle load() const {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + plot().fileName;
        const PictureLoad loaded = LoadPictureFile(path);
        EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        return loaded.picture;
    }
};

TEST_P(SampleImages, KeepTheirColourTypeWhenRead) {
    const PictureHandle picture = load();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(ImageColourType(picture->depth(), LooksGreyscale(*picture)), sample().colourType);
}

TEST_P(SampleImages, TutorialPointsLandOnTheirFeatures) {
    const PictureHandle picture = load();
    ASSERT_NE(picture, nullptr);
    const auto inside = [&](QPoint p) { return p.x() >= 0 && p.y() >= 0 && p.x() < picture->width() && p.y() < picture->height(); };
    for (const Place& place : sample().exact) {
        // Stops the test for this sample before a position outside the picture is read.
        ASSERT_TRUE(inside(place.at));
        EXPECT_TRUE(IsInk(picture->rgb(place.at.x(), place.at.y()), place.ink))
            << place.at.x() << "," << place.at.y() << " is " << std::hex << picture->rgb(place.at.x(), place.at.y());
    }
    for (const Place& place : sample().near) {
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy)
            for (int dx = -3; dx <= 3 && !found; ++dx) {
                const QPoint p = place.at + QPoint(dx, dy);
                // Keeps the search to a disc within the 7 by 7 square: offset (2, 2) gives 8 and
                // counts, (3, 1) gives 10 and does not. The inside test must come before rgb(),
                // since a marker near an edge can put p outside the picture.
                found = dx * dx + dy * dy <= 9 && inside(p) && IsInk(picture->rgb(p.x(), p.y()), place.ink);
            }
        EXPECT_TRUE(found) << "marker " << place.at.x() << "," << place.at.y();
    }
}

TEST_P(SampleImages, FlatSpotLiesJustAboveAFlatStretch) {
    const PictureHandle picture = load();
    ASSERT_NE(picture, nullptr);
    const Ink ink = sample().lineInk;
    for (const QPoint f : sample().flats) {
        EXPECT_FALSE(IsInk(picture->rgb(f.x(), f.y()), ink));
        // Looks at the 15 rows below the spot; for (1221, 1220) these are 1221 to 1235. Reaching
        // f.y() + 16 means no line was found.
        int row = f.y() + 1;
        while (row < f.y() + 16 && !IsInk(picture->rgb(f.x(), row), ink)) ++row;
        ASSERT_LT(row, f.y() + 16) << "no line within reach below " << f.x() << "," << f.y();
        // Over 17 columns the line's top edge must stay on this one row: ink here and none just
        // above. A step of a single pixel fails. Nothing checks bounds here, so a flat spot must
        // lie at least 8 columns in from either side.
        for (int dx = -8; dx <= 8; ++dx) {
            EXPECT_TRUE(IsInk(picture->rgb(f.x() + dx, row), ink)) << f.x() << " " << dx;
            EXPECT_FALSE(IsInk(picture->rgb(f.x() + dx, row - 1), ink)) << f.x() << " " << dx;
        }
    }
}

TEST_P(SampleImages, LinesStayWithinTheTutorialLimits) {
    const PictureHandle picture = load();
    ASSERT_NE(picture, nullptr);
    for (const Extent& e : sample().extents) {
        // The starting values make a missing line fail: with no ink found, left stays at the
        // picture's width and right at -1, so the two column checks below fail even though the row
        // checks pass.
        int top = picture->height(), bottom = -1, left = picture->width(), right = -1;
        for (int y = e.box.top(); y <= e.box.bottom(); ++y)
            for (int x = e.box.left(); x <= e.box.right(); ++x)
                if (IsInk(picture->rgb(x, y), e.ink)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Rows grow downwards, so a top edge at or below the limit has an equal or larger y.
        EXPECT_GE(top, e.highestTop);
        EXPECT_LE(bottom, e.lowestBottom);
        EXPECT_LE(left, e.beginX);
        EXPECT_GT(right, e.endX);
    }
}

// Range leaves out its end, giving 0 to 4, named Sample1 to Sample5. A new sample needs this end
// raised as well as a new row in Cases().
INSTANTIATE_TEST_SUITE_P(EachSample, SampleImages, ::testing::Range(0, 5),
                         [](const auto& info) { return QStringLiteral("Sample%1").arg(info.param + 1).toStdString(); });

// The crossing lines of the intersecting sample keep clear of the points
// the tutorial places on the line it follows.
TEST(SampleImages, SecondLineKeepsClearOfTheFollowedLinesPoints) {
    const samples::Curve& other = samples::SamplePlots()[3].curves[0];
    const double first = other.knots.front().x();
    // The distance is vertical and counts on either side: at (424, 194) the other curve must pass
    // at row 182 or above, or at 206 or below. A point left of the curve's first knot is compared
    // with the curve's height at that knot.
    for (const QPoint p : {QPoint(116, 551), QPoint(231, 372), QPoint(424, 194), QPoint(1708, 229)})
        EXPECT_GE(std::abs(samples::CurveY(other, std::max<double>(p.x(), first)) - p.y()), 10 + 2) << p.x();
}

}  // namespace
}  // namespace pq
