// The gel window's zoom box: the image at one pixel per pixel around the
// crosshair or the scan tile, its crosshair lines, the crosshair readout
// under the image, and the progress of a region read tile by tile. Only the
// block the zoom box shows is copied, row by row, whatever the image's size.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/engine/zoom_box.h"
#include "gel/formdig2.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pq {

namespace {

ZoomBox zoomGeometry() {
    ZoomBox z;
    z.width = SSW;
    z.height = SSH;
    return z;
}

bool zoomNearEdge() { return NearImageEdge(zoomGeometry(), VX, VY, iWidth, iDepth); }

}  // namespace

void FORMDIG2::ZoomRepaint() {
    Canvas* zoom = ImageControl1();
    const PictureHandle picture = ImageControl1i()->Backdrop();
    if (picture == nullptr || picture->isNull()) return;
    Graphics& g = zoom->graphics();
    QImage* target = g.Image();
    if (target == nullptr || target->depth() != 32) return;
    const int width = std::min(zoom->width(), target->width());
    const int height = std::min(zoom->height(), target->height());
    // The part of the block that lies on the image; the rest keeps what the
    // zoom box showed before.
    const QRect block = QRect(ScaleLeft, ScaleTop, width, height) & QRect(0, 0, picture->width(), picture->height());
    if (block.isEmpty()) return;
    const int dx = block.left() - ScaleLeft;
    const int count = block.width();
    for (int y = block.top(); y <= block.bottom(); ++y) {
        const uint32_t* in = picture->scanLine(y) + block.left();
        auto* out = reinterpret_cast<uint32_t*>(target->scanLine(y - ScaleTop)) + dx;
        // Shown opaque, as the measurement reads it.
        int i = 0;
#ifdef __SSE2__
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= count; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(v, opaque));
        }
#endif
        for (; i < count; ++i) out[i] = in[i] | 0xFF000000u;
    }
    g.ImageChanged(block.translated(-ScaleLeft, -ScaleTop));
}

bool FORMDIG2::ZoomBlockOnImage() {
    const PictureHandle picture = ImageControl1i()->Backdrop();
    if (picture == nullptr || picture->isNull()) return false;
    const QRect box(ScaleLeft, ScaleTop, ImageControl1()->width(), ImageControl1()->height());
    return QRect(0, 0, picture->width(), picture->height()).contains(box);
}

void FORMDIG2::DCLS() {
    helpers_.Guarded([&] {
        Graphics& g = ImageControl1()->graphics();
        g.ForeColor = static_cast<uint32_t>(DREFCOL);
        g.FillRect(0, 0, ImageControl1()->width(), ImageControl1()->height());
    });
}

void FORMDIG2::DCLS2() {
    helpers_.Guarded([&] {
        Graphics& g = ImageControl1()->graphics();
        g.ForeColor = static_cast<uint32_t>(DREFCOL);
        g.FillRect(0, 0, ImageControl1()->width(), ImageControl1()->height());
        LINEOFF();
        canvas(QStringLiteral("Picture5"))->setFocus();
    });
}

void FORMDIG2::DWTEST() {
    DCLS();
    DoEvents(50);
}

void FORMDIG2::LINEONOFF() {
    Canvas* zoom = ImageControl1();
    if (!ControlVisible(zoom)) return;
    LineControl* horizontal = line(QStringLiteral("Line3"));
    LineControl* vertical = line(QStringLiteral("Line4"));
    const bool across = ControlVisible(horizontal), down = ControlVisible(vertical);
    // The lines hold window pixels; the zoom box draws in its own.
    const int zx = ControlLeft(zoom), zy = ControlTop(zoom);
    Graphics& g = zoom->graphics();
    const auto draw = [&](const LineControl* l) { g.DrawLine(l->X1() - zx, l->Y1() - zy, l->X2() - zx, l->Y2() - zy); };
    if (across && down) {
        g.ForeColor = horizontal->LineColor();
        draw(horizontal);
        draw(vertical);
        return;
    }
    if (zoomNearEdge()) DCLS();
    ZoomRepaint();
    MeasuringStep(MeasuringTurn::CrosshairPause);
    if (across) {
        g.ForeColor = horizontal->LineColor();
        draw(horizontal);
    } else if (down) {
        g.ForeColor = vertical->LineColor();
        draw(vertical);
    }
}

void FORMDIG2::LINEON() {
    line(QStringLiteral("Line3"))->setVisible(true);
    line(QStringLiteral("Line4"))->setVisible(true);
    LINEONOFF();
}

void FORMDIG2::LINEOFF() {
    line(QStringLiteral("Line3"))->setVisible(false);
    line(QStringLiteral("Line4"))->setVisible(false);
    LINEONOFF();
}

void FORMDIG2::DCMOVE2() {
    helpers_.Guarded([&] {
        JJ = 1;
        ScaleLeft = VX - SSW2;
        ScaleTop = VY - SSH2;
        if (zoomNearEdge()) DCLS();
        ZoomRepaint();
        LINEONOFF();
        if (HSBV == -1) {
            // The click that picks the reference colour moved the crosshair here.
            HSBV = 1;
            GPIXEL();
        }
        BevelButton* readout = bevel(QStringLiteral("Panel3D3"));
        const bool plainCursor = MousePointerV == 0 || MousePointerV == 5;
        if (DROI == 1 && plainCursor) {
            if (!ControlVisible(readout)) {
                readout->setVisible(true);
                PANTEXT1();
            }
            GPIXEL();
            if (const auto caption = ReadoutCaption(VX, VY, GPA, GBEER, GCT)) readout->SetCaption(*caption);
        }
        if (!plainCursor && ControlVisible(readout)) readout->setVisible(false);
        LineControl* horizontal = line(QStringLiteral("Line3"));
        LineControl* vertical = line(QStringLiteral("Line4"));
        const bool both = ControlVisible(horizontal) && ControlVisible(vertical);
        if (MousePointerV != 7 && MousePointerV != 9 && !both) LINEON();
        if (MousePointerV == 7 || MousePointerV == 9) {
            // Over a box edge only the line along it is shown.
            horizontal->setVisible(MousePointerV == 7);
            vertical->setVisible(MousePointerV == 9);
            LINEONOFF();
        }
        // Not busy any more; while a sequence lane is named, JJ is its number.
        JJ = static_cast<float>(SeqLaneNamed);
    });
}

void FORMDIG2::DPVIEW() {
    helpers_.Guarded([&] {
        if (!VPV1) {
            ScaleLeft = XA - SSW2;
            ScaleTop = YA - SSH2;
        } else {
            ++VPV6;
            TPP1 = PreparedPercent(VPV6, VPWIDTH, VPHEIGHT, zoomGeometry());
            PFLAG = 1;
            Command1()->setText(GSML3 + QStringLiteral(" ") + myCStr(GDUM10) + QStringLiteral(" of ") +
                                myCStr(DINDEX - 1) + kCr + myCStr(TPP1).trimmed() + QStringLiteral("% Prepared"));
            ScaleLeft = XA;
            ScaleTop = YA;
        }
        // The fill shows where the block leaves the image; a block on the
        // image covers it whole.
        if (!ZoomBlockOnImage()) {
            Graphics& g = ImageControl1()->graphics();
            g.ForeColor = static_cast<uint32_t>(DREFCOL);
            g.FillRect(0, 0, ImageControl1()->width(), ImageControl1()->height());
        }
        ZoomRepaint();
        if (ControlVisible(line(QStringLiteral("Line3"))) || ControlVisible(line(QStringLiteral("Line4")))) LINEOFF();
    });
}

void FORMDIG2::ShowSamplePoint(int32_t x, int32_t y) {
    TXA = TYA = 0;
    XA = x;
    YA = y;
    DPVIEW();
    MeasuringStep(MeasuringTurn::SamplePoint);
}

void FORMDIG2::DRANGE() {
    helpers_.Guarded([&] {
        DFLAG2 = 0;
        ScanTile tile{XA, YA, TXA, TYA};
        if (FollowMeasuringPoint(tile, zoomGeometry(), GRS == 0 ? 1 : GRS)) {
            XA = tile.xa;
            YA = tile.ya;
            TXA = tile.txa;
            TYA = tile.tya;
            DFLAG = 1;
            DFLAG2 = 1;
            DPVIEW();
        }
    });
}

}  // namespace pq
