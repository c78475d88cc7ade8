// The canvas: a control with a persistent picture. Drawing calls paint into
// that picture at any time; a paint event only shows it, over the canvas's
// backdrop picture.
#pragma once

#include "platform/controls.h"
#include "platform/picture/picture.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;

namespace pq {

// A drawing surface: a canvas's picture or a printer page. Colours are
// 0xRRGGBB; the drawing state (colour, pen, font) stays between calls.
class Graphics {
public:
    // Draws into the image `target` gives; `changed` is told each area drawn
    // and `shown` (if given) answers Pixel with the colour the surface shows.
    Graphics(std::function<QImage*()> target, std::function<void(const QRect&)> changed,
             std::function<uint32_t(int, int)> shown = {});
    // Draws with a painter the caller owns (a printer page of `size`). A page
    // that shows a window has `scaleX` x `scaleY` page units to the window
    // pixel, and what is drawn on it keeps its size against the drawing: a
    // pixel set is a block one window pixel large and pens are as many window
    // pixels wide as on the screen (unless PensInPoints). Text on a page is
    // set in points: a text size of 12 prints 12 points high whatever the
    // window's size. Positions are the caller's, in page units.
    Graphics(QPainter* painter, QSize size, double scaleX = 1, double scaleY = 1);

    int Width() const { return size().width(); }
    int Height() const { return size().height(); }

    uint32_t ForeColor = 0;
    int PenWidth = 1;
    // On a page: pens are PenWidth points wide (a pen of 1 is one point, the
    // width of a default pen on paper), the same across and down, whatever
    // the page's scale to the window, instead of as many window pixels as on
    // the screen.
    bool PensInPoints = false;
    QString TextFont = QStringLiteral("System");
    int TextSize = 0;  // pixels on the screen, points on a page; 0 the default size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawOval(int x, int y, int width, int height);
    void FillOval(int x, int y, int width, int height);
    void DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
    void FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
    // Text with its baseline at y.
    void DrawString(const QString& text, int x, int y);
    int StringWidth(const QString& text) const;
    int TextHeight() const;
    int TextAscent() const;
    // Page units to the point, for text and the spaces that go with it (1 on
    // a screen's picture, and on a page drawn in points).
    double PointUnits() const;

    // One pixel; reading gives the colour shown there (0 outside the
    // surface and on a printer page).
    void SetPixel(int x, int y, uint32_t rgb);
    uint32_t Pixel(int x, int y) const;

    // A picture at 1:1 with its top-left corner at (x, y).
    void DrawPicture(const Picture& picture, int x, int y);
    // The source rectangle of a picture stretched into the destination
    // rectangle; the parts of the source outside the picture stay undrawn.
    void DrawPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
    // Clears a rectangle back to the surface's background.
    void ClearRect(int x, int y, int width, int height);

    QFont font() const;

    // Many drawing steps through one painter (a batch of marks); `area`
    // bounds what they change. The drawing state above is not applied.
    void PaintBatch(const QRect& area, const std::function<void(QPainter&)>& draw);
    // The image drawn into, for direct scan-line writes (nullptr on a printer
    // page); report each area written with ImageChanged.
    QImage* Image() const;
    void ImageChanged(const QRect& area);

private:
    QSize size() const;
    double lineScale() const;
    qreal penWidth() const;
    template <class F>
    void paint(const QRect& area, F&& draw);

    std::function<QImage*()> target_;
    QPainter* painter_ = nullptr;
    QSize pageSize_;
    double scaleX_ = 1, scaleY_ = 1;
    std::function<void(const QRect&)> changed_;
    std::function<uint32_t(int, int)> shown_;
};

// The canvas control. The mouse handlers are the canvas's own members
// (MouseDown, MouseDrag, MouseUp, MouseMove).
class Canvas : public QWidget, public MouseRouter {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // Drawing into the canvas's picture; the state persists between calls.
    Graphics& graphics() { return graphics_; }

    // The picture shown under the drawing, from the top-left corner;
    // compared by identity.
    const PictureHandle& Backdrop() const { return backdrop_; }
    void SetBackdrop(PictureHandle picture);

    // Back colour (-1: none, what lies beneath shows through).
    void SetBackColor(int rgb);
    int BackColor() const { return backColor_; }

    // Repaints; with `erase` the drawing is cleared first, leaving the
    // backdrop and back colour.
    void Refresh(bool erase = true);

    // A redraw that lets the event loop run between clearing the drawing
    // and drawing it anew holds the screen meanwhile: while a hold is on, a
    // drawing that Refresh cleared goes on showing as it was, and what was
    // drawn since shows once the last hold ends. Only a canvas that keeps
    // its cleared drawing for this holds. Holds nest.
    void SetKeepsClearedDrawing(bool keep);
    void HoldScreen();
    void ReleaseScreen();

    // The colour shown at (x, y): drawing over backdrop over back colour
    // (white where none is set).
    uint32_t Pixel(int x, int y) const;

    // Runs on every repaint, drawing into the canvas's picture before it is
    // shown.
    std::function<void(Graphics&)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage* picture() const;  // sized to the canvas, also before the first show
    mutable QImage image_;    // premultiplied ARGB; transparent where nothing is drawn
    // The drawing as a Refresh found it, kept while the screen has not
    // shown the drawing since (for a canvas that keeps it).
    QImage cleared_;
    bool keepsCleared_ = false;
    bool clearedUnshown_ = false;
    int screenHolds_ = 0;
    Graphics graphics_;
    PictureHandle backdrop_;
    int backColor_ = -1;
    bool painting_ = false;
};

// Holds a canvas's screen for a scope (Canvas::HoldScreen); a canvas
// deleted meanwhile (its window closed in the event turn) is left alone.
class ScreenHeld {
public:
    explicit ScreenHeld(Canvas& canvas) : canvas_(&canvas) { canvas.HoldScreen(); }
    ~ScreenHeld() {
        if (canvas_ != nullptr) canvas_->ReleaseScreen();
    }
    ScreenHeld(const ScreenHeld&) = delete;
    ScreenHeld& operator=(const ScreenHeld&) = delete;

private:
    QPointer<Canvas> canvas_;
};

}  // namespace pq
