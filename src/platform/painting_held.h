// A widget's painting held off for a scope, then done once.
#pragma once

#include <QPointer>

class QWidget;

namespace pq {

// Holds `widget`'s painting off until the end of the scope, when it paints
// once. A hold already in place (a fill run from a yield of another) is left
// to its owner; a widget deleted meanwhile is left alone.
class PaintingHeld {
public:
    explicit PaintingHeld(QWidget* widget);
    ~PaintingHeld();
    PaintingHeld(const PaintingHeld&) = delete;
    PaintingHeld& operator=(const PaintingHeld&) = delete;

private:
    QPointer<QWidget> widget_;
    bool owner_;
};

}  // namespace pq
