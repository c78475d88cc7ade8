// The digitizer window as built: every control of its table, the creation
// batches in order, and its pictures: sizes, masks, marked points, holders
// kept as distinct objects, and the slide pad's arrows on their click regions.
#include "digitizer/formdig.h"
#include "digitizer/formdig_layout.h"
#include "digitizer/formdig_pictures.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/picture/window_pictures.h"
#include "support/layout_check.h"
#include "support/program_start_globals.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using FORMDIGLayout = test::ProgramStartTest;
using FORMDIGPictures = test::ProgramStartTest;

int RowOf(const QString& name) {
    const QList<ControlRow>& table = FormDigLayout();
    for (int i = 0; i < table.size(); ++i)
        if (table[i].name == name) return i;
    return -1;
}

TEST_F(FORMDIGLayout, EveryControlStandsWhereItsTableRowSays) {
    FORMDIG& w = FORMDIG::instance();
    test::ExpectControlsMatchTable(w, FormDigLayout());
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY [Digitize (x,y)]");
    EXPECT_EQ(w.Width(), 596);
    EXPECT_EQ(w.Height(), 425);
    EXPECT_NE(w.menuBarWidget(), nullptr);
    EXPECT_EQ(w.controlIndices("Imagepb"), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w.controlIndices("Imagepba"), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w.Timer1()->Period(), 60000);
    EXPECT_EQ(w.Timer2()->Period(), 1000);
}

TEST_F(FORMDIGLayout, BatchesFollowEachOtherAndTheCrosshairLiesOnTop) {
    // The first control of each creation batch, in batch order.
    const char* firsts[] = {"Shape1", "Imageula", "Imagear3", "Grid1", "Panel3D6t", "Command4", "Command5"};
    for (int i = 1; i < 7; ++i) EXPECT_LT(RowOf(firsts[i - 1]), RowOf(firsts[i])) << firsts[i];
    const QList<ControlRow>& table = FormDigLayout();
    QStringList last;
    for (int i = table.size() - 4; i < table.size(); ++i) last << table[i].name;
    EXPECT_EQ(last, (QStringList{"Line1A", "Line2A", "Line1", "Line2"}));
    // Every set-up icon above its palette twin.
    for (const SetupIconEntry& entry : SetupIcons()) EXPECT_LT(RowOf(entry.twin), RowOf(entry.icon)) << entry.code.toStdString();
}

TEST_F(FORMDIGLayout, OverlayLabelsLetTheMouseThroughToTheFieldsBelow) {
    FORMDIG& w = FORMDIG::instance();
    for (const char* name : {"Panel3D1t", "Panel3D5t", "Panel3D6t"})
        EXPECT_TRUE(w.control(name)->testAttribute(Qt::WA_TransparentForMouseEvents)) << name;
    EXPECT_EQ(w.Picture1()->focusPolicy(), Qt::StrongFocus);
}

// The canvases whose pictures carry a mask: the set-up icons, the four small
// arrows and the tutorial marker.
bool IsSetupIconOrMarker(const QString& name) {
    if (name == "Imagedem") return true;
    if (QRegularExpression(QStringLiteral("^Imagear[1-4]$")).match(name).hasMatch()) return true;
    for (const SetupIconEntry& s : SetupIcons())
        if (s.icon == name) return true;
    return false;
}

TEST_F(FORMDIGPictures, EachPictureHasTheSizeOfTheCanvasThatShowsIt) {
    const QStringList registered = DigitizerPictureNames();
    for (const ControlRow& row : FormDigLayout()) {
        if (row.picture.isEmpty()) continue;
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_TRUE(registered.contains(row.picture));
        EXPECT_EQ(WindowPictureSize(row.picture), QSize(row.width, row.height));
        const bool masked = registered.contains(MaskPictureName(row.picture));
        const bool icon = IsSetupIconOrMarker(row.name);
        EXPECT_EQ(masked, icon);
    }
}

TEST_F(FORMDIGPictures, HoldersKeepDistinctObjectsThatButtonsCanBorrow) {
    FORMDIG& w = FORMDIG::instance();
    const PictureHandle off = w.canvas("Imagerase1")->Backdrop(), on = w.canvas("Imagerase2")->Backdrop();
    ASSERT_NE(off, nullptr);
    EXPECT_NE(off, on);
    EXPECT_EQ(off, DigitizerPicture("mxdigierase1.bmp"));
    QSet<const Picture*> modes;
    for (int m = 1; m <= 10; ++m) modes.insert(w.canvas(QStringLiteral("Imagemode%1").arg(m))->Backdrop().get());
    EXPECT_EQ(modes.size(), 10);
    EXPECT_EQ(w.canvas("Imagepb", 0)->Backdrop(), w.canvas("Imagepb", 9)->Backdrop());
    // The Show Me! icon lets the button show through where it is white.
    const Picture& showMe = *w.Command9()->Icon();
    EXPECT_EQ(qAlpha(showMe.image().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(showMe.image().pixel(29, 18)), 255);
}

// The way each icon points: its marked point is the one shown pixel
// furthest out in that direction.
QPoint Outward(const QString& code) {
    if (code == "Y1" || code == "Y2") return {1, 0};
    if (code == "PB") return {-1, 0};
    if (code == "END" || code == "BEG" || code == "UL" || code == "FL" || code == "GR") return {0, 1};
    if (code.startsWith("COL") || code == "LC") return {-1, 1};
    if (code == "RC") return {1, -1};
    return {0, -1};  // X1, X2, P1..P3, LL
}

void ExpectTipAt(const Picture& icon, QPoint marked, QPoint out) {
    const QImage& image = icon.image();
    ASSERT_TRUE(image.hasAlphaChannel());
    ASSERT_EQ(qAlpha(image.pixel(marked)), 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) continue;
            const int beyond = (x - marked.x()) * out.x() + (y - marked.y()) * out.y();
            ASSERT_TRUE(beyond < 0 || (beyond == 0 && QPoint(x, y) == marked)) << "shown at " << x << "," << y;
        }
}

TEST_F(FORMDIGPictures, EachIconTipsOnItsMarkedPointAndIsClearAroundIt) {
    FORMDIG& w = FORMDIG::instance();
    for (const SetupIconEntry& entry : SetupIcons()) {
        SCOPED_TRACE(entry.code.toStdString());
        const Canvas* icon = w.canvas(entry.icon, entry.code == "PB" ? 0 : -1);
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->Backdrop(), DigitizerPicture(entry.picture));
        ExpectTipAt(*icon->Backdrop(), entry.marked, Outward(entry.code));
        // The corners far from the tip are see-through.
        const QImage& image = icon->Backdrop()->image();
        const bool clear = qAlpha(image.pixel(0, 0)) == 0 || qAlpha(image.pixel(image.width() - 1, 0)) == 0 ||
                          qAlpha(image.pixel(0, image.height() - 1)) == 0;
        EXPECT_TRUE(clear);
    }
    // The tutorial marker points at 2 pixels right of its left edge on its bottom edge.
    ExpectTipAt(*w.canvas("Imagedem")->Backdrop(), {2, 31}, {-1, 1});
}

TEST_F(FORMDIGPictures, SlidePadArrowsFillExactlyTheirClickRegions) {
    const PictureHandle pad = DigitizerPicture("mxdigiars.bmp");
    const QImage& image = pad->image();
    auto white = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    auto inRegion = [](int x, int y) { return SlideStepAt(x, y).has_value(); };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inRegion(x, y)) {
                ASSERT_TRUE(white(x, y)) << "drawn outside the regions at " << x << "," << y;
            }
    for (const SlideRegion& region : SlidePadRegions()) {
        const QRect r = region.area;
        for (int x = r.left(); x <= r.right(); ++x) {
            EXPECT_FALSE(white(x, r.top()));
            EXPECT_FALSE(white(x, r.bottom()));
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            EXPECT_FALSE(white(r.left(), y));
            EXPECT_FALSE(white(r.right(), y));
        }
    }
    // The regions of the pad, as the press handler reads them.
    EXPECT_FALSE(SlideStepAt(51, 20).has_value());
    EXPECT_FALSE(SlideStepAt(70, 72).has_value());
    EXPECT_EQ(SlideStepAt(52, 7), QPoint(0, -10));
    EXPECT_EQ(SlideStepAt(84, 63), QPoint(1, 0));
    EXPECT_EQ(SlideStepAt(137, 94), QPoint(10, 0));
}

}  // namespace
}  // namespace pq
