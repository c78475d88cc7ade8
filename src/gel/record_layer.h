// Control arrays kept as plain records: the gel window's boxes (shape, four
// edge markers, label, position line) and peak markers can number a thousand
// each, so they are not widgets. Each container has one layer that holds its
// arrays, paints every visible element in one pass over the damaged area
// only, and finds the element under a point. Elements keep the array's name
// and index; element 0 is the designed template, hidden.
#pragma once

#include "platform/form_builder.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pq {

class RecordLayer;

enum class RecordKind { Rectangle, Line, Label, Button };

// One element. Positions are window pixels (as for controls); setters do
// nothing when the value does not change, and repaint only what changed.
class Record {
public:
    int Left() const;
    int Top() const;
    int Width() const { return rect_.width(); }
    int Height() const { return rect_.height(); }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    // Lines: end points in window pixels.
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void SetEndPoints(int x1, int y1, int x2, int y2);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A disabled element shows as before but takes no press: the press
    // reaches what lies beneath it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int FillColor() const { return fill_; }  // 0xRRGGBB, -1 none
    void SetFillColor(int rgb);
    uint32_t BorderColor() const { return border_; }  // also a line's colour
    void SetBorderColor(uint32_t rgb);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    uint32_t TextColor() const { return textColor_; }
    void SetTextColor(uint32_t rgb);

    RecordKind kind() const { return kind_; }
    int index() const { return index_; }
    // The area the element paints, in its layer's pixels.
    QRect paintedArea() const;

private:
    friend class RecordLayer;
    template <class T>
    void change(T& field, const T& value);
    void damage();

    RecordLayer* layer_ = nullptr;
    RecordKind kind_ = RecordKind::Rectangle;
    int index_ = 0;
    QRect rect_;    // layer pixels
    QPoint a_, b_;  // line ends, layer pixels
    bool visible_ = false;
    bool enabled_ = true;
    QString caption_;
    int fill_ = -1;
    uint32_t border_ = 0;
    int borderWidth_ = 1;
    uint32_t textColor_ = 0;
};

class RecordLayer : public QWidget {
    Q_OBJECT
public:
    // A transparent layer over `host`, sized with it; the mouse passes through.
    explicit RecordLayer(QWidget* host);

    // Adds an array whose element 0 is made from `design`.
    void addArray(const ControlRow& design);
    bool hasArray(const QString& name) const;

    // The element, or nullptr when it does not exist.
    Record* element(const QString& name, int index) const;
    // A new element like element 0 (hidden), at `index` (-1: one above the
    // highest); nullptr when the index is taken or the array is unknown.
    Record* NewElement(const QString& name, int index = -1);
    // Closes an element other than 0; returns whether it existed.
    bool CloseElement(const QString& name, int index);
    QList<int> indices(const QString& name) const;
    int count(const QString& name) const;

    // The visible element of the array under the window point, topmost first.
    std::optional<int> HitTest(const QString& name, int x, int y) const;
    // The same, among the enabled elements only.
    std::optional<int> HitTestEnabled(const QString& name, int x, int y) const;

    // Where the layer's pixels lie in the window.
    QPoint origin() const;

    // Paints only inside the area `clip` gives (layer pixels); an empty
    // area from it paints everywhere.
    void SetClip(std::function<QRect()> clip) { clip_ = std::move(clip); }
    // Paints after the elements, over them (layer pixels): what must stay
    // whole whatever elements cross it.
    void SetOverPaint(std::function<void(QPainter&)> paint) { overPaint_ = std::move(paint); }

    // Paints the elements that meet `area` (layer pixels) with `painter`.
    void paintRecords(QPainter& painter, const QRegion& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Record;
    struct Array {
        QString name;
        RecordKind kind;
        QFont font;
        int captionAlign = 0;
        // Slot i holds element i; closed elements leave an empty slot.
        std::vector<std::unique_ptr<Record>> items;
        Record* at(int index) const {
            return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].get()
                                                                        : nullptr;
        }
    };
    Array* find(const QString& name);
    const Array* find(const QString& name) const;
    std::optional<int> hit(const QString& name, int x, int y, bool enabledOnly) const;
    void paintOne(QPainter& painter, const Array& array, const Record& r) const;
    // Marks an area for the next paint.
    void damage(const QRect& area);

    QWidget* host_;
    std::deque<Array> arrays_;  // never moves its arrays
    int damagedAreas_ = 0;      // areas marked since the last paint
    bool wholeDamaged_ = false; // the whole layer is marked
    std::function<QRect()> clip_;
    std::function<void(QPainter&)> overPaint_;
};

}  // namespace pq
