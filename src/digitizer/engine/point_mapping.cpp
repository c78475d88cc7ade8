/*
 * Carries stored values through the calibration globals and the image view to window positions,
 * and supplies the colour codes, sizes and cells for drawing markers.
 */
#include "digitizer/engine/point_mapping.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"

#include <array>
#include <cmath>
#include <limits>

namespace pq {

MappedPoint ValueToWindow(float x, float y) {
    MappedPoint m;
    // ValueToPixel leaves its result in A1 and B1, so their earlier values are kept here and put
    // back once the result is copied.
    const float keptA1 = A1, keptB1 = B1;
    ValueToPixel(x, y);
    m.u = A1;
    m.v = B1;
    A1 = keptA1;
    B1 = keptB1;
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Each axis is checked alone, so one may be NaN beside a valid other; OnImageArea still
    // rejects the point.
    m.x = std::isfinite(m.u) ? static_cast<float>(ImageToWindowX(m.u)) : none;
    m.y = std::isfinite(m.v) ? static_cast<float>(ImageToWindowY(m.v)) : none;
    return m;
}

bool OnImageArea(double x, double y) { return x >= 0 && x <= SSX && y >= 0 && y <= SSY; }

int32_t ScreenColourCode(int32_t code) { return code >= 0 && code <= QBColor.Ubound() ? code : 12; }

int32_t MarkerSize(int32_t size) { return size > 5 ? 5 : size; }

const std::vector<QPoint>& MarkerCells(int32_t size) {
    static const std::array<std::vector<QPoint>, 6> cells = [] {
        std::array<std::vector<QPoint>, 6> all;
        for (int s = 2; s <= 5; ++s) {
            const double r = s / 2.0;
            // A cell counts when its centre lies within r of the square's centre: at size 4 a
            // corner gives 2.25 + 2.25 = 4.5 > 4 and drops out, at size 3 it gives 2 <= 2.25 and
            // stays.
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    if ((x + 0.5 - r) * (x + 0.5 - r) + (y + 0.5 - r) * (y + 0.5 - r) <= r * r)
                        all[static_cast<size_t>(s)].emplace_back(x, y);
        }
        return all;
    }();
    // Sizes below 2 get entry 0, which the loop above leaves empty.
    return cells[static_cast<size_t>(size < 2 ? 0 : size > 5 ? 5 : size)];
}

}  // namespace pq
