// The set-up icons as data: each setup item code with its icon, its palette
// twin, the icon's marked point (the pixel that stands for the set-up point)
// and the offset at which an unplaced icon rests in its twin. Also the eight
// click regions of the slide pad.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace pq {

struct SetupIconEntry {
    QString code;     // "X1", "COL1", "PB", ...
    QString icon;     // control name: "Imagex1"; "Imagepb" is a control array
    QString twin;     // "Imagex1a"
    QString picture;  // "mxdigix1.bmp"; its mask is "mxdigix1-m.bmp"
    QString twinPicture;
    QPoint marked;    // from the icon's top-left corner
    QPoint rest;      // icon's top-left from its twin's top-left when not placed
};

const QList<SetupIconEntry>& SetupIcons();
const SetupIconEntry* SetupIconByCode(const QString& code);

// A click region of the slide pad (pixels of Imagears, both bounds included)
// and the step it moves every placed set-up point by.
struct SlideRegion {
    QRect area;
    QPoint step;
};

// In the order the pad tests them: up 10, down 10, left 10, right 10,
// up 1, down 1, left 1, right 1.
const QList<SlideRegion>& SlidePadRegions();
// The step of a press at (x, y) on the pad; none outside the eight regions.
std::optional<QPoint> SlideStepAt(int x, int y);

}  // namespace pq
