/*
 * Paints the pictures of the welcome window and the demonstration in code.
 * RegisterTutorialPictures binds a drawing function to each picture name, and the painter and size
 * are handed in when the function runs. The welcome pieces copy their background from one shared
 * ground image at their own window position, so they blend into the backdrop; their offsets must
 * therefore match where the pieces are placed. The demonstration's curve and bands are computed
 * from the demo script's data. WelcomeChoiceLabelArea returns label areas from the same rectangles
 * used for drawing.
 */
#include "tutorial/tutorial_pictures.h"

#include "platform/picture/window_pictures.h"
#include "tutorial/demo_script.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace pq {

namespace {

const QColor kNavy(0, 64, 128);
const QColor kDeepNavy(16, 36, 63);
const QColor kAmber(255, 196, 46);
const QColor kPink(255, 111, 207);
const QColor kBlue(102, 102, 255);
const QColor kPaper(248, 250, 253);
const QColor kGrid(218, 228, 240);
const QColor kFace(232, 234, 238);

// The largest font up to `pixels` whose text fits `width`.
QFont FittingFont(const QString& text, int pixels, int width, bool bold) {
    QFont f = PictureFont(pixels, bold);
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(text) > width) f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// ---- the welcome window ----

constexpr QSize kWelcomeSize(404, 340);

// Where the welcome window's pictures lie on it: the backdrop beneath must
// run on seamlessly into each of them.
const QRect kChoiceLabel1(148, 42, 174, 30);
const QRect kChoiceLabel2(148, 153, 215, 27);  // wide enough for either edition's label
// The gel label and the data label share the second choice but have slightly different rectangles;
// code that needs the area of either takes their union.
const QRect kChoiceLabel2Gel(149, 152, 146, 29);
const QRect kChoiceLabel3(151, 261, 121, 26);
// Button places in window pixels. ChoiceFrame uses them to put its ring around the button, so they
// must change together with the buttons.
const QRect kButtons[3] = {{24, 22, 95, 70}, {24, 133, 95, 70}, {24, 243, 95, 70}};

// The lines of explanation under choices 1 and 3.
const QRect kExplanation1(154, 72, 240, 16);
const QRect kExplanation3(157, 287, 240, 16);

const QString kLabel1 = QStringLiteral("Digitize a Graph");
const QString kLabel2Gel = QStringLiteral("Digitize a Gel");
const QString kLabel2Data = QStringLiteral("Load (x,y) Data");
const QString kLabel3 = QStringLiteral("Main Menu");

// The welcome window's ground without any text: a deep blue with a darker
// column behind the choice buttons and faint graph paper on the right.
const QImage& WelcomeGround() {
    // Painted once on first use and kept, so the returned reference stays valid and the pieces cut
    // from it match the backdrop exactly.
    static const QImage ground = [] {
        QImage image(kWelcomeSize, QImage::Format_RGB32);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect all(QPoint(0, 0), kWelcomeSize);
        // The gradient's axis runs from the top left to (120, 340), so the shading falls slightly
        // aslant instead of straight down.
        QLinearGradient g(0, 0, 120, kWelcomeSize.height());
        g.setColorAt(0, QColor(14, 92, 160));
        g.setColorAt(0.5, QColor(0, 64, 128));
        g.setColorAt(1, QColor(0, 38, 80));
        p.fillRect(all, g);
        // An alpha of 20 out of 255 is about 8 percent white, which keeps the grid faint beneath
        // the labels.
        p.setPen(QPen(QColor(255, 255, 255, 20), 1));
        for (int x = 150; x < kWelcomeSize.width(); x += 18) p.drawLine(x, 0, x, kWelcomeSize.height());
        for (int y = 8; y < kWelcomeSize.height(); y += 18) p.drawLine(142, y, kWelcomeSize.width(), y);
        // A faint curve over the paper.
        QPainterPath curve;
        for (int i = 0; i <= 80; ++i) {
            const double t = i / 80.0;
            // A bell on a slowly rising line. At t = 0 the point is about (150, 300); at the
            // bell's centre, t = 0.62, it is about (305, 101), since y shrinks upwards.
            const QPointF q(150 + t * 250, 300 - 180 * std::exp(-std::pow((t - 0.62) / 0.16, 2)) - 30 * t);
            // The first point has to be a moveTo; a path begun with lineTo would draw a stray line
            // from (0, 0).
            i == 0 ? curve.moveTo(q) : curve.lineTo(q);
        }
        p.setPen(QPen(QColor(255, 255, 255, 34), 2));
        p.drawPath(curve);
        // Darkens the 142 pixel column that holds the buttons, whose right edges lie at 119. The
        // curve starts at 150 and is untouched.
        p.fillRect(QRect(0, 0, 142, kWelcomeSize.height()), QColor(0, 0, 0, 46));
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawLine(142, 10, 142, kWelcomeSize.height() - 10);
        return image;
    }();
    return ground;
}

// The ground under a picture placed at `at`.
void GroundAt(QPainter& p, QPoint at, QSize s) { p.drawImage(QPoint(0, 0), WelcomeGround(), QRect(at, s)); }

// Draws the text twice, first as a translucent shadow one pixel right and down, then in white on
// top. The white text starts 6 pixels in, and the font is fitted to the width less 10.
void PlainLabel(QPainter& p, const QRect& r, const QString& text) {
    p.setFont(FittingFont(text, 16, r.width() - 10, true));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(r.translated(7, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(Qt::white);
    p.drawText(r.translated(6, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A highlighted choice label: the text on an amber pill over the ground.
void HighlightLabel(QPainter& p, QSize s, QPoint at, const QString& text) {
    p.setRenderHint(QPainter::Antialiasing);
    // The opaque ground covers the plain label that the backdrop already shows here; without it
    // the white text would show around the pill.
    GroundAt(p, at, s);
    // The inset keeps the outline inside the picture. At a height of 30 the pill is 27 high, and
    // the radius of 13.5 gives it half-round ends.
    const QRectF pill = QRectF(0, 0, s.width(), s.height()).adjusted(1, 1.5, -1, -1.5);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(255, 226, 120));
    g.setColorAt(1, kAmber);
    p.setPen(QPen(QColor(255, 246, 200), 1));
    p.setBrush(g);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setFont(FittingFont(text, 16, s.width() - 12, true));
    p.setPen(kDeepNavy);
    // The text starts 6 pixels in, as PlainLabel's white text does, so it keeps its left edge when
    // the highlight appears.
    p.drawText(QRect(QPoint(6, 0), s), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A choice's frame: a glowing amber ring around where its button lies.
void ChoiceFrame(QPainter& p, QSize s, QPoint at, const QRect& button) {
    p.setRenderHint(QPainter::Antialiasing);
    GroundAt(p, at, s);
    // Turns window pixels into picture pixels. The first button at (24, 22), in a picture placed
    // at (8, 6), lands at (16, 16).
    const QRectF b = QRectF(button.translated(-at));
    p.setBrush(Qt::NoBrush);
    // Rings are drawn from the outside in, with alpha rising from 16 at 9 pixels out to 72 at 5.
    // The pens are 2 wide but one pixel apart, so neighbours overlap and build the glow. The
    // outermost reaches 10 pixels past the button, which the picture's margin has to allow for.
    for (int k = 9; k >= 5; --k) {
        p.setPen(QPen(QColor(255, 200, 60, 16 + (9 - k) * 14), 2));
        p.drawRoundedRect(b.adjusted(-k, -k, k, k), 8 + k, 8 + k);
    }
    p.setPen(QPen(kAmber, 2.5));
    p.drawRoundedRect(b.adjusted(-4, -4, 4, 4), 9, 9);
}

// Ignores the size passed in and paints for the fixed welcome size, since the ground and the text
// places are in window pixels.
void WelcomeBackdrop(QPainter& p, QSize) {
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, WelcomeGround());
    p.setFont(PictureFont(12));
    p.setPen(QColor(170, 200, 235));
    p.drawText(QRect(150, 8, 250, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("How would you like to begin?"));
    PlainLabel(p, kChoiceLabel1, kLabel1);
    // The backdrop carries the gel wording for choice 2. The data wording is a separate picture
    // laid over it, which repaints the ground first.
    PlainLabel(p, kChoiceLabel2Gel, kLabel2Gel);
    PlainLabel(p, kChoiceLabel3, kLabel3);
    // A line of explanation under each choice.
    p.setFont(PictureFont(11));
    p.setPen(QColor(176, 204, 236));
    p.drawText(kExplanation1, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("from an image of a plotted graph"));
    p.drawText(kExplanation3, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("start without opening anything"));
    // The check box's caption.
    p.setFont(PictureFont(11));
    p.setPen(Qt::white);
    p.drawText(QRect(193, 318, 118, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Don't show again"));
}

void OtherProducts(QPainter& p, QSize s) {
    // The point is this picture's place in the window; a different place would show as a seam in
    // the gradient and grid.
    GroundAt(p, {312, 302}, s);
    QFont f = PictureFont(11);
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(QColor(150, 205, 255));
    p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, QStringLiteral("Other Products"));
}

// ---- the choice icons ----

// A card on the button's face, leaving a margin of the face colour.
QRectF Card(QPainter& p, QSize s, const QColor& fill) {
    // Antialiasing stays on for the icon that called this, and so do the card's pen and brush, so
    // an icon sets its own before drawing shapes.
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), kFace);
    // The margin is 5 at the sides, 3 at the top and 6 at the bottom, so the card sits a little
    // high on the face.
    const QRectF card = QRectF(0, 0, s.width(), s.height()).adjusted(5, 3, -5, -6);
    p.setPen(QPen(QColor(120, 130, 145), 1));
    p.setBrush(fill);
    p.drawRoundedRect(card, 4, 4);
    return card;
}

// A plotted curve with its digitized points and the crosshair on one.
void GraphIcon(QPainter& p, QSize s) {
    const QRectF card = Card(p, s, Qt::white);
    const QRectF plot = card.adjusted(10, 6, -6, -10);
    p.setPen(QPen(kGrid, 1));
    // Three inner lines each way divide the plot into quarters; the left and bottom edges are
    // drawn as axes afterwards.
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(plot.left() + plot.width() * i / 4, plot.top()),
                   QPointF(plot.left() + plot.width() * i / 4, plot.bottom()));
        p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / 4),
                   QPointF(plot.right(), plot.top() + plot.height() * i / 4));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    QPainterPath curve;
    QList<QPointF> marks;
    // Gives 41 points with every fifth one marked, so nine marks from t = 0 to 1, all lying
    // exactly on the curve.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const QPointF q(plot.left() + t * plot.width(),
                        plot.bottom() - plot.height() * (0.12 + 0.75 * std::exp(-std::pow((t - 0.55) / 0.18, 2))));
        i == 0 ? curve.moveTo(q) : curve.lineTo(q);
        if (i % 5 == 0) marks << q;
    }
    p.setPen(QPen(kNavy, 2));
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    for (const QPointF& m : marks) p.drawEllipse(m, 2.2, 2.2);
    // Mark 5 is the point at t = 0.625, just right of the peak at 0.55 and about three quarters up
    // the plot, so the crosshair sits on the falling side.
    const QPointF c = marks.value(5);
    p.setPen(QPen(QColor(220, 40, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6, 6);
    p.drawLine(QPointF(c.x() - 10, c.y()), QPointF(c.x() + 10, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 10), QPointF(c.x(), c.y() + 10));
}

// A gel: lanes of bands, one lane boxed as the program draws it.
void GelIcon(QPainter& p, QSize s) {
    const QRectF card = Card(p, s, QColor(214, 222, 232));
    const int lanes = 5;
    // Six pixels stay free at either side, and the rest is shared by the five lanes.
    const qreal lw = (card.width() - 12) / lanes;
    static const double bands[5][3] = {{0.2, 0.45, 0.8}, {0.25, 0.5, 0.7}, {0.15, 0.4, 0.75},
                                       {0.3, 0.55, 0.85}, {0.2, 0.6, 0.78}};
    for (int lane = 0; lane < lanes; ++lane) {
        const qreal x = card.left() + 6 + lane * lw + 2;
        for (int b = 0; b < 3; ++b) {
            const qreal y = card.top() + 6 + bands[lane][b] * (card.height() - 14);
            // The band fades at both edges into the card's own colour, so it looks blurred. The
            // middle alpha drops from 230 to 190 to 150 down the lane.
            QLinearGradient g(0, y - 2.5, 0, y + 2.5);
            g.setColorAt(0, QColor(214, 222, 232));
            g.setColorAt(0.5, QColor(24, 34, 90, 230 - b * 40));
            g.setColorAt(1, QColor(214, 222, 232));
            p.fillRect(QRectF(x, y - 2.5, lw - 4, 5), g);
        }
    }
    p.setPen(QPen(QColor(230, 40, 40), 1.2));
    p.setBrush(Qt::NoBrush);
    // Boxes the second lane. The box starts one pixel before that lane's bands and ends one pixel
    // after them.
    p.drawRect(QRectF(card.left() + 6 + lw + 1, card.top() + 3, lw - 2, card.height() - 6));
}

// The main window: title bar, menu bar and its background picture.
void MainMenuIcon(QPainter& p, QSize s, const QColor& bar) {
    const QRectF card = Card(p, s, Qt::white);
    const QRectF title(card.left(), card.top(), card.width(), 9);
    QPainterPath top;
    // Reaches 4 pixels below the title so that the round lower corners fall in the strip painted
    // next, which squares them off and leaves only the top corners round.
    top.addRoundedRect(title.adjusted(0.5, 0.5, -0.5, 4), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    p.drawPath(top);
    p.fillRect(QRectF(card.left() + 0.5, card.top() + 9, card.width() - 1, 4), bar);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(card.left() + 6 + i * 6, card.top() + 5), 1.6, 1.6);
    // Menu bar with its titles.
    p.fillRect(QRectF(card.left() + 1, card.top() + 13, card.width() - 2, 8), QColor(236, 238, 242));
    p.setBrush(QColor(90, 96, 110));
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF(card.left() + 5 + i * 15, card.top() + 15.5, 10, 3));
    // An open menu.
    const QRectF menu(card.left() + 19, card.top() + 21, 34, card.height() - 26);
    // The open menu starts where the menu bar ends, 21 pixels down, and its left edge is one pixel
    // before the second title at 20, so it appears to hang from that title.
    p.setPen(QPen(QColor(130, 136, 150), 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRect(menu);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 126, 140));
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(menu.left() + 4, menu.top() + 4 + i * 7, 24 - (i % 2) * 6, 2.5));
    // Covers the second entry with an opaque highlight, so its bar is drawn again in a darker
    // colour just after.
    p.setBrush(bar.lighter(150));
    p.drawRect(QRectF(menu.left() + 1, menu.top() + 9.5, menu.width() - 2, 6));
    p.setBrush(QColor(40, 44, 60));
    p.drawRect(QRectF(menu.left() + 4, menu.top() + 11, 22, 2.5));
}

// A data file's columns flowing into a small graph.
void LoadDataIcon(QPainter& p, QSize s) {
    const QRectF card = Card(p, s, QColor(244, 247, 252));
    const QRectF page(card.left() + 6, card.top() + 5, 30, card.height() - 10);
    QPainterPath sheet;
    // The outline skips the top right corner by 8 pixels; the two lines drawn later close that
    // notch into a folded corner.
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - 8, page.top());
    sheet.lineTo(page.right(), page.top() + 8);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(page.right() - 8, page.top()), QPointF(page.right() - 8, page.top() + 8));
    p.drawLine(QPointF(page.right() - 8, page.top() + 8), QPointF(page.right(), page.top() + 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    for (int i = 0; i < 6; ++i) {
        const qreal y = page.top() + 12 + i * 5.5;
        // Stops the rows before the page's lower edge, so a short icon shows fewer than six
        // instead of running off the page.
        if (y > page.bottom() - 3) break;
        p.drawRect(QRectF(page.left() + 4, y, 8, 2));
        p.drawRect(QRectF(page.left() + 15, y, 8 + (i % 3) * 1.5, 2));
    }
    // The arrow and the graph.
    p.setPen(QPen(QColor(230, 130, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    const qreal ay = card.center().y();
    p.drawLine(QPointF(page.right() + 3, ay), QPointF(page.right() + 12, ay));
    p.setBrush(QColor(230, 130, 0));
    p.setPen(Qt::NoPen);
    // The head starts one pixel before the shaft ends, so no gap shows between them, and its tip
    // stays 3 pixels clear of the graph.
    p.drawPolygon(QPolygonF({QPointF(page.right() + 11, ay - 5), QPointF(page.right() + 17, ay),
                             QPointF(page.right() + 11, ay + 5)}));
    // Starts 20 pixels right of the page and ends 5 before the card's edge, whatever the card's
    // width.
    const QRectF plot(page.right() + 20, card.top() + 8, card.right() - page.right() - 25, card.height() - 16);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    for (int i = 0; i < 6; ++i) {
        // The half step centres the six points in equal columns, from 1/12 to 11/12, which keeps
        // them off the axis. Heights follow t squared, from about 0.155 to 0.74 of the plot.
        const double t = (i + 0.5) / 6.0;
        p.drawEllipse(QPointF(plot.left() + t * plot.width(), plot.bottom() - plot.height() * (0.15 + 0.7 * t * t)),
                      1.8, 1.8);
    }
}

// ---- the demonstration ----

const QColor kBanner(0, 64, 128);

QRectF PlotRect() { return QRectF(44, 74, 244, 246); }
QRectF GelRect() { return QRectF(340, 66, 256, 262); }

// The demonstration's curve: the y of every frame, joined.
QPainterPath DemoCurve(const QRectF& plot) {
    QPainterPath curve;
    for (int frame = 1; frame <= demo::kFrames; ++frame) {
        // The first frame falls on the left edge and the last on the right, so the script needs at
        // least two frames. Values are scaled to 110, which leaves headroom: a y of 100 reaches
        // 100/110 of the plot height.
        const QPointF q(plot.left() + plot.width() * (frame - 1) / (demo::kFrames - 1),
                        plot.bottom() - plot.height() * demo::PointAt(frame).y / 110.0);
        frame == 1 ? curve.moveTo(q) : curve.lineTo(q);
    }
    return curve;
}

void GraphPanel(QPainter& p) {
    const QRectF panel(14, 56, 290, 280);
    p.setPen(QPen(QColor(190, 200, 215), 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(panel, 6, 6);
    const QRectF plot = PlotRect();
    p.setPen(QPen(kGrid, 1));
    for (int i = 1; i <= 10; ++i) {
        // Grid lines stand at tenths of the plot, so a step is 11 units on the 110 scale and the
        // lines don't coincide with the numbered ticks.
        const qreal x = plot.left() + plot.width() * i / 10;
        const qreal y = plot.bottom() - plot.height() * i / 10;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(PictureFont(9));
    for (int i = 0; i <= 4; ++i) {
        // Uses the same 110 scale as DemoCurve, so the ticks match the curve. The label 100 lies
        // 246 * 100 / 110, about 223.6 pixels, above the axis. Changing one scale means changing
        // the other.
        const qreal y = plot.bottom() - plot.height() * i / 4 * 100 / 110;
        p.drawLine(QPointF(plot.left() - 3, y), QPointF(plot.left(), y));
        p.drawText(QRectF(plot.left() - 30, y - 6, 26, 12), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(i * 25));
    }
    for (int i = 0; i <= 4; ++i) {
        // The labels run 0, 46, 92, 138, 184 as fixed steps; they are not computed from the
        // script's frame count.
        const qreal x = plot.left() + plot.width() * i / 4;
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        p.drawText(QRectF(x - 16, plot.bottom() + 3, 32, 12), Qt::AlignCenter, QString::number(i * 46));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1.6));
    // The panel's paper brush is still set, and drawPath would fill the area under the curve with
    // it, hiding the grid.
    p.setBrush(Qt::NoBrush);
    p.drawPath(DemoCurve(plot));
    p.setFont(PictureFont(11, true));
    p.setPen(kNavy);
    p.drawText(QRectF(panel.left() + 10, panel.top() + 2, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A scanned graph"));
}

void GelPanel(QPainter& p) {
    const QRectF panel(330, 56, 276, 280);
    p.setPen(QPen(QColor(190, 200, 215), 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(panel, 6, 6);
    // Gives up 22 pixels at the top for the caption and the lane names, leaving a gel 256 by 240.
    const QRectF gel = GelRect().adjusted(0, 22, 0, 0);
    QLinearGradient ground(gel.topLeft(), gel.bottomRight());
    ground.setColorAt(0, QColor(226, 232, 240));
    ground.setColorAt(1, QColor(206, 214, 226));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.setBrush(ground);
    p.drawRect(gel);
    // A marker lane, then one lane per band label's first number.
    const int lanes = 6;
    const qreal lw = gel.width() / lanes;
    auto band = [&](int lane, double at, int strength) {
        const qreal x = gel.left() + lane * lw + 6;
        // Maps 0 to 1 onto the gel with 10 pixels spare at both ends: 0 lies 10 below the top and
        // 1 lies 10 above the bottom.
        const qreal y = gel.top() + 10 + at * (gel.height() - 20);
        QLinearGradient g(0, y - 4, 0, y + 4);
        // Transparent ends let the gel's slanted shading show through, where a fixed colour would
        // leave visible edges.
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(0.5, QColor(20, 28, 80, strength));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(x, y - 4, lw - 12, 8), g);
    };
    // Seven evenly spaced marker bands, from 0.05 to 0.89 of the way down.
    for (int k = 0; k < 7; ++k) band(0, 0.05 + 0.14 * k, 150);
    for (const demo::Band& b : demo::Bands()) {
        // The label's first character must be a digit from 1 to 5: lane 0 holds the marker, and a
        // larger number would land right of the gel.
        const int lane = b.label[0] - '0';
        // The centre's frame number becomes a share of the gel's height; the cast avoids integer
        // division. The total sets the darkness within limits: 10000 gives 200, 5000 would give
        // 100 and is raised to 120, and 12500 or more gives 250.
        band(lane, b.centre / static_cast<double>(demo::kFrames), qBound(120, b.total / 50, 250));
    }
    p.setFont(PictureFont(9));
    p.setPen(QColor(60, 70, 90));
    for (int lane = 0; lane < lanes; ++lane)
        p.drawText(QRectF(gel.left() + lane * lw, gel.top() - 13, lw, 12), Qt::AlignCenter,
                   lane == 0 ? QStringLiteral("M") : QString::number(lane));
    p.setFont(PictureFont(11, true));
    p.setPen(kNavy);
    p.drawText(QRectF(panel.left() + 10, panel.top() + 2, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A gel image"));
}

void DemoBackdrop(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, QColor(14, 92, 160));
    g.setColorAt(1, kBanner);
    // Banner and footer follow the picture's width, but the texts and panels stand at fixed
    // places, so the size must suit them.
    p.fillRect(QRect(0, 0, s.width(), 46), g);
    p.setPen(Qt::white);
    p.setFont(PictureFont(20, true));
    p.drawText(QRect(16, 4, 290, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLOTQUARRY"));
    p.drawText(QRect(332, 4, 280, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLOTQUARRY gel"));
    p.setFont(PictureFont(11));
    p.setPen(QColor(190, 215, 240));
    p.drawText(QRect(17, 28, 290, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("graphs to (x,y) numbers"));
    p.drawText(QRect(333, 28, 280, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("gel bands to totals and weights"));
    GraphPanel(p);
    GelPanel(p);
    // The panels end at 336, so the rows down to 396 stay white between them and the footer.
    p.fillRect(QRect(0, 396, s.width(), s.height() - 396), QColor(238, 243, 250));
    p.setPen(QPen(QColor(200, 210, 225), 1));
    p.drawLine(0, 396, s.width(), 396);
    p.setFont(PictureFont(12));
    p.setPen(kDeepNavy);
    p.drawText(QRect(16, 402, 508, 52), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Images in, numbers out: curves, symbols and bars become (x,y) points; "
                              "gel lanes become band totals, centres and molecular weights."));
}

// The closing picture: the three steps of every session.
void DemoClosing(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(240, 245, 252));
    g.setColorAt(1, Qt::white);
    p.fillRect(QRect(QPoint(0, 0), s), g);
    p.setPen(QPen(QColor(190, 200, 215), 1));
    p.drawLine(0, 0, s.width(), 0);
    p.drawLine(0, s.height() - 1, s.width(), s.height() - 1);
    p.setFont(PictureFont(20, true));
    p.setPen(kNavy);
    p.drawText(QRect(0, 8, s.width(), 30), Qt::AlignCenter, QStringLiteral("Three steps from picture to numbers"));
    const QStringList titles = {QStringLiteral("1  Open an image"), QStringLiteral("2  Mark it"),
                                QStringLiteral("3  Use the numbers")};
    const QStringList texts = {QStringLiteral("a scanned graph, a screen capture or a gel photograph"),
                               QStringLiteral("the axes and the curve, or the lanes and bands"),
                               QStringLiteral("graph, smooth, fit, save, copy or print them")};
    // One card per step. The titles and texts are indexed by k, so both lists need three entries.
    for (int k = 0; k < 3; ++k) {
        // Cards start at 24, 220 and 416, are 178 wide with gaps of 18, and end at 594.
        const QRectF card(24 + k * 196, 48, 178, 150);
        p.setPen(QPen(QColor(180, 192, 210), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 8, 8);
        // The art takes the upper 62 pixels below a 10 pixel margin; the title starts 78 down,
        // which leaves 6 between them.
        const QRectF art = card.adjusted(12, 10, -12, -78);
        p.fillRect(art, kPaper);
        if (k == 0) {
            // A picture being opened: a photo frame with a curve.
            p.setPen(QPen(QColor(120, 130, 150), 1));
            p.drawRect(art.adjusted(40, 2, -40, -2));
            p.setPen(QPen(kNavy, 1.6));
            QPainterPath c;
            const QRectF in = art.adjusted(46, 8, -46, -8);
            for (int i = 0; i <= 20; ++i) {
                const double t = i / 20.0;
                const QPointF q(in.left() + t * in.width(), in.bottom() - in.height() * (0.1 + 0.8 * t * t));
                i == 0 ? c.moveTo(q) : c.lineTo(q);
            }
            p.drawPath(c);
        } else if (k == 1) {
            // Axis marks and a lane box.
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(art.left() + 16, art.bottom() - 8), QPointF(art.left() + 16, art.top() + 6));
            p.drawLine(QPointF(art.left() + 16, art.bottom() - 8), QPointF(art.left() + 76, art.bottom() - 8));
            p.setPen(QPen(QColor(220, 40, 40), 1.5));
            // One cross lies on the vertical axis and the other on the horizontal one, like
            // calibration marks on a graph's axes.
            for (const QPointF& m : {QPointF(art.left() + 16, art.top() + 10), QPointF(art.left() + 72, art.bottom() - 8)}) {
                p.drawLine(m - QPointF(5, 0), m + QPointF(5, 0));
                p.drawLine(m - QPointF(0, 5), m + QPointF(0, 5));
            }
            const QRectF lane(art.right() - 60, art.top() + 4, 18, art.height() - 8);
            // The gel patch reaches 4 pixels left of the lane and 24 right of it, so the box picks
            // out one lane of a wider gel.
            p.fillRect(lane.adjusted(-4, 0, 24, 0), QColor(214, 222, 232));
            for (int b = 0; b < 3; ++b) p.fillRect(QRectF(lane.left() + 2, lane.top() + 8 + b * 14, 14, 4), kDeepNavy);
            p.setPen(QPen(QColor(230, 40, 40), 1.2));
            // The card's white brush is still set and would paint over the bands just drawn.
            p.setBrush(Qt::NoBrush);
            p.drawRect(lane);
        } else {
            // A small table and its graph.
            p.setPen(QPen(QColor(160, 170, 185), 1));
            const QRectF table(art.left() + 8, art.top() + 6, 60, art.height() - 12);
            p.setBrush(Qt::white);
            p.drawRect(table);
            for (int r = 1; r < 4; ++r)
                p.drawLine(QPointF(table.left(), table.top() + r * table.height() / 4),
                           QPointF(table.right(), table.top() + r * table.height() / 4));
            p.drawLine(QPointF(table.center().x(), table.top()), QPointF(table.center().x(), table.bottom()));
            // The table ends 68 pixels into the art and this graph starts at 84, so the two stand
            // side by side.
            const QRectF plot(art.right() - 70, art.top() + 6, 60, art.height() - 12);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(plot.bottomLeft(), plot.topLeft());
            p.drawLine(plot.bottomLeft(), plot.bottomRight());
            p.setPen(QPen(kPink, 2));
            QPainterPath c;
            for (int i = 0; i <= 20; ++i) {
                const double t = i / 20.0;
                const QPointF q(plot.left() + t * plot.width(),
                                plot.bottom() - plot.height() * (0.1 + 0.8 * std::exp(-std::pow((t - 0.5) / 0.2, 2))));
                i == 0 ? c.moveTo(q) : c.lineTo(q);
            }
            p.drawPath(c);
        }
        p.setFont(PictureFont(14, true));
        p.setPen(kDeepNavy);
        p.drawText(card.adjusted(12, 78, -8, -44), Qt::AlignLeft | Qt::AlignVCenter, titles[k]);
        p.setFont(PictureFont(11));
        p.setPen(QColor(70, 80, 100));
        p.drawText(card.adjusted(12, 106, -10, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts[k]);
    }
    p.setFont(PictureFont(13, true));
    p.setPen(kNavy);
    p.drawText(QRect(0, 206, s.width(), 30), Qt::AlignCenter, QStringLiteral("Press Continue to begin."));
}

// The two small pictures that grow and fall back while the demonstration
// plays: a peak of the graph and a lane of the gel.
void SmallPeak(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), kPaper);
    p.setPen(QPen(QColor(180, 190, 205), 1));
    // Half-pixel coordinates centre the one-pixel pen on whole pixels, which keeps the border
    // sharp under antialiasing.
    p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
    QPainterPath peak;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        // The foot lies 4 pixels above the bottom and the top of the peak 5 below the upper edge,
        // whatever the height. With 24 steps, point 12 falls exactly on t = 0.5, so the tip isn't
        // cut off.
        const QPointF q(3 + t * (s.width() - 6), s.height() - 4 - (s.height() - 9) * std::exp(-std::pow((t - 0.5) / 0.17, 2)));
        i == 0 ? peak.moveTo(q) : peak.lineTo(q);
    }
    // The fill closes a copy along the baseline; the peak itself stays open, so its outline shows
    // no sides or bottom edge.
    QPainterPath fill = peak;
    fill.lineTo(s.width() - 3, s.height() - 4);
    fill.lineTo(3, s.height() - 4);
    fill.closeSubpath();
    p.fillPath(fill, QColor(255, 111, 207, 70));
    p.setPen(QPen(kPink.darker(130), 1.5));
    p.drawPath(peak);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(3, s.height() - 4, s.width() - 3, s.height() - 4);
}

void SmallLane(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), QColor(214, 222, 232));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
    for (const double at : {0.28, 0.62}) {
        // Band places are shares of the height, but the bands stay 8 pixels thick at any size.
        // Their ends match the lane's ground, so they fade out.
        const qreal y = at * s.height();
        QLinearGradient g(0, y - 4, 0, y + 4);
        g.setColorAt(0, QColor(214, 222, 232));
        g.setColorAt(0.5, kBlue.darker(220));
        g.setColorAt(1, QColor(214, 222, 232));
        p.fillRect(QRectF(5, y - 4, s.width() - 10, 8), g);
    }
}

}  // namespace

void RegisterTutorialPictures() {
    static bool done = false;
    // Later calls do nothing, so more than one window can ask for registration without repeating
    // it.
    if (done) return;
    done = true;
    auto reg = [](const char* name, PictureDrawing draw) {
        const QString n = QString::fromLatin1(name);
        // The size is looked up by the picture's name, so a name passed here must be one that
        // WindowPictureSize knows.
        RegisterWindowPicture(n, WindowPictureSize(n), std::move(draw));
    };
    // The demonstration.
    reg("mxdemoback.bmp", DemoBackdrop);
    reg("mxdemoi1.bmp", DemoClosing);
    reg("mxdemoi4.bmp", SmallPeak);
    reg("mxdemoi5.bmp", SmallLane);
    // The welcome window.
    reg("mxdispback.bmp", WelcomeBackdrop);
    reg("mxdispc1.bmp", GraphIcon);
    reg("mxdispc2.bmp", GelIcon);
    // The same icon is registered twice, in teal here and in navy under the other name below.
    reg("mxdispc3.bmp", [](QPainter& p, QSize s) { MainMenuIcon(p, s, QColor(0, 128, 128)); });
    reg("mxdispicom2.bmp", LoadDataIcon);
    reg("mxdispicom3.bmp", [](QPainter& p, QSize s) { MainMenuIcon(p, s, kNavy); });
    // The point in braces is the frame picture's place in the window. It serves both to cut the
    // matching ground and to find the button, so a wrong value shifts the ring as well.
    reg("mxdispi1.bmp", [](QPainter& p, QSize s) { ChoiceFrame(p, s, {8, 6}, kButtons[0]); });
    reg("mxdispi2.bmp", [](QPainter& p, QSize s) { ChoiceFrame(p, s, {8, 118}, kButtons[1]); });
    reg("mxdispi3.bmp", [](QPainter& p, QSize s) { ChoiceFrame(p, s, {12, 230}, kButtons[2]); });
    reg("mxdispi1a.bmp", [](QPainter& p, QSize s) { HighlightLabel(p, s, kChoiceLabel1.topLeft(), kLabel1); });
    reg("mxdispi2a.bmp", [](QPainter& p, QSize s) { HighlightLabel(p, s, kChoiceLabel2Gel.topLeft(), kLabel2Gel); });
    // Stands at the gel label's corner, (149, 152), while the plain data label below uses the
    // wider rectangle's corner, (148, 153).
    reg("mxdispi2c.bmp", [](QPainter& p, QSize s) { HighlightLabel(p, s, {149, 152}, kLabel2Data); });
    reg("mxdispi2b.bmp", [](QPainter& p, QSize s) {
        // Repaints the ground first, because the backdrop underneath already shows the gel
        // wording; the label is then drawn from (0, 0) in the picture's own pixels.
        GroundAt(p, kChoiceLabel2.topLeft(), s);
        p.setRenderHint(QPainter::Antialiasing);
        PlainLabel(p, QRect(QPoint(0, 0), s), kLabel2Data);
    });
    reg("mxdispi3a.bmp", [](QPainter& p, QSize s) { HighlightLabel(p, s, kChoiceLabel3.topLeft(), kLabel3); });
    reg("mxdispi5.bmp", OtherProducts);
}

// Returns the box around a choice's label and, for 1 and 3, its explanation, in window pixels.
// Choice 1 gives (148, 42) sized 246 by 46. The three areas lie apart vertically, at 42 to 88, 152
// to 181 and 261 to 303, so a point belongs to one at most. Other numbers give an empty rectangle,
// which contains no point.
QRect WelcomeChoiceLabelArea(int k) {
    switch (k) {
    case 1: return kChoiceLabel1.united(kExplanation1);
    // Covers both wordings of choice 2, so the area is the same whichever label is shown.
    case 2: return kChoiceLabel2.united(kChoiceLabel2Gel);
    case 3: return kChoiceLabel3.united(kExplanation3);
    default: return {};
    }
}

}  // namespace pq
