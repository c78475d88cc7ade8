// The digitizer window on an image: the stretched view and the mapping that
// PCXFULL sets, the message panels' overlays, and the layout after a resize
// with its minimum size and stored geometry.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/message_panels.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <cmath>

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using MessagePanels = test::ProgramStartTest;

// The plot area scales with the picture in whole pixels: 800 x 600 puts it at (100, 60), 600 wide
// and 450 high. A test can so ask for whatever image size its numbers need.
PictureHandle ViewGraph(QSize size) {
    fixture::GraphLayout layout;
    layout.size = size;
    layout.plot = QRect(size.width() / 8, size.height() / 10, size.width() * 3 / 4, size.height() * 3 / 4);
    layout.curveColour = Qt::blue;
    layout.curveWidth = 3;
    return std::make_shared<const Picture>(
        fixture::DrawPlottedGraph({{0, 1}, {2, 4}, {5, 6}, {8, 3}, {10, 9}}, layout).image);
}

// Left, top, width and height, in the order the expected rectangles below are written.
QRect Bounds(const QWidget* w) { return {ControlLeft(w), ControlTop(w), w->width(), w->height()}; }

// The window is the one FORMDIG instance, so each test opens and closes the same object, and what
// a test does to its controls is done to the window the next test opens.
class OpenWindow : public test::DigitizerStartTest {
protected:
    void open(QSize image = {800, 600}, QSize window = {538, 459}) {
        // Stored left, top, width and height go in before opening, so that the window comes up at
        // the wanted size. The default 538 x 459 is also the minimum size.
        FV5 = 40, FV6 = 60, FV7 = window.width(), FV8 = window.height();
        w.OpenOnPicture(ViewGraph(image), QStringLiteral("graph.png"));
        // The palette strip is DHEIGHT2 high once the icon palette is laid out.
        w.control("Imagebkg")->resize(w.control("Imagebkg")->width(), DHEIGHT2);
    }
    // The handler is called directly after the events, so the layout has run on return even if no
    // resize event was delivered. The window may end at another size than asked for, where the
    // minimum applies.
    void resizeTo(int width, int height) {
        w.SetSize(width, height);
        DoEvents(0);
        w.ZRESIZE_Click();
    }
    void TearDown() override {
        // Close first, then process the pending events, so that they are handled before the next
        // test opens the window.
        w.Close();
        DoEvents(0);
    }
    FORMDIG& w = FORMDIG::instance();
};

TEST_F(OpenWindow, PcxfullSetsTheMappingAndDrawsTheStretchedImage) {
    open({800, 600});
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY Digitize (x,y)  [graph.png]");
    EXPECT_EQ(iWidth, 800);
    EXPECT_EQ(iDepth, 600);
    // The image area is the window less 138 across and 98 down: 538 - 138 = 400 and 459 - 98 =
    // 361.
    EXPECT_EQ(SSX, 400);
    EXPECT_EQ(SSY, 361);
    // Both axes are shrunk here, 800 to 400 and 600 to 361, which makes the x offset positive and
    // the y offset negative.
    EXPECT_FLOAT_EQ(CXF, 0.49999f);
    EXPECT_FLOAT_EQ(CYF, -0.49999f);
    EXPECT_EQ(SSW, 128);
    EXPECT_EQ(SSH2, 64);
    // The zoom box's centre lines, in the zoom box's own pixels.
    const QPoint zoom = Bounds(w.ImageControl1()).topLeft();
    const LineControl* l3 = w.line("Line3");
    const LineControl* l4 = w.line("Line4");
    // The lines' coordinates are the window's, so the box's corner is taken off. They cross at 64,
    // half of SSW, and run to 130, past the box's 128 pixels.
    EXPECT_EQ(QRect(QPoint(l3->X1(), l3->Y1()) - zoom, QPoint(l3->X2(), l3->Y2()) - zoom), QRect(QPoint(0, 64), QPoint(130, 64)));
    EXPECT_EQ(QRect(QPoint(l4->X1(), l4->Y1()) - zoom, QPoint(l4->X2(), l4->Y2()) - zoom), QRect(QPoint(64, 0), QPoint(64, 130)));
    // What the window shows is the picture stretched over the image area.
    const QImage expected = StretchPicture(*w.ImageControl1i()->Backdrop(), QSize(SSX, SSY));
    // Two opposite corners of the 400 x 361 area and two points inside. The mask drops the alpha
    // byte of QImage::pixel.
    for (QPoint p : {QPoint(0, 0), QPoint(57, 203), QPoint(399, 360), QPoint(200, 100)})
        EXPECT_EQ(w.graphics().Pixel(p.x(), p.y()), expected.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
    EXPECT_EQ(w.graphics().Pixel(450, 100), 0xFFFFFFu);  // the right strip is clear
}

TEST_F(OpenWindow, RedrawingReusesTheViewAndAResizeRebuildsIt) {
    open({4000, 3000});
    // Counted after opening, so that only rebuilds caused by the calls below are compared.
    const int built = w.imageView().rebuilds();
    w.PCXFULL();
    w.PCXFULL();
    EXPECT_EQ(w.imageView().rebuilds(), built);
    resizeTo(700, 500);
    // 700 - 138 = 562. The new size makes the kept view unusable once, and the redraws that follow
    // at that size must share the new one.
    EXPECT_EQ(SSX, 562);
    EXPECT_EQ(w.imageView().rebuilds(), built + 1);
}

TEST_F(OpenWindow, PcxfullWithoutAnImageChangesNothing) {
    open();
    gfile.clear();
    // 7 is a marker that no layout here gives: a PCXFULL that went ahead would set SSX to 400.
    SSX = 7;
    w.PCXFULL();
    EXPECT_EQ(SSX, 7);
}

TEST_F(OpenWindow, ResizeKeepsTheMinimumSize) {
    open();
    // The window's own resize event lays it out.
    w.SetSize(500, 400);
    DoEvents(300);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(538, 459));
    resizeTo(500, 400);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(538, 459));
    // Width and height are held separately: 600 is kept while 400 is raised to 459.
    resizeTo(600, 400);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(600, 459));
}

TEST_F(OpenWindow, ResizeLaysOutTheStripsAtTheMinimumSize) {
    open();
    resizeTo(538, 459);
    // Some controls share a rectangle, such as Panel3D1, Panel3D3 and Panel3D4, or Command3 and
    // Command9, so which one is seen depends on visibility.
    const std::pair<const char*, QRect> places[] = {
        {"Shape1", {402, 2, 135, 135}},    {"ImageControl1", {405, 5, 128, 128}}, {"Grid1", {402, 138, 135, 223}},
        {"Panel3D7", {402, 362, 135, 46}}, {"Picture2", {493, 155, 43, 10}},       {"Panel3D1", {0, 408, 400, 51}},
        {"Panel3D3", {0, 408, 400, 51}},   {"Panel3D4", {0, 408, 400, 51}},       {"Panel3D5", {0, 362, 400, 97}},
        {"Command1", {418, 413, 102, 40}}, {"Command3", {338, 368, 58, 36}},      {"Command9", {338, 368, 58, 36}},
        {"Imagetemp3", {440, 362, 59, 46}},
    };
    for (const auto& [name, rect] : places) EXPECT_EQ(Bounds(w.control(name)), rect) << name;
    EXPECT_EQ(ControlTop(w.Text1()), 432);
    EXPECT_EQ(w.control("Option3D2")->width(), 396);
    EXPECT_EQ(ControlLeft(w.control("Picture2a")), 516);
    for (const char* name : {"Shape1", "ImageControl1", "Grid1", "Panel3D7", "Picture2", "Command1", "Line1", "Line2"})
        EXPECT_TRUE(ControlVisible(w.control(name))) << name;
    // Larger: the right strip follows the right edge, the bottom strip the bottom.
    resizeTo(700, 500);
    // The strip's left is the width less 136, so 402 becomes 564. The grid also grows, from 459 -
    // 236 = 223 to 264 high, and the bottom panel widens with the image area.
    EXPECT_EQ(Bounds(w.control("Shape1")), QRect(564, 2, 135, 135));
    EXPECT_EQ(Bounds(w.control("Grid1")), QRect(564, 138, 135, 264));
    EXPECT_EQ(Bounds(w.control("Panel3D1")), QRect(0, 449, 562, 51));
    EXPECT_EQ(Bounds(w.control("Command1")), QRect(580, 454, 102, 40));
}

TEST_F(OpenWindow, ResizeStoresTheGeometryOnlyInTheNormalStateAndNotWhileApplyingIt) {
    open();
    resizeTo(640, 480);
    // Left and top are compared with the window's own, not with the 40 and 60 set in open(), as
    // the platform may place it elsewhere.
    EXPECT_EQ(QRect(FV5, FV6, FV7, FV8), QRect(w.Left(), w.Top(), 640, 480));
    EXPECT_EQ(FV5A, 0);
    // With DUMCT14 at 1 the resize must leave the stored width at 640, or applying a geometry
    // would overwrite it.
    DUMCT14 = 1;
    resizeTo(700, 500);
    EXPECT_EQ(FV7, 640);
    DUMCT14 = 0;
    // Before the image is shown (zoom box hidden) a resize does nothing.
    w.ImageControl1()->setVisible(false);
    resizeTo(500, 400);
    // 500 x 400 stays although it is below the minimum, so the handler returns before it enforces
    // that size.
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(500, 400));
    EXPECT_EQ(FV7, 640);
}

TEST_F(OpenWindow, ResizeHidesTheInstructionPanelInTabletSessionsAndUnderTheAcceptPanel) {
    // The image size gives each axis its own scale: a half-width of 10 becomes 4 across (9 wide)
    // and 10 / 722 x 361 = 5 down (11 high).
    open({1000, 722});
    SM = 4, DTOTAL = 6, KK = 0, PAM = 3, MSS = 10;
    resizeTo(538, 459);
    EXPECT_FALSE(ControlVisible(w.Panel3D1()));
    // The symbol search box: Floor(10 / 1000 x 400 + 0.5) x 2 + 1 wide.
    EXPECT_EQ(w.control("Shape3")->size(), QSize(9, 11));
    // The tablet values are taken back, so that only the visible Panel3D3 can be what hides
    // Panel3D1.
    SM = 1, DTOTAL = 0;
    w.Panel3D1()->setVisible(true);
    w.Panel3D3()->setVisible(true);
    resizeTo(540, 460);
    EXPECT_FALSE(ControlVisible(w.Panel3D1()));
}

TEST_F(OpenWindow, ResizeDuringAnAutomaticScanSnapsBackAndPauses) {
    open();
    resizeTo(538, 459);
    test::ScriptedServices services;
    w.Command1()->setText("Pause");
    w.ZRESIZE2_Click();  // where the stored geometry puts it: nothing happens
    EXPECT_TRUE(services.messages.isEmpty());
    // A resize while the scan runs comes back, says why and pauses; the
    // pause holds until Continue.
    SM = 1, MNUM = 30000;
    bool paused = false;
    // Set up before the resize, because the pause holds inside the event processing below until
    // Continue is clicked. DUMCT9 is sampled here since it is 0 again afterwards.
    test::ActWhen([&] { return w.Command1()->text() == QLatin1String("Continue"); }, [&] {
        paused = DUMCT9 == 1;
        QTest::mouseClick(w.Command1(), Qt::LeftButton);
    });
    w.SetSize(700, 500);
    DoEvents(50);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(538, 459));
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().title, "Window Resize");
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(paused);
    EXPECT_EQ(DUMCT9, 0);
}

// ---- message panels ----

TEST_F(MessagePanels, LinesAreCountedByCarriageReturns) {
    // The count is the carriage returns plus one: an empty caption has one line, a trailing return
    // opens another, and a line feed alone adds none.
    const std::pair<QString, int> cases[] = {
        {"", 1}, {"Digitize", 1}, {"a\rb", 2}, {"a\r", 2}, {"a\nb", 1}, {"a\r\rb", 3}, {"a\rb\rc", 3}};
    for (const auto& [caption, lines] : cases) EXPECT_EQ(CaptionLineCount(caption), lines) << caption.toStdString();
    EXPECT_DOUBLE_EQ(OverlayTopShare(1, false), 0.35);
    EXPECT_DOUBLE_EQ(OverlayTopShare(1, true), 0.1);
    EXPECT_DOUBLE_EQ(OverlayTopShare(2, true), 0.18);
    EXPECT_DOUBLE_EQ(OverlayTopShare(3, false), 0.04);
}

TEST_F(OpenWindow, TheInstructionTextLiesLowerTheFewerItsLines) {
    open();
    BevelButton* panel = w.Panel3D1();
    SetControlBounds(panel, 0, 408, 400, 51);
    Label* overlay = w.label("Panel3D1t");
    struct Case {
        QString caption;
        int align;
        int top;
    };
    // Each top is 408 plus the rounded share of the height 51: 0.35 gives 17.85, so 18 and 426;
    // 0.18 gives 9 and 417; 0.04 gives 2 and 410. Align 1 takes the shares asked for with true, so
    // one line at 0.1 lies at 413.
    const Case cases[] = {{"Click the Digitize Button to Begin...", 0, 426}, {"Enter Xmin", 1, 413},
                          {"two\rlines", 1, 417},                            {"one\rtwo\rthree", 0, 410}};
    for (const Case& c : cases) {
        SetPanelCaptionAlign(panel, c.align);
        panel->SetCaption(c.caption);
        w.PANTEXT1();
        EXPECT_EQ(Bounds(overlay), QRect(0, c.top, 400, 51)) << c.caption.toStdString();
        EXPECT_EQ(overlay->Caption(), c.caption);
        EXPECT_EQ(panel->CaptionDelta(), 400);
        EXPECT_TRUE(ControlVisible(overlay));
    }
    // The line count of the last case, so this depends on the order of the table.
    EXPECT_EQ(w.PANTEXTV2, 3);
    // A hidden panel's label is captioned but hidden.
    panel->setVisible(false);
    panel->SetCaption("hidden");
    w.PANTEXT1();
    EXPECT_EQ(overlay->Caption(), "hidden");
    EXPECT_FALSE(ControlVisible(overlay));
    // Repainting changes no caption, place or visibility.
    panel->setVisible(true);
    w.PANTEXT1();
    const QRect before = Bounds(overlay);
    w.PANREFRESH();
    EXPECT_EQ(overlay->Caption(), "hidden");
    EXPECT_EQ(Bounds(overlay), before);
}

TEST_F(OpenWindow, TheTiltPictureFollowsTheTilt) {
    open();
    BevelButton* panel = w.Panel3D5();
    SetControlBounds(panel, 0, 362, 400, 97);
    panel->setVisible(true);
    panel->SetCaption("The Graph is Tilted at an Angle of 2 Degrees \rPLOTQUARRY Will Correct for Tilted Graphs");
    struct Case {
        float theta;
        int endY;
    };
    // THETA is in radians. The red line runs 66 pixels across, from x 22 to 88, and its end moves
    // by 66 x tan(THETA): at 45 degrees from 400 to 466, or to 334 for the opposite tilt.
    for (const Case& c : {Case{0.0f, 400}, Case{static_cast<float>(M_PI / 4), 466}, Case{-static_cast<float>(M_PI / 4), 334}}) {
        THETA = c.theta;
        w.PANTEXT5();
        const LineControl* red = w.line("Line7");
        EXPECT_EQ(QRect(QPoint(red->X1(), red->Y1()), QPoint(red->X2(), red->Y2())).normalized(),
                  QRect(QPoint(22, 400), QPoint(88, c.endY)).normalized());
    }
    EXPECT_EQ(Bounds(w.label("Panel3D5t")), QRect(0, 362 + 17, 400, 68));
    const LineControl* cross = w.line("Line6");
    // The last case left a tilt of -45 degrees, yet this line stays level at row 400.
    EXPECT_EQ(QRect(QPoint(cross->X1(), cross->Y1()), QPoint(cross->X2(), cross->Y2())), QRect(QPoint(8, 400), QPoint(88, 400)));
    for (const char* name : {"Line5", "Line6", "Line7"}) EXPECT_TRUE(ControlVisible(w.control(name)));
    panel->setVisible(false);
    // PANTEXT5 passes the panel's visibility on to the lines and the label, so it is called again
    // after the panel is hidden.
    w.PANTEXT5();
    for (const char* name : {"Line5", "Line6", "Line7", "Panel3D5t"}) EXPECT_FALSE(ControlVisible(w.control(name)));
}

}  // namespace
}  // namespace pq
