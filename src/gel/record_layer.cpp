/*
 * Keeps the elements of control arrays as plain records and paints them all from one transparent
 * widget laid over the host. A setter on a record stores the new value and marks the old and new
 * areas through the layer's damage(), which gathers them until paintEvent() repaints the elements
 * that meet them. Records store layer pixels, while callers pass and receive window pixels, so
 * positions are shifted by origin() on the way in and out. An array must be added before its
 * elements can be created, found or hit, and further elements start as copies of its element 0.
 */
#include "gel/record_layer.h"

#include "platform/control_geometry.h"
#include "platform/controls.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace pq {

// ---- Record ----

QPoint RecordLayer::origin() const { return ControlWindowPos(host_); }

// The host's window position is added on each read, so a host that moves changes the result
// without touching the record. With the origin at x 100 and rect_.x() at 20, this gives 120.
int Record::Left() const { return rect_.x() + layer_->origin().x(); }
int Record::Top() const { return rect_.y() + layer_->origin().y(); }
int Record::X1() const { return a_.x() + layer_->origin().x(); }
int Record::Y1() const { return a_.y() + layer_->origin().y(); }
int Record::X2() const { return b_.x() + layer_->origin().x(); }
int Record::Y2() const { return b_.y() + layer_->origin().y(); }

// The pen straddles a line, so its area is widened by a full border width on each side. Without
// that margin, a moved thick line would leave traces. The ends may be given in any order, hence
// normalized().
QRect Record::paintedArea() const {
    if (kind_ == RecordKind::Line) {
        const int w = std::max(borderWidth_, 1);
        return QRect(a_, b_).normalized().adjusted(-w, -w, w, w);
    }
    return rect_;
}

// A hidden element marks nothing, so a new element can be placed and coloured before it is shown
// without causing a paint.
void Record::damage() {
    if (visible_ && layer_ != nullptr) layer_->damage(paintedArea());
}

// Marks the area before and after the assignment, because the field may itself decide the area: a
// moved rectangle must be erased at its old place and drawn at the new one.
template <class T>
void Record::change(T& field, const T& value) {
    if (field == value) return;
    damage();
    field = value;
    damage();
}

void Record::SetBounds(int left, int top, int width, int height) {
    const QPoint o = layer_->origin();
    change(rect_, QRect(left - o.x(), top - o.y(), std::max(width, 0), std::max(height, 0)));
}

// Does the work of change() for two fields at once, so that no area is marked with only one end
// moved. The bounding rectangle follows the ends, since Left(), Width() and the hit tests read it.
void Record::SetEndPoints(int x1, int y1, int x2, int y2) {
    const QPoint o = layer_->origin();
    const QPoint a(x1 - o.x(), y1 - o.y()), b(x2 - o.x(), y2 - o.y());
    if (a == a_ && b == b_) return;
    damage();
    a_ = a;
    b_ = b;
    rect_ = QRect(a_, b_).normalized();
    damage();
}

void Record::SetVisible(bool visible) {
    if (visible_ == visible) return;
    // damage() ignores hidden elements, so hiding has to mark the area before the flag changes and
    // showing has to mark it afterwards.
    if (visible_) damage();
    visible_ = visible;
    damage();
}

void Record::SetCaption(const QString& caption) { change(caption_, caption); }
void Record::SetFillColor(int rgb) { change(fill_, rgb); }
void Record::SetBorderColor(uint32_t rgb) { change(border_, rgb); }
void Record::SetBorderWidth(int width) { change(borderWidth_, width); }
void Record::SetTextColor(uint32_t rgb) { change(textColor_, rgb); }

// ---- RecordLayer ----

RecordLayer::RecordLayer(QWidget* host) : QWidget(host), host_(host) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
    show();
}

// Follows the host's size. Returning false lets the host still handle the event itself.
bool RecordLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize) setGeometry(host_->rect());
    return false;
}

RecordLayer::Array* RecordLayer::find(const QString& name) {
    for (Array& a : arrays_)
        if (a.name == name) return &a;
    return nullptr;
}

const RecordLayer::Array* RecordLayer::find(const QString& name) const {
    for (const Array& a : arrays_)
        if (a.name == name) return &a;
    return nullptr;
}

bool RecordLayer::hasArray(const QString& name) const { return find(name) != nullptr; }

// Turns a designed control into element 0 of a new array. Kinds other than line, label and bevel
// button become rectangles. Font and caption alignment belong to the array, so its elements all
// share them.
void RecordLayer::addArray(const ControlRow& design) {
    Array array;
    array.name = design.name;
    switch (design.kind) {
        case ControlKind::Line:
            array.kind = RecordKind::Line;
            break;
        case ControlKind::Label:
            array.kind = RecordKind::Label;
            break;
        case ControlKind::BevelButton:
            array.kind = RecordKind::Button;
            break;
        default:
            array.kind = RecordKind::Rectangle;
            break;
    }
    array.font = ProgramFont(design.props.value(QStringLiteral("TextFont")).toString(), design.fontSize, design.bold);
    array.captionAlign = design.props.value(QStringLiteral("CaptionAlign"), 0).toInt();
    Record r;
    r.layer_ = this;
    r.kind_ = array.kind;
    r.index_ = 0;
    const QPoint o = origin();
    r.rect_ = QRect(design.left - o.x(), design.top - o.y(), design.width, design.height);
    if (array.kind == RecordKind::Line) {
        const QVariantMap& p = design.props;
        r.a_ = QPoint(p.value("X1").toInt() - o.x(), p.value("Y1").toInt() - o.y());
        r.b_ = QPoint(p.value("X2").toInt() - o.x(), p.value("Y2").toInt() - o.y());
    }
    r.visible_ = design.visible;
    r.caption_ = design.caption;
    r.fill_ = array.kind == RecordKind::Button ? 0xE4E4E4 : design.fillColor;
    if (array.kind == RecordKind::Label) r.fill_ = -1;
    r.border_ = static_cast<uint32_t>(std::max(design.borderColor, 0));
    // Only a negative width falls back to 1; a designed width of 0 is kept and draws no border on
    // a rectangle.
    r.borderWidth_ = design.borderWidth < 0 ? 1 : design.borderWidth;
    r.textColor_ = static_cast<uint32_t>(std::max(design.props.value(QStringLiteral("TextColor"), 0).toInt(), 0));
    array.items.push_back(std::make_unique<Record>(r));
    arrays_.push_back(std::move(array));
}

Record* RecordLayer::element(const QString& name, int index) const {
    const Array* a = find(name);
    return a == nullptr ? nullptr : a->at(index);
}

Record* RecordLayer::NewElement(const QString& name, int index) {
    Array* a = find(name);
    if (a == nullptr) return nullptr;
    while (!a->items.empty() && a->items.back() == nullptr) a->items.pop_back();
    // Empty slots at the end have just been dropped, so the size is one above the highest living
    // index. With elements 0 to 3 of which 2 and 3 are closed, the new one gets index 2. Element 0
    // can't be closed, so front() below is there to copy.
    if (index < 0) index = static_cast<int>(a->items.size());
    if (a->at(index) != nullptr) return nullptr;
    // An index further up leaves empty slots in between; at() returns nullptr for those.
    if (index >= static_cast<int>(a->items.size())) a->items.resize(static_cast<size_t>(index) + 1);
    auto r = std::make_unique<Record>(*a->items.front());
    r->index_ = index;
    r->visible_ = false;
    a->items[static_cast<size_t>(index)] = std::move(r);
    return a->items[static_cast<size_t>(index)].get();
}

// The area is marked while the record still exists, then its slot is emptied but kept, so the
// other elements keep their indices. Pointers to the closed record are invalid afterwards.
bool RecordLayer::CloseElement(const QString& name, int index) {
    Array* a = find(name);
    if (a == nullptr || index == 0 || a->at(index) == nullptr) return false;
    a->at(index)->damage();
    a->items[static_cast<size_t>(index)].reset();
    return true;
}

// Ascending, with element 0 included, so count() is 1 for an array that has only its template.
QList<int> RecordLayer::indices(const QString& name) const {
    QList<int> list;
    if (const Array* a = find(name))
        for (const auto& r : a->items)
            if (r != nullptr) list.append(r->index_);
    return list;
}

int RecordLayer::count(const QString& name) const { return static_cast<int>(indices(name).size()); }

// Searches from the highest index down because painting goes upwards, so the last one painted
// wins. The test uses the bounding rectangle, for lines too.
std::optional<int> RecordLayer::hit(const QString& name, int x, int y, bool enabledOnly) const {
    const Array* a = find(name);
    if (a == nullptr || !isVisible()) return std::nullopt;
    const QPoint p = QPoint(x, y) - origin();
    for (auto it = a->items.rbegin(); it != a->items.rend(); ++it)
        if (*it != nullptr && (*it)->visible_ && (!enabledOnly || (*it)->enabled_) && (*it)->rect_.contains(p))
            return (*it)->index_;
    return std::nullopt;
}

std::optional<int> RecordLayer::HitTest(const QString& name, int x, int y) const { return hit(name, x, y, false); }

std::optional<int> RecordLayer::HitTestEnabled(const QString& name, int x, int y) const {
    return hit(name, x, y, true);
}

void RecordLayer::paintOne(QPainter& p, const Array& array, const Record& r) const {
    switch (array.kind) {
        case RecordKind::Line: {
            QPen pen(QColor::fromRgb(r.border_));
            pen.setWidth(std::max(r.borderWidth_, 1));
            p.setPen(pen);
            p.drawLine(r.a_, r.b_);
            return;
        }
        case RecordKind::Rectangle: {
            if (r.fill_ >= 0) p.fillRect(r.rect_, QColor::fromRgb(static_cast<QRgb>(r.fill_)));
            // The border is drawn inside the rectangle and never thicker than its smaller side; an
            // element of zero width or height gets none.
            const int bw = std::min({r.borderWidth_, r.rect_.width(), r.rect_.height()});
            if (bw <= 0) return;
            const QColor c = QColor::fromRgb(r.border_);
            const QRect& q = r.rect_;
            p.fillRect(q.x(), q.y(), q.width(), bw, c);
            // bottom() is the last row inside the rectangle, hence the + 1: with y 10, height 20
            // and a border of 2, bottom() is 29 and the strip covers rows 28 and 29.
            p.fillRect(q.x(), q.bottom() - bw + 1, q.width(), bw, c);
            p.fillRect(q.x(), q.y(), bw, q.height(), c);
            p.fillRect(q.right() - bw + 1, q.y(), bw, q.height(), c);
            return;
        }
        case RecordKind::Button:
            p.fillRect(r.rect_, QColor::fromRgb(static_cast<QRgb>(std::max(r.fill_, 0))));
            p.setPen(QColor(128, 128, 128));
            // A one-pixel outline reaches one pixel past the given width and height, so both are
            // reduced to stay within the marked area.
            p.drawRect(r.rect_.adjusted(0, 0, -1, -1));
            [[fallthrough]];
        case RecordKind::Label: {
            if (r.caption_.isEmpty()) return;
            p.setFont(array.font);
            p.setPen(QColor::fromRgb(r.textColor_));
            const int h = array.kind == RecordKind::Button ? (array.captionAlign == 0   ? Qt::AlignLeft
                                                              : array.captionAlign == 1 ? Qt::AlignRight
                                                                                        : Qt::AlignHCenter)
                                                           : Qt::AlignLeft;
            const QRect area = array.kind == RecordKind::Button ? r.rect_.adjusted(2, 0, -1, 0) : r.rect_;
            p.drawText(area, h | Qt::AlignVCenter | Qt::TextSingleLine, r.caption_);
            return;
        }
    }
}

void RecordLayer::paintRecords(QPainter& p, const QRegion& area) const {
    // The bounding rectangle turns most elements away at once; where the
    // area is several rectangles (the edges of two boxes far apart), only
    // the elements meeting one of them are painted.
    const QRect bounds = area.boundingRect();
    const bool several = area.rectCount() > 1;
    for (const Array& array : arrays_)
        for (const auto& r : array.items) {
            if (r == nullptr || !r->visible_) continue;
            const QRect painted = r->paintedArea();
            if (!painted.intersects(bounds) || (several && !area.intersects(painted))) continue;
            paintOne(p, array, *r);
        }
}

void RecordLayer::damage(const QRect& area) {
    // Past a few dozen separate areas before the next paint the whole layer
    // is marked once: a dirty region of a thousand rectangles costs far more
    // to build than one paint over them.
    if (wholeDamaged_) return;
    // The 65th area since the last paint switches to the whole layer; later calls then return at
    // once until paintEvent() resets both fields.
    if (++damagedAreas_ > 64) {
        wholeDamaged_ = true;
        update();
        return;
    }
    update(area);
}

void RecordLayer::paintEvent(QPaintEvent* event) {
    damagedAreas_ = 0;
    wholeDamaged_ = false;
    QRegion area = event->region();
    if (clip_) {
        const QRect clip = clip_();
        if (!clip.isEmpty()) area &= clip;
    }
    if (area.isEmpty()) return;
    QPainter p(this);
    p.setClipRegion(area);
    paintRecords(p, area);
    // The clip region is still set, so this drawing is limited to the damaged area as well.
    if (overPaint_) overPaint_(p);
}

}  // namespace pq
