// Manual capture: the centre of gravity of the symbol search window, the
// capture pass with its requests, automatic x steps and limits, and in the
// digitizer window the manual loop driven by requests with its markers.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/manual_capture.h"
#include "digitizer/engine/trace_host.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

DataPixelSettings ManualBlackLines() { return DataPixelSettings::BlackLineArt(); }

void ManualIdentityCalibration() {
    XX0 = YY0 = XV0 = YV2 = 0;
    THETA = STHE = TTHE = QCAL = 0;
    CTHE = XFACT = YFACT = 1;
    PS = 1;
}

class ManualRecordingHost : public PictureTraceHost {
public:
    explicit ManualRecordingHost(const Picture& p) : PictureTraceHost(p, ManualBlackLines()) {}
    bool data() override {
        tested.emplace_back(XA + TXA, YA + TYA);
        return PictureTraceHost::data();
    }
    void events(int) override {
        if (onEvents) onEvents();
    }
    void moveCrosshair() override { ++crosshairMoves; }
    void markCrosshairPoint() override { marks.emplace_back(VX, VY); }
    std::vector<std::pair<int, int>> tested, marks;
    int crosshairMoves = 0;
    std::function<void()> onEvents;
};

class Manual : public test::DigitizerStartTest {
protected:
    void draw(const std::function<void(QImage&)>& paint) {
        QImage image = fixture::BlankImage({200, 200});
        paint(image);
        picture = std::make_unique<Picture>(image);
        host = std::make_unique<ManualRecordingHost>(*picture);
        iWidth = iDepth = SSX = SSY = 200;
        SSW2 = SSH2 = 64;
        ManualIdentityCalibration();
        SM = 4, PAM = 1, MSS = 5, RS = 1, AUTOM = 2, LD = 1;
        NUM = 0, MNUM = 30000, EFLAG = 0, SP = 0, DUMCT13 = 0;
        VX = 100, VY = 100;
    }
    test::ScriptedServices services;
    std::unique_ptr<Picture> picture;
    std::unique_ptr<ManualRecordingHost> host;
};

// The window's grid: every RS pixels from its bottom-left position, column
// after column, bottom row first.
TEST_F(Manual, CentreOfGravityTestsTheWindowOnItsGrid) {
    for (const int32_t rs : {1, 2}) {
        draw([](QImage&) {});
        RS = rs;
        ManualCapture(*host).DSEARCH3A();
        std::set<int> xs, ys;
        for (auto [x, y] : host->tested) xs.insert(x - 100), ys.insert(y - 100);
        if (rs == 1) {
            EXPECT_EQ(host->tested.size(), 121u);
        } else {
            EXPECT_EQ(host->tested.size(), 36u);
            EXPECT_EQ(xs, (std::set<int>{-5, -3, -1, 1, 3, 5}));
            EXPECT_EQ(ys, (std::set<int>{-5, -3, -1, 1, 3, 5}));
        }
        EXPECT_EQ(host->tested.front(), std::make_pair(95, 105));
        EXPECT_EQ(SP, 0.0f);  // nothing there
        EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(100, 100));
    }
}

TEST_F(Manual, RequestWithPamThreeStoresTheSymbolCentre) {
    draw([](QImage& image) {
        fixture::DrawDisc(image, {103, 98}, 1.5, Qt::black);
        image.setPixel(190, 190, 0xFF000000u);  // outside the window
    });
    PAM = 3, SP = 1;
    ManualCapture(*host).DSEARCH3();
    ASSERT_EQ(NUM, 1);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(103, 98));
    EXPECT_EQ(QPoint(VX, VY), QPoint(103, 98));
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(103, 98));
    EXPECT_EQ(DUMCT15, 9);
    EXPECT_EQ(SP, 0.0f);
    EXPECT_EQ(CPDEL, 1.0f);
}

TEST_F(Manual, RequestWithPamThreeAndNoDataStoresNothing) {
    draw([](QImage& image) { image.setPixel(110, 100, 0xFF000000u); });  // just outside MSS 5
    PAM = 3, SP = 1;
    ManualCapture(*host).DSEARCH3();
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(SP, 0.0f);
    EXPECT_EQ(QPoint(VX, VY), QPoint(100, 100));
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, "No Data Found in Symbol Region");
    EXPECT_EQ(host->messages[0].code, 64);
    EXPECT_EQ(host->messages[0].title, "Symbol Mode");
}

// After each point the crosshair moves RS pixels in the direction LD when
// automatic increments are on (no stop at the image edge).
TEST_F(Manual, AutomaticIncrementsMoveTheCrosshairAfterEachPoint) {
    struct Case {
        int32_t autom, ld, rs;
        int32_t nextX;
    };
    for (const Case c : {Case{1, 1, 3, 103}, Case{1, 2, 4, 96}, Case{2, 1, 3, 100}}) {
        draw([](QImage&) {});
        AUTOM = c.autom, LD = c.ld, RS = c.rs, SP = 1;
        ManualCapture(*host).DSEARCH3();
        ASSERT_EQ(NUM, 1);
        EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(100, 100));
        EXPECT_EQ(host->marks, (std::vector<std::pair<int, int>>{{100, 100}}));
        EXPECT_EQ(VX, c.nextX);
        EXPECT_EQ(host->crosshairMoves, c.autom == 1 ? 1 : 0);
    }
}

// The last free slot is filled, then the next pass shows "Memory Full".
TEST_F(Manual, LoopStoresTheLastPointThenEndsWhenTheDataSetIsFull) {
    draw([](QImage&) {});
    NUM = MNUM - 1;
    int passes = 0;
    host->onEvents = [&] {
        if (++passes == 1) SP = 1;
    };
    ManualCapture(*host).Loop();
    EXPECT_EQ(NUM, MNUM);
    EXPECT_EQ(passes, 2);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].title, "Memory Full");
}

TEST_F(Manual, LoopEndsWhenThePauseIsLeft) {
    draw([](QImage&) {});
    host->onEvents = [] { DUMCT13 = 1; };
    ManualCapture(*host).Loop();
    EXPECT_EQ(DUMCT13, 0);
    EXPECT_EQ(NUM, 0);
}

// ---- In the window ----

class ManualWindow : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(fixture::BlankImage({400, 300}), 24),
                        QStringLiteral("graph.png"));
        DoEvents(200);
        ManualIdentityCalibration();
        CT = 1, ICT = 1, FC = 0, GREM = 1;
        QBColor(12) = 0xFF0000;
        D1COL2 = 12;
        NUM = 0, MNUM = 30000, EFLAG = 0, DUMCT9 = 0, DUMCT13 = 0;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    uint32_t shown(int x, int y) { return w.graphics().Pixel(x, y) & 0xFFFFFFu; }
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
};

// Point requests (what the space bar and the Digitize button store) taken by
// the manual loop one after the other, with the crosshair stepping RS on;
// each point is marked on the image.
TEST_F(ManualWindow, ManualLoopTakesRequestedPointsWithAutomaticSteps) {
    SM = 4, PAM = 1, AUTOM = 1, LD = 1, RS = 20, D1COL3 = 1;
    XX3 = 50, YY3 = 50;
    VX = 100, VY = 120;
    std::function<void(int)> request = [&](int n) {
        test::ActWhen([n] { return DUM6 == 0 && SP == 0 && NUM == n; },
                      [&, n] {
                          if (n == 3) EFLAG = 1;
                          else SP = 1, request(n + 1);
                      });
    };
    request(0);
    w.DUNLM();
    ASSERT_EQ(NUM, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(QPointF(XTT(i), YTT(i)), QPointF(80 + 20 * i, 120));
    EXPECT_EQ(VX, 160);
    EXPECT_EQ(NUMOLD, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(shown(ImageToWindowX(80 + 20 * i), ImageToWindowY(120)), 0xFF0000u) << i;
    EXPECT_EQ(w.label("Label1")->Caption(), "Manual Mode");
    EXPECT_EQ(w.field("Label2")->text(), "3");
    EXPECT_TRUE(ControlVisible(w.Panel3D4()));
    EXPECT_FALSE(ControlVisible(w.Panel3D6()));  // the "Manual Mode" message goes with the loop
}

// The zoom box starts around the Y-axis high mark while the crosshair stands
// elsewhere: the centre of gravity first puts the scan view on the crosshair,
// so the pixels it tests are those around the crosshair.
TEST_F(ManualWindow, CentreOfGravityReadsAroundTheCrosshairBeforeItFirstMoves) {
    QImage image = fixture::BlankImage({400, 300});
    fixture::DrawDisc(image, {203, 148}, 1.5, Qt::black);
    w.ImageControl1i()->SetBackdrop(std::make_shared<const Picture>(image, 24));
    SM = 4, PAM = 3, MSS = 5, RS = 1, AUTOM = 2;
    XX3 = 50, YY3 = 50;
    VX = 200, VY = 150;
    test::ActWhen([] { return DUM6 == 0; }, [] { SP = 1; });
    test::ActWhen([this] { return NUM == 1 || !services.messages.isEmpty(); }, [] { EFLAG = 1; });
    w.DUNLM();
    EXPECT_TRUE(services.messages.isEmpty());
    ASSERT_EQ(NUM, 1);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(203, 148));
    EXPECT_EQ(QPoint(VX, VY), QPoint(203, 148));
}

// The marker: one pixel, or a filled circle in the square of its size; none
// outside the drawn image.
TEST_F(ManualWindow, MarkerBySizeAndOnlyInsideTheImageArea) {
    const uint32_t red = 0xFF0000u;
    D1COL3 = 1, CX = 50, CY = 60;
    w.DPSET();
    EXPECT_EQ(shown(50, 60), red);
    EXPECT_NE(shown(51, 60), red);
    D1COL3 = 3, CX = 100, CY = 60;
    w.DPSET();
    for (auto [x, y] : {std::pair{100, 60}, {99, 60}, {101, 60}, {100, 59}, {100, 61}}) EXPECT_EQ(shown(x, y), red);
    EXPECT_NE(shown(102, 60), red);
    D1COL3 = 2, CX = 150, CY = 60;  // the 2 x 2 square from (CX - 1, CY - 1)
    w.DPSET();
    for (auto [x, y] : {std::pair{149, 59}, {150, 59}, {149, 60}, {150, 60}}) EXPECT_EQ(shown(x, y), red);
    EXPECT_NE(shown(151, 60), red);
    D1COL3 = 5, CX = SSX + 1, CY = 60;
    w.DPSET();
    EXPECT_NE(shown(SSX, 60), red);
    EXPECT_NE(shown(SSX - 1, 60), red);
}

}  // namespace
}  // namespace pq
