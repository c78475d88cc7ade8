/*
 * Holds two fixed tables, the set-up icons and the click regions of the slide pad. Each is built
 * on the first call that needs it and then kept, so the references and pointers handed out stay
 * valid while the program runs. Both lookups walk their table from the start and return the first
 * match.
 */
#include "digitizer/engine/setup_icon_table.h"

#include "common/globals.h"

namespace pq {

const QList<SetupIconEntry>& SetupIcons() {
    // The lambda runs once, so names and offsets are put together a single time and later calls
    // return the same list.
    static const QList<SetupIconEntry> icons = [] {
        struct Row {
            const char* code;
            const char* base;  // "x1": Imagex1, Imagex1a, mxdigix1.bmp, mxdigix1a.bmp
            QPoint marked;
            QPoint rest;
        };
        const Row rows[] = {
            {"X1", "x1", {15, 0}, {6, 6}},     {"X2", "x2", {15, 0}, {6, 6}},
            {"Y1", "y1", {31, 15}, {6, 6}},    {"Y2", "y2", {31, 15}, {6, 6}},
            {"COL1", "col1", {0, 27}, {5, 5}}, {"COL2", "col2", {0, 27}, {5, 5}},
            {"COL3", "col3", {0, 27}, {5, 5}}, {"END", "end", {1, 27}, {5, 5}},
            {"BEG", "beg", {1, 27}, {5, 5}},   {"PB", "pb", {0, 13}, {5, 5}},
            {"LC", "lc", {8, 19}, {5, 5}},     {"RC", "rc", {19, 8}, {5, 5}},
            {"P1", "p1", {15, 0}, {6, 6}},     {"P2", "p2", {15, 0}, {6, 6}},
            {"P3", "p3", {15, 0}, {6, 6}},     {"LL", "ll", {13, 0}, {5, 4}},
            {"UL", "ul", {13, 7}, {5, 4}},     {"FL", "fl", {13, 7}, {5, 4}},
            {"GR", "gr", {13, 7}, {5, 4}},
        };
        QList<SetupIconEntry> list;
        for (const Row& r : rows) {
            const QString base = QString::fromLatin1(r.base);
            list.append({QString::fromLatin1(r.code), "Image" + base, "Image" + base + "a",
                         "mxdigi" + base + ".bmp", "mxdigi" + base + "a.bmp", r.marked, r.rest});
        }
        return list;
    }();
    return icons;
}

// The code must match exactly, including case. An unknown code gives null, so the caller has to
// test the result.
const SetupIconEntry* SetupIconByCode(const QString& code) {
    for (const SetupIconEntry& entry : SetupIcons())
        if (entry.code == code) return &entry;
    return nullptr;
}

const QList<SlideRegion>& SlidePadRegions() {
    // Bounds in twips, divided by the twips per pixel.
    static const QList<SlideRegion> regions = [] {
        struct Row {
            // Both x bounds come before both y bounds, unlike the corner order that QRect takes.
            int x1, x2, y1, y2, dx, dy;
        };
        const Row rows[] = {
            {780, 1365, 105, 555, 0, -10},   {780, 1365, 1635, 2115, 0, 10},
            {75, 525, 825, 1410, -10, 0},    {1605, 2055, 825, 1410, 10, 0},
            {900, 1185, 660, 900, 0, -1},    {900, 1185, 1290, 1560, 0, 1},
            {600, 855, 945, 1245, -1, 0},    {1260, 1500, 945, 1245, 1, 0},
        };
        QList<SlideRegion> list;
        for (const Row& r : rows) {
            // The twips per pixel are read only when the table is built; a later change has no
            // effect on it. At 15 twips per pixel the first region runs from x 52 to 91 and from y
            // 7 to 37.
            const QPoint topLeft(r.x1 / TwipsPerPixelX, r.y1 / TwipsPerPixelY);
            const QPoint bottomRight(r.x2 / TwipsPerPixelX, r.y2 / TwipsPerPixelY);
            // A QRect made from two corners includes both of them, so 52 to 91 is 40 pixels wide.
            list.append({QRect(topLeft, bottomRight), QPoint(r.dx, r.dy)});
        }
        return list;
    }();
    return regions;
}

std::optional<QPoint> SlideStepAt(int x, int y) {
    for (const SlideRegion& region : SlidePadRegions())
        if (region.area.contains(x, y)) return region.step;
    // A press in the gaps between the regions gives no step, which differs from a step of (0, 0).
    return std::nullopt;
}

}  // namespace pq
