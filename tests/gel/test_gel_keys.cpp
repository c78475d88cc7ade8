// The gel window's keys: crosshair steps at the image's edges, the box under
// the pointer moved and resized by the arrow keys in standard and clone
// drawing, and the blink of the current box.
#include "gel_pointer_fixture.h"

#include <QScrollBar>

namespace pq {
namespace {

using test::EdgesOf;
using test::Rect;

class GelKeys : public test::GelPointer {};

TEST_F(GelKeys, ArrowStepsStayInsideTheImageAndBusyKeysAreSwallowed) {
    Session([&](FORMDIG2&) {
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        struct Case {
            int key;
            Qt::KeyboardModifiers mods;
            int from, to;  // VX for left and right, VY for up and down
        };
        const Case cases[] = {
            {Qt::Key_Left, {}, 0, 0},        {Qt::Key_Left, {}, 5, 4},        {Qt::Key_Left, ctrl, 10, 10},
            {Qt::Key_Left, ctrl, 11, 1},     {Qt::Key_Right, {}, 239, 239},   {Qt::Key_Right, {}, 238, 239},
            {Qt::Key_Right, ctrl, 229, 229}, {Qt::Key_Right, ctrl, 228, 238}, {Qt::Key_Up, {}, 0, 0},
            {Qt::Key_Up, ctrl, 11, 1},       {Qt::Key_Down, {}, 159, 159},    {Qt::Key_Down, ctrl, 149, 149},
            {Qt::Key_Down, ctrl, 148, 158},
        };
        for (const Case& c : cases) {
            const bool horizontal = c.key == Qt::Key_Left || c.key == Qt::Key_Right;
            VX = horizontal ? c.from : 100;
            VY = horizontal ? 80 : c.from;
            key(c.key, c.mods);
            EXPECT_EQ(horizontal ? VX : VY, c.to) << c.key << " from " << c.from;
        }
        VX = 50, JJ = 1;
        key(Qt::Key_Left);
        EXPECT_EQ(VX, 50);
        EXPECT_EQ(Keycode, 0);
        JJ = 0, MousePointerV = 11;
        key(Qt::Key_Left);
        EXPECT_EQ(VX, 50);
        MousePointer(0);
        // Esc answers a prompt that offers it.
        KK = 0;
        FORMDIG2::instance().Panel3D1()->SetCaption(QStringLiteral("Measuring... (Esc to Cancel)"));
        key(Qt::Key_Escape);
        EXPECT_EQ(KK, 27.0f);
    });
}

TEST_F(GelKeys, StandardDrawingMovesAndResizesTheBoxUnderThePointer) {
    Session([&](FORMDIG2& w) {
        drag({200, 100}, {280, 180});  // 100..140 x 50..90, shape 201..282 x 101..182
        ASSERT_EQ(DINDEX, 2);
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        struct Case {
            QPoint at;
            int region, key;
            Qt::KeyboardModifiers mods;
            Rect after;
        };
        const Case cases[] = {
            {{220, 140}, 1, Qt::Key_Right, {}, {101, 50, 141, 90}},
            {{260, 140}, -1, Qt::Key_Left, ctrl, {90, 50, 130, 90}},
            {{280, 140}, 2, Qt::Key_Right, {}, {100, 50, 141, 90}},
            {{203, 140}, 3, Qt::Key_Left, ctrl, {90, 50, 140, 90}},
            {{240, 180}, 4, Qt::Key_Down, {}, {100, 50, 140, 91}},
            {{240, 103}, 5, Qt::Key_Up, {}, {100, 49, 140, 90}},
            {{240, 103}, 5, Qt::Key_Left, {}, {100, 50, 140, 90}},
            {{203, 103}, 6, Qt::Key_Up, {}, {100, 49, 140, 90}},
            {{280, 103}, 7, Qt::Key_Right, {}, {100, 50, 141, 90}},
            {{280, 180}, 8, Qt::Key_Down, {}, {100, 50, 140, 91}},
            {{203, 180}, 9, Qt::Key_Left, {}, {99, 50, 140, 90}},
        };
        for (const Case& c : cases) {
            GBOXL(1) = 100, GBOXT(1) = 50, GBOXR(1) = 140, GBOXB(1) = 90;
            w.PlaceBoxControls(1);
            move(c.at.x(), c.at.y());
            ASSERT_EQ(DDRAG, static_cast<float>(c.region)) << c.at.x() << "," << c.at.y();
            key(c.key, c.mods);
            EXPECT_EQ(EdgesOf(1), c.after) << "region " << c.region;
            EXPECT_EQ(QStringList({cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}),
                      QStringList({w.myCStr(c.after.l), w.myCStr(c.after.t), w.myCStr(c.after.r - c.after.l),
                                   w.myCStr(c.after.b - c.after.t)}));
            const QRect shape(w.Shape2(1)->Left(), w.Shape2(1)->Top(), w.Shape2(1)->Width(), w.Shape2(1)->Height());
            EXPECT_EQ(shape, w.BoxOnScreen(1));
        }
        // At the image's edge a move is undone whole; a dragged edge stops
        // short of the opposite one.
        GBOXL(1) = 200, GBOXT(1) = 50, GBOXR(1) = 239, GBOXB(1) = 90;
        w.PlaceBoxControls(1);
        move(420, 140);
        ASSERT_EQ(DDRAG, 1.0f);
        key(Qt::Key_Right);
        EXPECT_EQ(EdgesOf(1), (Rect{200, 50, 239, 90}));
        EXPECT_EQ(VX, 200);
        GBOXL(1) = 100, GBOXR(1) = 105;
        w.PlaceBoxControls(1);
        move(210, 140);
        ASSERT_EQ(DDRAG, 2.0f);
        key(Qt::Key_Left, ctrl);
        EXPECT_EQ(EdgesOf(1), (Rect{100, 50, 105, 90}));
    });
}

TEST_F(GelKeys, CloneDrawingCarriesTheChangeToEveryBox) {
    Session([&](FORMDIG2&) {
        GSM = 1, GLDM = 2, GCDLN = 3, GCDLH = 60;
        drag({20, 40}, {60, 140});  // lanes 10..30, 70..90, 130..150 x 20..70
        ASSERT_EQ(DINDEX, 4);
        move(180, 90);  // lane 2's right edge
        ASSERT_EQ(DDRAG, 2.0f);
        key(Qt::Key_Right, Qt::ControlModifier);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(EdgesOf(i), (Rect{10 + 60 * (i - 1), 20, 40 + 60 * (i - 1), 70}));
            EXPECT_EQ(cell(i - 1, 3), "30");
        }
        move(143, 90);  // lane 2's left edge: every left edge moves with it
        ASSERT_EQ(DDRAG, 3.0f);
        key(Qt::Key_Left);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(EdgesOf(i), (Rect{9 + 60 * (i - 1), 20, 40 + 60 * (i - 1), 70}));
        move(40, 90);  // inside lane 1: the grid moves by the step
        ASSERT_EQ(DDRAG, 1.0f);
        key(Qt::Key_Left);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(EdgesOf(i), (Rect{8 + 60 * (i - 1), 20, 39 + 60 * (i - 1), 70}));
        key(Qt::Key_Up, Qt::ControlModifier);  // 10 rows up from row 20
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(GBOXT(i), 10);
        key(Qt::Key_Up, Qt::ControlModifier);  // no whole step fits above row 10
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(GBOXT(i), 10);
        move(316, 120);  // lane 3's bottom-right corner
        ASSERT_EQ(DDRAG, 8.0f);
        key(Qt::Key_Down);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(GBOXB(i), 61);
            EXPECT_EQ(GBOXR(i) - GBOXL(i), 31);
        }
    });
}

TEST_F(GelKeys, TheBlinkRestoresThePreviousBoxAndSelectsOnlyItsRow) {
    Session([&](FORMDIG2& w) {
        // The blink is stepped by hand here: no tick of its own comes between.
        w.Timer2()->SetMode(0);
        GSM = 1;
        drag({20, 20}, {80, 80});
        drag({120, 20}, {180, 80});
        drag({220, 20}, {280, 80});
        ASSERT_EQ(BINDEX, 3);
        const auto fill = [&](int box) { return static_cast<uint32_t>(w.element("ShapeL1", box)->FillColor()); };
        const auto selected = [&] {
            QList<int> rows;
            for (int r = 0; r < w.Grid1()->ListCount(); ++r)
                if (w.Grid1()->Selected(r)) rows << r;
            return rows;
        };
        w.Timer2_Action();
        EXPECT_EQ(fill(3), w.SCOL2);
        EXPECT_EQ(selected(), QList<int>{2});
        EXPECT_EQ(w.controlAs<QScrollBar>("GTool1V0a")->value(), 3);
        EXPECT_EQ(w.controlAs<TextField>("GTool1L2")->text(), "3");
        move(40, 40);  // hovering makes box 1 current
        ASSERT_EQ(BINDEX, 1);
        w.Timer2_Action();
        EXPECT_EQ(fill(3), w.SCOL);
        EXPECT_EQ(fill(1), w.SCOL2);
        EXPECT_EQ(selected(), QList<int>{0});
        w.Timer2_Action();
        EXPECT_EQ(fill(1), w.SCOL);
        // Nothing blinks while a box is being placed.
        XFLAG = 1;
        w.Timer2_Action();
        EXPECT_EQ(fill(1), w.SCOL);
        XFLAG = 0;
    });
}

}  // namespace
}  // namespace pq
