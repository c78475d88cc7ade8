// The gel boxes as records: elements made and closed by index, placed over
// the stretched image, painted in one pass with only the damaged area
// repainted, found under the pointer; the current box and its table row.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

#include <utility>

namespace pq {
namespace {

TEST(GelRecords, ElementsAreMadeFromTheTemplateAndClosedByIndex) {
    FORMDIG2& w = FORMDIG2::instance();
    Record* made = w.NewControlElement("Shape2", 3);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->Visible());
    EXPECT_EQ(QSize(made->Width(), made->Height()), QSize(25, 25));
    EXPECT_EQ(w.NewControlElement("Shape2", 3), nullptr);  // taken
    EXPECT_EQ(w.NewControlElement("Shape2")->index(), 4);  // one above the highest
    EXPECT_EQ(w.elementIndices("Shape2"), (QList<int>{0, 3, 4}));
    EXPECT_TRUE(w.CloseControlElement("Shape2", 3));
    EXPECT_FALSE(w.CloseControlElement("Shape2", 3));
    EXPECT_FALSE(w.CloseControlElement("Shape2", 0));  // the template stays
    EXPECT_EQ(w.Shape2(3), nullptr);
    EXPECT_EQ(w.NewControlElement("NoSuchArray"), nullptr);
    w.Close();
    DoEvents(0);
}

// Records what a layer repaints.
class DamageProbe : public QObject {
public:
    explicit DamageProbe(QWidget* w) { w->installEventFilter(this); }
    QRegion damaged;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            damaged += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

TEST(GelRecords, SettersRepaintOnlyWhatChanged) {
    FORMDIG2& w = FORMDIG2::instance();
    w.SetSize(648, 533);
    w.show();
    DoEvents(50);
    Record* box = w.NewControlElement("Shape2", 1);
    box->SetBounds(100, 100, 30, 40);
    box->SetVisible(true);
    DoEvents(20);
    DamageProbe probe(w.layerOf("Shape2"));
    box->SetBounds(100, 100, 30, 40);  // unchanged: nothing to repaint
    box->SetVisible(true);
    box->SetBorderColor(box->BorderColor());
    DoEvents(20);
    EXPECT_EQ(probe.paints, 0);
    box->SetLeft(110);
    DoEvents(20);
    EXPECT_EQ(probe.damaged.boundingRect(), QRect(100, 100, 40, 40));
    probe.damaged = QRegion();
    Record* hidden = w.NewControlElement("Shape2", 2);
    hidden->SetBounds(300, 300, 10, 10);  // a hidden element damages nothing
    DoEvents(20);
    EXPECT_TRUE(probe.damaged.isEmpty());
    w.Close();
    DoEvents(0);
}

TEST(GelRecords, OnePassPaintsEveryVisibleElementInArrayOrder) {
    FORMDIG2& w = FORMDIG2::instance();
    RecordLayer* layer = w.layerOf("Shape2");
    Record* box = w.NewControlElement("Shape2", 1);
    box->SetBounds(10, 10, 20, 20);
    box->SetFillColor(0x00FF00);
    box->SetBorderColor(0x0000FF);
    box->SetVisible(true);
    Record* edge = w.NewControlElement("ShapeL1", 1);  // later array: on top
    edge->SetBounds(10, 10, 1, 20);
    edge->SetVisible(true);
    Record* line = w.NewControlElement("Line1", 1);
    line->SetEndPoints(12, 20, 27, 20);
    line->SetBorderColor(0x123456);
    line->SetVisible(true);
    Record* label = w.NewControlElement("SLABEL2", 1);
    label->SetBounds(40, 10, 20, 15);
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        layer->paintRecords(p, image.rect());
    }
    EXPECT_EQ(image.pixel(15, 15) & 0xFFFFFF, 0x00FF00u);  // fill
    EXPECT_EQ(image.pixel(20, 10) & 0xFFFFFF, 0x0000FFu);  // border
    EXPECT_EQ(image.pixel(10, 15) & 0xFFFFFF, 0xFF0000u);  // edge marker over the border
    EXPECT_EQ(image.pixel(18, 20) & 0xFFFFFF, 0x123456u);  // position line
    EXPECT_EQ(image.pixel(45, 15) & 0xFFFFFF, 0xFFFFFFu);  // hidden label
    // Over an area of two rectangles only the elements meeting one of them
    // are painted, not those merely within their bounds.
    const QRegion corners = QRegion(0, 0, 5, 5) + QRegion(70, 30, 5, 5);
    for (const auto& [area, fill] : {std::pair{corners, 0xFFFFFFu}, {corners + QRegion(14, 14, 2, 2), 0x00FF00u}}) {
        image.fill(Qt::white);
        QPainter p(&image);
        layer->paintRecords(p, area);
        p.end();
        EXPECT_EQ(image.pixel(25, 25) & 0xFFFFFF, fill);
    }
    w.Close();
    DoEvents(0);
}

TEST(GelRecords, LabelsAreFoundUnderThePointerTopmostFirst) {
    FORMDIG2& w = FORMDIG2::instance();
    w.show();
    RecordLayer* layer = w.layerOf("SLABEL2");
    for (int i = 1; i <= 2; ++i) {
        Record* label = w.NewControlElement("SLABEL2", i);
        label->SetBounds(100 + 10 * i, 50, 20, 15);
        label->SetVisible(true);
    }
    EXPECT_EQ(layer->HitTest("SLABEL2", 115, 55), 1);
    EXPECT_EQ(layer->HitTest("SLABEL2", 125, 55), 2);  // both: the later one lies on top
    EXPECT_EQ(layer->HitTest("SLABEL2", 139, 64), 2);
    EXPECT_FALSE(layer->HitTest("SLABEL2", 140, 55).has_value());
    w.SLABEL2(2)->SetVisible(false);
    EXPECT_EQ(layer->HitTest("SLABEL2", 125, 55), 1);
    w.Close();
    DoEvents(0);
}

// Boxes over a 400 x 300 gel in a 648 x 533 window: an image area of
// 500 x 423, so 1.25 and 1.41 window pixels per image pixel.
class GelBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        GSM = 1;
        GSQ = 1;
        PGLP = 0;
        FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533, FV9A = 0;
        w.OpenOnPicture(std::make_shared<const Picture>(fixture::DrawGelPicture({400, 300}, 4)),
                        QStringLiteral("gel.png"), [this] {
                            body();
                            EFLAG = 1;
                        });
        DoEvents(0);
    }
    virtual void body() = 0;
    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
};

class BoxPlacement : public GelBoxes {
    void body() override {
        GBOXL(1) = 10, GBOXR(1) = 50, GBOXT(1) = 20, GBOXB(1) = 280;
        w.AddBoxControls(1);
        DINDEX = 2;
        EXPECT_EQ(SSX, 500);
        EXPECT_EQ(SSY, 423);
        const Record* box = w.Shape2(1);
        // Edges on the centre of the first pixel; each value converted alone.
        EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()),
                  QRect(13, 29, 51, 367));  // 13.125, 28.905, 50.625, 367.305
        const Record* right = w.element("ShapeL2", 1);
        EXPECT_EQ(QRect(right->Left(), right->Top(), right->Width(), right->Height()), QRect(63, 29, 1, 367));
        EXPECT_TRUE(right->Visible());
        EXPECT_EQ(w.SLABEL2(1)->Caption(), "1");
        EXPECT_EQ(w.SLABEL2(1)->Left(), 14);
        EXPECT_EQ(w.Grid1()->Cell(0, 3), "40");
        // A resize puts the box over the new image area.
        w.SetSize(850, 533);
        w.REDRAW();
        EXPECT_EQ(w.Shape2(1)->Left(), WholePixels(702.0 / 400 * 10.5));
        EXPECT_EQ(w.Grid1()->ListCount(), 1);
        EXPECT_TRUE(w.Grid1()->updatesEnabled()) << "the table, filled again, paints";
        w.CloseAllBoxControls();
        EXPECT_EQ(w.Shape2(1), nullptr);
        EXPECT_EQ(w.Grid1()->ListCount(), 0);
    }
};
TEST_F(BoxPlacement, BoxesFollowTheStretchedImageWithoutRoundingOffsets) {}

class CurrentBox : public GelBoxes {
    void body() override {
        for (int i = 1; i <= 3; ++i) {
            GBOXL(i) = 10 + 100 * i, GBOXR(i) = 60 + 100 * i, GBOXT(i) = 10, GBOXB(i) = 200;
            w.AddBoxControls(i);
        }
        DINDEX = 4;
        w.ShowCurrentBox(2);
        EXPECT_NE(static_cast<uint32_t>(w.element("ShapeL3", 2)->FillColor()), w.SCOL);
        EXPECT_TRUE(w.Grid1()->Selected(1));
        w.ShowCurrentBox(3);
        EXPECT_EQ(static_cast<uint32_t>(w.element("ShapeL3", 2)->FillColor()), w.SCOL);
        EXPECT_FALSE(w.Grid1()->Selected(1));
        EXPECT_TRUE(w.Grid1()->Selected(2));
        EXPECT_EQ(w.Grid1()->ListIndex(), 2);
        w.Grid1()->ClearSelection();
        w.ShowCurrentBox(3);  // the same box: its row is selected again
        EXPECT_TRUE(w.Grid1()->Selected(2));
    }
};
TEST_F(CurrentBox, MarksTheBoxAndItsRowAlone) {}

}  // namespace
}  // namespace pq
