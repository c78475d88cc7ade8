// Boxes beyond the image's edges: painted only over the picture, whatever
// the copies pile up, and still moved back by the arrow keys; a box moved
// flush against the view's sides stays on the image.
#include "gel_click.h"
#include "gel_pointer_fixture.h"

#include "gel/record_layer.h"

#include <QDir>
#include <QImage>

namespace pq {
namespace {

using test::EdgesOf;
using test::Rect;

class GelBoxBounds : public test::GelPointer {};

TEST_F(GelBoxBounds, CopiesPastTheImagePaintNothingOverTheOtherControls) {
    Session([&](FORMDIG2& w) {
        drag({40, 20}, {120, 300});  // one lane-like box, nearly full height
        ASSERT_EQ(DINDEX, 2);
        const QRect image(0, 0, SSX, SSY);  // the picture, in the client's pixels
        for (int i = 0; i < 200; ++i) test::ClickOnControl(w, w.control("GTool1C1"));
        ASSERT_EQ(DINDEX, 202);
        DoEvents(50);
        ASSERT_GT(w.Shape2(201)->Left() + w.Shape2(201)->Width(), SSX) << "the copies went past the picture";
        // The layer of boxes and labels, drawn alone: nothing outside the picture.
        RecordLayer* boxes = w.layerOf(QStringLiteral("Shape2"));
        ASSERT_EQ(boxes->parentWidget(), w.client());
        QImage layer(boxes->size(), QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        boxes->render(&layer, QPoint(), QRegion(), QWidget::DrawChildren);
        int inside = 0, outside = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (qAlpha(layer.pixel(x, y)) != 0) ++(image.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
        const QImage after = w.grab().toImage();
        const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            after.save(shots + "/boxes_200_copies.png");
        }
        // Digitize still offers to delete the boxes outside the image.
        services.messageAnswers.enqueue(7);  // No: keep them, back to drawing
        test::ClickOnControl(w, w.control("Command1"));
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_TRUE(services.messages.last().text.contains("Extend Beyond the Limits of the Image"))
            << services.messages.last().text.toStdString();
        EXPECT_EQ(DINDEX, 202);
    });
}

TEST_F(GelBoxBounds, ArrowKeysMoveABoxHangingPastTheEdgeBackIn) {
    Session([&](FORMDIG2& w) {
        const struct {
            Rect box;
            QPoint pointer;  // inside the box, over the image
            int key, presses;
            Rect after;
        } cases[] = {
            {{20, 39, 60, 178}, {80, 200}, Qt::Key_Up, 5, {20, 34, 60, 173}},       // below the bottom
            {{200, 20, 250, 60}, {420, 80}, Qt::Key_Left, 3, {197, 20, 247, 60}},  // past the right edge
            {{20, 39, 60, 178}, {80, 200}, Qt::Key_Down, 1, {20, 39, 60, 178}},     // never further out
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            if (DINDEX == 1) {
                GBOXL(1) = c.box.l, GBOXT(1) = c.box.t, GBOXR(1) = c.box.r, GBOXB(1) = c.box.b;
                w.AddBoxControls(1);
                DINDEX = 2;
            }
            GBOXL(1) = c.box.l, GBOXT(1) = c.box.t, GBOXR(1) = c.box.r, GBOXB(1) = c.box.b;
            w.PlaceBoxControls(1);
            move(c.pointer.x(), c.pointer.y());
            ASSERT_EQ(DDRAG, 1.0f);
            for (int i = 0; i < c.presses; ++i) key(c.key);
            EXPECT_EQ(EdgesOf(1), c.after);
        }
    });
}

// A box moved until its shape lies on the view's first column or row has
// its edge on the image's first one, 0, whether the image is shown larger
// or smaller than it is, and Digitize takes it as it is.
TEST_F(GelBoxBounds, ABoxMovedFlushLeftOrTopKeepsEdgeZero) {
    const struct {
        const char* what;
        QSize gel;
        QPoint from, to;          // the new box's drag
        // The move's press and release; each case grabs at a point of its
        // own, as a free move to where the pointer already stands is no event.
        QPoint grab, dropAt;
        Rect drawn, moved;
    } cases[] = {
        // Shown at twice its size: the box's shape starts at window 41.
        {"flush left and top", {240, 160}, {40, 40}, {120, 120}, {80, 80}, {39, 39}, {20, 20, 60, 60}, {0, 0, 40, 40}},
        {"flush left only", {240, 160}, {40, 40}, {120, 120}, {82, 82}, {41, 102}, {20, 20, 60, 60}, {0, 30, 40, 70}},
        {"flush top only", {240, 160}, {40, 40}, {120, 120}, {84, 84}, {104, 43}, {20, 20, 60, 60}, {30, 0, 70, 40}},
        // Shown at half its size: a lane drawn from the first column, then
        // moved straight down.
        {"from the first column, moved down", {960, 640}, {0, 40}, {60, 200}, {30, 120}, {30, 140}, {0, 80, 120, 400},
         {0, 120, 120, 440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session(
            [&](FORMDIG2& w) {
                drag(c.from, c.to);
                ASSERT_EQ(DINDEX, 2);
                ASSERT_EQ(EdgesOf(1), c.drawn);
                move(c.grab.x(), c.grab.y());
                ASSERT_EQ(MousePointerV, 5);
                press(c.grab.x(), c.grab.y());
                move(c.dropAt.x(), c.dropAt.y());
                release(c.dropAt.x(), c.dropAt.y());
                EXPECT_EQ(EdgesOf(1), c.moved);
                EXPECT_EQ(QStringList({cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}),
                          QStringList({QString::number(c.moved.l), QString::number(c.moved.t),
                                       QString::number(c.moved.r - c.moved.l), QString::number(c.moved.b - c.moved.t)}));
                // Digitize asks nothing: the box lies on the image.
                services.messages.clear();
                test::ClickOnControl(w, w.control("Command1"));
                EXPECT_TRUE(services.messages.isEmpty()) << services.messages.first().text.toStdString();
                EXPECT_EQ(KK, 1.0f);
                EXPECT_EQ(DINDEX, 2);
            },
            fixture::DrawGelPicture(c.gel, 6));
    }
}

}  // namespace
}  // namespace pq
