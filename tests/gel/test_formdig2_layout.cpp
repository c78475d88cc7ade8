// The gel window as built: every control of its table at its design place,
// the record arrays holding only their hidden element 0, the window's own
// properties, its pictures, the slide pad's arrows on their click regions
// and the palettes' offsets on the tool strip.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/engine/setup_icon_table.h"
#include "gel/formdig2.h"
#include "gel/formdig2_layout.h"
#include "gel/formdig2_menu.h"
#include "gel/formdig2_pictures.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/picture/window_pictures.h"
#include "platform/shapes.h"
#include "support/layout_check.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Record arrays are left out because their elements have no widget whose place could be compared.
// Their own test checks them against the table.
QList<ControlRow> Widgets() {
    QList<ControlRow> rows;
    for (const ControlRow& row : FormDig2Layout())
        if (!IsRecordArray(row)) rows.append(row);
    return rows;
}

TEST(FORMDIG2Layout, EveryControlStandsWhereItsTableRowSays) {
    FORMDIG2& w = FORMDIG2::instance();
    // The count covers every row, including the 24 record arrays, so 165 rows stand for real
    // controls. Adding a control to the table means changing this number, and for an array the 24
    // as well.
    EXPECT_EQ(FormDig2Layout().size(), 189);
    test::ExpectControlsMatchTable(w, Widgets());
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY [Digitize Gel]");
    EXPECT_EQ(w.Width(), 648);
    EXPECT_EQ(w.Height(), 533);
    // Asking for the instance builds the window but does not show it.
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(ControlEnabled(w.Grid1()));
    EXPECT_TRUE(ControlEnabled(w.Grid2()));
    EXPECT_EQ(w.Grid1()->ColumnCount(), 5);
    EXPECT_EQ(w.Grid2()->ColumnCount(), 11);
    const int periods[] = {60000, 1000, 10};
    for (int i = 0; i < 3; ++i) {
        // Timer1 to Timer3 are numbered from 1, hence the i + 1 against the zero-based list of
        // periods.
        const Timer* t = w.controlAs<Timer>(QStringLiteral("Timer%1").arg(i + 1));
        EXPECT_EQ(t->Period(), periods[i]);
        EXPECT_EQ(t->Mode(), 2);
    }
    // The menu bar must be driven by the same model object that FORMDIG2_menu() returns. With
    // another one, enabling an item there would not reach this window's bar.
    EXPECT_EQ(ModelOfMenuBar(w.menuBarWidget()), &FORMDIG2_menu());
}

// Element 0 of each array is a hidden record with the design values of its row. More elements
// appear only when code creates them, as NewControlElement does in the label tests.
TEST(FORMDIG2Layout, RecordArraysHoldOnlyTheirHiddenTemplate) {
    FORMDIG2& w = FORMDIG2::instance();
    int arrays = 0;
    for (const ControlRow& row : FormDig2Layout()) {
        if (!IsRecordArray(row)) continue;
        ++arrays;
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(w.control(row.name, 0), nullptr);  // no widget
        EXPECT_EQ(w.elementIndices(row.name), QList<int>{0});
        const Record* r = w.element(row.name, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->Visible());
        if (r->kind() == RecordKind::Line) {
            // Lines have end points in place of a position and size, and their row keeps these as
            // properties. Both sides are put into a QRect only to compare four numbers at once, so
            // a line running backwards compares correctly too.
            EXPECT_EQ(QRect(QPoint(r->X1(), r->Y1()), QPoint(r->X2(), r->Y2())),
                      QRect(QPoint(row.props.value("X1").toInt(), row.props.value("Y1").toInt()),
                            QPoint(row.props.value("X2").toInt(), row.props.value("Y2").toInt())));
        } else {
            EXPECT_EQ(QRect(r->Left(), r->Top(), r->Width(), r->Height()),
                      QRect(row.left, row.top, row.width, row.height));
        }
        EXPECT_EQ(r->Caption(), row.caption);
    }
    EXPECT_EQ(arrays, 24);
    // The peak markers belong to the profile canvas and the lane strip.
    EXPECT_EQ(w.layerOf("GLABEL3")->parentWidget(), w.control("Picture2"));
    EXPECT_EQ(w.layerOf("GSHAPE")->parentWidget(), w.control("ImageControl2"));
    EXPECT_EQ(w.layerOf("GSHAPEL1")->parentWidget(), w.control("ImageControl2"));
    EXPECT_EQ(w.layerOf("ISHAPEL1")->parentWidget(), w.control("Image1"));
    EXPECT_EQ(w.layerOf("Shape2")->parentWidget(), w.client());
}

// Qt paints sibling widgets in the order of the child list, later ones on top. The layer must
// therefore come after Line6 and before the button and the panels, otherwise boxes would cover
// them or lie under the line.
TEST(FORMDIG2Layout, RecordLayerStandsInCreationOrder) {
    FORMDIG2& w = FORMDIG2::instance();
    const QObjectList& order = w.client()->children();
    const int layer = order.indexOf(w.layerOf("Shape2"));
    EXPECT_LT(order.indexOf(w.control("Line6")), layer);
    EXPECT_LT(layer, order.indexOf(w.control("Command1")));
    // Panels lie above the boxes.
    EXPECT_LT(layer, order.indexOf(w.control("Panel3D9")));
}

TEST(FORMDIG2Layout, PanelsAreWhiteGroupBoxesWithTheirTitles) {
    FORMDIG2& w = FORMDIG2::instance();
    const std::pair<const char*, const char*> panels[] = {{"Panel3D9", "Slide Lanes/Segments"},
                                                          {"Panel3D4", "Custom Gel Screen Colors"},
                                                          {"Panel3D5", "Sequence Lane Name"},
                                                          {"PANGELCOL", "Save Gel Columns"},
                                                          {"PANRM", "Relative Mobility Calibration"}};
    for (const auto& [name, title] : panels) {
        // The title is read from the group box itself, so each panel must really be a QGroupBox.
        // All five start hidden.
        auto* box = w.controlAs<QGroupBox>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->title(), title);
        EXPECT_FALSE(ControlVisible(box));
    }
    EXPECT_TRUE(w.controlAs<CheckBox>("Check3D11")->font().underline());
    // The trailing blank, like the runs of blanks in the caption below, is part of the text and
    // must survive edits to the table.
    EXPECT_EQ(w.controlAs<CheckBox>("Check3D6")->text(), "Pixel Total % ");
    EXPECT_EQ(w.label("GTool1L1")->Caption(), "from              Horiz                Vert");
}

TEST(FORMDIG2Pictures, EachPictureHasTheSizeOfTheCanvasThatShowsIt) {
    const QStringList registered = GelPictureNames();
    for (const ControlRow& row : FormDig2Layout()) {
        // Rows without a picture are skipped, and so are controls other than canvases, whose
        // pictures need not fill them.
        if (row.picture.isEmpty() || row.kind != ControlKind::Canvas) continue;
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_TRUE(registered.contains(row.picture));
        EXPECT_EQ(WindowPictureSize(row.picture), QSize(row.width, row.height));
    }
    FORMDIG2& w = FORMDIG2::instance();
    // Stores hold the very picture objects, shared where the names match.
    EXPECT_EQ(w.canvas("Imagemode6")->Backdrop(), w.canvas("Imagemode2")->Backdrop());
    EXPECT_NE(w.canvas("Imagemode5")->Backdrop(), w.canvas("Imagemode3")->Backdrop());
    EXPECT_EQ(w.canvas("Imagetool21")->Backdrop(), WindowPicture("mxdig2i21.bmp"));
    // The display test strip: ten different greys on row 0, pure red below.
    const QImage& strip = WindowPicture("mxdig2p3.bmp")->image();
    // Only neighbouring pixels are compared, which is enough to notice two adjacent steps becoming
    // one.
    for (int x = 1; x < 10; ++x) EXPECT_NE(strip.pixel(x, 0), strip.pixel(x - 1, 0));
    EXPECT_EQ(strip.pixel(0, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST(FORMDIG2Pictures, SlidePadArrowsFillExactlyTheirClickRegions) {
    // No window is made in this test, so the pictures are registered here before one is looked up
    // by name.
    RegisterGelPictures();
    const QImage& image = WindowPicture("mxdig2iars.bmp")->image();
    ASSERT_EQ(image.size(), QSize(141, 145));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool white = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            // SlideStepAt returns no value outside the regions, and there the picture must be
            // white. The ASSERT stops at the first wrong pixel instead of reporting up to 141 x
            // 145 = 20445 of them.
            if (!SlideStepAt(x, y).has_value()) {
                ASSERT_TRUE(white) << "drawn outside the regions at " << x << "," << y;
            }
        }
    // The regions of the pad, both bounds included.
    const struct {
        // The first two points are opposite corners of one region, and both give ten pixels up, as
        // y grows downwards. The other regions step by 10 or by 1. Point 51,7 lies one pixel left
        // of the first corner and gives nothing, and neither does 70,72 in the middle of the pad.
        int x, y, dx, dy;
    } hits[] = {{52, 7, 0, -10}, {91, 37, 0, -10}, {107, 55, 10, 0}, {84, 63, 1, 0}, {60, 104, 0, 1}};
    for (const auto& h : hits) EXPECT_EQ(SlideStepAt(h.x, h.y), QPoint(h.dx, h.dy)) << h.x << "," << h.y;
    EXPECT_FALSE(SlideStepAt(51, 7).has_value());
    EXPECT_FALSE(SlideStepAt(70, 72).has_value());
    for (const SlideRegion& region : SlidePadRegions()) {
        const QRect r = region.area;
        // The corners of a QRect are its last pixels inside, so all four must be drawn. Together
        // with the scan above, this ties the regions to the picture: moving or resizing one
        // without the other fails.
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_NE(image.pixel(corner) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(FORMDIG2Pictures, GridSizeIconShowsExpandAboveAndReduceBelow) {
    RegisterGelPictures();
    const QImage& icon = WindowPicture("mxdig2i36.bmp")->image();
    EXPECT_EQ(icon.size(), QSize(15, 43));
    // Rows 7 and 35 are the middles of the two click zones, 0 to 14 and 28 to 42, and must look
    // different. Row 20 lies between the zones, where a press does nothing, and is white at the
    // left edge.
    EXPECT_NE(icon.pixel(7, 7), icon.pixel(7, 35));
    EXPECT_EQ(icon.pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace pq
