// The stored points on the digitizer window: each drawn on the window pixel
// of the image pixel it was taken from, on every scale, tilted or not; the
// wait text and the buttons of a redraw; markers, bars and the repaint.
#include "common/text_signs.h"
#include "digitizer/engine/point_mapping.h"
#include "formdig_session_fixture.h"
#include "platform/controls.h"
#include "platform/listbox.h"

#include <QPoint>

namespace pq {
namespace {

using test::FormDigSession;

class PointRedraw : public FormDigSession {};

TEST_F(PointRedraw, EachPointLandsOnItsPixelOnEveryScaleWithAndWithoutTilt) {
    const QPoint pixels[] = {{40, 270}, {200, 150}, {370, 30}, {123, 77}};
    for (int32_t ps = 1; ps <= 4; ++ps) {
        for (double degrees : {0.0, 2.5, -4.0}) {
            w.PCXFULL();
            calibrate(ps, degrees);
            NUM = 0;
            for (const QPoint& p : pixels) addPixelPoint(p.x(), p.y());
            w.DREDRAW();
            for (const QPoint& p : pixels) {
                // Up to the single precision of the stored values: exact on
                // linear y, within a pixel on a logarithmic one.
                const int x = ImageToWindowX(p.x()), y = ImageToWindowY(p.y()), slack = ps == 2 || ps == 4 ? 1 : 0;
                bool hit = false;
                for (int dy = -slack; dy <= slack; ++dy)
                    for (int dx = -slack; dx <= slack; ++dx) hit = hit || shown(x + dx, y + dy) == 0xFF0000u;
                EXPECT_TRUE(hit) << "PS " << ps << " tilt " << degrees << " at " << p.x() << "," << p.y();
            }
        }
    }
}

TEST_F(PointRedraw, WaitTextShowsDuringTheRedrawAndTheCaptionComesBack) {
    w.Panel3D1()->SetCaption(QStringLiteral("Place the Icons"));
    addPixelPoint(100, 100);
    w.Command1()->setEnabled(false);
    w.DREDRAW();
    EXPECT_EQ(DD2, QStringLiteral("Please Wait...") + kCr + "Redrawing (X,Y) Data Points");
    EXPECT_EQ(w.Panel3D1()->Caption(), "Place the Icons");
    EXPECT_EQ(TEMP9, "Place the Icons");
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_TRUE(w.Command3()->isEnabled());
    EXPECT_EQ(MousePointerV, 0);
    EXPECT_EQ(ICOUNT, 2);
    // Erase mode keeps the command button off; the pass redraw turns it on.
    w.Command3()->SetIcon(w.canvas("Imagerase2")->Backdrop());
    w.DREDRAW();
    EXPECT_FALSE(w.Command1()->isEnabled());
    SM2 = 4;
    w.DREDRAW();
    EXPECT_EQ(DD2, QStringLiteral("Please Wait...") + kCr + "Redrawing Bar Graph Data Points");
    w.DREDRAW2();
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_EQ(DD2, QStringLiteral("Please Wait...") + kCr + "Redrawing (X,Y) Data Points");
}

TEST_F(PointRedraw, PointsOutsideTheAreaOrWithoutPositionAreSkipped) {
    calibrate(3, 0);  // log x: x = 0 and x < 0 have no position
    NUM = 3;
    XTT(1) = 0, YTT(1) = 0;
    XTT(2) = -5, YTT(2) = 0;
    addPixelPoint(300, 200);
    w.DREDRAW();
    EXPECT_EQ(shown(0, 0), 0xFFFFFFu);  // no marker where a NaN would round to
    EXPECT_EQ(shown(ImageToWindowX(300), ImageToWindowY(200)), 0xFF0000u);
    // Inclusive bounds: on SSX drawn, one beyond not.
    EXPECT_TRUE(OnImageArea(SSX, SSY));
    EXPECT_TRUE(OnImageArea(0, 0));
    EXPECT_FALSE(OnImageArea(SSX + 1, 0));
    EXPECT_FALSE(OnImageArea(-1, 0));
}

TEST_F(PointRedraw, MarkersBySizeAndColourWithOutOfRangeCodes) {
    struct Case {
        int32_t colour, size;
        uint32_t drawn;
        QList<QPoint> on, off;  // offsets from the point
    };
    const Case cases[] = {
        {12, 1, 0xFF0000, {{0, 0}}, {{1, 0}, {0, 1}}},
        {9, 4, 0x0000FF, {{-2, -2 + 1}, {1, 0}, {-1, -1}}, {{2, 0}, {0, 2}}},
        {14, 0, 0, {}, {{0, 0}}},
        // Codes from a damaged settings file: red, and the largest marker.
        {99, 9, 0xFF0000, {{-2, 0}, {2, 0}, {0, -2}, {0, 2}}, {{3, 0}, {-3, 0}}},
    };
    int x = 50;
    for (const Case& c : cases) {
        D1COL2 = c.colour, D1COL3 = c.size;
        A1 = static_cast<float>(x), B1 = 100;
        w.DPSET2();
        for (const QPoint& d : c.on) EXPECT_EQ(shown(x + d.x(), 100 + d.y()), c.drawn) << c.colour << "/" << c.size;
        for (const QPoint& d : c.off) EXPECT_EQ(shown(x + d.x(), 100 + d.y()), 0xFFFFFFu) << c.colour << "/" << c.size;
        x += 40;
    }
    // The withdrawn point: blue, red when the markers are blue.
    D1COL3 = 1;
    D1COL2 = 12, CX = 300, CY = 50;
    w.DPSET3();
    EXPECT_EQ(shown(300, 50), 0x0000FFu);
    D1COL2 = 9, CX = 310;
    w.DPSET3();
    EXPECT_EQ(shown(310, 50), 0xFF0000u);
}

TEST_F(PointRedraw, BarGraphRedrawDrawsBarsDownToTheAxisRow) {
    SM2 = 4;
    addPixelPoint(100, 120);
    w.DREDRAW();
    const int x = ImageToWindowX(100), top = ImageToWindowY(120), foot = ImageToWindowY(280);
    EXPECT_EQ(B2, static_cast<float>(foot));
    EXPECT_EQ(shown(x, top), 0xFF0000u);
    EXPECT_EQ(shown(x, foot - 1), 0xFF0000u);
    EXPECT_EQ(shown(x + 1, top + 5), 0xFFFFFFu);
    // The pass redraw puts markers, not bars, and only the pass's points.
    w.PCXFULL();
    addPixelPoint(200, 120);
    NUMOLD = 1;
    w.DREDRAW2();
    EXPECT_EQ(shown(x, top + 5), 0xFFFFFFu);
    EXPECT_EQ(shown(ImageToWindowX(200), ImageToWindowY(120)), 0xFF0000u);
    EXPECT_EQ(shown(ImageToWindowX(200), ImageToWindowY(120) + 5), 0xFFFFFFu);
}

TEST_F(PointRedraw, RepaintAfterASizeChangeBringsTheImageAndPointsBack) {
    addPixelPoint(100, 100);
    w.Grid1()->setVisible(true);
    w.PCXFULL();
    w.DREDRAW();
    const int x = ImageToWindowX(100), y = ImageToWindowY(100);
    w.graphics().ForeColor = 0x00FF00;
    w.graphics().FillRect(0, 0, 10, 10);
    // A plain repaint shows the surface as it is.
    w.client()->repaint();
    EXPECT_EQ(shown(5, 5), 0x00FF00u);
    // A new size: the image and the points come back.
    w.SetSize(w.Width() + 40, w.Height());
    DoEvents(100);
    w.client()->repaint();
    EXPECT_EQ(shown(5, 5), 0xFFFFFFu);
    EXPECT_EQ(shown(ImageToWindowX(100), ImageToWindowY(100)), 0xFF0000u);
    EXPECT_NE(QPoint(x, y), QPoint(ImageToWindowX(100), ImageToWindowY(100)));
}

}  // namespace
}  // namespace pq
