// The stored points drawn over the image: all of them under a wait text, the
// current pass only, or silently after a repaint; one marker, and the marker
// of a point just withdrawn.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "digitizer/point_markers.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"

#include <QTimer>

#include <cmath>
#include <exception>

namespace pq {

namespace {

QString RedrawText(bool bars) {
    return QStringLiteral("Please Wait...") + QChar(13) +
           (bars ? QStringLiteral("Redrawing Bar Graph Data Points") : QStringLiteral("Redrawing (X,Y) Data Points"));
}

}  // namespace

void FORMDIG::mapStoredPoint(int32_t i) {
    const MappedPoint m = ValueToWindow(XTT(i), YTT(i));
    A1 = m.x;
    B1 = m.y;
}

void FORMDIG::mapBarFoot() {
    const MappedPoint m = ValueToWindow(XV0T, YV2T);
    A2 = m.x;
    B2 = m.y;
}

void FORMDIG::drawBar() {
    if (!OnImageArea(A1, B1) || !std::isfinite(B2)) return;
    Graphics& g = graphics();
    g.ForeColor = static_cast<uint32_t>(QBColor(ScreenColourCode(D1COL2)));
    const auto top = static_cast<int>(B1), height = static_cast<int>(B2) - top;
    // A value below the foot's row: the bar runs up from the foot to it.
    if (height >= 0) g.FillRect(static_cast<int>(A1), top, 1, height);
    else g.FillRect(static_cast<int>(A1), top + height, 1, -height);
}

void FORMDIG::drawStoredPoints() {
    const bool bars = SM2 == 4;
    // The foot is the same for every bar: mapped once.
    if (bars) mapBarFoot();
    const float footX = A2, footY = B2;
    for (ICOUNT = 1; ICOUNT <= NUM; ++ICOUNT) {
        mapStoredPoint(ICOUNT);
        if (bars) {
            A2 = footX;
            B2 = footY;
            drawBar();
        } else {
            DPSET2();
        }
    }
}

void FORMDIG::DREDRAW() {
    helpers_.Guarded([&] {
        DoEventsOnce();
        MousePointer(11);
        Command1()->setEnabled(false);
        Command3()->setEnabled(false);
        TEMP9 = Panel3D1()->Caption();
        const bool bars = SM2 == 4;
        if (bars) PCXFULL();
        DD2 = RedrawText(bars);
        Panel3D1()->SetCaption(DD2);
        PANTEXT1();
        drawStoredPoints();
        if (!EraseModeOn()) Command1()->setEnabled(true);
        Command3()->setEnabled(true);
        MousePointer(0);
        Panel3D1()->SetCaption(TEMP9);
        PANTEXT1();
    });
}

void FORMDIG::DREDRAW2() {
    helpers_.Guarded([&] {
        MousePointer(11);
        TEMP9 = Panel3D1()->Caption();
        Command1()->setEnabled(false);
        Command3()->setEnabled(false);
        DD2 = RedrawText(false);
        Panel3D1()->SetCaption(DD2);
        PANTEXT1();
        for (ICOUNT = NUMOLD + 1; ICOUNT <= NUM; ++ICOUNT) {
            mapStoredPoint(ICOUNT);
            DPSET2();
        }
        Command1()->setEnabled(true);
        Command3()->setEnabled(true);
        MousePointer(0);
        Panel3D1()->SetCaption(TEMP9);
        PANTEXT1();
    });
}

void FORMDIG::DREDRAW3() {
    helpers_.Guarded([&] { drawStoredPoints(); });
}

void FORMDIG::DPSET2() {
    helpers_.Guarded([&] {
        if (OnImageArea(A1, B1)) DrawMarker(graphics(), static_cast<int32_t>(A1), static_cast<int32_t>(B1), D1COL2);
    });
}

void FORMDIG::DPSET3() {
    helpers_.Guarded([&] {
        if (OnImageArea(CX, CY)) DrawMarker(graphics(), CX, CY, D1COL2 == 9 ? 12 : 9);
    });
}

// The window's surface keeps what is drawn on it, so a repaint has to bring
// the image and the points back only when the surface has changed its size
// since the image was last drawn (PCXFULL or an earlier repaint); any other
// repaint shows the surface as it is, also the markers of a running pass.
void FORMDIG::EventPaint(Graphics& g) {
    const QSize size(g.Width(), g.Height());
    if (size == paintedSize_) return;
    paintedSize_ = size;
    try {
        const PictureHandle picture = ImageControl1i()->Backdrop();
        if (gfile.isEmpty() || picture == nullptr || picture->isNull()) return;
        g.ClearRect(0, 0, g.Width(), g.Height());
        if (const PictureHandle shown = view_.view(picture, QSize(Width() - DWIDTH, Height() - DHEIGHT)))
            g.DrawPicture(*shown, 0, 0);
        if (NUM > 0 && Command1()->text() != QLatin1String("Pause") && ControlVisible(Grid1())) DREDRAW3();
    } catch (...) {
        // Reported once the paint is over: a message box cannot wait inside it.
        QTimer::singleShot(0, [error = std::current_exception()] { ReportUncaughtError(error); });
    }
}

}  // namespace pq
