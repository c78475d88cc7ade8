// The data cursors: stepping and its refusals, the arrow keys, the blink,
// clicks to the nearest point, the click wait, the area mode's end, Expand
// and the view options.
#include "graph_view_fixture.h"

#include "common/globals_digitizer.h"
#include "platform/events.h"

#include <QTest>

namespace pq::test {
namespace {

class GraphCursors : public GraphViewFixture {
protected:
    // Points 1..n on a rising line, fitted and drawn.
    void Line(int n, bool rising = true) {
        NUM = n;
        for (int i = 1; i <= n; ++i) {
            XTT(i) = float(rising ? i : n + 1 - i);
            YTT(i) = float(i);
        }
        GXD = 1, GYD = 1;
        view->GDETMAX();
        view->GDRAW();
    }
    QString LastMessage() const { return services.messages.isEmpty() ? QString() : services.messages.last().text; }
};

const QString kLeftRefusal = QStringLiteral("The Left Cursor cannot cross the Right Cursor (in array order)...");
const QString kRightRefusal = QStringLiteral("The Right Cursor cannot cross the Left Cursor (in array order)...");
const QString kNote = QStringLiteral("\r\rData are not currently sorted and may result in crosshair problems");

TEST_F(GraphCursors, StepsMoveWithinTheRangeAndRefuseCrossing) {
    Line(60);
    LCP = LCPP + 5;
    view->Command14_Action();  // "<<": past LCPP, nothing
    EXPECT_EQ(LCP, 6);
    EXPECT_TRUE(services.messages.isEmpty());
    view->Command15_Action();  // "<"
    EXPECT_EQ(LCP, 5);
    EXPECT_EQ(view->controls().Panel3D1->Caption(), QStringLiteral("N: 5"));
    EXPECT_EQ(KK, 0);

    LCP = RCP - 1;
    view->Command16_Action();  // ">" onto the right cursor
    EXPECT_EQ(LCP, 59);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, kLeftRefusal);
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Graphic Cursors"));

    view->GRCON();
    LCP = 40, RCP = 41;
    view->Command15_Action();
    EXPECT_EQ(LastMessage(), kRightRefusal);
    RCP = RCPP - 3;
    view->Command17_Action();  // ">>" past RCPP, nothing
    EXPECT_EQ(RCP, 57);
    view->Command16_Action();
    EXPECT_EQ(RCP, 58);
    EXPECT_EQ(view->controls().Panel3D5->Caption(), QStringLiteral("RC"));
}

TEST_F(GraphCursors, RefusalsOfUnsortedDataCarryTheNote) {
    Line(20, false);  // x falls with the index: LCPP > RCPP
    EXPECT_EQ(LCP, 20);
    EXPECT_EQ(RCP, 1);
    view->Command16_Action();
    EXPECT_EQ(LastMessage(), kLeftRefusal + kNote);
    view->Command14_Action();
    EXPECT_EQ(LCP, 20);
    view->GRCON();
    view->Command15_Action();
    EXPECT_EQ(LastMessage(), kRightRefusal + kNote);

    NUM = 0;  // no data: refusals without the note
    view->GDRAW();
    view->GLCON();
    services.messages.clear();
    view->Command16_Action();
    EXPECT_EQ(LastMessage(), kLeftRefusal);
}

TEST_F(GraphCursors, ArrowKeysStepAndAnyKeyEndsTheAreaMode) {
    Line(60);
    LCP = 30;
    EXPECT_FALSE(view->Event_KeyDown(Qt::Key_Left, QString()));
    EXPECT_EQ(LCP, 29);
    services.modifiers = Qt::ControlModifier;
    EXPECT_FALSE(view->Event_KeyDown(Qt::Key_Right, QString()));
    EXPECT_EQ(LCP, 39);
    services.modifiers = Qt::NoModifier;
    EXPECT_FALSE(view->Event_KeyDown(Qt::Key_Up, QString()));
    EXPECT_EQ(Keycode, 30);
    EXPECT_EQ(LCP, 39);

    TOTAR = 1;
    EXPECT_TRUE(view->Event_KeyDown(Qt::Key_Right, QString()));
    EXPECT_EQ(TOTAR, 0);
    EXPECT_EQ(LCP, 39);
}

TEST_F(GraphCursors, ActiveTickBlinksOtherStays) {
    Line(10);
    const GraphControls& c = view->controls();
    view->Timer2_Action();
    EXPECT_FALSE(c.Line1->isVisible());
    EXPECT_TRUE(c.Line2->isVisible());
    view->Timer2_Action();
    EXPECT_TRUE(c.Line1->isVisible());
    c.Line1->setVisible(false);
    c.Line2->setVisible(false);
    view->Timer2_Action();  // both hidden by another display: nothing
    EXPECT_FALSE(c.Line1->isVisible());
    EXPECT_FALSE(c.Line2->isVisible());
}

TEST_F(GraphCursors, ClicksMoveTheActiveCursorToTheNearestPoint) {
    Line(11);  // x 1..11 over pixels 5..419
    // Canvas x 213 gives M1 212: the middle, x 6.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(213, 100));
    EXPECT_EQ(M1, 212);
    EXPECT_EQ(LCP, 6);
    EXPECT_EQ(view->controls().Line1->X1(), 103 + 212);
    view->Picture1_MouseDown(213, 100);  // the same point: nothing
    EXPECT_TRUE(services.messages.isEmpty());
    view->Picture1_MouseDown(420, 100);  // nearest is the right cursor's point
    EXPECT_EQ(LastMessage(), kLeftRefusal);
    EXPECT_EQ(LCP, 6);
    view->GRCON();
    view->Picture1_MouseDown(130, 100);  // x 4, left of the left cursor
    EXPECT_EQ(LastMessage(), kRightRefusal);
    view->Picture1_MouseDown(337, 100);  // x 9
    EXPECT_EQ(RCP, 9);
}

TEST_F(GraphCursors, ClicksOnALogAxisCompareLogarithms) {
    SetData({{4, 1}, {20, 2}});
    SLOG = 3;
    GXD = 1, GYD = 1;
    view->GDRAW2();
    SetLimits(1, 100, 0, 3);
    LCP = LCPP = 1, RCP = RCPP = 2;
    view->GRCON();
    RCP = 1.5f;  // let either point be taken
    LCP = 0;
    view->Picture1_MouseDown(213, 100);
    EXPECT_EQ(RCP, 2);  // 0.30 decades from 10 against 0.40
    SLOG = 1;
    SetLimits(0, 20, 0, 3);
    view->GLCON();
    LCP = 0, RCP = 3;
    view->Picture1_MouseDown(213, 100);
    EXPECT_EQ(LCP, 1);  // 6 from 10 against 10
}

TEST_F(GraphCursors, ClickWaitTellsACornerClickFromACancel) {
    Line(10);
    ActLater(20, [&] { view->Picture1_MouseDown(GX1 + 1, GY1 + 1); });
    EXPECT_TRUE(view->ClickWait());  // a real click at the plot's corner
    EXPECT_EQ(TXA, 0);
    EXPECT_EQ(TYA, 0);
    EXPECT_EQ(LCP, 1);  // the click moved no cursor

    ActLater(20, [&] { view->Picture1_MouseDown(215, 130); });
    EXPECT_TRUE(view->ClickWait());
    EXPECT_EQ(TXA, 214);
    EXPECT_EQ(TYA, 129);

    ActLater(20, [&] { EXPECT_TRUE(view->Event_MouseDown(3, 3)); });
    EXPECT_FALSE(view->ClickWait());  // beside the canvas: cancelled
    EXPECT_EQ(DUMCT17, 0);
}

TEST_F(GraphCursors, EraseModeAndAreaModeTakeTheClick) {
    Line(10);
    view->controls().Command6->SetCaption(QStringLiteral("Stop E&rase"));
    DUMCT17 = 1;
    EXPECT_TRUE(view->Picture1_MouseDown(300, 100));
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(LCP, 1);
    view->controls().Command6->SetCaption(QStringLiteral("E&rase Data"));
    DUMCT17 = 0;

    TOTAR = 1, TOTAR2 = 12.5f;
    EXPECT_TRUE(view->Picture1_MouseDown(300, 100));
    EXPECT_EQ(TOTAR, 0);
    EXPECT_EQ(TNUM, 0);
    EXPECT_EQ(LCP, 1);
    services.modifiers = Qt::ControlModifier;
    TOTAR = 1;
    EXPECT_TRUE(view->Event_MouseDown(0, 0));
    EXPECT_EQ(TNUM, 1);
    EXPECT_EQ(TGX(1), -99999.0f);
    EXPECT_EQ(TGY(1), 12.5f);
    TOTAR = 1;
    EXPECT_TRUE(view->Panel3D6_MouseDown(0, 0));  // no entry from the frame
    EXPECT_EQ(TNUM, 1);
    TOTAR = 1;
    view->Panel3D4_Action();
    EXPECT_EQ(TOTAR, 0);
    EXPECT_FALSE(view->Panel3D6_MouseDown(0, 0));
    services.modifiers = Qt::NoModifier;
    EXPECT_FALSE(view->Event_MouseDown(0, 0));  // outside both modes: a repaint
}

TEST_F(GraphCursors, ExpandZoomsBetweenTheCursorsAndDirectionsFitAgain) {
    SetData({{1, 5}, {2, 9}, {3, -1}, {4, 4}, {5, 7}});
    GXD = 1, GYD = 1;
    view->GDETMAX();
    view->GDRAW();
    LCP = 2, RCP = 4;
    view->Command2_Action();
    EXPECT_EQ(XMIN, 2);
    EXPECT_EQ(XMAX, 4);
    EXPECT_EQ(YMIN, -1);
    EXPECT_EQ(YMAX, 9);
    EXPECT_EQ(LCPP, 2);
    EXPECT_EQ(RCPP, 4);
    EXPECT_EQ(view->controls().Label1->Caption(), QStringLiteral("2"));

    LCP = RCP = 3;  // both cursors on one point: the view is widened, not empty
    view->GEXPAND();
    EXPECT_EQ(XMIN, 2);
    EXPECT_EQ(XMAX, 4);
    EXPECT_TRUE(Drawn(212, 126));

    view->MNUGDL_Action();
    EXPECT_EQ(GT, 2);
    EXPECT_TRUE(Checked("MNUGDL"));
    EXPECT_EQ(XMIN, 2);  // the draw type keeps the view
    view->MNUXHL_Action();
    EXPECT_EQ(GXD, 2);
    EXPECT_EQ(XMIN, 5);
    EXPECT_EQ(XMAX, 1);
    EXPECT_TRUE(Checked("MNUXHL"));
    view->MNUYHL_Action();
    EXPECT_EQ(YMIN, 9);
    EXPECT_EQ(YMAX, -1);
    EXPECT_TRUE(Checked("MNUYHL"));
    EXPECT_FALSE(Checked("MNUYLH"));
}

}  // namespace
}  // namespace pq::test
