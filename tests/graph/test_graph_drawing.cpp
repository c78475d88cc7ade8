// Drawing the data set on a bare canvas: points, discs and segments, the
// edges of the plot rectangle, the full redraw's title, cursors and check
// marks, the first view with its labels and sort offer, and the plot range
// with its identical-x question.
#include "graph_view_fixture.h"

#include "graph/engine/plot_transform.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pq::test {
namespace {

using GraphDrawing = GraphViewFixture;

TEST_F(GraphDrawing, PointsSetOnePixelEachInsideTheRectangleEdgesIncluded) {
    SetLimits(0, 100, 0, 10);
    view->GDRAW2();
    EXPECT_EQ(DrawnCount(), 0);  // no points

    SetData({{50, 5}});
    view->GDRAW2();
    EXPECT_TRUE(Drawn(212, 126));
    EXPECT_EQ(DrawnCount(), 1);

    canvas->Refresh(true);
    // Corners on the edges are drawn; a point one pixel beyond is not.
    SetData({{0, 0}, {100, 10}, {0, 10}, {100, 0}, {-0.25f, 5}, {50, 10.05f}});
    view->GDRAW2();
    EXPECT_TRUE(Drawn(5, 246));
    EXPECT_TRUE(Drawn(419, 5));
    EXPECT_TRUE(Drawn(5, 5));
    EXPECT_TRUE(Drawn(419, 246));
    EXPECT_EQ(DrawnCount(), 4);
    EXPECT_EQ(I, NUM + 1);
}

TEST_F(GraphDrawing, LargerPointsAreDiscsCentredOnTheirPixel) {
    SetLimits(0, 100, 0, 10);
    SetData({{50, 5}});
    GCOL5 = 3;
    view->GDRAW2();
    for (int d = -2; d <= 2; ++d) {
        EXPECT_TRUE(Drawn(212 + d, 126)) << d;
        EXPECT_TRUE(Drawn(212, 126 + d)) << d;
    }
    EXPECT_FALSE(Drawn(209, 126));
    EXPECT_FALSE(Drawn(215, 126));
    EXPECT_FALSE(Drawn(212, 123));
    EXPECT_FALSE(Drawn(214, 128));  // a disc, not a square

    // The background plot wipes the same footprint.
    XP = 212, YP = 126;
    view->GPSET3();
    EXPECT_EQ(At(212, 126), kBackground);
    EXPECT_EQ(At(210, 126), kBackground);

    GCOL5 = 0;
    canvas->Refresh(true);
    view->GDRAW2();
    EXPECT_EQ(DrawnCount(), 0);
}

TEST_F(GraphDrawing, LinesJoinNeighboursWhoseEndsAreBothInside) {
    SetLimits(0, 100, 0, 10);
    GT = 2;
    GCOL5 = 4;  // lines stay one pixel wide
    SetData({{0, 0}, {100, 0}});
    view->GDRAW2();
    EXPECT_TRUE(Drawn(5, 246));
    EXPECT_TRUE(Drawn(212, 246));
    EXPECT_TRUE(Drawn(419, 246));
    EXPECT_FALSE(Drawn(212, 245));
    EXPECT_FALSE(Drawn(212, 247));

    // A segment with one end outside is left out whole; the next one stays.
    canvas->Refresh(true);
    SetData({{0, 5}, {120, 5}, {100, 10}, {50, 10}});
    view->GDRAW2();
    EXPECT_FALSE(Drawn(100, 126));
    EXPECT_TRUE(Drawn(300, 5));
    EXPECT_TRUE(Drawn(419, 5));
    EXPECT_EQ(XP2, 212);  // the second end of the last segment
    EXPECT_EQ(YP2, 5);

    canvas->Refresh(true);
    SetData({{50, 5}});
    view->GDRAW2();
    EXPECT_EQ(DrawnCount(), 0);  // one point draws no line
}

// A line a segment: at the sharp valleys and peaks of a fast sine every
// point's own pixel is drawn, in the canvas and on the screen.
TEST_F(GraphDrawing, LinesDrawEveryPointsOwnPixel) {
    NUM = 200;
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = float(i);
        YTT(i) = float(std::sin(0.37 * i));
    }
    SetLimits(1, 200, -1, 1);
    GT = 2;
    view->GDRAW2();
    const QImage shot = window.client()->grab(canvas->geometry()).toImage();
    ASSERT_EQ(shot.size(), canvas->size());
    const PlotFrame frame = CurrentPlotFrame();
    for (int i = 1; i <= NUM; ++i) {
        const int x = int(PlotX(frame, XTT(i))), y = int(PlotY(frame, YTT(i)));
        EXPECT_TRUE(Drawn(x, y)) << i << " at " << x << ", " << y;
        EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFFu, kData) << i << " at " << x << ", " << y;
    }
}

// A segment is the same pixels drawn from either end: one in each column
// (each row, where it is steep), its two ends among them.
TEST_F(GraphDrawing, ASegmentIsTheSamePixelsFromEitherEnd) {
    SetLimits(0, 414, 0, 241);  // a whole number is a pixel
    GT = 2;
    const auto drawn = [this] {
        std::vector<std::pair<int, int>> pixels;
        for (int y = 0; y < canvas->height(); ++y)
            for (int x = 0; x < canvas->width(); ++x)
                if (Drawn(x, y)) pixels.emplace_back(x, y);
        return pixels;
    };
    const struct {
        QPoint a, b;
    } cases[] = {{{10, 10}, {13, 11}}, {{10, 10}, {12, 11}}, {{20, 50}, {23, 90}}, {{20, 50}, {21, 52}},
                 {{0, 0}, {414, 241}}, {{30, 30}, {30, 31}}, {{40, 40}, {80, 40}}, {{200, 10}, {10, 200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x() << "," << c.a.y() << " to " << c.b.x() << "," << c.b.y());
        std::vector<std::pair<int, int>> ways[2];
        for (int way = 0; way < 2; ++way) {
            canvas->Refresh(true);
            const QPoint from = way == 0 ? c.a : c.b, to = way == 0 ? c.b : c.a;
            SetData({{float(from.x()), float(from.y())}, {float(to.x()), float(to.y())}});
            view->GDRAW2();
            ways[way] = drawn();
        }
        EXPECT_EQ(ways[0], ways[1]);
        const QPoint d = c.b - c.a;
        EXPECT_EQ(int(ways[0].size()), std::max(std::abs(d.x()), std::abs(d.y())) + 1);
        const PlotFrame frame = CurrentPlotFrame();
        for (const QPoint end : {c.a, c.b})
            EXPECT_TRUE(Drawn(int(PlotX(frame, float(end.x()))), int(PlotY(frame, float(end.y())))));
    }
}

TEST_F(GraphDrawing, GrabbedCanvasShowsDataOverTheFrameBackground) {
    SetLimits(0, 100, 0, 10);
    SetData({{0, 0}, {50, 5}, {100, 10}});
    view->GDRAW2();
    const QImage shot = window.client()->grab(canvas->geometry()).toImage();
    ASSERT_EQ(shot.size(), canvas->size());
    EXPECT_EQ(shot.pixel(212, 126) & 0xFFFFFFu, kData);
    EXPECT_EQ(shot.pixel(5, 246) & 0xFFFFFFu, kData);
    EXPECT_EQ(shot.pixel(100, 100) & 0xFFFFFFu, kBackground);

    view->GSCREEN();  // a refresh wipes the data
    const QImage wiped = window.client()->grab(canvas->geometry()).toImage();
    EXPECT_EQ(wiped.pixel(212, 126) & 0xFFFFFFu, kBackground);
}

TEST_F(GraphDrawing, FullRedrawSetsTitleCursorsTicksReadoutsAndMarks) {
    const char* titles[] = {"PLOTQUARRY [Graph (x,y)]", "PLOTQUARRY [Graph (x,y)... Semi-Log (X Linear)]",
                            "PLOTQUARRY [Graph (x,y)... Semi-Log (Y Linear)]", "PLOTQUARRY [Graph (x,y)... Log-Log]"};
    SetData({{1, 1}, {10, 100}, {100, 10}});
    SetLimits(1, 100, 1, 100);
    GXD = 1, GYD = 2, GT = 2;
    for (int s = 1; s <= 4; ++s) {
        SLOG = float(s);
        view->GDRAW();
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(titles[s - 1]));
    }
    EXPECT_EQ(LCP, 1);
    EXPECT_EQ(RCP, 3);
    EXPECT_EQ(LCPP, 1);
    EXPECT_EQ(RCPP, 3);
    EXPECT_EQ(CURS, 1);
    EXPECT_TRUE(Checked("MNUXLH"));
    EXPECT_FALSE(Checked("MNUXHL"));
    EXPECT_TRUE(Checked("MNUYHL"));
    EXPECT_TRUE(Checked("MNUGDL"));
    EXPECT_FALSE(Checked("MNUGDP"));
    // Log-log: point 1 at the bottom left, point 3 at the right edge.
    const GraphControls& c = view->controls();
    EXPECT_TRUE(c.Line1->isVisible());
    EXPECT_EQ(c.Line1->X1(), 103 + 5);
    EXPECT_EQ(c.Line1->Y1(), 75 + 246);
    EXPECT_EQ(c.Line1->Y2(), 75 + 246 - 8);
    EXPECT_EQ(c.Line2->X1(), 103 + 419);
    EXPECT_EQ(c.Panel3D5->Caption(), QStringLiteral("LC"));
    EXPECT_EQ(c.Panel3D1->Caption(), QStringLiteral("N: 1"));
    EXPECT_EQ(c.Panel3D2->Caption(), QStringLiteral("X: 1"));

    CURS = 2;
    view->GDRAW();
    EXPECT_EQ(c.Panel3D5->Caption(), QStringLiteral("RC"));
    EXPECT_EQ(c.Panel3D3->Caption(), QStringLiteral("Y: 10"));

    const int tickX = c.Line1->X1();
    NUM = 0;
    XTT(1) = 50;  // left over from earlier data: no tick goes there
    view->GDRAW();
    EXPECT_EQ(LCP, 1);
    EXPECT_EQ(RCP, 0);
    EXPECT_EQ(RCPP, 0);
    EXPECT_EQ(c.Line1->X1(), tickX);
}

TEST_F(GraphDrawing, TickOutsideThePlotStaysWhereItWas) {
    SetData({{0, 0}, {10, 5}});
    SetLimits(0, 10, 0, 5);
    view->GDRAW();
    const LineControl* line2 = view->controls().Line2;
    const int x = line2->X1(), y = line2->Y1();
    YMAX = 1;  // the right cursor's point is now above the plot
    CURS = 2;
    view->GCSHOW();
    EXPECT_EQ(line2->X1(), x);
    EXPECT_EQ(line2->Y1(), y);
    EXPECT_TRUE(line2->isVisible());
}

TEST_F(GraphDrawing, FirstViewGuessesDirectionLabelsAxesAndOffersSorting) {
    SetData({{1, 10}, {2, 20}, {4, 40}, {3, 30}, {5, 50}, {6, 60}});
    CURS = 2;
    services.messageAnswers.append({MsgNo});
    view->GVIEW();
    EXPECT_EQ(GXD, 2);  // the middle pair falls
    EXPECT_EQ(GYD, 1);
    EXPECT_EQ(GAR, 1);
    EXPECT_EQ(XMIN, 6);
    EXPECT_EQ(XMAX, 1);
    EXPECT_EQ(GX2, 419);
    EXPECT_EQ(GY2, 246);
    EXPECT_EQ(view->controls().Label1->Caption(), QStringLiteral("6"));
    EXPECT_EQ(view->controls().Label3->Caption(), QStringLiteral("10"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Data Sorting"));
    EXPECT_EQ(services.messages[0].code, 36);
    EXPECT_TRUE(services.messages[0].text.endsWith(QStringLiteral("Sort Data?")));
    EXPECT_EQ(sorts, 0);
    EXPECT_EQ(CURS, 1);  // the left cursor is active after a first view
    EXPECT_EQ(LCP, 6);   // nearest the largest x, at the left
    EXPECT_TRUE(window.isVisible());

    services.messageAnswers.append({MsgYes});
    view->GVIEW();
    EXPECT_EQ(sorts, 1);

    // Rising data: no offer; a single point takes the default direction.
    services.messages.clear();
    SetData({{2, 4}});
    view->GVIEW();
    EXPECT_EQ(GXD, 1);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(XMIN, 1);
    EXPECT_EQ(XMAX, 3);
    EXPECT_TRUE(Drawn(212, 126));  // the single point sits in the middle
}

TEST_F(GraphDrawing, AllZeroDataStillDrawAndCursorsMove) {
    SetData({{0, 0}, {0, 0}, {0, 0}});
    IDXV = 1;  // no identical-x boxes here
    view->GVIEW();
    EXPECT_EQ(XMIN, -1);
    EXPECT_EQ(XMAX, 1);
    EXPECT_TRUE(Drawn(212, 126));
    EXPECT_EQ(LCP, 1);
}

TEST_F(GraphDrawing, IdenticalXBoxesUntilAnsweredNo) {
    SetData({{4, 1}, {4, 2}, {4, 3}});
    GXD = 1, GYD = 1;
    services.messageAnswers.append({MsgYes, MsgYes});
    view->GDETMAX();
    ASSERT_EQ(services.messages.size(), 2);
    const QString first = services.messages[0].text;
    EXPECT_EQ(services.messages[0].code, 52);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Identical X Values"));
    EXPECT_EQ(first, QStringLiteral("Warning: 2 Adjacent Data Points Have Identical X Values...\r"
                                    "(Adjacent Identical X Values may Present Problems when Graphing or Modifying "
                                    "Data)\r\rX(1) =4   and   X(2) =4\r\r"
                                    "Continue Warning when Adjacent Identical X Values are Encountered?"));
    EXPECT_TRUE(services.messages[1].text.contains(QStringLiteral("X(2) =4   and   X(3) =4")));
    EXPECT_EQ(IDXV, 0);

    services.messages.clear();
    services.messageAnswers.append({MsgNo});
    view->GDETMAX();
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(IDXV, 1);
    view->GDETMAX();
    EXPECT_EQ(services.messages.size(), 1);  // off for the rest of the run
}

TEST_F(GraphDrawing, UnsortedNoteIsAppendedOnlyForUnsortedData) {
    SetData({{1, 0}, {2, 0}, {3, 0}});
    GXD = 1;
    CC = QStringLiteral("text");
    view->GDETMAX2();
    EXPECT_EQ(CC, QStringLiteral("text"));
    GXD = 2;
    view->GDETMAX2();
    EXPECT_EQ(CC, QStringLiteral("text\r\rData are not currently sorted and may result in crosshair problems"));
}

TEST_F(GraphDrawing, BadPointCountIsReportedNotRead) {
    NUM = 40000;
    view->GDRAW2();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("ERROR (FORMGRAPH.DERROR)"));
    EXPECT_EQ(EFLAG, 1);
}

}  // namespace
}  // namespace pq::test
