/*
 * Moves the set-up points held in the globals by one step. Points stored as single values are
 * reached through two tables of pointers, and the pause bars through PBX and PBY between them. A
 * point at (0, 0) counts as not placed and stays where it is.
 */
#include "digitizer/engine/setup_slide.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"

namespace pq {

namespace {

struct Movable {
    float* x;
    float* y;
};

// Every set-up point in the order a step moves them; the pause bars come
// after the flat spots.
const Movable kBeforeBars[] = {
    {&XX4, &YY4},       {&XX4A, &YY4A},   {&XX0, &YY0},     {&XX1, &YY1},     {&XX2, &YY2},    {&XX3, &YY3},
    {&XXAMAX, &YYAMAX}, {&MINAXX, &MINAX}, {&MAXAXX, &MAXAX}, {&XX5, &YY5},   {&XX5A, &YY5A},
};
const Movable kAfterBars[] = {
    {&XAB, &YAB}, {&XX6, &YY6}, {&XARMAX, &YARMAX}, {&XARMIN, &YARMIN}, {&PXX0, &PYY0}, {&PXX1, &PYY1}, {&PXX2, &PYY2},
};

}  // namespace

void SlideSetupPoints(int32_t dx, int32_t dy) {
    const auto move = [dx, dy](const Movable& p) {
        // One coordinate other than 0 is enough: a step of (10, 0) takes (0, 5) to (10, 5).
        if (*p.x != 0 || *p.y != 0) {
            *p.x += static_cast<float>(dx);
            *p.y += static_cast<float>(dy);
        }
    };
    for (const Movable& p : kBeforeBars) move(p);
    for (int i = 9; i >= 0; --i) {
        if (PBX(i) != 0 || PBY(i) != 0) {
            PBX(i) += dx;
            PBY(i) += dy;
        }
    }
    for (const Movable& p : kAfterBars) move(p);
}

}  // namespace pq
