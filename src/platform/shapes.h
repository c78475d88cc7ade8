// Line, rectangle, rounded rectangle and oval controls: drawn over what lies
// beneath them and, while they hold no controls, transparent to the mouse.
#pragma once

#include <QWidget>

namespace pq {

// A straight line between two end points in window pixels.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);

    int X1() const { return windowPoint(a_).x(); }
    int Y1() const { return windowPoint(a_).y(); }
    int X2() const { return windowPoint(b_).x(); }
    int Y2() const { return windowPoint(b_).y(); }
    void SetX1(int x) { SetEndPoints(x, Y1(), X2(), Y2()); }
    void SetY1(int y) { SetEndPoints(X1(), y, X2(), Y2()); }
    void SetX2(int x) { SetEndPoints(X1(), Y1(), x, Y2()); }
    void SetY2(int y) { SetEndPoints(X1(), Y1(), X2(), y); }
    void SetEndPoints(int x1, int y1, int x2, int y2);

    uint32_t LineColor() const { return color_; }
    void SetLineColor(uint32_t rgb);
    int BorderWidth() const { return width_; }
    void SetBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint windowPoint(QPoint local) const;
    QPoint a_, b_;  // end points in the widget's own pixels
    uint32_t color_ = 0;
    int width_ = 1;
};

enum class ShapeKind { Rectangle, RoundRectangle, Oval };

// A filled shape with a border. A rectangle draws its top and left border
// in TopLeftColor and its bottom and right border in BottomRightColor; the
// rounded shapes draw their border in TopLeftColor.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(ShapeKind kind, QWidget* parent = nullptr);

    ShapeKind kind() const { return kind_; }
    int FillColor() const { return fill_; }  // 0xRRGGBB, -1 none
    void SetFillColor(int rgb);
    uint32_t TopLeftColor() const { return topLeft_; }
    uint32_t BottomRightColor() const { return bottomRight_; }
    void SetBorderColors(uint32_t topLeft, uint32_t bottomRight);
    int BorderWidth() const { return border_; }
    void SetBorderWidth(int width);
    void SetCornerSize(int ovalWidth, int ovalHeight);

    // A shape with mouse handlers takes the mouse; one without lets it
    // through to what lies beneath.
    void SetTakesMouse(bool takes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void updateMouseTransparency();
    ShapeKind kind_;
    int fill_ = 0xFFFFFF;
    uint32_t topLeft_ = 0;
    uint32_t bottomRight_ = 0;
    int border_ = 1;
    int ovalWidth_ = 16;
    int ovalHeight_ = 16;
    bool takesMouse_ = false;
};

}  // namespace pq
