// A press on the profile graph or the lane strip: the answer to a waiting
// add/delete prompt, or the pick of one end of a peak (on the strip, one
// edge of its band marker), shown in the picked colours.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

int32_t ProfilePressButtons() {
    if (ControlKeyDown()) return 2;
    return MouseButtonDown() ? 1 : 0;
}

}  // namespace

void FORMDIG2::PeakColours(int32_t i, bool picked) {
    const uint32_t own = static_cast<uint32_t>(QBColor(i % 2 == 1 ? D2COL3 : D2COL4));
    const uint32_t line = picked ? static_cast<uint32_t>(QBColor(D2COL5)) : own;
    element(QStringLiteral("GLINE1"), i)->SetBorderColor(line);
    for (const char* name : {"GBOX1A", "GBOX1B"}) {
        Record* r = element(QString::fromLatin1(name), i);
        r->SetBorderColor(line);
        r->SetFillColor(static_cast<int>(line));
    }
    for (const char* name : {"GLINE1A", "GLINE1B"})
        element(QString::fromLatin1(name), i)->SetBorderColor(static_cast<uint32_t>(QBColor(picked ? 8 : 23)));
    for (const char* name : {"GLABEL1", "GLABEL2", "GLABEL3"})
            element(QString::fromLatin1(name), i)->SetTextColor(own);
    // Only a full-colour display colours the band marker's edge strips.
    if (GVGA == 2)
        for (const char* name : {"GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4"})
            element(QString::fromLatin1(name), i)->SetFillColor(static_cast<int>(line));
}

std::optional<int> FORMDIG2::PeakLabelAt(const QString& array, const EventArgs& press) const {
    const RecordLayer* layer = layerOf(array);
    if (layer == nullptr || press.control == nullptr) return std::nullopt;
    const QPoint at = ControlWindowPos(press.control) + QPoint(press.x, press.y);
    return layer->HitTestEnabled(array, at.x(), at.y());
}

bool FORMDIG2::GLABEL_MouseDown(const QString& array, int index) {
    // A pressed label is disabled and starts no drag; the next press on the
    // profile graph enables it again. A key would disable a peak number the
    // same way, were one to reach it; these labels are drawn elements that
    // never hold the keyboard focus, so every key goes to the window's own
    // key handler and no key handler of theirs is bound.
    if (Record* label = element(array, index)) label->SetEnabled(false);
    return false;
}

bool FORMDIG2::Picture2_MouseDown(int x, int y) {
    bool took = false;
    helpers_.Guarded([&] {
        MDZ = ProfilePressButtons();
        took = true;
        if (GCOUNT != 2) return;
        for (int32_t i = 1; i <= PCOUNT; ++i)
            for (const char* name : {"GLABEL1", "GLABEL2", "GLABEL3"})
                if (Record* label = element(QString::fromLatin1(name), i)) label->SetEnabled(true);
        if (BandValuesShown()) return;
        if (DUMCT18 == 1 && (MDZ == 1 || MDZ == 2)) {
            DUMCT18 = MDZ == 1 ? 2 : 3;
            TXA = x;
            TYA = y;
            return;
        }
        XV.clear();
        // Ends on the peak's inner side, within 5 px across and 2.5 px up or
        // down; a later end replaces the pick when no farther either way.
        const int gx = ControlLeft(canvas(QStringLiteral("Picture2")));
        const int gy = ControlTop(canvas(QStringLiteral("Picture2")));
        double lx = 5, ly = 2.5;
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            const Record* line = element(QStringLiteral("GLINE1"), i);
            const int ends[2][2] = {{line->X1() - gx, line->Y1() - gy}, {line->X2() - gx, line->Y2() - gy}};
            for (int e = 0; e < 2; ++e) {
                const double dx = std::abs(x - ends[e][0]), dy = std::abs(y - ends[e][1]);
                const bool inner = e == 0 ? x >= ends[e][0] : x <= ends[e][0];
                if (dx <= lx && dy <= ly && inner) {
                    XV = myCStr(i).trimmed() + QString::number(e + 1);
                    lx = dx;
                    ly = dy;
                }
            }
        }
        if (XV.isEmpty()) return;
        const int32_t picked = static_cast<int32_t>(SVAR(XV.left(XV.size() - 1)));
        for (int32_t i = 1; i <= PCOUNT; ++i) PeakColours(i, i == picked);
        GDRAWDATA();
    });
    return took && EFLAG != 1;
}

bool FORMDIG2::ImageControl2_MouseDown(int x, int y) {
    (void)x;
    bool took = false;
    helpers_.Guarded([&] {
        took = true;
        if (!ControlVisible(canvas(QStringLiteral("Picture2"))) || ControlVisible(Grid2()) ||
            !ControlVisible(control(QStringLiteral("Image1"))))
            return;
        MDZ = ProfilePressButtons();
        XV.clear();
        const int sy = ControlTop(canvas(QStringLiteral("ImageControl2")));
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            const Record* band = element(QStringLiteral("GSHAPE"), i);
            const int t = band->Top() - sy, b = t + band->Height();
            if (t - 3 <= y && y <= t + 1) XV = myCStr(i).trimmed() + QStringLiteral("1");
            if (b - 3 <= y && y <= b + 1) XV = myCStr(i).trimmed() + QStringLiteral("2");
        }
        if (XV.isEmpty()) return;
        const int32_t picked = static_cast<int32_t>(SVAR(XV.left(XV.size() - 1)));
        for (int32_t i = 1; i <= PCOUNT; ++i) PeakColours(i, i == picked);
        GDRAWDATA();
    });
    return took && EFLAG != 1;
}

}  // namespace pq
