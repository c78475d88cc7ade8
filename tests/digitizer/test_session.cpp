// Whole digitizing sessions driven through the window's mouse and key
// events: open a plotted graph, choose the scan mode, drag the set-up icons,
// Digitize, answer the accept panel and return with the points.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer_setup/formset1.h"
#include "digitizer_setup/line_page.h"
#include "main_window/work_windows.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "support/fixtures.h"
#include "support/input_box_script.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"
#include "setup_icon_drag.h"
#include "digitizer_start.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QTransform>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace pq {
namespace {

double Curve(double x) { return 5 + 3 * std::sin(0.6 * x); }

bool Shown(QWidget* w) { return w != nullptr && ControlVisible(w); }

QAction* SessionFindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text() == text) return a;
        if (a->menu() != nullptr)
            if (QAction* inner = SessionFindAction(a->menu()->actions(), text)) return inner;
    }
    return nullptr;
}

// Chooses the digitizer's menu item `name` from the window's menu bar.
void Choose(FORMDIG& w, const char* name) {
    QAction* a = SessionFindAction(w.menuBarWidget()->actions(), FORMDIG_menu().item(QString::fromLatin1(name)).Text());
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

class DigitizerSession : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
        D1COL1 = 12, D1COL2 = 12, D1COL3 = 1;
        FV5 = 40, FV6 = 60, FV7 = 700, FV8 = 560;
        DI = FT = QStringLiteral("D");
        SM = 1, SM2 = 1, SETM = 1, MNUM = 30000, XDELAY = 1, NUMFOR = 0, PWARN4 = 1;
        QList<QPointF> points;
        for (double x = 1; x <= 9.0001; x += 0.05) points << QPointF(x, Curve(x));
        graph = fixture::DrawPlottedGraph(points);
        image = graph.image;
        file = fixture::SaveFixture(image, dir.path(), QStringLiteral("curve"), fixture::StoredAs::Rgb24Bmp);
    }
    // The graph turned by `degrees` about its centre on a white ground.
    void tiltGraph(double degrees) {
        const QPointF c(graph.image.width() / 2.0, graph.image.height() / 2.0);
        tilt = QTransform().translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y());
        image = fixture::BlankImage(graph.image.size());
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(tilt);
        p.drawImage(0, 0, graph.image);
        p.end();
        file = fixture::SaveFixture(image, dir.path(), QStringLiteral("tilted"), fixture::StoredAs::Rgb24Bmp);
    }
    FORMDIG& w() { return FORMDIG::instance(); }
    // The darkest pixel of the curve in the image column of x.
    QPoint onCurve(double x) const {
        const QPointF at = tilt.map(graph.toPixel({x, Curve(x)}));
        const int px = static_cast<int>(std::lround(at.x())), py = static_cast<int>(std::lround(at.y()));
        int best = py, value = 256;
        for (int y = py - 6; y <= py + 6; ++y) {
            const int v = qGray(image.pixel(px, y));
            if (v < value) value = v, best = y;
        }
        return {px, best};
    }
    QPoint pixel(double x, double y) const {
        const QPointF p = tilt.map(graph.toPixel({x, y}));
        return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
    }
    // Answers the scan-mode chooser and the line page with Return.
    static void acceptModeAndPage() {
        test::ChooseOwnImage();
        test::ActWhen([] { return FORMSET1::exists() && FORMSET1::instance().isVisible(); },
                      [] { QTest::keyClick(&FORMSET1::instance(), Qt::Key_Return); }, 20000);
        test::ActWhen([] { return VisibleSetupPage() != nullptr; },
                      [] { QTest::keyClick(VisibleSetupPage()->control(QStringLiteral("Textdum")), Qt::Key_Return); },
                      20000);
    }
    // The set-up page of whichever scan mode is showing.
    static SetupPage* VisibleSetupPage() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* page = dynamic_cast<SetupPage*>(top); page && page->isVisible()) return page;
        return nullptr;
    }
    bool waitingForDigitize() {
        return FORMDIG::exists() && w().Command1()->text() == QLatin1String("Digitize") && DTOTAL == 0 &&
               w().Panel3D1()->Caption().startsWith(QStringLiteral("Drag Each"));
    }
    // Drags every icon of the line mode onto the graph; the axis values are typed.
    void placeLineIcons() {
        input.answers << QStringLiteral("2") << QStringLiteral("8") << QStringLiteral("2") << QStringLiteral("8");
        test::DragSetupIcon(w(), "COL1", onCurve(5));
        test::DragSetupIcon(w(), "X1", pixel(2, 0));
        test::DragSetupIcon(w(), "X2", pixel(8, 0));
        test::DragSetupIcon(w(), "Y1", pixel(0, 2));
        test::DragSetupIcon(w(), "Y2", pixel(0, 8));
        test::DragSetupIcon(w(), "BEG", onCurve(1.5));
        test::DragSetupIcon(w(), "UL", {pixel(5, 0).x(), 30});
        test::DragSetupIcon(w(), "LL", {pixel(5, 0).x(), 240});
        test::DragSetupIcon(w(), "FL", onCurve(2.618));
        test::DragSetupIcon(w(), "END", onCurve(8.5));
    }
    void clickCommand1() { QTest::mouseClick(w().Command1(), Qt::LeftButton); }
    // Then chooses `answer` on the accept panel and presses OK.
    void answerAcceptPanel(int answer, const std::function<void()>& atPanel = {}) {
        test::ActWhen([this] { return FORMDIG::exists() && Shown(w().Panel3D3()); },
                      [this, answer, atPanel] {
                          if (atPanel) atPanel();
                          QTest::mouseClick(w().radio(QStringLiteral("Option3D%1").arg(answer)), Qt::LeftButton,
                                            {}, {5, 5});
                          clickCommand1();
                      },
                      60000);
    }
    // Largest distance in pixels from a stored point to the drawn curve.
    double worstDistance(int from, int to) const {
        double worst = 0;
        for (int i = from; i <= to; ++i) {
            const QPointF p = graph.toPixel({XTT(i), YTT(i)});
            double best = 1e9;
            for (double x = 1; x <= 9; x += 0.001) {
                const QPointF c = graph.toPixel({x, Curve(x)});
                best = std::min(best, std::hypot(c.x() - p.x(), c.y() - p.y()));
            }
            worst = std::max(worst, best);
        }
        return worst;
    }

    test::ScriptedServices services;
    test::InputBoxScript input;
    QTemporaryDir dir;
    fixture::PlottedGraph graph;
    QImage image;      // as stored: the graph, or the graph turned
    QTransform tilt;   // graph pixel to stored pixel
    QString file;
};

TEST_F(DigitizerSession, LinearGraphFromOpenToTheMainWindow) {
    services.fileAnswers << file;
    acceptModeAndPage();
    QString title;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      title = w().windowTitle();
                      placeLineIcons();
                      clickCommand1();
                  },
                  20000);
    QStringList captions;
    answerAcceptPanel(1, [&] {
        for (int i = 1; i <= 3; ++i) captions << w().radio(QStringLiteral("Option3D%1").arg(i))->text();
    });
    ShowDigitizerWindow();
    EXPECT_FALSE(FORMDIG::exists());
    EXPECT_EQ(title, "PLOTQUARRY Digitize (x,y) - curve.bmp {Standard Line}");
    ASSERT_GT(NUM, 30);
    EXPECT_EQ(NUMOLD, NUM);
    EXPECT_EQ(captions.value(0), "Accept These " + QString::number(NUM) + " Data Points and Return to Main Menu...");
    EXPECT_LE(worstDistance(1, NUM), 1.0);
    EXPECT_NEAR(XTT(1), 1.5, 0.1);
    EXPECT_NEAR(XTT(NUM), 8.5, 0.1);
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(FV7, 700);
}

TEST_F(DigitizerSession, LogAxisKeepsTheTypedValuesExactly) {
    PS = 2;
    services.fileAnswers << file;
    acceptModeAndPage();
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      input.answers << QStringLiteral("2") << QStringLiteral("8") << QStringLiteral("100")
                                    << QStringLiteral("100000000");
                      test::DragSetupIcon(w(), "COL1", onCurve(5));
                      test::DragSetupIcon(w(), "X1", pixel(2, 0));
                      test::DragSetupIcon(w(), "X2", pixel(8, 0));
                      test::DragSetupIcon(w(), "Y1", pixel(0, 2));
                      test::DragSetupIcon(w(), "Y2", pixel(0, 8));
                      test::DragSetupIcon(w(), "BEG", onCurve(1.5));
                      test::DragSetupIcon(w(), "UL", {pixel(5, 0).x(), 30});
                      test::DragSetupIcon(w(), "LL", {pixel(5, 0).x(), 245});
                      test::DragSetupIcon(w(), "FL", onCurve(2.618));
                      test::DragSetupIcon(w(), "END", onCurve(8.5));
                      clickCommand1();
                  },
                  20000);
    answerAcceptPanel(1);
    ShowDigitizerWindow();
    ASSERT_GT(NUM, 30);
    // The axis values come back as typed, not as exp(ln v).
    EXPECT_EQ(YV2, 100.0f);
    EXPECT_EQ(YV3, 100000000.0f);
    EXPECT_EQ(YV2T, 100.0f);
    for (int i = 1; i <= NUM; ++i) YTT(i) = static_cast<float>(std::log10(YTT(i)));
    EXPECT_LE(worstDistance(1, NUM), 1.0);
}

TEST_F(DigitizerSession, DropContinueAndAcceptAddUpThePasses) {
    services.fileAnswers << file;
    acceptModeAndPage();
    int first = 0;
    QList<int> counts;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      clickCommand1();
                      // Pass 1 dropped, pass 2 kept, pass 3 kept and back to the main window.
                      answerAcceptPanel(3, [&] { first = NUM; });
                      test::ActWhen([this] { return waitingForDigitize() && NUM == 0; }, [&] {
                          counts << NUM << (Shown(w().Command3()) ? 1 : 0);
                          clickCommand1();
                          answerAcceptPanel(2);
                          test::ActWhen([this] { return waitingForDigitize() && NUM > 0; }, [&] {
                              counts << NUM << NUMOLD;
                              clickCommand1();
                              answerAcceptPanel(1);
                          }, 60000);
                      }, 60000);
                  },
                  20000);
    ShowDigitizerWindow();
    ASSERT_GT(first, 30);
    EXPECT_EQ(counts, QList<int>({0, 0, first, first}));
    EXPECT_EQ(NUM, 2 * first);
    EXPECT_EQ(NUMOLD, NUM);
}

TEST_F(DigitizerSession, IncompleteSetupIsRefusedAndExitLeavesWithNothing) {
    services.fileAnswers << file;
    acceptModeAndPage();
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      input.answers << QStringLiteral("2");
                      test::DragSetupIcon(w(), "X1", pixel(2, 0));
                      clickCommand1();
                      test::ActWhen([this] { return waitingForDigitize() && !services.messages.isEmpty(); },
                                    [this] { Choose(w(), "MNUEX"); });
                  },
                  20000);
    ShowDigitizerWindow();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Incomplete Setup");
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(services.messages[0].text,
              "All of the Required Icons Must be Dragged to their Corresponding Graphical Locations Before "
              "Digitizing...");
    EXPECT_EQ(NUM, 0);
    EXPECT_FALSE(FORMDIG::exists());
}

// The close box asks the running session to end; the window stays until
// the session closes it.
TEST_F(DigitizerSession, CloseBoxDuringTheWaitEndsTheSession) {
    services.fileAnswers << file;
    acceptModeAndPage();
    bool stillShown = false;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      w().close();
                      stillShown = FORMDIG::exists() && w().isVisible() && !w().isClosed();
                  },
                  20000);
    ShowDigitizerWindow();
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(FORMDIG::exists());
    EXPECT_EQ(EFLAG, 1);
}

// Pause during the pass, Backup One Step deletes the last point, Continue
// goes on; Exit during the next pause still leads to the accept panel.
TEST_F(DigitizerSession, PauseBackupContinueAndExit) {
    XDELAY = 3;
    services.fileAnswers << file;
    acceptModeAndPage();
    QList<int> seen;
    QString pausedCaption;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      clickCommand1();
                      test::ActWhen([this] { return w().Command1()->text() == QLatin1String("Pause") && NUM > 20; },
                                    [&] {
                                        clickCommand1();  // returns once the pause is over
                                    },
                                    60000);
                      test::ActWhen([this] { return w().Command1()->text() == QLatin1String("Continue"); }, [&] {
                          pausedCaption = FORMDIG_menu().item(QStringLiteral("MNUPAUSE")).Text();
                          seen << NUM << DUMCT9;
                          Choose(w(), "MNUBAC");
                          seen << NUM;
                          clickCommand1();
                          test::ActWhen([this] {
                                            return w().Command1()->text() == QLatin1String("Pause") && DUMCT9 == 0;
                                        },
                                        [&] {
                                            seen << DUMCT9;
                                            Choose(w(), "MNUEX");
                                        });
                      }, 60000);
                      answerAcceptPanel(1);
                  },
                  20000);
    ShowDigitizerWindow();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(pausedCaption, "Continue Digitizing Process");
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], seen[0] - 1);
    EXPECT_EQ(seen[3], 0);
    EXPECT_GE(NUM, seen[2]);
    EXPECT_EQ(EFLAG, 1);
}

TEST(SessionTitle, ShortenedAtTheLeftPastEightyCharacters) {
    const QString bar = " {Bar Graph/Mass Spec}";
    EXPECT_EQ(SessionTitle("a.png", " {Standard Line}"), "PLOTQUARRY Digitize (x,y) - a.png {Standard Line}");
    // 28 + 31 + 22 = 81: only "PLOTQUARRY " goes.
    const QString n31(31, 'n');
    EXPECT_EQ(SessionTitle(n31, bar), "Digitize (x,y) - " + n31 + bar);
    const QString n45(45, 'n');
    EXPECT_EQ(SessionTitle(n45, bar), "(x,y) - " + n45 + bar);
    const QString n55(55, 'n');
    EXPECT_EQ(SessionTitle(n55, bar), "- " + n55 + bar);
    const QString n80(80, 'n');
    EXPECT_EQ(SessionTitle(n80, bar), "[" + n80 + "]");
    EXPECT_EQ(ScanModeTitleSuffix(10), " {Polar Digitizing Tablet}");
    EXPECT_EQ(ScanModeTitleSuffix(0), "");
}

// Screen shots of a session mid-scan and at the accept panel, for looking
// at: PQ_SESSION_LOOK=<dir> with a real display.
TEST_F(DigitizerSession, Look) {
    const QString out = qEnvironmentVariable("PQ_SESSION_LOOK");
    if (out.isEmpty()) GTEST_SKIP();
    XDELAY = 4;
    const auto shoot = [out](const char* name) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(out).filePath(QString::fromLatin1(name)));
    };
    services.fileAnswers << file;
    acceptModeAndPage();
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      shoot("session-setup.png");
                      clickCommand1();
                      test::ActWhen([this] { return w().Command1()->text() == QLatin1String("Pause") && NUM > 80; },
                                    [&] { shoot("session-mid-scan.png"); }, 60000);
                  },
                  20000);
    answerAcceptPanel(1, [&] {
        DoEvents(200);
        shoot("session-accept.png");
    });
    ShowDigitizerWindow();
    EXPECT_GT(NUM, 30);
}

QRect SessionBounds(QWidget* c) { return {ControlLeft(c), ControlTop(c), c->width(), c->height()}; }

// The strip right of the image and the band below it follow the window's
// size; the menus offer what the mode uses; Mid-Line gives way to the grid
// filter with its notice.
TEST_F(DigitizerSession, WindowLaidOutForTheModeAtTwoSizes) {
    for (const QSize size : {QSize(700, 500), QSize(900, 640)}) {
        SCOPED_TRACE(size.width());
        FV5 = 40, FV6 = 60, FV7 = size.width(), FV8 = size.height();
        SM = 1, SM2 = 2, MLM = 1, PA = 2, GREM = 1;
        services.fileAnswers << file;
        acceptModeAndPage();
        QList<QRect> got;
        QStringList shownItems;
        QString title;
        test::ActWhen([this] { return waitingForDigitize(); },
                      [&] {
                          for (const char* name : {"Shape1", "ImageControl1", "Grid1", "Panel3D7", "Panel3D1",
                                                   "Command1", "Picture2"})
                              got << SessionBounds(w().control(QString::fromLatin1(name)));
                          for (const char* item : {"MNUPAM1", "MNULSL", "MNUPAM2", "MNUBAR", "MNUSIDE", "MNUDIR",
                                                   "MNUINC", "MNULDS", "MNUPBAR", "MNUPBAR2", "MNURES", "MNUSPEED",
                                                   "MNUERA", "MNUVERT", "MNUSYMB", "MNUCOL", "MNUSCREEN", "MNUPAU"})
                              if (FORMDIG_menu().item(QString::fromLatin1(item)).Visible()) shownItems << item;
                          title = w().windowTitle();
                          Choose(w(), "MNUEX");
                      },
                      20000);
        ShowDigitizerWindow();
        const int W = size.width(), H = size.height();
        EXPECT_EQ(got, QList<QRect>({{W - 136, 2, 135, 135},
                                     {W - 133, 5, 128, 128},
                                     {W - 136, 138, 135, H - 236},
                                     {W - 136, H - 97, 135, 46},
                                     {0, H - 51, W - 138, 51},
                                     {W - 120, H - 46, 102, 40},
                                     {W - 45, 155, 43, 10}}));
        EXPECT_EQ(shownItems, QStringList({"MNUPAM1", "MNULSL", "MNUDIR", "MNUPBAR", "MNUPBAR2", "MNURES", "MNUSPEED",
                                           "MNUERA", "MNUCOL", "MNUSCREEN"}));
        EXPECT_EQ(title, "PLOTQUARRY Digitize (x,y) - curve.bmp {Intersecting Line}");
        EXPECT_EQ(QSize(FV7, FV8), size);
    }
}

// A raster session calls the direction item "Digitizing Direction"; a line
// session after it shows the item's own caption again.
TEST_F(DigitizerSession, DirectionItemGetsItsOwnCaptionBackAfterARasterSession) {
    QStringList captions;
    for (const int32_t mode : {7, 1}) {
        SM = mode == 7 ? 3 : 1, SM2 = mode;
        services.fileAnswers << file;
        acceptModeAndPage();
        test::ActWhen([this] { return waitingForDigitize(); },
                      [&] {
                          captions << FORMDIG_menu().item(QStringLiteral("MNUDIR")).Text();
                          Choose(w(), "MNUEX");
                      },
                      20000);
        ShowDigitizerWindow();
    }
    EXPECT_EQ(captions, QStringList({"Digitizing Direction", "Line &Follow Direction"}));
}

TEST_F(DigitizerSession, ZeroSettingsAreFilledWithTheirDefaults) {
    // Settings left at zero by a damaged settings file get their defaults by the time the scan can start.
    SM2 = 1, RS = 0, LD = 0, MSS = 0, DES = 0, DLM = 0, AUTOM = 0;
    services.fileAnswers << file;
    acceptModeAndPage();
    test::ActWhen([this] { return waitingForDigitize(); }, [this] { Choose(w(), "MNUEX"); }, 20000);
    ShowDigitizerWindow();
    EXPECT_EQ(QList<int>({RS, LD, DLM, AUTOM, MSS, DES}), QList<int>({1, 1, 1, 1, 10, 25}));
}

// The Options menu names the data by what the data set holds: polar after a
// polar tablet session, (x,y) again for a new image scanned for a line.
TEST_F(DigitizerSession, OptionsMenuNamesTheDataTheSetHolds) {
    auto optionTexts = [this] {
        QStringList texts;
        QAction* options = SessionFindAction(w().menuBarWidget()->actions(), QStringLiteral("&Options"));
        if (options != nullptr && options->menu() != nullptr)
            for (QAction* a : options->menu()->actions()) texts << a->text();
        return texts;
    };
    const QString polarSave = "Save Current (r, " + ThetaSign + ") Data...";
    const QString polarClear = "Clear Current (r, " + ThetaSign + ") Data...";

    SM = 5, SM2 = 10;
    services.fileAnswers << file;
    acceptModeAndPage();
    QStringList polar;
    test::ActWhen([&] { return FORMDIG::exists() && optionTexts().contains(polarSave); },
                  [&] {
                      polar = optionTexts();
                      Choose(w(), "MNUEX");
                  },
                  20000);
    ShowDigitizerWindow();
    EXPECT_TRUE(polar.contains(polarClear)) << polar.join(" | ").toStdString();

    SM = 1, SM2 = 1;
    DI = QStringLiteral("D");
    services.fileAnswers << file;
    acceptModeAndPage();
    QStringList line;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      line = optionTexts();
                      Choose(w(), "MNUEX");
                  },
                  20000);
    ShowDigitizerWindow();
    EXPECT_TRUE(line.contains("Save Current (x,&y) Data")) << line.join(" | ").toStdString();
    EXPECT_TRUE(line.contains("&Clear Current (x,y) Data...")) << line.join(" | ").toStdString();
    EXPECT_FALSE(line.contains(polarSave) || line.contains(polarClear));
}

// Cancelled image choice: back at once, the geometry not stored.
TEST_F(DigitizerSession, CancelledImageChoiceLeavesTheGeometryAlone) {
    test::ChooseOwnImage();
    services.fileAnswers << QString();
    ShowDigitizerWindow();
    EXPECT_FALSE(FORMDIG::exists());
    EXPECT_EQ(QList<int>({FV5, FV6, FV7, FV8}), QList<int>({40, 60, 700, 560}));
    EXPECT_EQ(NOIMAGEV, 1);
    EXPECT_EQ(EFLAG, 1);
}

// A graph scanned at a slant: the tilt panel's "Correct for Tilt" keeps
// the measured tilt and the points still lie on the curve.
TEST_F(DigitizerSession, TiltedGraphCorrectedForItsTilt) {
    tiltGraph(-2.0);
    services.fileAnswers << file;
    acceptModeAndPage();
    QString tiltRow;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      test::ActWhen([this] { return Shown(w().Panel3D5()); }, [&] {
                          tiltRow = w().Grid1()->Cell(DDGTILT, 3);
                          QTest::mouseClick(w().bevel(QStringLiteral("Command5")), Qt::LeftButton);
                      });
                      clickCommand1();
                  },
                  20000);
    answerAcceptPanel(1);
    ShowDigitizerWindow();
    ASSERT_GT(NUM, 30);
    EXPECT_NEAR(THETAD, -2.0, 0.3);
    EXPECT_FALSE(tiltRow.isEmpty());
    // The turned axis marks fall between pixels and the icons stand on whole
    // pixels: the calibration itself carries up to half a pixel.
    EXPECT_LE(worstDistance(1, NUM), 1.5);
}

// The close box while the accept panel waits ends the session with the
// points of the pass kept and NUMOLD where the pass began.
TEST_F(DigitizerSession, CloseBoxAtTheAcceptPanelKeepsThePass) {
    services.fileAnswers << file;
    acceptModeAndPage();
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      clickCommand1();
                      test::ActWhen([this] { return FORMDIG::exists() && Shown(w().Panel3D3()); },
                                    [this] { w().close(); }, 60000);
                  },
                  20000);
    ShowDigitizerWindow();
    EXPECT_FALSE(FORMDIG::exists());
    EXPECT_GT(NUM, 30);
    EXPECT_EQ(NUMOLD, 0);
}

// Two lines crossing: a pause bar before the crossing pauses the follow,
// the crosshair is clicked past the crossing and Continue goes on there.
TEST_F(DigitizerSession, IntersectingLinesPauseAtTheBarAndContinuePastTheCrossing) {
    QPainter p(&graph.image);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(graph.toPixel({1, 5}), graph.toPixel({9, 5}));
    p.end();
    image = graph.image;
    file = fixture::SaveFixture(image, dir.path(), QStringLiteral("crossing"), fixture::StoredAs::Rgb24Bmp);
    SM = 1, SM2 = 2, MLM = 1, RS = 1;
    services.fileAnswers << file;
    acceptModeAndPage();
    QString pauseMessage;
    int atPause = 0;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      placeLineIcons();
                      test::DragSetupIcon(w(), "PB", onCurve(4.6), 0);
                      clickCommand1();
                      test::ActWhen([this] {
                                        return FORMDIG::exists() && w().Command1()->text() == QLatin1String("Continue");
                                    },
                                    [&] {
                                        pauseMessage = w().Panel3D6()->Caption();
                                        atPause = NUM;
                                        const QPoint past = onCurve(5.9);
                                        QTest::mouseClick(w().client(), Qt::LeftButton, {},
                                                          {ImageToWindowX(past.x()), ImageToWindowY(past.y())});
                                        clickCommand1();
                                    },
                                    60000);
                  },
                  20000);
    answerAcceptPanel(1);
    ShowDigitizerWindow();
    EXPECT_EQ(pauseMessage,
              "Multi-Line Pause Activated." + QString(kCr) + "Move Crosshair to Where You Wish to Continue...");
    ASSERT_GT(atPause, 10);
    EXPECT_GT(NUM, atPause + 10);
    EXPECT_NEAR(XTT(NUM), 8.5, 0.15);
    EXPECT_LE(worstDistance(1, NUM), 1.0);
}

// A dashed line traced as the user traces it: two red dashed lines in a
// black frame, the Dashed/Dotted Line mode with automatic vertical limits,
// the colour and Begin on the upper line, End in the gap after its last
// dash. The trace ends at End and the accept panel takes the points of
// every dash column. A scan point that runs on past End (the gap swept for
// ever) is stopped by the watcher below, so that the test fails, not hangs.
TEST_F(DigitizerSession, DashedLineEndsAtEndInTheGapAfterTheLastDash) {
    image = fixture::BlankImage({600, 450});
    fixture::DrawLine(image, {50, 50}, {550, 50}, Qt::black);
    fixture::DrawLine(image, {50, 400}, {550, 400}, Qt::black);
    fixture::DrawLine(image, {50, 50}, {50, 400}, Qt::black);
    fixture::DrawLine(image, {550, 50}, {550, 400}, Qt::black);
    // Dashes of 20 columns and gaps of 8 from column 60; the last, the 17th,
    // ends at column 527.
    const auto inDash = [](int x) { return x >= 60 && x <= 527 && (x - 60) % 28 < 20; };
    for (int k = 0; k <= 16; ++k)
        for (const int row : {149, 299}) fixture::DrawLine(image, {60 + 28 * k, row}, {79 + 28 * k, row}, Qt::red, 3);
    file = fixture::SaveFixture(image, dir.path(), QStringLiteral("dashed"), fixture::StoredAs::Rgb24Bmp);
    const int end = 532, begin = 69;
    SM = 2, SM2 = 5, DLM = 2, RS = 1;
    services.fileAnswers << file;
    acceptModeAndPage();
    bool ranPastEnd = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (FORMDIG::exists() && DUMCT6 == 1 && XA + TXA > end + 2 && EFLAG != 1) {
            ranPastEnd = true;
            EFLAG = 1;
        }
    });
    watcher.start(0);
    QString title;
    test::ActWhen([this] { return waitingForDigitize(); },
                  [&] {
                      title = w().windowTitle();
                      // One unit per 50 pixels from the frame's lower left corner.
                      input.answers << QStringLiteral("0") << QStringLiteral("10") << QStringLiteral("0")
                                    << QStringLiteral("7");
                      test::DragSetupIcon(w(), "COL1", {61, 150});
                      test::DragSetupIcon(w(), "X1", {50, 400});
                      test::DragSetupIcon(w(), "X2", {550, 400});
                      test::DragSetupIcon(w(), "Y1", {50, 400});
                      test::DragSetupIcon(w(), "Y2", {50, 50});
                      test::DragSetupIcon(w(), "BEG", {begin, 150});
                      test::DragSetupIcon(w(), "FL", {70, 150});
                      test::DragSetupIcon(w(), "END", {end, 150});
                      clickCommand1();
                  },
                  20000);
    answerAcceptPanel(1);
    ShowDigitizerWindow();
    watcher.stop();
    EXPECT_EQ(title, "PLOTQUARRY Digitize (x,y) - dashed.bmp {Dashed/Dotted Line}");
    EXPECT_FALSE(ranPastEnd);
    int dashColumns = 0;
    for (int x = begin; x <= end; ++x) dashColumns += inDash(x) ? 1 : 0;
    ASSERT_EQ(NUM, dashColumns);
    EXPECT_FLOAT_EQ(XTT(1), (begin - 50) / 50.0f);
    EXPECT_FLOAT_EQ(XTT(NUM), (527 - 50) / 50.0f);
    for (int i = 1; i <= NUM; ++i) ASSERT_NEAR(YTT(i), 5.0, 0.03) << i;  // row 150, 250 pixels up
}

}  // namespace
}  // namespace pq
