// The eraser: the box test with its edges, erase mode, and the erase pass.
#include "formgraph_fixture.h"

#include "graph/engine/erase_box.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_view.h"
#include "platform/menus.h"
#include "platform/shapes.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

namespace pq::test {
namespace {

// Points whose pixel lies on an edge are erased along with those inside. Survivors move down to
// fill the gaps, and the new count is returned.
TEST(EraseBox, EdgesBelongToTheBoxAndTheRestCloseUpInOrder) {
    // One pixel per unit: x 0..100 on pixels 0..100, y 0..100 on 100..0.
    PlotFrame f;
    f.xmin = 0, f.xmax = 100, f.ymin = 0, f.ymax = 100;
    f.gx1 = 0, f.gx2 = 100, f.gy1 = 0, f.gy2 = 100;
    const EraseBox box{20, 30, 30, 40};  // x 20..30, pixel rows 30..40 (y 60..70)
    // Slot 0 is padding, so nine points count. x 20 and 30 lie on the side edges and go, while 19
    // and 31 stay. y 70 and 60 fall on rows 30 and 40 and go, while 71 and 59, on rows 29 and 41,
    // stay.
    std::vector<float> x = {0, 19, 20, 30, 31, 25, 25, 25, 25, 25};
    std::vector<float> y = {0, 65, 65, 65, 65, 70, 60, 71, 59, 65};
    const int32_t n = EraseUnderBox(f, box, x.data(), y.data(), 9);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<float>(x.begin() + 1, x.begin() + 5), (std::vector<float>{19, 31, 25, 25}));
    EXPECT_EQ(std::vector<float>(y.begin() + 1, y.begin() + 5), (std::vector<float>{65, 65, 71, 59}));
    // A point with no pixel on a log axis stays.
    f.slog = 3, f.xmin = 1, f.xmax = 100;
    // x is logarithmic here and -5 has no logarithm, so even a box far larger than the plot must
    // not take the point.
    std::vector<float> lx = {0, -5}, ly = {0, 65};
    EXPECT_EQ(EraseUnderBox(f, EraseBox{-1000, -1000, 1000, 1000}, lx.data(), ly.data(), 1), 1);
}

class GraphEraserTest : public FormGraphTest {
protected:
    // Starting from "N" lets the test see the erase itself turn PEXIT to "Y".
    GraphEraserTest() { PEXIT = "N"; }
};

TEST_F(GraphEraserTest, EraseModeErasesUnderTheBoxAndMarksTheDataUnsaved) {
    RunSession([this](FORMGRAPH& w) {
        MenuModel& menus = FORMGRAPH_menu();
        // The same command enters and leaves erase mode, which is why its button stays enabled
        // while Command(3) is disabled.
        w.RunCommand("Command6_Action");
        EXPECT_EQ(w.Command(6)->Caption(), "Stop E&rase");
        EXPECT_FALSE(w.Command(3)->isEnabled());
        EXPECT_TRUE(w.Command(6)->isEnabled());
        EXPECT_FALSE(menus.item("MNUUNDEL").Enabled());
        EXPECT_TRUE(w.line("ShapeL1")->isVisible());
        // Put the box over point 10's pixel.
        GraphView::Transform(XTT(10), YTT(10), XP, YP);
        QWidget* box = w.panel("Shape1");
        const QPoint canvas = ControlWindowPos(w.Picture1());
        // Transform gives pixels within the canvas, but the box is placed in window coordinates,
        // so the canvas position is added. Backing off 2 centres the 4-pixel box on the point.
        MoveControl(box, canvas.x() + int(XP) - 2, canvas.y() + int(YP) - 2);
        box->resize(4, 4);
        const float x11 = XTT(11);
        EXPECT_TRUE(w.view().Picture1_MouseDown(1, 1));
        EXPECT_LT(NUM, 50);
        EXPECT_EQ(PEXIT, "Y");
        EXPECT_NE(XTT(10), 10.0f);
        // Erasing renumbers the points, so the neighbour is looked for by value. The search runs
        // over slots 1 to the reduced NUM.
        EXPECT_TRUE(std::find(XTT.data() + 1, XTT.data() + NUM + 1, x11) != XTT.data() + NUM + 1);
        // Nothing under the box: the information box, data unchanged.
        MoveControl(box, -100, -100);
        const int32_t n = NUM;
        w.view().Picture1_MouseDown(1, 1);
        EXPECT_EQ(NUM, n);
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().text, "No Digitized Data Found in Search Region...");
        w.RunCommand("Command6_Action");
        EXPECT_EQ(w.Command(6)->Caption(), "E&rase Data");
        EXPECT_TRUE(w.Command(3)->isEnabled());
        EXPECT_FALSE(w.line("ShapeL1")->isVisible());
        // Undo is on again but has no deleted point to put back.
        EXPECT_TRUE(menus.item("MNUUNDEL").Enabled());
        w.RunCommand("MNUUNDEL_Action");
        EXPECT_EQ(NUM, n);
    });
}

// Choosing a size sets DES, resizes the box and moves the check mark. With no points, the erase
// command only shows a message and the mode stays off.
TEST_F(GraphEraserTest, NoPointsRefusesEraseModeAndSizesSetTheBox) {
    RunSession([this](FORMGRAPH& w) {
        w.RunCommand("MNUE2_Action");
        EXPECT_EQ(DES, 10);
        EXPECT_EQ(w.panel("Shape1")->width(), 10);
        EXPECT_TRUE(FORMGRAPH_menu().item("MNUE2").Checked());
        EXPECT_FALSE(FORMGRAPH_menu().item("MNUE3").Checked());
        NUM = 0;
        w.RunCommand("Command6_Action");
        EXPECT_EQ(w.Command(6)->Caption(), "E&rase Data");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "No Data");
        NUM = 50;
    });
    // DES is a global that outlives the session, so it is set back for the tests that follow.
    DES = 25;
}

// The widget a user's pointer at `at` (window pixels) reaches.
QWidget* UnderPointer(FORMGRAPH& w, QPoint at) {
    // widgetAt expects screen coordinates and returns null where it finds no widget, in which case
    // the window's client area stands in.
    QWidget* hit = QApplication::widgetAt(w.client()->mapToGlobal(at));
    return hit != nullptr ? hit : w.client();
}

// QTest takes positions relative to the widget that receives the event, while these tests reckon
// in window pixels.
QPoint From(QWidget* widget, FORMGRAPH& w, QPoint at) { return widget->mapFrom(w.client(), at); }

TEST_F(GraphEraserTest, ARealPointerDrawsTheBoxAndItsClickErasesTheDataUnderIt) {
    RunSession([this](FORMGRAPH& w) {
        // DES starts at 0, so the 10-pixel box seen below has to come from the menu command.
        DES = 0;
        w.RunCommand("MNUE2_Action");  // 10 x 10
        const QPoint button = Bounds(w.Command(6)).center();
        QWidget* target = UnderPointer(w, button);
        QTest::mouseClick(target, Qt::LeftButton, {}, From(target, w, button));
        ASSERT_EQ(w.Command(6)->Caption(), "Stop E&rase");
        // Over point 10 of the graph, then over a button beside it.
        GraphView::Transform(XTT(10), YTT(10), XP, YP);
        const QPoint point = ControlWindowPos(w.Picture1()) + QPoint(int(XP), int(YP));
        target = UnderPointer(w, point);
        // The move and the click are both sent to this widget, so it has to be the canvas for the
        // erase to be reached.
        EXPECT_EQ(target, w.Picture1());
        QTest::mouseMove(target, From(target, w, point));
        const QRect box = Bounds(w.panel("Shape1"));
        // The box is centred on the pointer: 10 pixels wide, it starts 5 to the left and 5 above.
        EXPECT_EQ(box.topLeft(), point - QPoint(5, 5));
        EXPECT_TRUE(w.line("ShapeL1")->isVisible());
        EXPECT_EQ(w.line("ShapeL1")->X1(), box.left());
        EXPECT_EQ(w.line("ShapeL3")->Y1(), box.top());
        const float x10 = XTT(10);
        QTest::mouseClick(target, Qt::LeftButton, {}, From(target, w, point));
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_LT(NUM, 50);
        // The value saved before the click must no longer occur among the remaining points.
        EXPECT_TRUE(std::find(XTT.data() + 1, XTT.data() + NUM + 1, x10) == XTT.data() + NUM + 1);
        const QPoint beside = Bounds(w.Command(3)).center();
        target = UnderPointer(w, beside);
        QTest::mouseMove(target, From(target, w, beside));
        // The box keeps following the pointer outside the canvas, even over a button that erase
        // mode has disabled.
        EXPECT_EQ(Bounds(w.panel("Shape1")).topLeft(), beside - QPoint(5, 5));
    });
    DES = 25;
}

}  // namespace
}  // namespace pq::test
