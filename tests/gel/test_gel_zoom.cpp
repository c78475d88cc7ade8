// The gel window's zoom box around the crosshair, the crosshair readout under
// the image, the HSB reference pick and the tile progress.
#include "gel_pointer_fixture.h"
#include "platform/shapes.h"
#include "support/fixtures.h"

namespace pq {
namespace {

class GelZoom : public test::GelPointer {
protected:
    static uint32_t shown(int x, int y) { return FORMDIG2::instance().ImageControl1()->Pixel(x, y) & 0xFFFFFFu; }
    static QString readout() { return FORMDIG2::instance().bevel(QStringLiteral("Panel3D3"))->Caption(); }
    static bool readoutShown() { return !FORMDIG2::instance().bevel(QStringLiteral("Panel3D3"))->isHidden(); }
    static bool lineShown(const char* name) { return !FORMDIG2::instance().line(QString::fromLatin1(name))->isHidden(); }
};

TEST_F(GelZoom, ShowsTheImageAroundTheCrosshairAndTheReferenceColourPastIt) {
    const QImage picture = fixture::DrawGelPicture({240, 160}, 6);
    Session(
        [&](FORMDIG2& w) {
            ASSERT_EQ(SSW, 138);
            ASSERT_EQ(SSW2, 69);
            const uint32_t crosshair = static_cast<uint32_t>(QBColor(D2COL1)) & 0xFFFFFFu;
            // Corners, the centre, the last places without a fill and the
            // first with one.
            const QPoint places[] = {{0, 0}, {120, 80}, {171, 91}, {172, 92}, {239, 159}, {69, 69}};
            for (const QPoint p : places) {
                SCOPED_TRACE(testing::Message() << "crosshair " << p.x() << "," << p.y());
                VX = p.x(), VY = p.y();
                w.DCMOVE2();
                EXPECT_EQ(w.ScaleLeft, p.x() - 69);
                EXPECT_EQ(w.ScaleTop, p.y() - 69);
                EXPECT_EQ(JJ, 0.0f);
                for (int zy = 0; zy < 138; zy += 5)
                    for (int zx = 0; zx < 138; zx += 5) {
                        if (zx == 69 || zy == 69) continue;
                        const int ix = w.ScaleLeft + zx, iy = w.ScaleTop + zy;
                        const bool on = ix >= 0 && iy >= 0 && ix < 240 && iy < 160;
                        const uint32_t want = on ? picture.pixel(ix, iy) & 0xFFFFFFu : uint32_t(DREFCOL);
                        ASSERT_EQ(shown(zx, zy), want) << "zoom pixel " << zx << "," << zy;
                    }
                EXPECT_EQ(shown(137, 137), (p.x() > 171 || p.y() > 91) ? uint32_t(DREFCOL)
                                                                       : picture.pixel(p.x() + 68, p.y() + 68) & 0xFFFFFFu);
                EXPECT_EQ(shown(10, 69), crosshair);
                EXPECT_EQ(shown(69, 10), crosshair);
            }
        },
        picture);
}

TEST_F(GelZoom, ReadoutFollowsTheCrosshairAndTheCursor) {
    const QImage picture = fixture::DrawGelPicture({240, 160}, 6);
    Session(
        [&](FORMDIG2& w) {
            GCT = 2, TWARN1 = 1;
            const auto value = [&](int x, int y) { return QString::number(255 - qRed(picture.pixel(x, y))); };
            VX = 120, VY = 45;
            w.DCMOVE2();
            EXPECT_TRUE(readoutShown());
            EXPECT_EQ(readout(), "X:120  Y:45  Grayscale Pixel Intensity: " + value(120, 45));
            // A press on the image puts the crosshair on the pressed pixel.
            press(61, 301);
            release(61, 301);
            EXPECT_EQ(readout(), "X:30  Y:150  Grayscale Pixel Intensity: " + value(30, 150));

            // Over a top or bottom edge: the horizontal line alone, no readout.
            MousePointer(7);
            w.DCMOVE2();
            EXPECT_FALSE(readoutShown());
            EXPECT_TRUE(lineShown("Line3"));
            EXPECT_FALSE(lineShown("Line4"));
            MousePointer(9);
            w.DCMOVE2();
            EXPECT_FALSE(lineShown("Line3"));
            EXPECT_TRUE(lineShown("Line4"));
            MousePointer(0);
            VX = 10, VY = 10;
            w.DCMOVE2();
            EXPECT_TRUE(readoutShown());
            EXPECT_TRUE(lineShown("Line3") && lineShown("Line4"));
            EXPECT_EQ(readout(), "X:10  Y:10  Grayscale Pixel Intensity: " + value(10, 10));

            // Outside the drawing stage the readout keeps its caption.
            DROI = 0;
            VX = 200;
            w.DCMOVE2();
            EXPECT_EQ(readout(), "X:10  Y:10  Grayscale Pixel Intensity: " + value(10, 10));
            DROI = 1;

            // A measuring point off the image reads no pixel: the colour
            // measured before it is measured again. So for a crosshair
            // snapped by an arrow key to the corner of a box reaching past
            // the image, and for one whose offset leads off the image.
            ASSERT_NE(value(10, 10), value(239, 159));
            GBOXL(1) = 50, GBOXT(1) = 50, GBOXR(1) = 250, GBOXB(1) = 170;
            w.AddBoxControls(1);
            DINDEX = 2;
            services.modifiers = Qt::ControlModifier;  // a press that only moves the crosshair
            press(21, 21);
            release(21, 21);
            services.modifiers = Qt::NoModifier;
            ASSERT_EQ(readout(), "X:10  Y:10  Grayscale Pixel Intensity: " + value(10, 10));
            move(440, 300);  // the box's right half: a move grabs its bottom right corner
            ASSERT_EQ(MousePointerV, 5);
            key(Qt::Key_Left);
            EXPECT_EQ(readout(), "X:249  Y:170  Grayscale Pixel Intensity: " + value(10, 10));
            MousePointer(0);
            VX = 230, VY = 150, TXA = 20, TYA = 0;
            w.DCMOVE2();
            EXPECT_EQ(readout(), "X:230  Y:150  Grayscale Pixel Intensity: " + value(10, 10));
            TXA = TYA = 0;

            // Logarithmic intensities carry their own label.
            GBEER = 2;
            VX = 30, VY = 150;
            w.DCMOVE2();
            EXPECT_TRUE(readout().startsWith("X:30  Y:150  Adj. Grayscale Pixel Intensity: "));
            GBEER = 1;
        },
        picture);
}

TEST_F(GelZoom, GreyscaleWarningOnceForAPixelThatIsNotGrey) {
    Session([&](FORMDIG2& w) {
        // The gel's ground is slightly blue: the readout warns once.
        GCT = 2, TWARN1 = 0;
        services.messages.clear();
        for (int x : {5, 6}) {
            VX = x, VY = 5;
            w.DCMOVE2();
        }
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Grayscale Warning");
        EXPECT_EQ(services.messages[0].code, 48);
        EXPECT_EQ(TWARN1, 1);
    });
}

TEST_F(GelZoom, ReferenceColourPickAsksAndNormalisesOnYes) {
    // Red bands on white, and one grey patch.
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    for (int y = 40; y < 60; ++y)
        for (int x = 20; x < 60; ++x) picture.setPixel(x, y, qRgb(200, 40, 40));
    for (int y = 100; y < 120; ++y)
        for (int x = 20; x < 60; ++x) picture.setPixel(x, y, qRgb(90, 90, 90));
    Session(
        [&](FORMDIG2& w) {
            // The pick comes before the drawing stage: no readout yet.
            GCT = 3, GHSB = 20, HSBV2 = 0, DROI = 0;
            services.messages.clear();
            // Too little colour: warned, the pick stays open.
            HSBV = -1, KK = 0;
            VX = 40, VY = 110;
            w.DCMOVE2();
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, "HSB Color Warning");
            EXPECT_EQ(HSBV, 1);
            EXPECT_EQ(KK, 0.0f);
            // Cancel keeps it open too; Yes takes the pixel as 255. The
            // session's pick waits with HSBV 1 for a press on the image.
            HSBV = 1;
            for (int answer : {2, 6}) {
                services.messageAnswers.enqueue(answer);
                press(81, 101);  // image pixel 40, 50
                release(81, 101);
                EXPECT_EQ(services.messages.last().title, "HSB Color Normalization");
                EXPECT_EQ(services.messages.last().code, 35);
            }
            EXPECT_EQ(HSBV, 0);
            EXPECT_EQ(KK, 1.0f);
            EXPECT_EQ(RGB4A, 200);
            EXPECT_EQ(HSBV2, HSB5A * HSB6A);
            EXPECT_EQ(GPA, 255.0f);
            DROI = 1;
            w.DCMOVE2();
            EXPECT_EQ(readout(), "X:40  Y:50  HSB Color Pixel Intensity: 255");
            // White is far from the reference: nothing.
            VX = 150;
            w.DCMOVE2();
            EXPECT_EQ(GPA, 0.0f);
            GCT = 2, HSBV = 0, HSBV2 = 0, GHSB = 0;
        },
        picture);
}

TEST_F(GelZoom, PagedTilesShowTheirProgressAndTheTileFollowsTheMeasuringPoint) {
    Session([&](FORMDIG2& w) {
        w.GSML3 = QStringLiteral("Lane");
        w.GDUM10 = 3, DINDEX = 13;
        w.VPV1 = true;
        w.VPV6 = 0;
        w.VPWIDTH = 690, w.VPHEIGHT = 138;
        XA = 10, YA = 20;
        w.DPVIEW();
        // The first of the 6 x 2 tiles the region is paged in.
        EXPECT_EQ(w.Command1()->text(), QStringLiteral("Lane 3 of 12") + QChar(13) + "4% Prepared");
        EXPECT_EQ(w.ScaleLeft, 10);
        EXPECT_EQ(w.ScaleTop, 20);
        EXPECT_TRUE(!lineShown("Line3") && !lineShown("Line4"));
        w.VPV1 = false;
        DINDEX = 1;
        // The tile jumps once the offset reaches its margin.
        XA = 100, YA = 80, TXA = 67, TYA = 0, DFLAG = 0;
        w.DRANGE();
        EXPECT_EQ(DFLAG2, 0);
        TXA = 68;
        w.DRANGE();
        EXPECT_EQ(DFLAG2, 1);
        EXPECT_EQ(XA, 168);
        EXPECT_EQ(TXA, 0);
        EXPECT_EQ(w.ScaleLeft, 168 - 69);
        TXA = TYA = 0, XA = YA = 0;
        w.Command1()->setText(QStringLiteral("Digitize"));
    });
}

TEST_F(GelZoom, CopiesOnlyTheShownBlockOfAVeryWideImage) {
    QImage wide(32000, 160, QImage::Format_RGB32);
    wide.fill(qRgb(250, 250, 250));
    for (int x = 31900; x < 31910; ++x)
        for (int y = 0; y < 160; ++y) wide.setPixel(x, y, qRgb(10, 10, 10));
    Session(
        [&](FORMDIG2& w) {
            GCT = 2, TWARN1 = 1;
            VX = 31905, VY = 80;
            w.DCMOVE2();
            EXPECT_EQ(shown(70, 10), 0x0A0A0Au);
            EXPECT_EQ(shown(60, 10), 0xFAFAFAu);
            EXPECT_EQ(readout(), "X:31905  Y:80  Grayscale Pixel Intensity: 245");
        },
        wide);
}

}  // namespace
}  // namespace pq
