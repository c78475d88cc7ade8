/*
 * Draws the form's button faces, notes and small symbols in code and registers each under a bitmap
 * file name and a fixed size. Small helpers paint text and arrowheads; the functions above the
 * table either paint a picture directly or return a drawing that remembers its settings. Entries
 * ties names, sizes and drawings together, and both public functions work from it. Registration
 * happens once, on the first call of either.
 */
#include "gel/formdig2_pictures.h"

#include "digitizer/formdig_pictures.h"
#include "platform/picture/window_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace pq {

namespace {

const QColor kInk(25, 25, 25);
const QColor kTeal(2, 153, 153);
const QColor kDim(150, 150, 150);

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed picture sizes
// whatever the screen resolution.
QFont Font(int pixels, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void Words(QPainter& p, const QRect& box, const QString& text, const QColor& colour, int pixels, bool bold = true) {
    p.setFont(Font(pixels, bold));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A solid triangle pointing up (dy < 0) or down with its tip at (x, y).
void Head(QPainter& p, int x, int y, int half, int dy, const QColor& c) {
    // The base lies half pixels from the tip, against the direction of dy. With the tip at (19,
    // 35), half 10 and dy 1, the base runs from x 9 to 29 at y 25, so the head points down.
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x - half, y - dy * half);
    path.lineTo(x + half, y - dy * half);
    path.closeSubpath();
    p.fillPath(path, c);
}

// Test strip of the display check: ten grey steps along row 0, pure red below.
void DisplayTest(QPainter& p, QSize s) {
    p.fillRect(0, 1, s.width(), s.height() - 1, QColor(255, 0, 0));
    // The grey rises by 25 a pixel, from 0 to 225 over the ten columns registered. A picture wider
    // than 11 pixels would go past 255, the top of the colour range.
    for (int x = 0; x < s.width(); ++x) p.fillRect(x, 0, 1, 1, QColor(x * 25, x * 25, x * 25));
}

// A gel: dark or light lanes of bands on the opposite ground, or a grid of
// segments or dots.
PictureDrawing Mode(int layout, bool negative, bool sequence) {
    // The settings are captured by value because the drawing runs later, after this call has
    // returned.
    return [=](QPainter& p, QSize s) {
        const QColor ground = negative ? QColor(20, 20, 20) : QColor(245, 245, 245);
        const QColor band = negative ? QColor(235, 235, 235) : QColor(30, 30, 30);
        p.fillRect(0, 0, s.width(), s.height(), ground);
        p.setPen(kInk);
        p.drawRect(0, 0, s.width() - 1, s.height() - 1);
        if (layout == 1) {
            for (int lane = 0; lane < 4; ++lane) {
                const int x = 6 + lane * 13;
                p.setPen(QColor(220, 30, 30));
                p.drawRect(x - 1, 3, 10, s.height() - 7);
                // The remainder spreads the bands differently in each lane yet keeps them inside
                // the frame: lane 1 gets rows 15, 26 and 37, lane 2 gets 22, 33 and 14. The lowest
                // possible start is 37, which suits the 46-pixel height.
                for (int b = 0; b < 3; ++b) p.fillRect(x + 1, 8 + ((lane * 7 + b * 11) % 30), 7, 3, band);
            }
            if (sequence) {
                const char* letters[] = {"A", "C", "G", "T"};
                for (int lane = 0; lane < 4; ++lane)
                    Words(p, QRect(5 + lane * 13, s.height() - 12, 12, 11), QString::fromLatin1(letters[lane]),
                          QColor(0, 90, 200), 9);
            }
        } else {
            // Layout 3 gives dots; any other value except 1 gives segments. Columns start at 6,
            // 19, 32 and 45, so in the 30-pixel picture only the first two fall inside.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) {
                    const QRect cell(6 + c * 13, 5 + r * 13, 10, 10);
                    if (layout == 3) {
                        p.setBrush(band);
                        p.setPen(Qt::NoPen);
                        p.drawEllipse(cell.adjusted(2, 2, -2, -2));
                    } else {
                        p.fillRect(cell.adjusted(1, 3, -1, -3), band);
                    }
                    // The brush set for a dot would otherwise fill the cell frame drawn next and
                    // cover the dot.
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QColor(220, 30, 30));
                    p.drawRect(cell);
                }
        }
    };
}

// The scan direction: an arrow down (top to bottom) or up.
PictureDrawing Direction(bool down) {
    return [=](QPainter& p, QSize s) {
        const int x = s.width() / 2;
        // The shaft stops short of both ends but reaches into the head, so no gap shows. At a
        // height of 38 it covers rows 8 to 29, while the downward head has its base at 25 and its
        // tip at 35.
        p.fillRect(x - 3, 8, 6, s.height() - 16, kTeal);
        if (down)
            Head(p, x, s.height() - 3, 10, 1, kTeal);
        else
            Head(p, x, 2, 10, -1, kTeal);
    };
}

// A tool button picture: its caption in a framed box, dimmed while unusable.
PictureDrawing Tool(const QString& caption, bool dimmed = false, QColor fill = QColor(235, 240, 240)) {
    // Dimming changes the frame and the caption, not the fill, so a pair of pictures for one
    // button keeps the same ground.
    return [=](QPainter& p, QSize s) {
        p.fillRect(0, 0, s.width(), s.height(), fill);
        p.setPen(dimmed ? kDim : kTeal);
        p.drawRect(0, 0, s.width() - 1, s.height() - 1);
        Words(p, QRect(2, 1, s.width() - 4, s.height() - 2), caption, dimmed ? kDim : kInk, 10);
    };
}

// Two small arrows, up in the upper half and down in the lower half.
void Stepper(QPainter& p, QSize s) {
    // At 7 by 15 pixels the centre column is 3, the tips are at rows 1 and 13, and the dividing
    // line is at row 7.
    const int x = s.width() / 2, half = s.height() / 2;
    Head(p, x, 1, 3, -1, kInk);
    Head(p, x, s.height() - 2, 3, 1, kInk);
    p.fillRect(0, half, s.width(), 1, kDim);
}

// Grid size: expand in rows 0..14, reduce in rows 28..42.
void GridSize(QPainter& p, QSize s) {
    const int x = s.width() / 2;
    // The rows are fixed numbers, not taken from the height, so the picture must be registered at
    // least 43 pixels high to show the lower half whole.
    p.fillRect(0, 0, s.width(), 15, QColor(210, 235, 210));
    p.fillRect(0, 28, s.width(), 15, QColor(235, 210, 210));
    Head(p, x, 2, 5, -1, QColor(0, 120, 0));
    Head(p, x, 40, 5, 1, QColor(170, 0, 0));
    p.fillRect(2, 20, s.width() - 4, 3, kDim);
}

// One line of text, its font shrunk until the line fits the picture's width.
PictureDrawing Note(const QString& text, QColor colour) {
    return [=](QPainter& p, QSize s) {
        // A 16-pixel picture starts at 12. Shrinking stops at 6 pixels even if the line is still
        // too wide, so a longer text needs a wider entry.
        int pixels = s.height() - 4;
        while (pixels > 6 && QFontMetrics(Font(pixels, false)).horizontalAdvance(text) > s.width()) --pixels;
        p.setFont(Font(pixels, false));
        p.setPen(colour);
        p.drawText(QRect(0, 0, s.width(), s.height()), Qt::AlignCenter, text);
    };
}

// The name is a bare pointer, so it must be a string that outlives the entry, as the literals in
// the table do.
struct Entry {
    const char* name;
    QSize size;
    PictureDrawing draw;
};

// The list is built afresh on each call and is the one place to add a picture. A size here must
// suit its drawing, since several of them use fixed pixel positions.
QList<Entry> Entries() {
    // The green ground sets apart the faces of buttons that are in their second state, such as
    // Next Lane in place of Pixel Sum.
    const QColor done(215, 235, 215);
    return {
        {"mxdig2p3.bmp", {10, 10}, DisplayTest},
        {"mxdig2c10.bmp", {50, 30}, Tool(QStringLiteral("Show Me!"), false, QColor(255, 250, 210))},
        {"mxdig2i4.bmp", {30, 46}, Mode(2, false, false)},
        {"mxdig2iar1.bmp", {38, 38}, Direction(true)},
        {"mxdig2iar2.bmp", {38, 38}, Direction(false)},
        {"mxdig2imode1.bmp", {60, 46}, Mode(1, false, false)},
        {"mxdig2imode2.bmp", {60, 46}, Mode(1, true, false)},
        {"mxdig2imode3.bmp", {60, 46}, Mode(2, false, false)},
        {"mxdig2imode4.bmp", {60, 46}, Mode(2, true, false)},
        {"mxdig2imode6.bmp", {60, 46}, Mode(3, false, false)},
        {"mxdig2imode1a.bmp", {60, 46}, Mode(1, false, true)},
        {"mxdig2imode2a.bmp", {60, 46}, Mode(1, true, true)},
        {"mxdig2i11.bmp", {43, 30}, Tool(QStringLiteral("Copy"))},
        {"mxdig2i11a.bmp", {43, 30}, Tool(QStringLiteral("Copy"), true)},
        {"mxdig2i12.bmp", {43, 30}, Tool(QStringLiteral("Delete"))},
        {"mxdig2i12a.bmp", {43, 30}, Tool(QStringLiteral("Delete"), true)},
        {"mxdig2i13.bmp", {43, 30}, Tool(QStringLiteral("Save Pos"))},
        {"mxdig2i13a.bmp", {43, 30}, Tool(QStringLiteral("Save Pos"), true)},
        {"mxdig2i21.bmp", {60, 37}, Tool(QStringLiteral("Pixel Sum"))},
        {"mxdig2i21a.bmp", {60, 37}, Tool(QStringLiteral("Pixel Sum"), true)},
        {"mxdig2i22.bmp", {60, 37}, Tool(QStringLiteral("Next Lane"), false, done)},
        {"mxdig2i31.bmp", {60, 37}, Tool(QStringLiteral("Save to Clip"))},
        {"mxdig2i32.bmp", {60, 37}, Tool(QStringLiteral("Save to File"))},
        {"mxdig2i33a.bmp", {60, 37}, Tool(QStringLiteral("Calib Conc."))},
        {"mxdig2i33b.bmp", {60, 37}, Tool(QStringLiteral("Show Grid"), false, done)},
        {"mxdig2i34a.bmp", {60, 37}, Tool(QStringLiteral("Calib MW"))},
        {"mxdig2i34b.bmp", {60, 37}, Tool(QStringLiteral("Show Grid"), false, done)},
        {"mxdig2i35a.bmp", {60, 37}, Tool(QStringLiteral("Backup to Lanes"))},
        {"mxdig2i35b.bmp", {60, 37}, Tool(QStringLiteral("Backup to Segments"))},
        {"mxdig2i35c.bmp", {60, 37}, Tool(QStringLiteral("Backup to Dots"))},
        {"mxdig2i36.bmp", {15, 43}, GridSize},
        {"mxdig2i37.bmp", {7, 15}, Stepper},
        {"mxdig2c4.bmp", {43, 30}, Tool(QStringLiteral("Load Pos"))},
        {"mxdig2idens1.bmp",
         {213, 16},
         Note(QStringLiteral("Drag a baseline end to reshape its peak"), QColor(0, 100, 100))},
        {"mxdig2idens2.bmp",
         {339, 16},
         Note(QStringLiteral("Concentration standard curve: double-click a cell to enter a value"),
              QColor(0, 100, 100))},
        {"mxdig2idens3.bmp",
         {308, 18},
         Note(QStringLiteral("Molecular weight standard curve: double-click to enter"), QColor(0, 100, 100))},
        {"mxdig2idens4.bmp", {190, 8}, [](QPainter& p, QSize s) { p.fillRect(0, 3, s.width(), 2, kTeal); }},
        {"mxdig2iars.bmp", {141, 145}, DrawSlidePad},
    };
}

}  // namespace

void RegisterGelPictures() {
    static bool done = false;
    // Later calls do nothing, so each caller may ask for registration without knowing whether it
    // has happened.
    if (done) return;
    done = true;
    for (const Entry& e : Entries()) RegisterWindowPicture(QString::fromLatin1(e.name), e.size, e.draw);
}

QStringList GelPictureNames() {
    // Registering first means that each name returned already has a drawing behind it.
    RegisterGelPictures();
    QStringList names;
    for (const Entry& e : Entries()) names.append(QString::fromLatin1(e.name));
    return names;
}

}  // namespace pq
