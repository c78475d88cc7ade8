// DDRAWICON1: the set-up icons brought into line with the stored points.
// Points beyond the image are reset with one message; every visible icon
// then stands with its marked pixel on its point, or rests in its palette
// twin while its point is not placed.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

namespace {

struct PointRef {
    float* x;
    float* y;
};

// Every set-up point but the pause bars, in the order they are checked.
// The grid-line colour sample is checked like the others.
const PointRef kCheckedPoints[] = {
    {&XX4, &YY4},       {&XX4A, &YY4A},     {&XX0, &YY0},     {&XX1, &YY1},     {&XX2, &YY2},
    {&XX3, &YY3},       {&XXAMAX, &YYAMAX}, {&MINAXX, &MINAX}, {&MAXAXX, &MAXAX}, {&XX5A, &YY5A},
    {&XX5, &YY5},       {&XAB, &YAB},       {&XX6, &YY6},     {&XARMAX, &YARMAX}, {&XARMIN, &YARMIN},
    {&PXX0, &PYY0},     {&PXX1, &PYY1},     {&PXX2, &PYY2},
};

// Resets the points beyond the image; true when any was reset.
bool ResetPointsBeyondImage() {
    bool reset = false;
    for (const PointRef& p : kCheckedPoints) {
        if (static_cast<double>(*p.x) > iWidth || static_cast<double>(*p.y) > iDepth) {
            *p.x = *p.y = 0;
            reset = true;
        }
    }
    for (int n = 9; n >= 0; --n) {
        if (PBX(n) > iWidth || PBY(n) > iDepth) {
            PBX(n) = PBY(n) = 0;
            reset = true;
        }
    }
    return reset;
}

// Placed tests: the colour samples and the end want y inside the image's
// lower edge and not 0; every other item y above 0.
bool PlacedInside(float y) { return static_cast<double>(iDepth) - y > 0 && y != 0; }
bool PlacedAbove0(float y) { return y > 0; }

// A visible icon on its point, or back in its palette twin.
void PlaceIcon(QWidget* icon, QWidget* twin, const SetupIconEntry& entry, bool placed, double x, double y) {
    if (!ControlVisible(icon)) return;
    if (placed)
        MoveControl(icon, ImageToWindowX(x) - entry.marked.x(), ImageToWindowY(y) - entry.marked.y());
    else
        MoveControl(icon, ControlLeft(twin) + entry.rest.x(), ControlTop(twin) + entry.rest.y());
}

}  // namespace

void FORMDIG::DDRAWICON1() {
    helpers_.Guarded([&] {
        TEMP88 = ResetPointsBeyondImage() ? 1 : 0;
        if (TEMP88 == 1) {
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("Some Icon Positions are Located Beyond the Limits of the Current Image") +
                               QChar(13) + QStringLiteral("These Positions Will be Set to Zero..."),
                           48, QStringLiteral("Icon Positions"));
            TEMP88 = 0;
        }

        const auto place = [&](const char* code, float x, float y, bool placed) {
            const SetupIconEntry& entry = *SetupIconByCode(QString::fromLatin1(code));
            PlaceIcon(control(entry.icon), control(entry.twin), entry, placed, x, y);
        };
        place("COL1", XX4, YY4, PlacedInside(YY4));
        place("COL2", XX4, YY4, PlacedInside(YY4));
        place("COL3", XX4A, YY4A, PlacedInside(YY4A));
        place("X1", XX0, YY0, PlacedAbove0(YY0));
        place("X2", XX1, YY1, PlacedAbove0(YY1));
        place("Y1", XX2, YY2, PlacedAbove0(YY2));
        place("Y2", XX3, YY3, PlacedAbove0(YY3));
        place("BEG", XAB, YAB, PlacedAbove0(YAB));
        place("LL", MINAXX, MINAX, PlacedAbove0(MINAX));
        place("UL", MAXAXX, MAXAX, PlacedAbove0(MAXAX));
        place("GR", XX5A, YY5A, PlacedAbove0(YY5A));
        place("FL", XX5, YY5, PlacedAbove0(YY5));
        const SetupIconEntry& bar = *SetupIconByCode(QStringLiteral("PB"));
        for (I = 9; I >= 0; --I)
            PlaceIcon(canvas(bar.icon, I), canvas(bar.twin, I), bar, PBY(I) > 0, PBX(I), PBY(I));
        place("END", XXAMAX, YYAMAX, PlacedInside(YYAMAX));

        // The line-side divider: the Ymin point's height by default; parked
        // below the window while it has no point.
        if (YY6 <= 0 && YY2 > 0) {
            XX6 = XX2;
            YY6 = YY2;
        }
        QWidget* divider = control(QStringLiteral("Imageline"));
        if (ControlVisible(divider)) {
            const QWidget* panel1 = Panel3D1();
            divider->resize(panel1->width() - 20, divider->height());
            MoveControl(divider, 10, YY6 > 0 ? ImageToWindowY(YY6) : ControlTop(panel1) + 100);
        }

        place("RC", XARMAX, YARMAX, PlacedAbove0(YARMAX));
        place("LC", XARMIN, YARMIN, PlacedAbove0(YARMIN));
        place("P1", PXX0, PYY0, PlacedAbove0(PYY0));
        place("P2", PXX1, PYY1, PlacedAbove0(PYY1));
        place("P3", PXX2, PYY2, PlacedAbove0(PYY2));
        DTESTICON();
    });
}

}  // namespace pq
