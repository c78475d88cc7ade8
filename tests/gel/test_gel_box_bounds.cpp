// Boxes beyond the image's edges: painted only over the picture, whatever
// the copies pile up, and still moved back by the arrow keys.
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

}  // namespace
}  // namespace pq
