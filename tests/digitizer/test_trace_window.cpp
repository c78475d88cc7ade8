// The tracing in the digitizer window: a line follow and a raster scan from
// start to end with their panels and messages, the start click of the
// automatic contour follow, pause bars inserted with the space bar, and the
// pointer followed by the semi-automatic target, the tablet drag and the
// eraser box.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"
#include "pointer.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace pq {
namespace {

class TraceWindow : public test::DigitizerStartTest {
protected:
    void open(const QImage& image) {
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(image, 24), QStringLiteral("graph.png"));
        DoEvents(200);
        XX0 = YY0 = XV0 = YV2 = 0;
        THETA = STHE = TTHE = QCAL = 0;
        CTHE = XFACT = YFACT = 1;
        PS = 1;
        CT = 1, ICT = 1, FC = 0, GREM = 1, DTOTAL = 12;
        NUM = 0, MNUM = 30000, EFLAG = 0, DUMCT9 = DUMCT13 = 0, DEMOVAR1 = 0, PWARN4 = 0;
        XDELAY = 1, RS = 1, LW = 1, PA = 1, LA = 1, LD = 1, LL = 1, MLM = 1, CRM = 1;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    static QImage HorizontalLine() {
        QImage image = fixture::BlankImage({400, 300});
        fixture::DrawLine(image, {20, 150}, {380, 150}, Qt::black, 3);
        return image;
    }
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
};

// ---- Line follow ----

TEST_F(TraceWindow, AutomaticLineFollowFromBeginToEnd) {
    open(HorizontalLine());
    SM = 1, SM2 = 1, RS = 5;
    MAXAX = MAXAX2 = 130, MINAX = MINAX2 = 170;
    XAB = 30, YAB = 151, XXAMAX1 = 0, XXAMAX2 = 300;
    w.DUNLA();
    ASSERT_EQ(NUM, 55);
    for (int i = 1; i <= NUM; ++i) ASSERT_EQ(QPointF(XTT(i), YTT(i)), QPointF(25 + 5 * i, 150));
    // The hint comes with the first automatic trace on the user's own image.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Helpful Hint");
    EXPECT_EQ(services.messages[0].code, 64);
    EXPECT_TRUE(services.messages[0].text.startsWith(QString("Helpful Hint:") + kCr + kCr + "The 'Pause' button"));
    EXPECT_EQ(PWARN4, 1);
    EXPECT_EQ(w.label("Label1")->Caption(), ">> Automatic Line Follow >>");
    EXPECT_EQ(w.field("Label2")->text(), "55");
    EXPECT_FALSE(ControlVisible(w.Panel3D4()));
    EXPECT_FALSE(ControlVisible(w.Panel3D1()));
    EXPECT_EQ(DUMCT6, 0);
    EXPECT_EQ(QPoint(VX, VY), QPoint(305, 151));
    // Once per run.
    NUM = 0;
    w.DUNLA();
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(NUM, 55);
}

// The automatic contour follow starts where the secondary click is made,
// with the search window centred there.
TEST_F(TraceWindow, ContourFollowStartsAtTheClickedPoint) {
    open(HorizontalLine());
    SM = 2, SM2 = 6, DLM = 2, VSW = 25, DEMOVAR1 = 1;
    XAB = 30, YAB = 151;
    QString waitingCaption;
    test::ActWhen([] { return DUMCT6 == 99; },
                  [&] {
                      waitingCaption = w.Panel3D6()->Caption();
                      VX = 200, VY = 149;
                      KK = 99;
                  });
    test::ActWhen([] { return NUM >= 10; }, [] { EFLAG = 1; });
    w.DUNLA();
    EXPECT_EQ(waitingCaption, "Move the Mouse to Where You Wish to Begin Digitizing" + QString(kCr) +
                                  "and Press the Secondary Mouse Button to Start");
    ASSERT_GE(NUM, 10);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(200, 150));
    EXPECT_EQ(QPointF(XTT(2), YTT(2)), QPointF(201, 150));
    // The search window follows the stored points.
    EXPECT_EQ(MAXAX, MAXAX2);
    EXPECT_EQ(MINAX - MAXAX, 50.0f);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(w.Command1()->isEnabled());
}

// Two lines at rows 100 and 200: the semi-automatic follow with automatic
// limits is paused on the upper one, the crosshair is clicked onto the lower
// one and Continue goes on along the lower line from there. The symbol box
// that the paused window shows for the Center of Gravity assignment leaves
// the image with all four of its edges.
TEST_F(TraceWindow, ContinuedSemiAutomaticFollowTakesTheLineOfTheCrosshair) {
    QImage image = fixture::BlankImage({400, 300});
    fixture::DrawLine(image, {20, 100}, {380, 100}, Qt::black, 3);
    fixture::DrawLine(image, {20, 200}, {380, 200}, Qt::black, 3);
    open(image);
    SM = 2, SM2 = 5, DLM = 2, VSW = 25, PAM = 3, MSS = 5;
    XAB = 30, YAB = 100, XXAMAX1 = 0, XXAMAX2 = 300;
    // Every point waits for the event loop, so the pause comes a few points in.
    XDELAY = 2;
    w.Command1()->setText(QStringLiteral("Pause"));  // as the scan run shows it
    const char* edges[] = {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"};
    const auto edgesShown = [&] {
        int shown = 0;
        for (const char* e : edges) shown += ControlVisible(w.line(e)) ? 1 : 0;
        return shown;
    };
    int atPause = 0, shownWhilePaused = 0;
    QPoint crosshair;
    test::ActWhen([] { return NUM >= 1; },
                  [&] {
                      test::ActWhen([&] { return w.Command1()->text() == QLatin1String("Continue"); }, [&] {
                          atPause = NUM;
                          QTest::mouseClick(w.client(), Qt::LeftButton, {},
                                            {ImageToWindowX(150), ImageToWindowY(199)});
                          crosshair = {VX, VY};
                          shownWhilePaused = edgesShown();
                          QTest::mouseClick(w.Command1(), Qt::LeftButton);
                      });
                      QTest::mouseClick(w.Command1(), Qt::LeftButton);  // returns once the pause is over
                  });
    w.DUNLA();
    ASSERT_GE(atPause, 1);
    ASSERT_LT(XTT(atPause), 150.0f);
    EXPECT_EQ(crosshair, QPoint(150, 199));
    for (int i = 1; i <= atPause; ++i) EXPECT_NEAR(YTT(i), 100.0f, 2.0f) << i;
    ASSERT_GT(NUM, atPause + 100);
    for (int i = atPause + 1; i <= NUM; ++i) {
        EXPECT_NEAR(YTT(i), 200.0f, 2.0f) << i;
        EXPECT_GE(XTT(i), 150.0f) << i;
        if (i > atPause + 1) {
            EXPECT_GT(XTT(i), XTT(i - 1)) << i;
        }
    }
    EXPECT_NEAR(XTT(NUM), 300.0f, 2.0f);
    // The search window and its limit icons followed the lower line.
    EXPECT_EQ(MINAX - MAXAX, 50.0f);
    EXPECT_NEAR(MAXAX, 175.0f, 3.0f);
    EXPECT_EQ(shownWhilePaused, 4);
    EXPECT_EQ(edgesShown(), 0);
}

// ---- Bar graph ----

// A bar graph traced in the bar mode, converted through its panel as the
// user does it: the range typed, OK clicked, the conversion accepted, then
// the pass accepted on the accept panel.
TEST_F(TraceWindow, BarTraceConvertedThroughThePanelAndAccepted) {
    QImage image = fixture::BlankImage({400, 300});
    const int heights[8] = {60, 120, 90, 200, 150, 40, 170, 110};
    QPoint at(20, 260);
    for (int i = 0; i < 8; ++i) {
        const int x = 50 + 40 * i, top = 260 - heights[i];
        for (const QPoint next : {QPoint(x - 8, 260), QPoint(x - 8, top), QPoint(x + 8, top), QPoint(x + 8, 260)}) {
            fixture::DrawLine(image, at, next, Qt::black, 2);
            at = next;
        }
    }
    fixture::DrawLine(image, at, {380, 260}, Qt::black, 2);
    open(image);
    // One unit per pixel: x as the pixel column, y upward from row 280.
    XX0 = XX2 = XX3 = 20, YY0 = YY1 = YY2 = 280, XX1 = 380, YY3 = 20;
    XV0 = 20, XV1 = 380, YV2 = 0, YV3 = 260, THETA = 0;
    SM = 1, SM2 = 4, RS = 1, XSTEP = 0, NUMOLD = 0;
    MAXAX = MAXAX2 = 10, MINAX = MINAX2 = 290;
    XAB = 22, YAB = 259, XXAMAX1 = 0, XXAMAX2 = XXAMAX = 375, YYAMAX = 259;
    test::ActWhen([this] { return ControlVisible(w.control("PANBAR")); }, [this] {
        for (const auto& [name, text] : {std::pair{"BART1", "50"}, std::pair{"BART2", "330"}, std::pair{"BART3", "40"}}) {
            QLineEdit* field = w.field(name);
            test::PointerClick(field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
        }
        test::PointerClick(w.control("BARC1"));
    }, 60000);
    QString acceptCaption;
    test::ActWhen([this] { return ControlVisible(w.Panel3D3()); }, [this, &acceptCaption] {
        acceptCaption = w.radio("Option3D1")->text();
        test::PointerClick(w.radio("Option3D1"), Qt::LeftButton, {5, 5});
        test::PointerClick(w.Command1());
    }, 60000);
    w.ScanRunAndAccept(true);
    ASSERT_EQ(services.messages.size(), 2);  // the helpful hint, then the question
    EXPECT_TRUE(services.messages[1].text.startsWith("8 Bar Graph Data Points")) << services.messages[1].text.toStdString();
    EXPECT_EQ(acceptCaption, "Accept These 8 Data Points and Return to Main Menu...");
    ASSERT_EQ(NUM, 8);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(XTT(i), 10.0f + 40 * i) << i;
        EXPECT_NEAR(YTT(i), 20 + heights[i - 1], 2) << i;
    }
}

// ---- Raster scan ----

TEST_F(TraceWindow, SymbolRasterScanStoresEachSymbolOnce) {
    QImage image = fixture::BlankImage({400, 300});
    fixture::DrawDisc(image, {100, 100}, 5, Qt::black);
    fixture::DrawDisc(image, {250, 200}, 8, Qt::black);
    open(image);
    SM = 3, SM2 = 8;
    XARMIN = 20, YARMIN = 280, XARMAX = 380, YARMAX = 20;
    w.DUNLR();
    ASSERT_EQ(NUM, 2);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(100, 100));
    EXPECT_EQ(QPointF(XTT(2), YTT(2)), QPointF(250, 200));
    EXPECT_EQ(w.label("Label1")->Caption(), "Symbol Raster Scan");
    EXPECT_FALSE(ControlVisible(w.control("Label1a")));
    EXPECT_EQ(w.field("Label2")->text(), "2");
    EXPECT_FALSE(ControlVisible(w.Panel3D4()));
    EXPECT_GT(VX, 380);
}

// ---- Pause bars ----

class PauseBarWindow : public TraceWindow {
protected:
    void SetUp() override {
        open(HorizontalLine());
        SM = 1, SM2 = 2, MLM = 1, PBNUM = 0;
        for (int i = 0; i <= 9; ++i) PBX(i) = PBY(i) = 0;
        DD2 = QStringLiteral("Before");
        w.Panel3D1()->SetCaption(DD2);
        w.Command1()->setText(QStringLiteral("Digitize"));
    }
    // Space bar presses at the crosshair positions given, then OK unless the
    // insertion ends by itself.
    void press(QList<QPoint> at, bool ok = true) {
        test::ActWhen([] { return DUMCT3 == 1 && KK == 0; },
                      [this, at, ok]() mutable {
                          if (at.isEmpty()) {
                              KK = 1;
                              return;
                          }
                          VX = at.front().x(), VY = at.front().y();
                          w.DCMOVE2();
                          at.removeFirst();
                          KK = 999;
                          if (!at.isEmpty() || ok) press(at, ok);
                      });
    }
};

TEST_F(PauseBarWindow, SpaceBarPressesRecordBarsAtTheCrosshair) {
    QString instruction;
    test::ActWhen([] { return DUMCT3 == 1; }, [&] { instruction = w.Panel3D1()->Caption(); });
    press({{60, 151}, {120, 151}, {120, 151}});
    w.DPBAR();
    EXPECT_EQ(PBNUM, 3);
    EXPECT_EQ(QPoint(PBX(0), PBY(0)), QPoint(60, 151));
    EXPECT_EQ(QPoint(PBX(1), PBY(1)), QPoint(120, 151));
    EXPECT_EQ(QPoint(PBX(2), PBY(2)), QPoint(120, 151));
    EXPECT_EQ(QPoint(PBX(3), PBY(3)), QPoint(0, 0));
    QWidget* icon = w.canvas("Imagepb", 1);
    EXPECT_EQ(QPoint(ControlLeft(icon), ControlTop(icon)), QPoint(ImageToWindowX(120), ImageToWindowY(151) - 13));
    EXPECT_EQ(instruction, " Locate the Crosshair on the Data Line " + QString(kCr) +
                               " Where You Wish to Insert a Pause Bar " + kCr +
                               "  and Press the Space Bar (Select OK to Continue)... ");
    // Everything as before.
    EXPECT_EQ(DD2, "Before");
    EXPECT_EQ(w.Panel3D1()->Caption(), "Before");
    EXPECT_EQ(w.Command1()->text(), "Digitize");
    EXPECT_TRUE(w.Command3()->isEnabled());
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(DUMCT3, 0);
    EXPECT_EQ(MENUVAR, 8);
}

TEST_F(PauseBarWindow, EleventhBarIsRefused) {
    for (int i = 0; i <= 9; ++i) PBX(i) = 10 + i, PBY(i) = 20;
    PBNUM = 10;
    press({{60, 151}}, false);
    w.DPBAR();
    EXPECT_EQ(PBNUM, 10);
    EXPECT_EQ(QPoint(PBX(9), PBY(9)), QPoint(19, 20));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "The Maximum Number of Pause Bars is 10");
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(services.messages[0].title, "Pause Bars");
    EXPECT_EQ(DUMCT3, 0);
}

// ---- The pointer ----

TEST_F(TraceWindow, DragRecordsTheSemiAutomaticTargetAndItsSearchWindow) {
    open(HorizontalLine());
    SM = 2, DLM = 1, VSW = 25, VSDUMCT = 1, VSDUM = 0, XA = 100, TXA = 3;
    const int x = ImageToWindowX(140), y = ImageToWindowY(100);
    MDZ = 1;
    w.ZMOUSEMOVE_Click(x, y);
    EXPECT_EQ(VSDUM, 1);
    EXPECT_EQ(QPoint(VXT, VYT), QPoint(WindowToImageX(x), WindowToImageY(y)));
    EXPECT_EQ(MINAX2, VYT + 25.0f);
    EXPECT_EQ(MAXAX2, VYT - 25.0f);
    QWidget* lower = w.canvas("Imagell");
    QWidget* upper = w.canvas("Imageul");
    EXPECT_EQ(QPoint(ControlLeft(lower), ControlTop(lower)), QPoint(ImageToWindowX(103) - 13, ImageToWindowY(MINAX2)));
    EXPECT_EQ(QPoint(ControlLeft(upper), ControlTop(upper)),
              QPoint(ImageToWindowX(103) - 13, ImageToWindowY(MAXAX2) - 7));
    EXPECT_TRUE(ControlVisible(lower));
    EXPECT_EQ(VSDUM3, 0);
    // Before the trace's first range step, or on a plain move, nothing is recorded.
    VSDUM = 0, VSDUMCT = 0;
    w.ZMOUSEMOVE_Click(x + 5, y + 5);
    EXPECT_EQ(VSDUM, 0);
    VSDUMCT = 1, MDZ = 0;
    w.ZMOUSEMOVE_Click(x + 9, y + 9);
    EXPECT_EQ(VSDUM, 0);
}

TEST_F(TraceWindow, TabletDragRequestsAPointOnlyWithMultiPointAssignment) {
    open(HorizontalLine());
    for (const int32_t pam : {1, 2, 3}) {
        SM = 4, PAM = pam, SP = 0, VX = 10, VY = 10, MDZ = 1;
        const int x = ImageToWindowX(200), y = ImageToWindowY(120);
        w.ZMOUSEMOVE_Click(x, y);
        if (pam == 2) {
            EXPECT_EQ(SP, 1.0f);
            EXPECT_EQ(QPoint(VX, VY), QPoint(WindowToImageX(x), WindowToImageY(y)));
        } else {
            EXPECT_EQ(SP, 0.0f) << pam;
            EXPECT_EQ(QPoint(VX, VY), QPoint(10, 10)) << pam;
        }
    }
}

TEST_F(TraceWindow, EraserBoxFollowsThePointerInEraseMode) {
    open(HorizontalLine());
    w.Command3()->SetIcon(w.canvas("Imagerase2")->Backdrop());
    ASSERT_NE(w.Command3()->Icon(), nullptr);
    ShapeControl* box = w.shape("Shape4");
    box->resize(25, 25);
    SM = 2, DLM = 1, VSDUMCT = 1, VSDUM = 0, MDZ = 1;
    w.ZMOUSEMOVE_Click(100, 80);
    EXPECT_EQ(QPoint(ControlLeft(box), ControlTop(box)), QPoint(88, 68));  // 100 - 12.5 to whole pixels
    EXPECT_EQ(VSDUM, 0);
    EXPECT_EQ(QPoint(MDX, MDY), QPoint(100, 80));
}

}  // namespace
}  // namespace pq
