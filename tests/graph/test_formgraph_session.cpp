// The graph window's session: opening over the main window, defaults and
// check marks, geometry kept and brought onto a screen, the close box, an
// error while opening, the resize handler, and a first view after another data set.
#include "formgraph_fixture.h"
#include "graph/engine/plot_transform.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_view.h"
#include "graph/screen_fit.h"
#include "main_window/formmain.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/shapes.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <utility>

namespace pq::test {
namespace {

// The main window some of these tests make goes with them: the graph window
// opens over it, in its place, and the next test expects none.
class FormGraphSessionTest : public FormGraphTest {
protected:
    ~FormGraphSessionTest() override {
        if (Instance<FORMMAIN>::exists()) delete &FORMMAIN::instance();
    }
};

// The pixels the canvas's drawing holds (where anything is drawn).
QSet<std::pair<int, int>> DrawnPixels(FORMGRAPH& w) {
    QSet<std::pair<int, int>> drawn;
    const QImage* picture = w.Picture1()->graphics().Image();
    if (picture == nullptr) return drawn;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            if (qAlpha(picture->pixel(x, y)) != 0) drawn.insert({x, y});
    return drawn;
}

// The pixels of the points (one pixel each) that the view as it stands plots.
QSet<std::pair<int, int>> PlottedPixels(const QList<QPointF>& points) {
    QSet<std::pair<int, int>> at;
    for (const QPointF& p : points) {
        float xp = 0, yp = 0;
        GraphView::Transform(float(p.x()), float(p.y()), xp, yp);
        if (GraphView::Inside(xp, yp)) at.insert({DrawCoord(xp), DrawCoord(yp)});
    }
    return at;
}

// The points 1..NUM of the current data set.
QList<QPointF> CurrentPoints() {
    QList<QPointF> points;
    for (int i = 1; i <= NUM; ++i) points << QPointF(XTT(i), YTT(i));
    return points;
}

// The plot rectangle lies 5 pixels inside the canvas as it is laid out.
bool PlotFitsCanvas(const FORMGRAPH& w) {
    return QRect(QPoint(GX1, GY1), QPoint(GX2, GY2)) ==
           QRect(QPoint(5, 5), QPoint(w.Picture1()->width() - 5, w.Picture1()->height() - 5));
}

// Runs `act` once, when the window it watches is first shown.
class OnFirstShow : public QObject {
public:
    explicit OnFirstShow(std::function<void()> act) : act_(std::move(act)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && act_) std::exchange(act_, nullptr)();
        return false;
    }

private:
    std::function<void()> act_;
};

TEST_F(FormGraphSessionTest, SessionHidesTheMainWindowAndShowsItAgainAfterExit) {
    FORMMAIN& main = FORMMAIN::instance();
    main.SetBounds(40, 60, 600, 450);
    main.show();
    TNUM = 7;
    DES = 50;
    GIM = 2;
    bool mainHidden = false, undoOff = false, marks = false;
    uint32_t frame = 0, cursor = 0;
    QRect place;
    RunSession([&](FORMGRAPH& w) {
        mainHidden = main.isHidden();
        undoOff = !FORMGRAPH_menu().item("MNUUNDEL").Enabled();
        marks = FORMGRAPH_menu().item("MNUE4").Checked() && !FORMGRAPH_menu().item("MNUE3").Checked() &&
                FORMGRAPH_menu().item("MNUEDINM").Checked() && !FORMGRAPH_menu().item("MNUEDINK").Checked();
        frame = static_cast<uint32_t>(w.Panel3D6()->FillColor()) & 0xFFFFFF;
        cursor = w.line("Line1")->LineColor() & 0xFFFFFF;
        place = QRect(w.Left(), w.Top(), w.Width(), w.Height());
        EXPECT_EQ(TNUM, 0);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(undoOff);
    EXPECT_TRUE(marks);
    EXPECT_FALSE(main.isHidden());
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
    // Defaults: dark blue frame, red cursors; the main window's place, stored.
    EXPECT_EQ((QList<int32_t>{GCOL1, GCOL2, GCOL3, GCOL4, GCOL5}), (QList<int32_t>{1, 15, 12, 12, 1}));
    EXPECT_EQ(frame, 0x000080u);
    EXPECT_EQ(cursor, 0xFF0000u);
    EXPECT_EQ(place, QRect(40, 60, 600, 450));
    EXPECT_EQ(QRect(FV13, FV14, FV15, FV16), place);
    EXPECT_EQ(FV13A, 0);
}

TEST_F(FormGraphSessionTest, ColourSettingsAreKeptWhenAnyIsSet) {
    GCOL1 = 0, GCOL2 = 15;
    uint32_t frame = 1;
    RunSession([&](FORMGRAPH& w) { frame = static_cast<uint32_t>(w.Panel3D6()->FillColor()) & 0xFFFFFF; });
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(GCOL3, 0);
}

TEST_F(FormGraphSessionTest, SavedGeometryIsUsedAndNegativeCornersBecomeZero) {
    FV13 = -20, FV14 = -5, FV15 = 620, FV16 = 430;
    QRect place;
    RunSession([&](FORMGRAPH& w) { place = QRect(w.Left(), w.Top(), w.Width(), w.Height()); });
    // At the screen's corner (the window system may keep the frame on it).
    EXPECT_LE(std::max(std::abs(place.x()), std::abs(place.y())), 8);
    EXPECT_EQ(place.size(), QSize(620, 430));
    EXPECT_GE(std::min(FV13, FV14), 0);
}

TEST_F(FormGraphSessionTest, GeometrySavedOnAScreenThatIsGoneOpensOnAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    FV13 = screen.right() + 3000, FV14 = screen.bottom() + 2000, FV15 = 600, FV16 = 420;
    QRect place;
    RunSession([&](FORMGRAPH& w) { place = QRect(w.Left(), w.Top(), w.Width(), w.Height()); });
    EXPECT_TRUE(screen.contains(place)) << place.x() << "," << place.y();
    EXPECT_EQ(place.size(), QSize(600, 420));
}

TEST(FormGraphScreenFit, WindowsAreBroughtOntoTheScreenTheyOverlapMost) {
    const QList<QRect> screens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    const std::pair<QRect, QRect> cases[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},     // on the first screen
        {{1500, 200, 600, 400}, {1500, 200, 600, 400}},   // on the second
        {{5000, 3000, 600, 400}, {680, 624, 600, 400}},   // on none: onto the first screen
        {{3000, 900, 600, 400}, {2600, 680, 600, 400}},   // partly on the second: moved fully onto it
        {{-50, 10, 2000, 1200}, {0, 0, 1280, 1024}},      // larger than its screen: shrunk to it
    };
    for (const auto& [window, fitted] : cases) EXPECT_EQ(FitOntoScreens(window, screens), fitted) << window.x();
    EXPECT_EQ(FitOntoScreens(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

TEST_F(FormGraphSessionTest, CloseBoxEndsTheSessionThroughTheClosingSteps) {
    FORMMAIN& main = FORMMAIN::instance();
    main.show();
    RunSession(
        [&](FORMGRAPH& w) {
            w.SetBounds(30, 40, 700, 500);
            DoEvents(20);
            EXPECT_FALSE(w.close());  // refused: the session ends instead
            EXPECT_EQ(EFLAG, 1);
        },
        false);
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
    EXPECT_FALSE(main.isHidden());
    EXPECT_EQ(QRect(FV13, FV14, FV15, FV16), QRect(30, 40, 700, 500));
}

TEST_F(FormGraphSessionTest, ExitItemOfTheMenuBarEndsTheSession) {
    RunSession(
        [](FORMGRAPH& w) {
            for (QAction* action : w.menuBarWidget()->findChildren<QAction*>())
                if (action->text() == "E&xit Graph... return to Main Menu") action->trigger();
        },
        false);
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
    EXPECT_EQ(EFLAG, 1);
}

TEST_F(FormGraphSessionTest, ErrorWhileOpeningClosesTheWindowAndBringsTheMainWindowBack) {
    FORMMAIN& main = FORMMAIN::instance();
    main.show();
    GCOL1 = 99;  // no such colour code (a damaged settings file)
    FV13 = 10, FV14 = 20, FV15 = 600, FV16 = 420;
    FORMGRAPH::instance().Show();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMGRAPH.DERROR)");
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
    EXPECT_FALSE(main.isHidden());
    EXPECT_EQ(QRect(FV13, FV14, FV15, FV16), QRect(10, 20, 600, 420));  // the saved place is kept
}

TEST_F(FormGraphSessionTest, ResizeLaysOutStoresGeometryAndRedraws) {
    RunSession([&](FORMGRAPH& w) {
        TOTAR = 1;
        w.SetSize(801, 601);
        test::WaitFor([&] { return w.Picture1()->width() == 686 && TOTAR == 0; });
        EXPECT_EQ(TOTAR, 0);
        EXPECT_EQ(QSize(FV15, FV16), QSize(801, 601));
        EXPECT_EQ(GX2, 681);
        EXPECT_EQ(GY2, 492);
        // Shrunk below the minimum: back at 545 x 401.
        w.SetSize(300, 200);
        test::WaitFor([&] { return w.Width() == 545 && w.Height() == 401; });
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(545, 401));
    });
}

TEST_F(FormGraphSessionTest, MaximisedWindowKeepsTheLastNormalGeometry) {
    FV13 = 30, FV14 = 40, FV15 = 600, FV16 = 420;
    RunSession([](FORMGRAPH& w) {
        w.SetWindowStateCode(2);
        w.SetSize(900, 700);
        test::WaitFor([&] { return FV13A == 2; });
        EXPECT_EQ(FV13A, 2);
        EXPECT_EQ(QSize(FV15, FV16), QSize(600, 420));
        // While saved geometry is being applied nothing is stored.
        DUMCT14 = 1;
        w.SetWindowStateCode(0);
        w.SetSize(700, 500);
        test::WaitFor([&] { return w.Picture1()->width() == 585 && w.WindowState() == 0; });
        EXPECT_EQ(w.Picture1()->width(), 585);
        EXPECT_EQ(FV13A, 2);
        DUMCT14 = 0;
    });
    EXPECT_EQ(FV13A, 0);
    EXPECT_EQ(QSize(FV15, FV16), QSize(700, 500));
}

TEST_F(FormGraphSessionTest, ResizeBeforeTheFirstViewChangesNothing) {
    FORMGRAPH& w = FORMGRAPH::instance();
    w.timer(QStringLiteral("Timer1"))->SetMode(0);  // its tick would draw the first view meanwhile
    w.SetSize(700, 500);
    DoEvents(20);
    EXPECT_EQ(w.Picture1()->width(), 424);
    EXPECT_EQ(FV15, 0);
}

// A slow start: the timer's first tick comes in the event turn after the
// window first shows with the saved geometry, while its controls still stand
// where the layout table puts them. Once laid out, the window shows the view
// drawn for the canvas as it is then, not the smaller canvas's view in its
// corner.
TEST_F(FormGraphSessionTest, FirstViewTickedBeforeTheLayoutIsDrawnForTheLaidOutCanvas) {
    FV13 = 30, FV14 = 40, FV15 = 700, FV16 = 500;
    FORMGRAPH& w = FORMGRAPH::instance();
    Timer* timer1 = w.timer(QStringLiteral("Timer1"));
    timer1->SetMode(0);  // the tick comes from the script instead
    int widthAtTick = 0;
    OnFirstShow tick([&] {
        QTimer::singleShot(0, &w, [&] {
            widthAtTick = w.Picture1()->width();
            timer1->Action();
        });
    });
    w.installEventFilter(&tick);
    bool fits = false;
    QSet<std::pair<int, int>> drawn, expected;
    RunSession([&](FORMGRAPH& g) {
        fits = PlotFitsCanvas(g);
        drawn = DrawnPixels(g);
        expected = PlottedPixels(CurrentPoints());
    });
    EXPECT_EQ(widthAtTick, 424);  // the first view came before the layout
    EXPECT_TRUE(fits) << GX2 << "," << GY2;
    EXPECT_EQ(expected.size(), 50);
    EXPECT_EQ(drawn, expected);
}

// Every showing of the window on the screen, with what it showed: the
// first view drawn, and the canvas laid out. Showings off the screen (the
// open sequence's geometry step) are counted apart.
class ShowingsWatch : public QObject {
public:
    explicit ShowingsWatch(FORMGRAPH& w) : w_(w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (w_.testAttribute(Qt::WA_DontShowOnScreen)) {
            ++offScreen;
            return false;
        }
        onScreen.append({!w_.bevel("Panel3D1")->Caption().isEmpty(), w_.Picture1()->width() == w_.Width() - 115});
        return false;
    }
    struct Showing {
        bool firstView;
        bool laidOut;
    };
    QList<Showing> onScreen;
    int offScreen = 0;

private:
    FORMGRAPH& w_;
};

// The window comes on the screen once, finished: laid out for the saved
// geometry and with its first view drawn, even when the timer's first tick
// comes only after the open sequence is ready to show it (a fast start). The
// geometry step's showing is off the screen.
TEST_F(FormGraphSessionTest, WindowComesOnTheScreenOnceWithItsFirstView) {
    FV13 = 30, FV14 = 40, FV15 = 800, FV16 = 600;
    FORMGRAPH& w = FORMGRAPH::instance();
    Timer* timer1 = w.timer(QStringLiteral("Timer1"));
    timer1->SetPeriod(24 * 3600 * 1000);  // ticks only when the script says
    ShowingsWatch showings(w);
    bool waitedLaidOut = false;
    // The open sequence waits with the window laid out and off the screen.
    ActWhen([&] { return w.Picture1()->width() == 800 - 115 && !w.isVisible(); },
            [&] {
                waitedLaidOut = true;
                timer1->Action();
            });
    int shownWhileOpen = 0;
    RunSession([&](FORMGRAPH& g) { shownWhileOpen = int(showings.onScreen.size()) + (g.isVisible() ? 0 : 100); });
    EXPECT_TRUE(waitedLaidOut);
    EXPECT_EQ(showings.offScreen, 1);
    ASSERT_EQ(shownWhileOpen, 1);
    EXPECT_TRUE(showings.onScreen[0].firstView);
    EXPECT_TRUE(showings.onScreen[0].laidOut);
}

// An activation after the first view refreshes the canvas and draws the
// data again after an event turn; in that turn the screen goes on showing
// the data, never the bare canvas.
TEST_F(FormGraphSessionTest, ActivationAfterTheFirstViewKeepsTheDataOnTheScreen) {
    QImage before, during, after;
    bool awaiting = false;
    int drawnDuring = -1;
    RunSession([&](FORMGRAPH& w) {
        before = w.Picture1()->grab().toImage();
        ActNext([&] {
            awaiting = w.view().CanvasAwaitsRedraw();
            drawnDuring = int(DrawnPixels(w).size());
            during = w.Picture1()->grab().toImage();
        });
        w.ZFORM_Activate();
        after = w.Picture1()->grab().toImage();
    });
    ASSERT_TRUE(awaiting);  // the step ran in the repaint's event turn
    EXPECT_EQ(drawnDuring, 0);
    EXPECT_FALSE(before.isNull());
    EXPECT_TRUE(during == before);
    EXPECT_TRUE(after == before);
}

TEST_F(FormGraphSessionTest, ResizeWhileACommandWaitsKeepsTheCursors) {
    RunSession([&](FORMGRAPH& w) {
        // The user has put the cursors on points 10 and 20 and opened the edit panel.
        LCP = 10, RCP = 20, CURS = 2;
        w.view().GRCON();
        ActLater(0, [&] {
            w.SetSize(700, 480);
            test::WaitFor([&] { return w.Picture1()->width() == 700 - 115; });
            EXPECT_EQ(LCP, 10.0f);
            EXPECT_EQ(RCP, 20.0f);
            EXPECT_EQ(w.bevel("Panel3D1")->Caption(), "N: 20");
            KK = 2;
        });
        w.ShowPanel(w.panel("PANEDIT"), w.push("EDITC1"), w.push("EDITC2"));
        w.GKEY();
        w.HidePanel(w.panel("PANEDIT"));
        EXPECT_EQ(w.Picture1()->width(), 700 - 115);
        // Without a wait the redraw moves the cursors to the limits.
        w.SetSize(720, 480);
        test::WaitFor([&] { return LCP == 1.0f; });
        EXPECT_EQ(LCP, 1.0f);
        EXPECT_EQ(RCP, 50.0f);
    });
}

TEST_F(FormGraphSessionTest, MainWindowGraphCommandOpensTheWindowUnlessTheDataArePolar) {
    FORMMAIN& main = FORMMAIN::instance();
    main.show();
    THETAT(7) = 1;
    main.MNUGRAPH_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Polar Graphing");
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
    THETAT(7) = 0;
    bool opened = false;
    ActWhen(FirstViewDrawn, [&] {
        opened = main.isHidden();
        FORMGRAPH::instance().RunCommand("MNUGEX_Action");
    });
    main.MNUGRAPH_Action();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(main.isHidden());
}

// The main window's item `name` chosen through its action in the window's
// bar, as a click on it does.
void ChooseMainItem(const char* name) {
    FORMMAIN& main = FORMMAIN::instance();
    const MenuItem& item = FORMMAIN::FORMMAIN_menu().item(QString::fromLatin1(name));
    ASSERT_TRUE(item.usable()) << name;
    for (QAction* action : main.menuBarWidget()->findChildren<QAction*>())
        if (action->text() == item.Text() && action->menu() == nullptr) return action->trigger();
    FAIL() << "no action for " << name;
}

// A graph of 0..40 shown and left, then a set of 0..10: its first view shows
// its own points at its own scale, and nothing of where they would fall on
// the range of the set before (an activation before the first view drew
// them there).
TEST_F(FormGraphSessionTest, FirstViewShowsOnlyTheCurrentDataAtTheirScale) {
    UNSTART = 1;
    ZAVKEY = QStringLiteral("X");
    IDXV = 1;
    FTF = 1;
    FORMMAIN& main = FORMMAIN::instance();
    main.resize(700, 600);
    main.show();
    main.MENUON();
    QTemporaryDir dir;
    auto load = [&](const QString& name, const QList<QPointF>& points) {
        const QString path = dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        for (const QPointF& p : points) out << p.x() << '\t' << p.y() << '\n';
        f.close();
        services.fileAnswers.enqueue(path);
        ChooseMainItem("MNULOAD");
        ASSERT_TRUE(test::WaitFor([&] { return NUM == points.size(); }));
    };
    // Opens Graph/Modify, runs `during` on the first view and leaves with
    // Ctrl+X. The window manager activates the window as soon as it shows
    // laid out, which may be before the first view.
    auto graph = [&](const std::function<void(FORMGRAPH&)>& during) {
        bool ran = false;
        ActWhen([] {
            return Instance<FORMGRAPH>::exists() && FORMGRAPH::instance().isVisible() &&
                   FORMGRAPH::instance().Picture1()->width() == FORMGRAPH::instance().Width() - 115;
        }, [] {
            FORMGRAPH::instance().PostActivate();
            DoEventsOnce();
        });
        ActWhen(FirstViewDrawn, [&] {
            FORMGRAPH& w = FORMGRAPH::instance();
            during(w);
            ran = true;
            QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);
        });
        ChooseMainItem("MNUGRAPH");
        ASSERT_TRUE(test::WaitFor([&] { return ran && !Instance<FORMGRAPH>::exists(); }));
    };
    const QList<QPointF> second = {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}};
    auto places = [&] {
        QSet<std::pair<int, int>> at;
        for (const QPointF& p : second) {
            float xp = 0, yp = 0;
            GraphView::Transform(float(p.x()), float(p.y()), xp, yp);
            at.insert({DrawCoord(xp), DrawCoord(yp)});
        }
        return at;
    };
    bool fits = false;

    QList<QPointF> first;
    for (int i = 0; i <= 40; ++i) first << QPointF(i, i);
    load(QStringLiteral("first.txt"), first);
    QSet<std::pair<int, int>> stale;
    graph([&](FORMGRAPH&) { stale = places(); });

    load(QStringLiteral("second.txt"), second);
    QSet<std::pair<int, int>> drawn, expected;
    graph([&](FORMGRAPH& w) {
        fits = PlotFitsCanvas(w);
        expected = places();
        ASSERT_NE(w.Picture1()->graphics().Image(), nullptr);
        drawn = DrawnPixels(w);
    });
    EXPECT_TRUE(fits) << GX2 << "," << GY2;  // their scale is the laid-out canvas's
    ASSERT_EQ(expected.size(), 6);
    EXPECT_EQ(drawn, expected);
    for (const auto& p : stale) {
        if (!expected.contains(p)) {
            EXPECT_FALSE(drawn.contains(p)) << p.first << "," << p.second;
        }
    }
}

}  // namespace
}  // namespace pq::test
