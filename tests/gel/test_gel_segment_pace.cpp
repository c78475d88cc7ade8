// Segments, dot blots and lanes measured through the gel window as a user
// runs them: boxes dragged on the image, Digitize clicked. At the slower
// speeds the main button counts each box's rows up in steps of 5 where the
// user sees them (between turns of the event loop), the speed's pause comes
// after every row, and Exit or the window's close box ends the box within a
// row.
#include "gel_pointer_fixture.h"

#include "gel/engine/box_totals.h"
#include "gel/engine/pixel_kernel.h"
#include "platform/event_turns.h"
#include "platform/picture/picture.h"
#include "platform/shapes.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace pq {
namespace {

// A positive grey gel 240 x 160 whose pixel (x, y) measures y + x % 3: every
// row measures more than the one above it.
int Measured(int x, int y) { return y + x % 3; }
QImage RisingGel() {
    QImage image(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const int grey = 255 - Measured(x, y);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

// The main button's caption at every turn of the event loop, each change
// once: a zero timer fires once in every turn.
class CaptionsSeen {
public:
    explicit CaptionsSeen(const PushButton* button) {
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            const QString text = button->text();
            if (seen.isEmpty() || seen.back() != text) seen << text;
        });
        timer_.start(0);
    }
    // The "% Complete" captions seen, as "<box>:<percent>".
    QStringList complete() const {
        QStringList steps;
        for (const QString& c : seen) {
            if (!c.endsWith("% Complete")) continue;
            const QString box = c.section(' ', 1, 1);
            steps << box + ":" + c.section(QChar(13), 1).section('%', 0, 0);
        }
        return steps;
    }
    QStringList seen;

private:
    QTimer timer_;
};


// Acts once, at the first turn of the event loop at which `ready` holds: a
// zero timer fires once in every turn.
class AtTheTurn {
public:
    AtTheTurn(std::function<bool()> ready, std::function<void()> act) {
        QObject::connect(&timer_, &QTimer::timeout, [this, ready = std::move(ready), act = std::move(act)] {
            if (acted || !ready()) return;
            acted = true;
            timer_.stop();
            act();
        });
        timer_.start(0);
    }
    bool acted = false;

private:
    QTimer timer_;
};

// The zoom box's view at every turn of the event loop, each change once:
// paging or not, the tiles counted, the image pixel at its top-left corner.
struct ZoomView {
    bool paging = false;
    int tile = 0, left = 0, top = 0;
    bool operator==(const ZoomView&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ZoomView& v) {
    return os << (v.paging ? "tile " : "view ") << v.tile << " at " << v.left << "," << v.top;
}
// A view centred on image pixel (x, y).
ZoomView Centred(int x, int y) { return {false, 0, x - 69, y - 69}; }

// Whether `seen` holds every one of `views` in that order (other views, a
// layout's say, may come between).
bool InOrder(const std::vector<ZoomView>& seen, const std::vector<ZoomView>& views) {
    auto at = seen.begin();
    for (const ZoomView& v : views) {
        at = std::find(at, seen.end(), v);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}

class ZoomViewsSeen {
public:
    ZoomViewsSeen() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!Instance<FORMDIG2>::exists()) return;
            const FORMDIG2& w = FORMDIG2::instance();
            const ZoomView v{w.VPV1, w.VPV1 ? w.VPV6 : 0, w.ScaleLeft, w.ScaleTop};
            if (seen.empty() || !(seen.back() == v)) seen.push_back(v);
        });
        timer_.start(0);
    }
    std::vector<ZoomView> paged() const {
        std::vector<ZoomView> tiles;
        for (const ZoomView& v : seen)
            if (v.paging) tiles.push_back(v);
        return tiles;
    }
    // The views seen before the first tile, the last `count` of them.
    std::vector<ZoomView> beforeTiles(size_t count) const {
        const auto first = std::find_if(seen.begin(), seen.end(), [](const ZoomView& v) { return v.paging; });
        const auto from = first - std::min<ptrdiff_t>(static_cast<ptrdiff_t>(count), first - seen.begin());
        return {from, first};
    }
    std::vector<ZoomView> seen;

private:
    QTimer timer_;
};

// The zoom box's view at each of its paints, each change once: the views
// that reached the screen, and the program's turn of events at which each
// was first painted.
class PaintedViews : public QObject {
public:
    PaintedViews() { FORMDIG2::instance().ImageControl1()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const FORMDIG2& w = FORMDIG2::instance();
        const ZoomView v{w.VPV1, w.VPV1 ? w.VPV6 : 0, w.ScaleLeft, w.ScaleTop};
        if (seen.empty() || !(seen.back() == v)) {
            seen.push_back(v);
            turns.push_back(EventTurns());
        }
        return false;
    }
    // Whether every one of `views` was painted, in that order.
    bool showed(const std::vector<ZoomView>& views) const { return InOrder(seen, views); }
    // The turns of events from the first paint of `from` to the first paint
    // of `to` after it (-1 when either was not painted).
    int64_t turnsBetween(const ZoomView& from, const ZoomView& to) const {
        const auto a = std::find(seen.begin(), seen.end(), from);
        if (a == seen.end()) return -1;
        const auto b = std::find(a, seen.end(), to);
        if (b == seen.end()) return -1;
        return static_cast<int64_t>(turns[static_cast<size_t>(b - seen.begin())] -
                                    turns[static_cast<size_t>(a - seen.begin())]);
    }
    std::vector<ZoomView> seen;
    std::vector<uint64_t> turns;
};

class GelSegmentPace : public test::GelPointer {
protected:
    // Opens the gel window in lane (1), segment (2) or dot-blot (3) mode on
    // the rising gel and runs `script` once the boxes may be drawn; the
    // profile or results stage ends the session.
    void Session(int gsm, int gll, const std::function<void(FORMDIG2&)>& script) {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        FV9 = 30, FV10 = 40, FV11 = 480 + 148, FV12 = 320 + 110;
        GSM = gsm, GSQ = 1, GLW = 1, GLL = gll, GLDM = 1, PGLP = 0, GCOUNT = 0, GNEG = 0, GCT = 2, GBEER = 1, GRS = 1;
        GCA = 1, PWARN3 = 1;  // no background correction, its caution turned off
        DINDEX = 1, BINDEX = 0, XFLAG = 0, DROI2 = 0, JJ = 0, DUMCT5 = 0, DUMCT18 = 0, GDELAY = 0;
        DI = FT = "G";
        EFLAG = 0;
        FORMDIG2& w = FORMDIG2::instance();
        w.ChooseGelMode = [gsm, gll, negative = negative] {
            GSM = gsm, GSQ = 1, GNEG = negative, GLL = gll, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        w.SegmentResults = [this, &w] {
            ++results;
            waitsAtResults = w.speedWaits();
            if (atResults) atResults(w);
            KK = 1;
            EFLAG = 1;
        };
        if (gsm == 1)
            test::ActWhen([this, &w] { return GCOUNT == 2 && (!profileShown || profileShown(w)); },
                          [this, &w] {
                ++results;
                waitsAtResults = w.speedWaits();
                if (atResults) atResults(w);
                QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);  // Exit
            });
        test::ActWhen([&w] { return w.isVisible() && w.passDepth() == 1 && KK == 0 && DROI == 1; },
                      [&w, script] { script(w); }, 20000);
        w.OpenOnPicture(std::make_shared<const Picture>(RisingGel()), "rising.png");
        DoEvents(0);
    }
    // Drags box l..r x t..b on the image shown at twice its size.
    void DrawBox(int l, int t, int r, int b) {
        drag({2 * l, 2 * t}, {2 * r, 2 * b});
        ASSERT_EQ(test::EdgesOf(DINDEX - 1), (test::Rect{l, t, r, b}));
    }
    // Digitize, clicked where the button shows.
    static void ClickDigitize(FORMDIG2& w) {
        const QPoint at = w.Command1()->mapTo(&w, w.Command1()->rect().center());
        QWidget* target = w.childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
    }
    // Values no measuring writes, to see which a stopped box keeps.
    static void MarkResults(int boxes) {
        for (int i = 1; i <= boxes; ++i) SEGTOT(i) = -1, SEGAREA(i) = -2, SEGAVG(i) = -3, SEGMAX(i) = -4, SEGCENT(i) = -5;
    }
    // Boxes put in place as the positions file loads them: the box arrays
    // and their controls.
    static void PlaceBoxes(FORMDIG2& w, const std::vector<test::Rect>& boxes) {
        for (size_t k = 0; k < boxes.size(); ++k) {
            const int i = static_cast<int>(k) + 1;
            GBOXL(i) = boxes[k].l, GBOXT(i) = boxes[k].t, GBOXR(i) = boxes[k].r, GBOXB(i) = boxes[k].b;
            w.AddBoxControls(i);
        }
        DINDEX = static_cast<int>(boxes.size()) + 1;
    }
    int results = 0, waitsAtResults = 0;
    int negative = 0;  // the polarity the mode chooser answers
    // Lanes: when the profile stage counts as begun (at once when unset).
    std::function<bool(FORMDIG2&)> profileShown;
    std::function<void(FORMDIG2&)> atResults;  // as the profile or results stage begins
};

QStringList Steps(int box, int from) {
    QStringList steps;
    for (int p = from; p <= 100; p += 5) steps << QString::number(box) + ":" + QString::number(p);
    return steps;
}

TEST_F(GelSegmentPace, EachStepShowsAndEveryRowWaitsAtTheSlowerSpeeds) {
    struct Case {
        int gsm, gll;
        QStringList steps;
        int waits;  // two for each box's loop and one for each row walked
    };
    // Boxes 20 rows high: a segment or a lane walks 20 rows, a dot blot 21
    // (its first row is 0 % done, which the second box shows after the
    // first's 100).
    const Case cases[] = {
        {1, 1, Steps(1, 5) + Steps(2, 5), 2 * (2 + 20)},
        {2, 1, Steps(1, 5) + Steps(2, 5), 2 * (2 + 20)},
        {3, 2, Steps(1, 5) + Steps(2, 0), 2 * (2 + 21)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gsm);
        results = 0;
        std::optional<CaptionsSeen> captions;
        int waitsBefore = 0;
        Session(c.gsm, c.gll, [&](FORMDIG2& w) {
            DrawBox(20, 20, 60, 40);
            DrawBox(100, 60, 130, 80);
            GDELAY = 4;  // 100 ms after every row
            MarkResults(2);
            captions.emplace(w.Command1());
            waitsBefore = w.speedWaits();
            ClickDigitize(w);
        });
        ASSERT_EQ(results, 1);
        ASSERT_TRUE(captions);
        EXPECT_EQ(captions->complete(), c.steps) << captions->seen.join(" | ").replace(QChar(13), '/').toStdString();
        EXPECT_EQ(waitsAtResults - waitsBefore, c.waits);
        if (c.gsm == 1) continue;  // the lanes' profiles are the lane tests'
        // The totals are the engine's, to the pixel.
        const GelKernel kernel{GelKernelSettings{}};
        const Picture picture(RisingGel());
        const GelBox boxes[2] = {{20, 20, 60, 40}, {100, 60, 130, 80}};
        for (int i = 1; i <= 2; ++i) {
            const GelBox& b = boxes[i - 1];
            const BoxTotals t = c.gsm == 3 ? MeasureDotBlot(picture, kernel, b, c.gll, 160, {})
                                           : MeasureSegment(picture, kernel, b, c.gll, 160, {});
            EXPECT_EQ(SEGTOT(i), float(t.total)) << i;
            EXPECT_EQ(SEGAREA(i), float(t.area)) << i;
            EXPECT_EQ(SEGMAX(i), float(t.largest)) << i;
            EXPECT_EQ(SEGCENT(i), float(t.centre)) << i;
        }
        if (c.gsm == 2) {
            int64_t total = 0;
            for (int y = 21; y <= 40; ++y)
                for (int x = 21; x <= 60; ++x) total += Measured(x, y);
            EXPECT_EQ(SEGTOT(1), float(total));
            EXPECT_EQ(SEGAREA(1), 40.0f * 20);
            EXPECT_EQ(SEGCENT(1), 40.0f) << "the last row is the largest";
        }
    }
}

TEST_F(GelSegmentPace, ExitOrTheCloseBoxEndsTheBoxWithinARow) {
    const struct Case {
        const char* how;
        std::function<void(FORMDIG2&)> stop;
    } cases[] = {
        {"Exit", [](FORMDIG2& w) { QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier); }},
        {"close box", [](FORMDIG2& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        results = 0;
        std::optional<CaptionsSeen> captions;
        int stoppedAt = 0;  // the percentage shown when the stop was asked for
        Session(2, 1, [&](FORMDIG2& w) {
            DrawBox(20, 20, 60, 60);  // rows 21..60
            DrawBox(100, 60, 130, 80);
            GDELAY = 4;
            MarkResults(2);
            captions.emplace(w.Command1());
            test::ActWhen([&w] { return w.Command1()->text().endsWith(QChar(13) + QString("25% Complete")); },
                          [&w, &c, &stoppedAt] {
                              stoppedAt = 25;
                              c.stop(w);
                          },
                          20000);
            ClickDigitize(w);
        });
        ASSERT_EQ(stoppedAt, 25);
        EXPECT_EQ(results, 0) << "no results stage";
        // 25 % shows after rows 29 and 30 (9 and 10 of 40); the walk ends
        // with the row it is in.
        EXPECT_GE(SEGCENT(1), 29.0f);
        EXPECT_LE(SEGCENT(1), 30.0f);
        EXPECT_EQ(SEGMAX(1), SEGCENT(1) + 2) << "the largest value of the rows walked";
        EXPECT_EQ(SEGTOT(1), -1.0f);
        EXPECT_EQ(SEGAREA(1), -2.0f);
        EXPECT_EQ(SEGAVG(1), -3.0f);
        for (const float v : {SEGTOT(2), SEGAREA(2), SEGAVG(2), SEGMAX(2), SEGCENT(2)})
            EXPECT_LT(v, 0.0f) << "box 2 is not started";
        ASSERT_FALSE(captions->complete().isEmpty());
        EXPECT_EQ(captions->complete().back(), "1:25");
    }
}

// A box of 211 x 141 pixels is read in four tiles of the 138-pixel zoom box:
// 137 columns and rows each, from its top-left corner.
const test::Rect kWideBox{20, 10, 230, 150};
const std::vector<ZoomView> kWideBoxTiles = {{true, 1, 20, 10}, {true, 2, 157, 10}, {true, 3, 20, 147}, {true, 4, 157, 147}};

TEST_F(GelSegmentPace, TheZoomBoxPagesThroughTheBoxAndTheCrosshairEndsWhereTheWalkStopped) {
    struct Case {
        int gsm, gll, speed;
        const char* noun;
        int vx, vy;  // where the walk stops
    };
    // Segments and lanes end on their first column one row past the box; a
    // dot blot's last row lies on the ellipse's rim (half chord 0), so the
    // walk stops one column past its centre.
    const Case cases[] = {
        {2, 1, 2, "Segment", 21, 151}, {2, 2, 2, "Segment", 21, 9},  {3, 1, 2, "Dot Blot", 126, 151},
        {3, 2, 2, "Dot Blot", 126, 9}, {1, 1, 2, "Lane", 21, 151},   {2, 1, 1, "Segment", 21, 151},
        {1, 2, 1, "Lane", 21, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gsm << " direction " << c.gll << " speed " << c.speed);
        results = 0;
        std::optional<CaptionsSeen> captions;
        std::optional<ZoomViewsSeen> views;
        std::optional<PaintedViews> painted;
        bool checked = false;
        atResults = [&](FORMDIG2& w) {
            checked = true;
            EXPECT_EQ(w.VPV6, 4) << "every tile counted";
            EXPECT_FALSE(w.VPV1);
            EXPECT_EQ(VX, c.vx);
            EXPECT_EQ(VY, c.vy);
            EXPECT_EQ(XA, c.vx);
            EXPECT_EQ(YA, c.vy);
            EXPECT_EQ(w.ScaleLeft, c.vx - 69);
            EXPECT_EQ(w.ScaleTop, c.vy - 69);
            EXPECT_FALSE(w.line("Line3")->isHidden());
            EXPECT_FALSE(w.line("Line4")->isHidden());
        };
        Session(c.gsm, c.gll, [&](FORMDIG2& w) {
            DrawBox(kWideBox.l, kWideBox.t, kWideBox.r, kWideBox.b);
            GDELAY = c.speed;
            views.emplace();
            painted.emplace();
            captions.emplace(w.Command1());
            ClickDigitize(w);
        });
        atResults = nullptr;
        ASSERT_EQ(results, 1);
        EXPECT_TRUE(checked);
        if (c.gsm == 2) {
            EXPECT_EQ(SEGAREA(1), 210.0f * 140);
        }
        if (c.speed == 1) continue;  // the screen shows the tiles at its own pace
        // Each tile shown at a turn of events and painted, in the reader's
        // order, with its share of the four tiles.
        EXPECT_EQ(views->paged(), kWideBoxTiles);
        EXPECT_TRUE(painted->showed(kWideBoxTiles)) << testing::PrintToString(painted->seen);
        QStringList prepared;
        for (const QString& text : captions->seen)
            if (text.endsWith("% Prepared")) prepared << text;
        const QString box = QString::fromLatin1(c.noun) + " 1 of 1" + QChar(13);
        EXPECT_EQ(prepared, (QStringList{box + "13% Prepared", box + "38% Prepared", box + "63% Prepared",
                                         box + "88% Prepared"}));
    }
}

TEST_F(GelSegmentPace, AStopWhileTheBoxIsReadShowsTheViewAtItsStartAgain) {
    results = 0;
    std::optional<ZoomViewsSeen> views;
    std::optional<AtTheTurn> exitAt;
    Session(2, 1, [&](FORMDIG2& w) {
        DrawBox(kWideBox.l, kWideBox.t, kWideBox.r, kWideBox.b);
        GDELAY = 2;
        MarkResults(1);
        views.emplace();
        // Exit pressed at the turn of events that shows the second tile.
        exitAt.emplace([&w] { return w.VPV1 && w.VPV6 == 2; },
                       [&w] { QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier); });
        ClickDigitize(w);
    });
    ASSERT_TRUE(exitAt && exitAt->acted);
    EXPECT_EQ(results, 0) << "no results stage";
    ASSERT_TRUE(views);
    EXPECT_EQ(views->paged(), std::vector<ZoomView>(kWideBoxTiles.begin(), kWideBoxTiles.begin() + 2));
    // The reader leaves the view at the box's start point, where the walk
    // had not yet begun; the crosshair is put there.
    const auto last = std::find(views->seen.begin(), views->seen.end(), kWideBoxTiles[1]);
    ASSERT_NE(last, views->seen.end());
    ASSERT_NE(last + 1, views->seen.end());
    EXPECT_EQ(*(last + 1), Centred(21, 11));
    EXPECT_EQ(XA, 21);
    EXPECT_EQ(YA, 11);
    EXPECT_EQ(VX, 21);
    EXPECT_EQ(VY, 11);
    EXPECT_EQ(TXA, 0);
    EXPECT_EQ(TYA, 0);
    EXPECT_EQ(SEGTOT(1), -1.0f) << "the box keeps its former values";
}

TEST_F(GelSegmentPace, TheEdgeAndCornerBackgroundShowTheZoomBoxWhereTheySample) {
    struct Case {
        int gca;
        std::vector<ZoomView> views;  // before the box is read
    };
    const Case cases[] = {
        // Each corner, then the bottom left where the sampling leaves it.
        {4,
         {Centred(20, 10), Centred(230, 10), Centred(20, 150), Centred(230, 150), Centred(20, 150), Centred(21, 11)}},
        // Along the top and the bottom row, the tile jumping 68 columns on.
        {3,
         {Centred(20, 10), Centred(88, 10), Centred(156, 10), Centred(224, 10), Centred(20, 150), Centred(88, 150),
          Centred(156, 150), Centred(224, 150), Centred(21, 11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gca);
        results = 0;
        std::optional<ZoomViewsSeen> views;
        Session(2, 1, [&](FORMDIG2& w) {
            GCA = c.gca;
            DrawBox(kWideBox.l, kWideBox.t, kWideBox.r, kWideBox.b);
            GDELAY = 2;
            views.emplace();
            ClickDigitize(w);
        });
        GCA = 1;
        ASSERT_EQ(results, 1);
        EXPECT_EQ(views->beforeTiles(c.views.size()), c.views);
        EXPECT_EQ(views->paged(), kWideBoxTiles);
    }
}

TEST_F(GelSegmentPace, TheNegativeGuessShowsEachSamplePoint) {
    // The five points on the diagonal of the 240 x 160 gel, at 1/6 to 5/6.
    const std::vector<ZoomView> points = {Centred(40, 27), Centred(80, 53), Centred(120, 80), Centred(160, 107),
                                          Centred(200, 133)};
    ZoomViewsSeen views;
    const PaintedViews painted;  // each on the screen: painted before the next
    bool sampled = false, shown = false;
    Session(2, 1, [&](FORMDIG2& w) {
        sampled = std::search(views.seen.begin(), views.seen.end(), points.begin(), points.end()) != views.seen.end();
        shown = painted.showed(points);
        QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);  // Exit
    });
    EXPECT_TRUE(sampled) << testing::PrintToString(views.seen);
    EXPECT_TRUE(shown) << testing::PrintToString(painted.seen);
    // Each point stands only until the next is drawn: a turn of events or
    // two apiece, none spent waiting on the screen.
    const int64_t turns = painted.turnsBetween(points.front(), points.back());
    EXPECT_GE(turns, 4);
    EXPECT_LE(turns, 8);
}

// A box may end one pixel past the image (Digitize lets it): that column
// and that row measure the colour read just before them as the zoom box
// pages through the box, left to right in each row, rows down.
TEST_F(GelSegmentPace, ABoxEndingPastTheImageRepeatsThePixelReadBefore) {
    const test::Rect box{200, 100, 240, 160};  // the gel is 240 x 160
    // Row y of the box: columns 201..239, then column 240 as column 239.
    const auto rowSum = [](int y) {
        int sum = 0;
        for (int x = 201; x <= 239; ++x) sum += Measured(x, y);
        return sum + Measured(239, y);
    };
    // Row 160 as the last pixel read, (240, 159): that is, (239, 159).
    const int lastRow = 40 * Measured(239, 159);
    for (const int gsm : {1, 2}) {
        SCOPED_TRACE(gsm);
        results = 0;
        bool checked = false;
        atResults = [&](FORMDIG2& w) {
            checked = true;
            if (gsm == 2) {
                int total = lastRow;
                for (int y = 101; y <= 159; ++y) total += rowSum(y);
                EXPECT_EQ(SEGTOT(1), float(total));
                return;
            }
            ASSERT_EQ(w.NLANE[1], 60);
            for (int n = 1; n <= 59; ++n) ASSERT_EQ(w.YLANE[1][n], float(rowSum(100 + n))) << "row " << 100 + n;
            EXPECT_EQ(w.YLANE[1][60], float(lastRow));
        };
        Session(gsm, 1, [&](FORMDIG2& w) {
            PlaceBoxes(w, {box});
            ClickDigitize(w);
        });
        atResults = nullptr;
        ASSERT_EQ(results, 1);
        EXPECT_TRUE(checked);
    }
}

// The share prepared counts the tiles the zoom box pages: a box 137 pixels
// wide has 138 columns, two tiles of 137. Once read, the main button names
// the box again while its rows are walked.
TEST_F(GelSegmentPace, PreparedNeverPassesItsWholeAndEndsWithTheRead) {
    for (const int gsm : {1, 2}) {
        SCOPED_TRACE(gsm);
        results = 0;
        std::optional<CaptionsSeen> captions;
        Session(gsm, 1, [&](FORMDIG2& w) {
            DrawBox(20, 10, 157, 60);
            GDELAY = 2;
            captions.emplace(w.Command1());
            ClickDigitize(w);
        });
        ASSERT_EQ(results, 1);
        const QString name = gsm == 1 ? "Lane 1 of 1" : "Segment 1 of 1";
        const QStringList& seen = captions->seen;
        QStringList prepared;
        for (const QString& text : seen)
            if (text.endsWith("% Prepared")) prepared << text;
        EXPECT_EQ(prepared, (QStringList{name + QChar(13) + "25% Prepared", name + QChar(13) + "75% Prepared"}));
        const qsizetype last = seen.lastIndexOf(prepared.last());
        ASSERT_LT(last + 1, seen.size());
        EXPECT_EQ(seen[last + 1], name) << seen.join(" | ").replace(QChar(13), '/').toStdString();
    }
}

// Boxes of varying size measured without correction: the caution samples
// each box's corners with the zoom box there, and every view is painted.
TEST_F(GelSegmentPace, TheBackgroundCautionShowsEachCornerItSamples) {
    const std::vector<ZoomView> corners = {Centred(20, 20), Centred(60, 20), Centred(20, 40), Centred(60, 40),
                                           Centred(100, 60), Centred(130, 60), Centred(100, 100), Centred(130, 100)};
    std::optional<ZoomViewsSeen> views;
    std::optional<PaintedViews> painted;
    results = 0;
    Session(2, 1, [&](FORMDIG2& w) {
        DrawBox(20, 20, 60, 40);
        DrawBox(100, 60, 130, 100);
        PWARN3 = 0;
        GDELAY = 2;
        services.messages.clear();
        services.messageAnswers.enqueue(6);  // Yes: go on digitizing
        views.emplace();
        painted.emplace();
        ClickDigitize(w);
    });
    PWARN3 = 1;
    ASSERT_EQ(results, 1);
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages[0].title, "Segment Background Caution");
    EXPECT_TRUE(InOrder(views->seen, corners)) << testing::PrintToString(views->seen);
    EXPECT_TRUE(painted->showed(corners)) << testing::PrintToString(painted->seen);
}

// A background region drawn for the single-region subtraction is read from
// its bottom row up, the zoom box following the measuring point and at the
// end centred on the row above the region. Events run once a row, past its
// end, and paint the tile the row ended on; the tile's jumps along a row
// wait for nothing.
TEST_F(GelSegmentPace, TheBackgroundRegionShowsTheZoomBoxWhereItReads) {
    struct Case {
        int speed;
        QPoint to;  // where the drag from (40, 40) ends
        std::vector<ZoomView> walk;  // painted in this order
        int32_t average;
        int rowsBetween;  // the row turns from walk[1] to walk[2], or -1
    };
    const Case cases[] = {
        // Region 20,20 - 40,110: rows 109 up to 20; rows 20..109 average
        // 64.5, columns 21..40 0.95.
        {2, {80, 220}, {Centred(21, 109), Centred(21, 41), Centred(21, 19)}, 65, -1},
        // Region 20,20 - 200,110: the rows end on the tile at column 157,
        // which moves up to row 41 after row 42; columns 21..200 average 1.
        {3, {400, 220}, {Centred(21, 109), Centred(157, 109), Centred(157, 41), Centred(21, 19)}, 66, 109 - 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        std::optional<PaintedViews> painted;
        results = 0;
        Session(2, 1, [&](FORMDIG2& w) {
            GCA = 2, DUMCT5 = 1, GDELAY = c.speed;
            w.Command1()->setText(QStringLiteral("Done"));
            w.Command1()->setEnabled(false);
            services.messageAnswers.enqueue(1);  // OK: the region is accepted
            painted.emplace();
            drag({40, 40}, c.to);
            EXPECT_TRUE(painted->showed(c.walk)) << testing::PrintToString(painted->seen);
            if (c.rowsBetween >= 0) {
                EXPECT_EQ(painted->turnsBetween(c.walk[1], c.walk[2]), c.rowsBetween);
            }
            EXPECT_EQ(GBACKV1, c.average);
            DUMCT5 = 0, GCA = 1, GDELAY = 0;
            w.Command1()->setText(QStringLiteral("Digitize"));
            w.Command1()->setEnabled(true);
            QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);  // Exit
        });
    }
    GCA = 1;
}

// On a negative gel the lanes not being measured take the scheme's light
// tint, which is the dark one there: SCOL3 (200, 0, 0) for the red boxes,
// on the image while measuring and on the profile stage's thumbnail.
TEST_F(GelSegmentPace, TheOtherLanesTakeTheSchemesLightTint) {
    negative = 1;
    // Lane 1's outline on the thumbnail, in the box colour (SCOL).
    profileShown = [](FORMDIG2& w) {
        const Record* r = w.element("ISHAPEL1", 1);
        return BINDEX == 1 && r != nullptr && r->FillColor() == static_cast<int>(w.SCOL);
    };
    results = 0;
    uint32_t otherWhileMeasured = 0, measured = 0;
    int thumbnailOther = -1, thumbnailCurrent = -1;
    atResults = [&](FORMDIG2& w) {
        if (Record* r = w.element("ISHAPEL1", 2)) thumbnailOther = r->FillColor();
        if (Record* r = w.element("ISHAPEL1", 1)) thumbnailCurrent = r->FillColor();
    };
    Session(1, 1, [&](FORMDIG2& w) {
        ASSERT_EQ(D2COL2, 12);
        ASSERT_EQ(w.SCOL3, 0xC80000u);
        PlaceBoxes(w, {{20, 20, 60, 60}, {100, 20, 140, 60}});
        // Lane 2 highlighted (thick, lane 1 thin) while it is measured, a
        // millisecond's pause after each row.
        GDELAY = 2;
        const auto lane2 = [&w] {
            return GCOUNT == 1 && w.GDUM10 == 2 && w.Shape2(2)->BorderWidth() == 2 && w.Shape2(1)->BorderWidth() == 1;
        };
        test::ActWhen(lane2, [&w, &otherWhileMeasured, &measured] {
            otherWhileMeasured = w.Shape2(1)->BorderColor();
            measured = w.Shape2(2)->BorderColor();
        });
        ClickDigitize(w);
    });
    negative = 0;
    profileShown = nullptr;
    atResults = nullptr;
    ASSERT_EQ(results, 1);
    EXPECT_EQ(otherWhileMeasured, 0xC80000u);
    EXPECT_NE(measured, 0xC80000u);
    EXPECT_EQ(thumbnailOther, 0xC80000);
    EXPECT_NE(thumbnailCurrent, 0xC80000);
}

}  // namespace
}  // namespace pq
