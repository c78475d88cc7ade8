// Dragging a picked peak end on the profile graph, or a band marker's edge
// on the lane strip, with the ends read out on the main button; the release
// that ends the pick.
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
#include "platform/shapes.h"

#include <algorithm>

namespace pq {

// Moves a picked peak end with the mouse, on the graph or through its marker on the strip, and
// shows both ends in profile units on the main button. XV carries the pick from press to release
// as peak number plus end digit, and an empty XV stops the drag and release handlers. Each drag
// handler refuses a position past the peak's other end or over a neighbour, then calls
// ProfileDragFinish for the caption, numbers and redraw. ProfileRelease clears the pick and puts
// back colours, button and lane caption.
void FORMDIG2::LaneStatusCaption() {
    if (GSM != 1) return;
    if (GSQ == 1) {
        Command1()->setText(QStringLiteral("Lane ") + myCStr(BINDEX).trimmed() + QStringLiteral(" of ") +
                            myCStr(DINDEX - 1).trimmed());
        label(QStringLiteral("GTool1aL1"))
            ->SetCaption(QStringLiteral("Digitizing Lane ") + myCStr(BINDEX).trimmed() + QStringLiteral(" of ") +
                         myCStr(DINDEX - 1).trimmed());
    } else if (GSQ == 2) {
        const QString letter = SEQLAB(std::clamp(BINDEX, 0, 10));
        Command1()->setText(QStringLiteral("Lane ") + letter);
        label(QStringLiteral("GTool1aL1"))->SetCaption(QStringLiteral("Digitizing Lane ") + letter);
    }
}

namespace {

// The drag's guards shared by both canvases; the picked peak and end, or
// nothing when the event does no more.
struct ProfileDragPick {
    int32_t peak = 0;
    QChar end;
};

}  // namespace

void FORMDIG2::Picture2_MouseDrag(int x, int y) {
    helpers_.Guarded([&] {
        if (BandValuesShown() || XV.isEmpty()) return;
        // With a button down, a repeated event at the same point is dropped before any redraw.
        if (MDZ >= 1 && x == MDX && y == MDY) return;
        MDX = x;
        MDY = y;
        if (MDZ != 1) return;
        // The last character of XV is the end, the rest the peak: "121" is end 1 of peak 12.
        const ProfileDragPick pick{static_cast<int32_t>(SVAR(XV.left(XV.size() - 1))), XV.back()};
        const int32_t i = pick.peak;
        // Profile position of a graph x.
        auto R = [&](double gx) { return WholePixels(gx / PSW * XDIF + XMIN); };
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (pick.end == QLatin1Char('1')) {
            // The ends must differ in whole profile positions as well as in pixels. With PSW 400,
            // XDIF 100 and XMIN 0, x 200 and 201 both read 50, so that move is refused. Touching
            // the previous peak's end is allowed.
            if (fx < GL1X2(i) && R(fx) < R(GL1X2(i)) && (i == 1 || fx >= GL1X2(i - 1))) {
                GL1X1(i) = fx;
                GL1Y1(i) = fy;
                GLINEADJ(i);
            }
        } else if (fx > GL1X1(i) && R(fx) > R(GL1X1(i)) && (i == PCOUNT || fx <= GL1X1(i + 1))) {
            GL1X2(i) = fx;
            GL1Y2(i) = fy;
            GLINEADJ(i);
        }
        // Runs after a refused move too, so the button shows the ends as they stand.
        ProfileDragFinish(i);
    });
}

void FORMDIG2::ImageControl2_MouseDrag(int x, int y) {
    (void)x;
    helpers_.Guarded([&] {
        if (BandValuesShown() || XV.isEmpty()) return;
        if (ControlVisible(Grid2()) || !ControlVisible(canvas(QStringLiteral("Picture2")))) return;
        if (MDZ >= 1 && x == MDX && y == MDY) return;
        MDX = x;
        MDY = y;
        if (MDZ != 1) return;
        const int32_t i = static_cast<int32_t>(SVAR(XV.left(XV.size() - 1)));
        const bool topEdge = XV.back() == QLatin1Char('1');
        DUMCT17 = 0;
        DUMCT18 = i;
        Canvas* strip = canvas(QStringLiteral("ImageControl2"));
        // Markers are placed in window coordinates while y counts from the strip's top, so sy is
        // taken off on reading and added on writing.
        const int sy = ControlTop(strip);
        const double H = strip->height();
        auto top = [&](int32_t k) { return element(QStringLiteral("GSHAPE"), k)->Top() - sy; };
        auto bottom = [&](int32_t k) { return top(k) + element(QStringLiteral("GSHAPE"), k)->Height(); };
        // Along the strip the peaks run down (scan direction 1) or up (2).
        const int32_t above = GLL == 2 ? i + 1 : i - 1, below = GLL == 2 ? i - 1 : i + 1;
        // The first and last marker lack a neighbour on one side and are limited there only by
        // their own other edge.
        const bool hasAbove = above >= 1 && above <= PCOUNT, hasBelow = below >= 1 && below <= PCOUNT;
        Record* band = element(QStringLiteral("GSHAPE"), i);
        if (topEdge && y < bottom(i) && (!hasAbove || y > bottom(above))) {
            DUMCT17 = 1;
            DUMCT = static_cast<float>(band->Top());
            // Read before SetBounds moves the top, so the bottom edge stays put: top 40, bottom 60
            // and y 45 give height 15.
            const int b = bottom(i);
            band->SetBounds(band->Left(), sy + y, band->Width(), b - y);
            // In direction 2 the top edge is the peak's right end. With H 200 and PSW 400, y 50
            // gives 300 there, but 100 in direction 1.
            if (GLL == 2)
                GL1X2(i) = static_cast<float>((1 - y / H) * PSW);
            else
                GL1X1(i) = static_cast<float>(y * PSW / H);
        } else if (!topEdge && y > top(i) && (!hasBelow || y < top(below))) {
            DUMCT17 = 1;
            band->SetHeight(y - top(i));
            if (GLL == 2)
                GL1X1(i) = static_cast<float>((1 - bottom(i) / H) * PSW);
            else
                GL1X2(i) = static_cast<float>(bottom(i) * PSW / H);
        }
        if (DUMCT17 == 1) GLINEADJ(i);
        ProfileDragFinish(i);
    });
}

void FORMDIG2::ProfileDragFinish(int32_t i) {
    auto R = [&](double gx) { return WholePixels(gx / PSW * XDIF + XMIN); };
    // Canvas y grows downward, so the height is measured from PSH: with PSH 200, YDIF 1000 and
    // YMIN 0, gy 50 reads 750.
    auto Q = [&](float gy) { return WholePixels(static_cast<double>(PSH - gy) / PSH * YDIF + YMIN); };
    CC = QStringLiteral("(") + myCStr(R(GL1X1(i))).trimmed() + QStringLiteral(",") + myCStr(Q(GL1Y1(i))).trimmed() +
         QStringLiteral(")-(") + myCStr(R(GL1X2(i))).trimmed() + QStringLiteral(",") +
         myCStr(Q(GL1Y2(i))).trimmed() + QStringLiteral(")");
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    PushButton* main = Command1();
    // The button is widened and its font reduced to hold four numbers; ProfileRelease sets the
    // narrower bounds again.
    SetControlBounds(main, ControlLeft(frame) + 6, ControlTop(main), frame->width() - 13, main->height());
    main->setFont(ProgramFont(SFONT, 9, false));
    main->setText(CC);
    GL1L(i) = (GL1X1(i) + GL1X2(i)) / 2;
    // The number follows its peak: over the curve's highest point between
    // the ends, not where the peak was first placed.
    GL1T(i) = PeakLabelTop(i);
    PlacePeakNumber(i);
    PlaceStripNumber(i);
    GDRAWDATA();
    PaintLaneStrip();
    DoEventsOnce();
}

void FORMDIG2::ProfileRelease(bool strip) {
    helpers_.Guarded([&] {
        if (BandValuesShown() || XV.isEmpty()) return;
        // A strip drag leaves the peak number in DUMCT18, and Picture2_MouseDown takes a 1 there
        // as a waiting prompt. Without this reset, dragging peak 1 would turn the next graph press
        // into an answer.
        if (strip) DUMCT17 = DUMCT18 = 0;
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            PeakColours(i, false);
            // A label disabled by a press on the lane strip stays so after a
            // release there.
            for (const char* name : {"GLABEL1", "GLABEL2", "GLABEL3"})
                if (!(strip && name[6] == '2'))
                    if (Record* label = element(QString::fromLatin1(name), i)) label->SetEnabled(true);
        }
        XV.clear();
        ShapeControl* frame = shape(QStringLiteral("Shape1"));
        PushButton* main = Command1();
        SetControlBounds(main, ControlLeft(frame) + 16, ControlTop(main), frame->width() - 33, main->height());
        main->setFont(ProgramFont(QStringLiteral("System"), 12, false));
        LaneStatusCaption();
        DoEventsOnce();
        GDRAWDATA();
    });
}

void FORMDIG2::Picture2_MouseUp() { ProfileRelease(false); }
void FORMDIG2::ImageControl2_MouseUp() { ProfileRelease(true); }

}  // namespace pq
