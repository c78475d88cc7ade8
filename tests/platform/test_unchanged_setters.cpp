// Control setters given the value a control already has change nothing and
// repaint nothing; the list box deselects every row at once.
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

namespace pq {
namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

TEST(UnchangedSetters, RepaintNothing) {
    QWidget top;
    top.resize(300, 200);
    auto* bevel = new BevelButton(&top);
    auto* label = new Label(&top);
    auto* shape = new ShapeControl(ShapeKind::Rectangle, &top);
    auto* line = new LineControl(&top);
    auto* canvas = new Canvas(&top);
    auto* bar = new ProgressBar(&top);
    bevel->SetCaption(QStringLiteral("Go"));
    label->SetCaption(QStringLiteral("Text"));
    shape->SetFillColor(0x123456);
    line->SetEndPoints(10, 60, 50, 60);
    canvas->SetBackColor(0xFFFFFF);
    bar->SetValue(3);
    // Side by side, so that a repaint of one is no repaint of another (the
    // line lies where its end points put it, below them).
    int left = 0;
    for (QWidget* w : {static_cast<QWidget*>(bevel), static_cast<QWidget*>(label), static_cast<QWidget*>(shape),
                       static_cast<QWidget*>(canvas), static_cast<QWidget*>(bar)}) {
        w->setGeometry(left, 0, 45, 30);
        left += 50;
    }
    // The first paint of every control comes in one pass with the window's.
    PaintCounter first(&top);
    top.show();
    ASSERT_TRUE(WaitUntilFor([&] { return first.paints > 0; }, 120000));
    QList<PaintCounter*> counters;
    for (QWidget* w : {static_cast<QWidget*>(bevel), static_cast<QWidget*>(label), static_cast<QWidget*>(shape),
                       static_cast<QWidget*>(line), static_cast<QWidget*>(canvas), static_cast<QWidget*>(bar)})
        counters << new PaintCounter(w);
    bevel->SetCaption(QStringLiteral("Go"));
    bevel->SetCaptionDelta(0);
    label->SetCaption(QStringLiteral("Text"));
    shape->SetFillColor(0x123456);
    shape->SetBorderWidth(1);
    line->SetEndPoints(10, 60, 50, 60);
    line->SetLineColor(0);
    canvas->SetBackColor(0xFFFFFF);
    bar->SetValue(3);
    // A change that does repaint: a repaint the setters above asked for
    // would come in the same pass as this one, or before it.
    label->SetCaption(QStringLiteral("Other"));
    ASSERT_TRUE(WaitUntilFor([&] { return counters[1]->paints > 0; }, 120000));
    for (int i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->paints, i == 1 ? counters[i]->paints : 0) << i;
    EXPECT_EQ(label->text(), "Other");
}

TEST(UnchangedSetters, TimerKeepsRunningWhenItsModeIsSetAgain) {
    Timer timer;
    int ticks = 0;
    timer.Action = [&] { ++ticks; };
    timer.SetPeriod(30);
    timer.SetMode(2);
    // Setting the same mode every 10 ms would restart a 30 ms timer forever.
    for (int i = 0; i < 12; ++i) {
        DoEvents(10);
        timer.SetMode(2);
        timer.SetPeriod(30);
    }
    EXPECT_GT(ticks, 0);
}

TEST(ListBoxSelection, ClearSelectionDeselectsEveryRowAtOnce) {
    ListBox list;
    list.SetColumnCount(2);
    list.SetSelectionType(1);
    for (int r = 0; r < 5; ++r) list.AddRow({QString::number(r), QStringLiteral("x")});
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    EXPECT_EQ(list.ListIndex(), 1);
    list.ClearSelection();
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(list.Selected(r));
    EXPECT_EQ(list.ListIndex(), -1);
    list.ClearSelection();  // nothing selected: nothing to do
    list.SetSelectionType(0);
    list.SetSelected(2, true);
    list.SetSelected(4, true);  // one row at a time
    EXPECT_FALSE(list.Selected(2));
    EXPECT_EQ(list.ListIndex(), 4);
}

}  // namespace
}  // namespace pq
