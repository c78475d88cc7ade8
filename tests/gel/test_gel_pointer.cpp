// The gel image under the mouse: new boxes and clone sets drawn by dragging,
// the hover hit test and its cursors, moving and resizing boxes and clone
// sets, and background and calibration regions.
#include "gel/formdig2_pointer_hit.h"
#include "gel_pointer_fixture.h"

#include <cmath>

namespace pq {
namespace {

using test::EdgesOf;
using test::Rect;

class GelDrawing : public test::GelPointer {};

TEST(GelHitRegion, BandsCornersHalvesAndThinShapes) {
    struct Case {
        int dx, dy, w, h;
        bool lane;
        int region, cursor;  // region 0: no hit
    };
    const Case cases[] = {
        // 40 x 40 at the middle height: the bands are five pixels deep.
        {4, 20, 40, 40, false, 3, 9},   {5, 20, 40, 40, false, 1, 5},   {35, 20, 40, 40, false, -1, 5},
        {36, 20, 40, 40, false, 2, 9},  {40, 20, 40, 40, false, 2, 9},  {41, 20, 40, 40, false, 0, 0},
        {-1, 20, 40, 40, false, 0, 0},  {20, 4, 40, 40, false, 5, 7},   {20, 36, 40, 40, false, 4, 7},
        {2, 38, 40, 40, false, 9, 6},   {38, 1, 40, 40, false, 7, 6},   {39, 39, 40, 40, false, 8, 8},
        {0, 0, 40, 40, false, 6, 8},
        // The halves split at an exact half.
        {10, 10, 20, 40, false, 1, 5},  {11, 10, 20, 40, false, -1, 5}, {10, 10, 21, 40, false, 1, 5},
        {11, 10, 21, 40, false, -1, 5},
        // 6 wide, 20 high: no inside; right over left, the first corner wins.
        {1, 10, 6, 20, false, 3, 9},    {2, 10, 6, 20, false, 2, 9},    {4, 0, 6, 20, false, 6, 8},
        {5, 0, 6, 20, false, 7, 6},     {2, 20, 6, 20, false, 8, 8},    {1, 20, 6, 20, false, 9, 6},
        // Single-pixel lanes: halves and ends only.
        {1, 50, 2, 100, true, 1, 5},    {2, 50, 2, 100, true, -1, 5},   {0, 4, 2, 100, true, 5, 7},
        {2, 96, 2, 100, true, 4, 7},    {3, 50, 2, 100, true, 0, 0},
    };
    for (const Case& c : cases) {
        const auto hit = BoxHitRegion(c.dx, c.dy, c.w, c.h, c.lane);
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " in " << c.w << "x" << c.h);
        ASSERT_EQ(hit.has_value(), c.region != 0);
        if (hit) {
            EXPECT_EQ(hit->region, c.region);
            EXPECT_EQ(hit->cursor, c.cursor);
        }
    }
}

TEST_F(GelDrawing, BoxesDrawnEitherWayGetOrderedEdgesAndSmallOnesAreDiscarded) {
    Session([&](FORMDIG2& w) {
        drag({400, 300}, {240, 180});
        ASSERT_EQ(DINDEX, 2);
        EXPECT_EQ(EdgesOf(1), (Rect{120, 90, 200, 150}));
        EXPECT_EQ(BINDEX, 1);
        EXPECT_EQ(XFLAG, 0);
        EXPECT_EQ(DROI2, 0.0f);
        EXPECT_TRUE(w.SLABEL2(1)->Visible());
        EXPECT_EQ(w.SLABEL2(1)->Caption(), "1");
        EXPECT_EQ(QStringList({cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}),
                  QStringList({"120", "90", "80", "60"}));
        // A click without a drag, and a drag one row high, leave nothing.
        press(60, 60);
        release(60, 60);
        drag({60, 60}, {100, 62});
        EXPECT_EQ(DINDEX, 2);
        EXPECT_EQ(w.Shape2(2), nullptr);
        EXPECT_EQ(w.Grid1()->ListCount(), 1);
        // Dragged past the image: the box ends on its last column and row.
        drag({20, 20}, {600, 400});
        EXPECT_EQ(EdgesOf(2), (Rect{10, 10, 239, 159}));
        EXPECT_EQ(VX, 239);
        EXPECT_EQ(VY, 159);
    });
}

TEST_F(GelDrawing, CloneGridIsNumberedRowByRowAndRefusedPastTheBoxArrays) {
    Session([&](FORMDIG2& w) {
        GLDM = 2, GCDSN1 = 3, GCDSN2 = 2, GCDSH = 50, GCDSV = 40;
        drag({20, 30}, {60, 60});
        ASSERT_EQ(DINDEX, 7);
        EXPECT_EQ(BINDEX, 6);
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) {
                const int k = c + (r - 1) * 3;
                const int l = 10 + (c - 1) * 50, t = 15 + (r - 1) * 40;
                EXPECT_EQ(EdgesOf(k), (Rect{l, t, l + 20, t + 15})) << k;
                const QString name = QString::number(c) + QChar(0x00B7) + QString::number(r);
                EXPECT_EQ(w.SLABEL2(k)->Caption(), name);
                EXPECT_EQ(cell(k - 1, 0), name);
            }
        // With boxes present, a new grid asks first; Cancel changes nothing.
        services.messageAnswers.enqueue(2);
        drag({400, 260}, {440, 300});
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().title, "Drawing Method");
        EXPECT_EQ(services.messages.last().code, 35);
        EXPECT_EQ(DINDEX, 7);
        // No: all boxes go, and a grid larger than the box arrays is refused.
        services.messageAnswers.enqueue(7);
        drag({400, 260}, {440, 300});
        EXPECT_EQ(DINDEX, 1);
        GCDSN1 = 40, GCDSN2 = 30;
        for (int mode : {2, 3}) {
            GSM = mode;
            services.messages.clear();
            drag({20, 30}, {60, 60});
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, mode == 2 ? "Segment Limit" : "Dot Blot Limit");
            EXPECT_EQ(services.messages[0].code, 64);
            EXPECT_EQ(XFLAG, 0);
            EXPECT_EQ(DINDEX, 1);
            EXPECT_EQ(w.Shape2(1), nullptr);
        }
    });
}

TEST_F(GelDrawing, HoverFindsTheLowestBoxAndTheArrowReturnsOffBoxes) {
    Session([&](FORMDIG2&) {
        drag({40, 40}, {240, 200});   // box 1: 20..120 x 20..100
        drag({200, 60}, {280, 180});  // box 2's left edge lies inside box 1
        move(203, 120);
        EXPECT_EQ(BINDEX, 1);
        EXPECT_EQ(DDRAG, -1.0f);
        EXPECT_EQ(MousePointerV, 5);
        move(281, 120);  // box 2's right edge band
        EXPECT_EQ(BINDEX, 2);
        EXPECT_EQ(DDRAG, 2.0f);
        EXPECT_EQ(MousePointerV, 9);
        move(460, 300);
        EXPECT_EQ(MousePointerV, 0);
        EXPECT_EQ(BINDEX, 2);  // the box found stays current
    });
}

TEST_F(GelDrawing, MovesKeepTheSizeAndStopWholeAtTheBorder) {
    Session([&](FORMDIG2& w) {
        drag({100, 100}, {200, 160});  // 50..100 x 50..80
        move(150, 130);
        ASSERT_EQ(MousePointerV, 5);
        press(150, 130);
        move(170, 150);
        move(190, 170);
        release(190, 170);
        EXPECT_EQ(EdgesOf(1), (Rect{70, 70, 120, 100}));
        EXPECT_EQ(QStringList({cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}),
                  QStringList({"70", "70", "50", "30"}));
        EXPECT_EQ(MousePointerV, 0);
        // A step that would cross the left border is not taken at all.
        drag({20, 200}, {80, 260});  // box 2: 10..40 x 100..130, shape left 21
        move(40, 230);
        press(40, 230);
        move(10, 230);
        EXPECT_EQ(w.Shape2(2)->Left(), 21);
        EXPECT_EQ(EdgesOf(2), (Rect{10, 100, 40, 130}));
        move(24, 230);  // measured from the last step taken
        EXPECT_EQ(w.Shape2(2)->Left(), 5);
        EXPECT_EQ(EdgesOf(2), (Rect{2, 100, 32, 130}));
        release(24, 230);
    });
}

// A box's label lies over its top-left corner. A press on it is the
// label's and disables the labels; the next press there reaches the image,
// which enables them again, and a drag from it moves or resizes the box.
TEST_F(GelDrawing, APressOnABoxLabelLetsTheNextPressReachTheBox) {
    const struct {
        const char* what;
        QPoint inLabel;  // from the label's top-left
        int cursor;
        Rect after;
    } cases[] = {
        {"inside the box: a move", {5, 5}, 5, {60, 60, 110, 100}},
        {"on the corner: a resize", {0, 0}, 8, {61, 61, 100, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session([&](FORMDIG2& w) {
            drag({100, 100}, {200, 180});  // 50..100 x 50..90
            Record* label = w.SLABEL2(1);
            const QPoint at = QPoint(label->Left(), label->Top()) + c.inLabel;
            ASSERT_TRUE(label->paintedArea().translated(w.layerOf("SLABEL2")->origin()).contains(at));
            // The label is drawn on the image's own widget: the press goes there.
            ASSERT_EQ(w.childAt(client()->mapTo(&w, at)), client());
            const QPoint to = at + QPoint(20, 20);
            move(at.x(), at.y());
            ASSERT_EQ(MousePointerV, c.cursor);
            drag(at, to);
            EXPECT_EQ(EdgesOf(1), (Rect{50, 50, 100, 90})) << "the label's press";
            EXPECT_FALSE(label->Enabled());
            move(at.x(), at.y());
            ASSERT_EQ(MousePointerV, c.cursor);
            drag(at, to);
            EXPECT_EQ(EdgesOf(1), c.after);
            EXPECT_TRUE(label->Enabled());
        });
    }
}

TEST_F(GelDrawing, CloneSetMovesTogetherAndTakesTheGrabbedWidth) {
    Session([&](FORMDIG2&) {
        GSM = 1, GLDM = 2, GCDLN = 3, GCDLH = 60;
        drag({20, 40}, {60, 140});
        ASSERT_EQ(DINDEX, 4);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(EdgesOf(i), (Rect{10 + 60 * (i - 1), 20, 30 + 60 * (i - 1), 70}));
        // Lane 2 grabbed inside: every lane moves, the spacing stays.
        move(155, 90);
        press(155, 90);
        move(175, 100);
        release(175, 100);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(EdgesOf(i), (Rect{20 + 60 * (i - 1), 25, 40 + 60 * (i - 1), 75}));
        // Lane 1's right edge widened: every lane takes its width.
        move(80, 100);
        ASSERT_EQ(DDRAG, 2.0f);
        press(80, 100);
        move(100, 100);
        release(100, 100);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(GBOXL(i), 20 + 60 * (i - 1));
            EXPECT_EQ(GBOXR(i) - GBOXL(i), 30);
            EXPECT_EQ(cell(i - 1, 3), "30");
        }
    });
}

TEST_F(GelDrawing, CrossedEdgesArePutInOrderOnRelease) {
    Session([&](FORMDIG2&) {
        drag({100, 100}, {140, 200});  // 50..70 x 50..100, shape 101..142
        move(105, 150);                 // left edge, 4 pixels in
        ASSERT_EQ(DDRAG, 3.0f);
        press(105, 150);
        move(139, 150);
        release(139, 150);
        move(138, 150);  // right edge of the narrowed shape
        ASSERT_EQ(DDRAG, 2.0f);
        press(138, 150);
        move(136, 150);
        EXPECT_LT(GBOXR(1), GBOXL(1));  // the stored edges crossed during the drag
        release(136, 150);
        EXPECT_EQ(EdgesOf(1), (Rect{68, 50, 69, 100}));
        EXPECT_EQ(cell(0, 3), "1");
    });
}

TEST_F(GelDrawing, GuardsWarningOnceControlPressesAndSideControls) {
    Session([&](FORMDIG2& w) {
        drag({40, 40}, {120, 120});
        MousePointer(0);
        // The pending saturation warning shows at the first free move only.
        TWARN2 = 2;
        move(300, 300);
        move(302, 300);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Logarithmic Optical Intensity");
        EXPECT_EQ(TWARN2, 1);
        // A floating panel open: the pointer finds nothing.
        w.control("Panel3D9")->setVisible(true);
        move(60, 80);
        EXPECT_EQ(MousePointerV, 0);
        w.control("Panel3D9")->setVisible(false);
        move(62, 80);
        EXPECT_EQ(MousePointerV, 5);
        // Passing over the status panel gives the arrow back; busy stays.
        QTest::mouseMove(w.Panel3D1(), {5, 5});
        EXPECT_EQ(MousePointerV, 0);
        MousePointer(11);
        QTest::mouseMove(w.Panel3D1(), {6, 5});
        EXPECT_EQ(MousePointerV, 11);
        MousePointer(0);
        // A press with Control held draws nothing.
        services.modifiers = Qt::ControlModifier;
        drag({300, 200}, {360, 260});
        services.modifiers = Qt::NoModifier;
        EXPECT_EQ(DINDEX, 2);
        EXPECT_EQ(XFLAG, 0);
        // The zoom box explains itself once.
        M1 = M2 = 0;
        services.messages.clear();
        for (int i = 0; i < 2; ++i) QTest::mouseClick(w.ImageControl1(), Qt::LeftButton, {}, {10, 10});
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Zoom Window");
    });
}

TEST_F(GelDrawing, PositionLineFollowsThePointerInsideItsBand) {
    Session([&](FORMDIG2& w) {
        w.NewControlElement("Shape2", 1)->SetBounds(100, 50, 80, 100);  // the band's box, rows 50..150
        Record* line = w.NewControlElement("Line1", 1);
        line->SetEndPoints(100, 80, 180, 80);
        DINDEX = 2, w.LDV4 = 1, w.LDV6 = 0, GLL = 1;
        w.RMV1 = 10, w.RMV2 = 110;  // relative mobility from row 10 to row 110
        w.Grid2()->SetColumnCount(5);
        w.Grid2()->AddRow();
        w.Grid2()->setVisible(true);
        press(140, 81);  // one pixel below the line still picks it
        ASSERT_EQ(DUMCT18, 1);
        EXPECT_EQ(line->BorderColor(), w.LCOL2);
        move(140, 120);
        EXPECT_EQ(line->Y1(), 120);
        EXPECT_EQ(SEGCENT(1), 60.0f);  // 120 window rows are 60 image rows
        EXPECT_EQ(w.Grid2()->Cell(0, 3), "60");
        move(140, 151);  // below the band: the line stays
        EXPECT_EQ(line->Y1(), 120);
        release(140, 151);
        EXPECT_EQ(DUMCT18, 0);
        EXPECT_EQ(line->BorderColor(), w.LCOL);
        EXPECT_EQ(SEGRM(1), 0.5f);  // the band's mobility follows its new row
        EXPECT_EQ(w.Grid2()->Cell(0, 4), "0.5");
        w.Grid2()->setVisible(false);
    });
}

// A picture whose columns alternate between two greys, so that a region of
// an even number of columns averages to a half.
QImage Stripes() {
    QImage image(240, 160, QImage::Format_RGB32);
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 160; ++y) image.setPixel(x, y, x % 2 == 0 ? qRgb(200, 200, 200) : qRgb(201, 201, 201));
    return image;
}

TEST_F(GelDrawing, BackgroundRegionIsMeasuredRoundedHalfUpAndConfirmed) {
    Session(
        [&](FORMDIG2& w) {
            GCA = 2, GCT = 2, DUMCT5 = 1, KK = 0, GBACKV1 = -1;
            w.Command1()->setText(QStringLiteral("Done"));
            w.Command1()->setEnabled(false);
            services.messageAnswers.enqueue(2);  // Cancel: draw again
            drag({40, 40}, {48, 60});
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, "Background Subtraction");
            EXPECT_EQ(services.messages[0].code, 33);
            EXPECT_EQ(DINDEX, 1);
            EXPECT_EQ(GBACKV1, -1);
            EXPECT_EQ(KK, 0.0f);
            EXPECT_EQ(SEGAVGBACK - std::floor(SEGAVGBACK), 0.5f);
            services.messageAnswers.enqueue(1);
            drag({40, 40}, {48, 60});
            EXPECT_EQ(GBACKV1, static_cast<int>(SEGAVGBACK + 0.5f));
            EXPECT_TRUE(services.messages.last().text.startsWith(
                "The Average Measured Background Value for this Region is " + w.myCStr(GBACKV1) + " \rRange: 0 - 255"));
            EXPECT_EQ(KK, 1.0f);
            EXPECT_EQ(DINDEX, 1);
            EXPECT_EQ(w.Shape2(1), nullptr);
            // Calibration regions: the 25th is the last one taken.
            GCA = 6;
            w.GCALN = 24;
            services.inputAnswers.enqueue(QStringLiteral("200"));
            drag({40, 40}, {48, 60});
            EXPECT_EQ(w.GCALN, 25);
            EXPECT_EQ(w.GCALY(25), 200.0f);
            services.messages.clear();
            drag({40, 40}, {48, 60});
            EXPECT_EQ(w.GCALN, 25);
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, "Calibration Limit");
            EXPECT_EQ(DINDEX, 1);
            DUMCT5 = 0;
            w.Command1()->setEnabled(true);
        },
        Stripes());
}

TEST_F(GelDrawing, DarkRegionsWarnAndCalibrationValuesOutsideTheRangeAreRefused) {
    QImage dark(240, 160, QImage::Format_RGB32);
    dark.fill(qRgb(40, 40, 40));  // measures 215 in a positive image
    Session(
        [&](FORMDIG2& w) {
            GCA = 2, GCT = 2, GNEG = 0, DUMCT5 = 1, KK = 0;
            w.Command1()->setText(QStringLiteral("Done"));
            w.Command1()->setEnabled(false);
            services.messageAnswers.enqueue(1);
            drag({40, 40}, {48, 60});
            ASSERT_FALSE(services.messages.isEmpty());
            EXPECT_TRUE(services.messages.last().text.contains(
                "Warning: Measured Background Value Appears to be Very Large. Positive/Negative Image Mode may be "
                "Incorrect, or Background Region Improperly Selected..."));
            EXPECT_EQ(GBACKV1, 215);
            GCA = 6;
            struct Case {
                const char* typed;
                int regions;
                const char* refusal;
            };
            const Case cases[] = {{"300", 0, "Calibration Value"}, {"-1", 0, "Calibration Value"},
                                  {"255", 1, nullptr}, {"0", 1, nullptr}};
            for (const Case& c : cases) {
                SCOPED_TRACE(c.typed);
                w.GCALN = 0;
                services.messages.clear();
                services.inputAnswers.enqueue(QString::fromLatin1(c.typed));
                drag({40, 40}, {48, 60});
                EXPECT_EQ(w.GCALN, c.regions);
                if (c.refusal != nullptr) {
                    ASSERT_EQ(services.messages.size(), 1);
                    EXPECT_EQ(services.messages[0].title, c.refusal);
                    EXPECT_EQ(services.messages[0].text, "Image Calibration Pixel Value Must be 0 to 255");
                } else {
                    EXPECT_EQ(w.GCALY(1), QString::fromLatin1(c.typed).toFloat());
                    EXPECT_EQ(w.GCALX(1), 215.0f);
                }
                EXPECT_EQ(w.Shape2(1), nullptr);
                EXPECT_EQ(DINDEX, 1);
            }
            DUMCT5 = 0;
            w.Command1()->setEnabled(true);
        },
        dark);
}

}  // namespace
}  // namespace pq
