// The density profile stage: its layout, the profile graph with its scale,
// the lane strip and the gel thumbnail with the lane outlines, the stage's
// entry and the lane results' wait for its end.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace pq {

namespace {
// The order is left, right, top, bottom and must match the edges array in GMINMAX, which pairs the
// two by index.
const char* const kOutlines[4] = {"ISHAPEL1", "ISHAPEL2", "ISHAPEL3", "ISHAPEL4"};
}  // namespace

// Scales a sample to the plot area and turns y over, since screen y grows downwards. With XMIN 0,
// XDIF 200 and PSW 500, x = 50 lands at 125; with YMIN 10, YDIF 100 and PSH 400, y = 35 lands at
// 300. XDIF and YDIF must not be 0, which GMINMAX sees to as its last step.
QPointF FORMDIG2::GraphPoint(float x, float y) const {
    const float dx = x - XMIN, dy = y - YMIN;
    const float gx = static_cast<float>(static_cast<double>(dx) / XDIF * PSW);
    const float gy = static_cast<float>(PSH - static_cast<double>(dy) / YDIF * PSH);
    return QPointF(gx, gy);
}

// The inverse of GraphPoint: with the same scale, the point (125, 300) gives back x = 50 and y =
// 35.
QPointF FORMDIG2::ProfilePoint(float gx, float gy) const {
    return QPointF(static_cast<float>(XDIF * (gx / PSW) + XMIN), static_cast<float>((1 - gy / PSH) * YDIF + YMIN));
}

bool FORMDIG2::BandValuesShown() const {
    // The button's icon is itself the state: values count as shown while it holds the very picture
    // of Imagetool22. The null test keeps two empty pictures from passing as a match.
    const PictureHandle& shown = bevel(QStringLiteral("GTool2C1"))->Icon();
    return shown != nullptr && shown == canvas(QStringLiteral("Imagetool22"))->Backdrop();
}

void FORMDIG2::GSTART() {
    helpers_.Guarded([&] {
        // A stage that starts afresh finds no peaks of an earlier pass.
        for (int32_t l = 1; l <= 1000; ++l) NPEAK(l) = NPEAK2(l) = 0;
        for (int32_t p = 1; p <= 2500; ++p)
            NPEAKX1(p) = NPEAKX2(p) = NPEAKY1(p) = NPEAKY2(p) = NPEAKL1(p) = NPEAKL2(p) = 0;
        // Each lane gets its four outline lines once; those that already exist are kept, so
        // entering the stage again makes no duplicates.
        for (int32_t b = 1; b <= DINDEX - 1; ++b)
            for (const char* name : kOutlines)
                if (element(QString::fromLatin1(name), b) == nullptr) NewControlElement(QString::fromLatin1(name), b);
        BevelButton* area = bevel(QStringLiteral("GTool2C1"));
        // Putting the Imagetool21 picture on the button switches the band values off, as
        // BandValuesShown reads this icon.
        area->SetIcon(canvas(QStringLiteral("Imagetool21"))->Backdrop());
        area->SetCaption(QString());
        TESTMIN();
        PINDEX = 0;
        PCOUNT = 0;
        // BINDEX equal to DINDEX means that all lanes are done, so there is nothing to start.
        if (BINDEX != DINDEX) {
            BINDEX = 1;
            REDRAW();
            // The layout lets events run: a handler may have left the stage
            // or moved on from lane 1 meanwhile.
            if (EFLAG == 1 || isClosed() || GCOUNT != 2 || BINDEX != 1 || DINDEX < 2 ||
                static_cast<size_t>(BINDEX) >= NLANE.size())
                return;
            GFINDPEAK();
        }
    });
}

// Enters the stage and does not return until it is over: events are pumped in the loop below until
// the last lane is passed, the stage is left or the window closes.
void FORMDIG2::DUN1DA() {
    // While the lanes' profiles are shown only Help and Exit are usable: the
    // Options commands (box files, box edits) belong to the boxes the stage
    // has left behind.
    TESTMIN();
    MENUOFF();
    helpers_.MenuCommand(6);
    if (EFLAG == 1) {
        // The resume request is dropped, so that a later entry starts afresh.
        ProfileResume = false;
        MousePointer(0);
        return;
    }
    // The results' Backup resumes the stage at the last lane instead.
    if (!std::exchange(ProfileResume, false)) GSTART();
    while (BINDEX != DINDEX && GCOUNT != 0 && EFLAG != 1 && !isClosed()) DoEvents(10);
    // The loop also ends when the stage is abandoned, so the conditions are tested again and only
    // a regular end calls LaneResults. With DINDEX 4 that is when BINDEX goes from lane 3 to 4.
    if (BINDEX == DINDEX && GCOUNT == 2 && EFLAG != 1 && !isClosed() && LaneResults) LaneResults();
}

void FORMDIG2::StageLayoutProfile() {
    GBORDER();
    const int W = Width(), H = Height();
    control(QStringLiteral("Image1"))->setVisible(true);
    ImageControl1()->setVisible(false);
    BevelButton* status = Panel3D1();
    // The status panel gets its height first, because the panels, buttons and graph area below are
    // placed from it.
    status->resize(status->width(), DHEIGHT - 1 - DHEIGHT2);
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    SetControlBounds(frame, W - frame->width() - 1, 2, frame->width(), H - DHEIGHT - 3);
    // ImageControl1 is hidden but still moved, because the lane strip takes its position and width
    // from it.
    MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
    frame->setVisible(true);
    Canvas* strip = canvas(QStringLiteral("ImageControl2"));
    SetControlBounds(strip, ControlLeft(ImageControl1()), ControlTop(ImageControl1()), ImageControl1()->width(),
                     H - DHEIGHT - 10);
    strip->setVisible(true);
    Grid1()->setVisible(false);
    label(QStringLiteral("GridLabel1"))->setVisible(false);
    SetControlBounds(status, 0, H - status->height(), W - DWIDTH, status->height());
    status->setEnabled(true);
    if (ControlVisible(status)) PANTEXT1();
    Canvas* live = canvas(QStringLiteral("Picture1"));
    SetControlBounds(live, ControlLeft(status) + 1, ControlTop(status) + 1, status->width() - 2, status->height() - 2);
    live->setVisible(true);
    QWidget* thumb = control(QStringLiteral("Image1"));
    // The thumbnail covers exactly the same area as Picture1 and is raised above it further down.
    SetControlBounds(thumb, ControlLeft(live), ControlTop(live), live->width(), live->height());
    Canvas* graph = canvas(QStringLiteral("Picture2"));
    SetControlBounds(graph, 1, 1, W - DWIDTH - 2, H - DHEIGHT - 2);
    SetControlBounds(shape(QStringLiteral("Picture2R")), 0, 0, W - DWIDTH, H - DHEIGHT);
    Command1()->setEnabled(false);
    graph->setVisible(true);
    shape(QStringLiteral("Picture2R"))->setVisible(true);
    thumb->raise();
    // The plot area is smaller than the canvas: the 18 pixels below it hold the axis labels, which
    // GMINMAX places 3 pixels under PSH.
    PSW = static_cast<float>(graph->width() - 4);
    PSH = static_cast<float>(graph->height() - 18);
    for (int32_t k = 1; k <= PCOUNT; ++k) {
        // Peak marks are stored in screen pixels, so a resize must stretch them: going from 500 to
        // 600 wide gives 1.2, and a mark at 100 moves to 120. Before any size is known the factor
        // is 1.
        const double sx = PSWOLD > 0 ? PSW / static_cast<double>(PSWOLD) : 1.0;
        const double sy = PSHOLD > 0 ? PSH / static_cast<double>(PSHOLD) : 1.0;
        GL1X1(k) = static_cast<float>(GL1X1(k) * sx);
        GL1X2(k) = static_cast<float>(GL1X2(k) * sx);
        GL1Y1(k) = static_cast<float>(GL1Y1(k) * sy);
        GL1Y2(k) = static_cast<float>(GL1Y2(k) * sy);
        GL1L(k) = static_cast<float>(GL1L(k) * sx);
        GL1T(k) = static_cast<float>(GL1T(k) * sy);
        PlacePeakNumber(k);
        GLINEADJ(k);
    }
    ShapeControl* modes = shape(QStringLiteral("Panel3D7"));
    SetControlBounds(modes, ControlLeft(frame), H - status->height() - DHEIGHT2, frame->width(), DHEIGHT2);
    SetControlBounds(Command1(), ControlLeft(frame) + 16, ControlTop(status) + 5, frame->width() - 33,
                     status->height() - 11);
    ShapeControl* tools = shape(QStringLiteral("Imagebkg"));
    SetControlBounds(tools, 0, H - status->height() - DHEIGHT2, W - DWIDTH, DHEIGHT2);
    tools->setVisible(true);
    Label* caption = label(QStringLiteral("GTool1aL1"));
    caption->resize(tools->width(), caption->height());
    PlaceModeIcons(modes);
    // The sizes are remembered only after the marks are scaled; done earlier, old and new would be
    // equal and the marks would stay put.
    PSHOLD = static_cast<int32_t>(PSH);
    PSWOLD = static_cast<int32_t>(PSW);
    GMINMAX();
}

void FORMDIG2::DrawProfileGraph() {
    // The scale has to be found before the curve is drawn, since GraphPoint depends on it.
    GMINMAX();
    GDRAWDATA();
    if (!BandValuesShown()) return;
    // The lane's own peaks are taken out of PINDEX before its areas are erased and found again: 12
    // with a PCOUNT of 5 becomes 7.
    PINDEX -= PCOUNT;
    GERASEAREA();
    for (int32_t k = 1; k <= PCOUNT; ++k)
        for (const char* name : {"GLINE1A", "GLINE1B", "GBOX1A", "GBOX1B"})
            if (Record* r = element(QString::fromLatin1(name), k)) r->SetVisible(true);
    GFINDAREA();
}

// Finds the lane's extremes and, from them, the scale that GraphPoint and ProfilePoint use. It
// also refreshes the lane name, axis labels, lane outlines, strip and thumbnail, so it is called
// on every layout and redraw.
void FORMDIG2::GMINMAX() {
    helpers_.Guarded([&] {
        // Once the last lane is passed BINDEX has no samples behind it; the old scale is then left
        // as it is.
        if (BINDEX == DINDEX || BINDEX < 1 || BINDEX >= static_cast<int32_t>(NLANE.size())) return;
        if (GSM == 1 && (GSQ == 1 || GSQ == 2)) {
            // The index into SEQLAB stops at 10, so any later sequence lane is shown with that
            // last name.
            const QString name = GSQ == 2 ? QStringLiteral("Lane ") + SEQLAB(std::min(BINDEX, 10))
                                          : QStringLiteral("Lane ") + myCStr(BINDEX) + QStringLiteral(" of ") +
                                                myCStr(DINDEX - 1);
            Command1()->setText(name);
            label(QStringLiteral("GTool1aL1"))->SetCaption(QStringLiteral("Digitizing ") + name);
        }
        const std::vector<float>& xs = XLANE[static_cast<size_t>(BINDEX)];
        const std::vector<float>& ys = YLANE[static_cast<size_t>(BINDEX)];
        const int32_t n = NLANE[static_cast<size_t>(BINDEX)];
        // Samples start at index 1. The extremes begin with the first real sample rather than 0,
        // which would otherwise become a false minimum; a lane without samples gets 0.
        XMIN = XMAX = xs.size() > 1 ? xs[1] : 0.0f;
        YMIN = YMAX = ys.size() > 1 ? ys[1] : 0.0f;
        for (int32_t i = 1; i <= n; ++i) {
            const float x = xs[static_cast<size_t>(i)], y = ys[static_cast<size_t>(i)];
            if (x <= XMIN) XMIN = x;
            if (x >= XMAX) XMAX = x;
            if (y <= YMIN) YMIN = y;
            if (y >= YMAX) YMAX = y;
        }
        XDIF = XMAX - XMIN;
        YDIF = YMAX - YMIN;
        Canvas* graph = canvas(QStringLiteral("Picture2"));
        const int gx = ControlLeft(graph), gy = ControlTop(graph);
        struct Axis {
            const char* name;
            float value;
        };
        const Axis axes[4] = {{"GLAB1", XMIN}, {"GLAB2", XMAX}, {"GLAB3", YMIN}, {"GLAB4", YMAX}};
        for (int k = 0; k < 4; ++k) {
            Label* l = label(QString::fromLatin1(axes[k].name));
            l->SetCaption(myCStr(axes[k].value));
            // LABW comes before the position is worked out, because the right and bottom labels
            // are aligned by the label's own size.
            LABW(k + 1, 0);
            const int left = k == 0 ? 4 : k == 1 ? WholePixels(PSW) - l->width() : 1;
            const int top = k < 2 ? WholePixels(PSH) + 3 : k == 2 ? WholePixels(PSH) - l->height() : 0;
            MoveControl(l, gx + left, gy + top);
            l->setVisible(true);
            l->raise();
        }
        // All four pictures are hidden first; Imagedens1 alone comes back, and only while the
        // button carries the Imagetool21 icon.
        for (const char* name : {"Imagedens1", "Imagedens2", "Imagedens3", "Imagedens4"})
            control(QString::fromLatin1(name))->setVisible(false);
        for (const char* name : {"GLAB1", "GLAB2", "GLAB3", "GLAB4"}) control(QString::fromLatin1(name))->setEnabled(false);
        for (const char* name : {"GLAB5", "GLAB6", "GLAB7"}) control(QString::fromLatin1(name))->setVisible(false);
        QWidget* dens = control(QStringLiteral("Imagedens1"));
        MoveControl(dens, gx + WholePixels((PSW - dens->width()) / 2.0), gy + WholePixels(PSH) + 3);
        if (bevel(QStringLiteral("GTool2C1"))->Icon() == canvas(QStringLiteral("Imagetool21"))->Backdrop()) {
            dens->setVisible(true);
            dens->raise();
        }
        QWidget* thumb = control(QStringLiteral("Image1"));
        const double x0 = ControlLeft(thumb), y0 = ControlTop(thumb), w = thumb->width(), h = thumb->height();
        // Before an image is loaded its size may be 0, so at least 1 is used as the divisor.
        const double iw = std::max(1, iWidth), id = std::max(1, iDepth);
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            const double L = GBOXL(i), R = GBOXR(i), T = GBOXT(i), B = GBOXB(i);
            const bool current = i == BINDEX;
            const int t = current ? 2 : 1;
            // Image edges are scaled to the thumbnail: a lane from 100 to 150 in an image 500
            // wide, on a thumbnail 250 wide, has its left line at x0 + 50 and its right line at x0
            // + 50 + 25 - 1 = x0 + 74. The current lane's lines are 2 thick, the others 1.
            const QRect edges[4] = {
                QRect(WholePixels(x0 + L / iw * w), WholePixels(y0 + T / id * h), t, WholePixels((B - T) / id * h)),
                QRect(WholePixels(x0 + L / iw * w + (R - L) / iw * w - 1), WholePixels(y0 + T / id * h), t,
                      WholePixels((B - T) / id * h)),
                QRect(WholePixels(x0 + L / iw * w), WholePixels(y0 + T / id * h), WholePixels((R - L) / iw * w), t),
                QRect(WholePixels(x0 + L / iw * w), WholePixels(y0 + T / id * h + (B - T) / id * h - 1),
                      WholePixels((R - L) / iw * w), t)};
            for (int k = 0; k < 4; ++k) {
                Record* r = element(QString::fromLatin1(kOutlines[k]), i);
                if (r == nullptr) continue;
                r->SetBounds(edges[k].x(), edges[k].y(), edges[k].width(), edges[k].height());
                r->SetFillColor(static_cast<int>(current ? SCOL : SCOL3));
                // The lines are always placed, but shown only while Panel3D1 is hidden, the same
                // condition under which the thumbnail is painted.
                if (!ControlVisible(Panel3D1())) r->SetVisible(true);
            }
        }
        DoEventsOnce();
        // The picture is fetched after the events have run, so that no pointer to it is held while
        // a handler might replace it.
        const Picture* picture = ImageControl1i()->Backdrop().get();
        if (picture != nullptr) {
            PaintLaneStrip();
            if (!ControlVisible(Panel3D1())) {
                auto* canvasThumb = qobject_cast<Canvas*>(thumb);
                if (canvasThumb != nullptr) {
                    canvasThumb->Refresh(true);
                    canvasThumb->graphics().DrawPicture(*picture, 0, 0, thumb->width(), thumb->height(), 0, 0,
                                                        picture->width(), picture->height());
                }
            }
        }
        // A flat lane has no span, and GraphPoint would divide by zero. The span is set to 1 only
        // now, after the labels have shown the true extremes; a flat curve is then drawn along the
        // bottom at PSH.
        if (XDIF == 0) XDIF = 1;
        if (YDIF == 0) YDIF = 1;
    });
}

// Rests the label on the highest curve point between the peak's limits, which is the smallest
// screen y. With that point at 80 and a label 14 high the top is 66; a point at 10 would give -4,
// so 3 is used. It relies on the curve GDRAWDATA stored last, and falls back to GL1T when no point
// lies between the limits.
float FORMDIG2::PeakLabelTop(int32_t i) const {
    const Record* label = element(QStringLiteral("GLABEL1"), i);
    if (label == nullptr) return GL1T(i);
    // The two limits may be stored in either order.
    const float left = std::min(GL1X1(i), GL1X2(i)), right = std::max(GL1X1(i), GL1X2(i));
    std::optional<int> top;
    for (const QPoint& p : profileCurve_)
        if (p.x() >= left && p.x() <= right) top = std::min(top.value_or(p.y()), p.y());
    if (!top) return GL1T(i);
    const float t = static_cast<float>(*top - label->Height());
    return t < 0 ? 3.0f : t;
}

void FORMDIG2::GDRAWDATA() {
    helpers_.Guarded([&] {
        TESTMIN();
        if (BINDEX == DINDEX || BINDEX < 1 || BINDEX >= static_cast<int32_t>(NLANE.size())) return;
        DUMCT2 = 0;
        Canvas* graph = canvas(QStringLiteral("Picture2"));
        graph->Refresh(true);
        controlAs<TextField>(QStringLiteral("GTool2L2"))->setText(myCStr(BINDEX));
        const std::vector<float>& xs = XLANE[static_cast<size_t>(BINDEX)];
        const std::vector<float>& ys = YLANE[static_cast<size_t>(BINDEX)];
        const int32_t n = NLANE[static_cast<size_t>(BINDEX)];
        Graphics& g = graph->graphics();
        // Samples above three quarters of the range are counted: with YMIN 20 and YDIF 200 the
        // mark is 170.
        const double high = YMIN + 0.75 * static_cast<double>(YDIF);
        // The curve is rebuilt in screen pixels on each draw, because PeakLabelTop searches it;
        // points of another lane or size would misplace the labels.
        profileCurve_.clear();
        profileCurve_.reserve(n);
        for (int32_t i = 1; i <= n; ++i) {
            const QPointF p = GraphPoint(xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]);
            XP = static_cast<float>(p.x());
            YP = static_cast<float>(p.y());
            if (ys[static_cast<size_t>(i)] > high) ++DUMCT2;
            // Each line joins a sample to the one before it, kept in XP2 and YP2, so the first
            // sample only sets the starting point.
            if (i > 1) {
                g.ForeColor = static_cast<uint32_t>(QBColor(1));
                g.DrawLine(WholePixels(XP), WholePixels(YP), WholePixels(XP2), WholePixels(YP2));
            }
            profileCurve_.append(QPoint(WholePixels(XP), WholePixels(YP)));
            XP2 = XP;
            YP2 = YP;
        }
        // The peak marks lie over the graph; the curve is drawn again above
        // them, so that no limit line or marker cuts it.
        if (RecordLayer* marks = layerOf(QStringLiteral("GLINE1"))) marks->update();
        g.ForeColor = static_cast<uint32_t>(QBColor(7));
        g.DrawLine(0, WholePixels(PSH) + 2, graph->width(), WholePixels(PSH) + 2);
        // Peaks normally fill a small part of a lane, so more than half the samples lying high
        // hints at a reversed image: 600 of 1000 gives 0.6 and warns. The test of n comes first to
        // avoid dividing by zero.
        if (n != 0 && TWARN4 == 0 && static_cast<double>(DUMCT2) / n > 0.5) {
            // Raised before the message box opens, so that a redraw while it is open does not
            // bring up a second one.
            TWARN4 = 1;
            MBDUM = MsgBox(QStringLiteral("Warning... If the peaks go down, the Positive/Negative selection made during "
                                          "the Setup procedure may be in error. The current setting is ") +
                               (GNEG == 1 ? QStringLiteral("Negative.") : QStringLiteral("Positive.")),
                           48, QStringLiteral("Positive/Negative"));
        }
    });
}

}  // namespace pq
