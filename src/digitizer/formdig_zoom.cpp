// The zoom box (the image at 1:1 around the crosshair or the scan tile),
// the screen crosshair with its readout, the scan markers, the box outlines
// and the speed delay.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"

#include <cstdlib>

namespace pq {

namespace {

// Whether the zoom box centred on (x, y) reaches beyond the image.
bool NearImageEdge(int32_t x, int32_t y) {
    return x < SSW2 || y < SSH2 || x > iWidth - SSW2 || y > iDepth - SSH2;
}

QString ZoomLeadingBlanksRemoved(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    return text.mid(i);
}

}  // namespace

void FORMDIG::drawZoomRegion(int32_t left, int32_t top) {
    Canvas* zoom = ImageControl1();
    if (const Picture* picture = loadedPicture())
        zoom->graphics().DrawPicture(*picture, 0, 0, zoom->width(), zoom->height(), left, top, zoom->width(),
                                     zoom->height());
}

// ---- Zoom box ----

void FORMDIG::DCLS() {
    helpers_.Guarded([&] {
        Graphics& g = ImageControl1()->graphics();
        g.ForeColor = static_cast<uint32_t>(DREFCOL);
        g.FillRect(0, 0, ImageControl1()->width(), ImageControl1()->height());
    });
}

void FORMDIG::LINEONOFF() {
    Canvas* zoom = ImageControl1();
    if (!ControlVisible(zoom)) return;
    LineControl* horizontal = line(QStringLiteral("Line3"));
    if (ControlVisible(horizontal)) {
        // The centre lines hold window pixels; the zoom box draws in its own.
        const int zx = ControlLeft(zoom), zy = ControlTop(zoom);
        Graphics& g = zoom->graphics();
        g.ForeColor = horizontal->LineColor();
        for (const LineControl* l : {horizontal, line(QStringLiteral("Line4"))})
            g.DrawLine(l->X1() - zx, l->Y1() - zy, l->X2() - zx, l->Y2() - zy);
        return;
    }
    if (NearImageEdge(VX, VY)) DCLS();
    drawZoomRegion(ScaleLeft, ScaleTop);
    DoEvents(20);
}

void FORMDIG::LINEON() {
    line(QStringLiteral("Line3"))->setVisible(true);
    line(QStringLiteral("Line4"))->setVisible(true);
    LINEONOFF();
}

void FORMDIG::LINEOFF() {
    line(QStringLiteral("Line3"))->setVisible(false);
    line(QStringLiteral("Line4"))->setVisible(false);
    LINEONOFF();
}

// The zoom box follows the crosshair's image point; DCMOVE2 also moves the
// screen crosshair.
void FORMDIG::moveZoomBox(bool withCrosshair) {
    helpers_.Guarded([&] {
        JJ = 1;
        ScaleLeft = VX - SSW2;
        ScaleTop = VY - SSH2;
        if (NearImageEdge(VX, VY)) DCLS();
        drawZoomRegion(ScaleLeft, ScaleTop);
        LINEONOFF();
        if (withCrosshair) DCSHOW();
        JJ = 0;
    });
}

void FORMDIG::DCMOVE() { moveZoomBox(false); }

void FORMDIG::DCMOVE2() { moveZoomBox(true); }

void FORMDIG::DPVIEW() {
    helpers_.Guarded([&] {
        ScaleLeft = XA - SSW2;
        ScaleTop = YA - SSH2;
        DCLS();
        drawZoomRegion(ScaleLeft, ScaleTop);
        if (ControlVisible(line(QStringLiteral("Line3"))) || ControlVisible(line(QStringLiteral("Line4")))) LINEOFF();
    });
}

void FORMDIG::DPVIEW2() { DPVIEW(); }

void FORMDIG::DRANGE() {
    helpers_.Guarded([&] {
        DFLAG2 = 0;
        if (std::abs(TXA) >= SSW2 - RS - 1) {
            XA += TXA;
            TXA = 0;
            DFLAG = DFLAG2 = 1;
        }
        if (std::abs(TYA) >= SSH2 - RS - 1) {
            YA += TYA;
            TYA = 0;
            DFLAG = DFLAG2 = 1;
        }
        if (DFLAG2 == 1) DPVIEW();
        if (SM == 2 && DLM == 1) {
            // The semi-automatic follow goes on only as far as the user drags
            // the mouse ahead of the measuring point.
            DoEventsOnce();
            VSDUMCT = 1;
            const auto mayGoOn = [] {
                if (VSDUM == 0) return false;
                return LD == 1 ? VXT >= XA + TXA : LD == 2 ? VXT <= XA + TXA : false;
            };
            while (EFLAG != 1 && !mayGoOn()) DoEventsOnce();
        }
    });
}

void FORMDIG::DWTEST() {
    DCLS();
    DoEvents(50);
}

// ---- Screen crosshair, readout and scan markers ----

// The show loop's second crosshair goes away whenever the crosshair moves.
void FORMDIG::hideShowLoopMarkers() {
    if (SHOWLOOP != -1) return;
    shape(QStringLiteral("Line1A"))->setVisible(false);
    shape(QStringLiteral("Line2A"))->setVisible(false);
}

// The crosshair's two lines about the window point CX, CY.
void FORMDIG::placeCrosshair() {
    MoveControl(shape(QStringLiteral("Line1")), CX, CY - 8);
    MoveControl(shape(QStringLiteral("Line2")), CX - 8, CY);
}

// The lower and upper limit icons at the image column `imageX`, on the rows
// MINAX2 and MAXAX2 of the vertical search window.
void FORMDIG::showLimitIcons(double imageX) {
    CX = ImageToWindowX(imageX);
    CY = ImageToWindowY(MINAX2);
    Canvas* lower = canvas(QStringLiteral("Imagell"));
    MoveControl(lower, CX - 13, CY);
    lower->setVisible(true);
    CY = ImageToWindowY(MAXAX2);
    Canvas* upper = canvas(QStringLiteral("Imageul"));
    MoveControl(upper, CX - 13, CY - 7);
    upper->setVisible(true);
}

void FORMDIG::DCSHOW() {
    helpers_.Guarded([&] {
        hideShowLoopMarkers();
        CX = ImageToWindowX(VX);
        CY = ImageToWindowY(VY);
        placeCrosshair();
        if ((SM == 4 || SM == 5) && PAM == 3) {
            MoveControl(shape(QStringLiteral("Shape3")), CX - ImageLengthToWindow(MSS, iWidth, SSX),
                  CY - ImageLengthToWindow(MSS, iDepth, SSY));
            SHAPE3D();
        }
        const auto number = [this](const QVariant& v) { return ZoomLeadingBlanksRemoved(myCStr(v)); };
        QString readout = QStringLiteral("(") + number(VX) + QStringLiteral(",") + number(iDepth - VY - 1) +
                          QStringLiteral(")");
        if (CT == 2) {
            DPIXEL();
            readout += QStringLiteral(",") + number(GPA);
        } else if (CT == 3) {
            DPIXEL();
            readout += QStringLiteral(",") + number(RGB4) + QStringLiteral(",") + number(RGB5) +
                       QStringLiteral(",") + number(RGB6);
        } else if (CT != 1 && CT != 4) {
            return;
        }
        Label* label9 = label(QStringLiteral("Label9"));
        if (label9->Caption() != readout) label9->SetCaption(readout);
    });
}

void FORMDIG::DCSHOW2() {
    helpers_.Guarded([&] {
        CX = ImageToWindowX(XAT);
        CY = ImageToWindowY(YAT);
        placeCrosshair();
        if (SHOWLOOP == -1) {
            ShapeControl* vertical = shape(QStringLiteral("Line1A"));
            ShapeControl* horizontal = shape(QStringLiteral("Line2A"));
            MoveControl(vertical, CX - 1, CY - 10);
            MoveControl(horizontal, CX - 10, CY - 1);
            vertical->setVisible(true);
            horizontal->setVisible(true);
        }
    });
}

void FORMDIG::DCSHOW3() {
    helpers_.Guarded([&] {
        hideShowLoopMarkers();
        CX = ImageToWindowX(XA + TXA);
        CY = ImageToWindowY(YA + TYA);
        placeCrosshair();
    });
}

void FORMDIG::DCSHOW5() {
    helpers_.Guarded([&] {
        hideShowLoopMarkers();
        MINAX = static_cast<float>(TEMP2 + VSW);
        MAXAX = static_cast<float>(TEMP2 - VSW);
        MINAX2 = MINAX;
        MAXAX2 = MAXAX;
        showLimitIcons(TEMP1);
    });
}

// ---- Box outlines ----

namespace {

// The four shared outline lines along the edges of `box`; ShapeL1's
// visibility switches them all.
void OutlineBox(FORMDIG& w, const QWidget* box) {
    const int l = ControlLeft(box), t = ControlTop(box), width = box->width(), height = box->height();
    const auto colour = static_cast<uint32_t>(w.shape(QStringLiteral("Line1"))->FillColor());
    LineControl* edges[4] = {w.line(QStringLiteral("ShapeL1")), w.line(QStringLiteral("ShapeL2")),
                             w.line(QStringLiteral("ShapeL3")), w.line(QStringLiteral("ShapeL4"))};
    for (LineControl* e : edges) e->SetLineColor(colour);
    edges[0]->SetEndPoints(l, t, l, t + height);
    edges[1]->SetEndPoints(l + width, t, l + width, t + height);
    edges[2]->SetEndPoints(l, t, l + width, t);
    edges[3]->SetEndPoints(l, t + height, l + width, t + height);
    const bool first = ControlVisible(edges[0]), second = ControlVisible(edges[1]);
    if (first != second)
        for (LineControl* e : edges) e->setVisible(first);
}

}  // namespace

void FORMDIG::SHAPE3D() { OutlineBox(*this, shape(QStringLiteral("Shape3"))); }
void FORMDIG::SHAPE4D() { OutlineBox(*this, shape(QStringLiteral("Shape4"))); }

// ---- Speed ----

void FORMDIG::DIGDELAY() {
    switch (XDELAY) {
    case 2: DoEvents(1); break;
    case 3: DoEvents(20); break;
    case 4: DoEvents(100); break;
    case 5: DoEvents(500); break;
    default: break;
    }
}

}  // namespace pq
