// The main window's pictures: the splash with its two hot spots, the
// standing background, the help, support and other-products screens and
// the no-image notice. Drawn here at the sizes the layout gives them.
#include "main_window/formmain.h"

#include "platform/picture/window_pictures.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace pq {

namespace {

const QColor kInk(0, 64, 128);
const QColor kTealInk(0, 128, 128);
const QColor kPaper(248, 250, 252);

// A light panel with a one-pixel border on its outermost pixels, so that
// what is drawn inside keeps clear of it.
void Frame(QPainter& p, QSize s) {
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(232, 240, 250));
    g.setColorAt(1, Qt::white);
    p.fillRect(QRect(QPoint(0, 0), s), g);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline from drawRect covers one column and one row more than its size, hence
    // the minus 1: a picture 423 wide gets its right border in column 422, the last one.
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
}

// The y given is the baseline of the text, not its top, so the letters stand above it.
void Title(QPainter& p, int x, int y, int size, const QString& text) {
    p.setFont(PictureFont(size, true));
    p.setPen(kInk);
    p.drawText(x, y, text);
}

// The strings become one text with a line break between them, and long ones wrap at the width of
// the area. An empty string in the list therefore shows as a blank line, which Help and
// OtherProducts use to part their paragraphs.
void Lines(QPainter& p, QRect area, int size, const QStringList& lines) {
    p.setFont(PictureFont(size));
    p.setPen(Qt::black);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
}

// A small plotted curve with digitized points on it.
void Emblem(QPainter& p, QRect r) {
    // The save and restore pair keeps the smoothing, pen and brush set here from reaching what the
    // caller draws next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    // The two axes meet 8 pixels in from the left and bottom edges, which is also the origin the
    // curve is measured from.
    p.drawLine(r.left() + 8, r.bottom() - 8, r.right() - 4, r.bottom() - 8);
    p.drawLine(r.left() + 8, r.bottom() - 8, r.left() + 8, r.top() + 4);
    QPainterPath curve;
    // Taking 16 off leaves 8 pixels at either end: a width of 150 gives the curve 134.
    const int w = r.width() - 16, h = r.height() - 16;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        // The term t * t * (3 - 2 * t) climbs smoothly from 0 to 1, so the curve runs from 0.1 to
        // 0.9 of the height and passes 0.5 at t = 0.5. It is subtracted because y grows downwards
        // on the screen.
        const QPointF q(r.left() + 8 + t * w, r.bottom() - 8 - h * (0.1 + 0.8 * t * t * (3 - 2 * t)));
        if (i == 0) curve.moveTo(q);
        else curve.lineTo(q);
    }
    p.setPen(QPen(kInk, 2));
    p.drawPath(curve);
    p.setBrush(QColor(220, 40, 40));
    p.setPen(Qt::NoPen);
    // Seven dots, at i = 1, 7, 13 and so on to 37. The fraction is of the path's length, not of x,
    // so the dots lie on the curve at roughly even steps along it, from 2.5% to 92.5%.
    for (int i = 1; i < 40; i += 6) p.drawEllipse(curve.pointAtPercent(i / 40.0), 2.5, 2.5);
    p.restore();
}

void GelStrip(QPainter& p, QRect r) {
    p.fillRect(r, QColor(30, 30, 36));
    const int lanes = 4;
    // The width is shared between four lanes and four gaps of the same size: 150 / 8 gives 18
    // pixels.
    const int lw = r.width() / (lanes * 2);
    for (int lane = 0; lane < lanes; ++lane) {
        // Half a gap is added twice, so in a strip 150 wide the lanes start at 18, 54, 90 and 126,
        // and the last ends at 144, inside the strip.
        const int x = r.left() + lw / 2 + lane * 2 * lw + lw / 2;
        for (int band = 0; band < 4; ++band) {
            // Bands are spaced by a quarter of the inner height and then shifted by 0 to 8 pixels,
            // so that the lanes differ. In a strip 100 high, lane 1, band 2 lies at 8 + 42 + 11 %
            // 9 = 52.
            const int y = r.top() + 8 + band * (r.height() - 16) / 4 + (lane * 5 + band * 3) % 9;
            // The remainder applies to the product alone, so the opacity steps through 90, 130,
            // 170 and 210 and then repeats: lane plus band of 4 is back at 90.
            p.fillRect(x, y, lw, 4, QColor(255, 255, 255, 90 + ((lane + band) * 40) % 160));
        }
    }
}

// The digitized points as numbers: a small two-column table.
void PointTable(QPainter& p, QRect r) {
    p.save();
    p.fillRect(r, Qt::white);
    p.setPen(QPen(kInk, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setFont(PictureFont(10, true));
    // One row for the heading, five for numbers and about one to spare. A table 100 high has rows
    // of 14, and the fifth number row ends at 2 + 6 * 14 = 86.
    const int rowHeight = r.height() / 7;
    const int half = r.width() / 2;
    p.drawText(QRect(r.left(), r.top(), half, rowHeight), Qt::AlignCenter, QStringLiteral("x"));
    p.drawText(QRect(r.left() + half, r.top(), half, rowHeight), Qt::AlignCenter, QStringLiteral("y"));
    p.drawLine(r.left() + 4, r.top() + rowHeight, r.right() - 4, r.top() + rowHeight);
    p.setFont(PictureFont(10));
    p.setPen(Qt::black);
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        // The 2 extra pixels keep the numbers clear of the rule under the heading.
        const QRect row(r.left(), r.top() + i * rowHeight + 2, half, rowHeight);
        p.drawText(row, Qt::AlignCenter, QString::number(t * 10, 'f', 2));
        // This is the formula of Emblem's curve, so the table agrees with the graph drawn beside
        // it: i = 3 gives t = 0.5, shown as 5.00 and 0.500. A change to one formula needs the same
        // change in the other.
        p.drawText(row.translated(half, 0), Qt::AlignCenter, QString::number(0.1 + 0.8 * t * t * (3 - 2 * t), 'f', 3));
    }
    p.restore();
}

QString EditionName(bool gel) { return gel ? QStringLiteral("PLOTQUARRY gel") : QStringLiteral("PLOTQUARRY"); }

// The splash, About and customer support picture. The number-format caption
// is laid over it at (288, 153), a white box 17 high that reaches the right
// edge with " International Format" and takes the presses on it; the two
// buttons lie on the hot spots of the picture screens (licence x 368-422,
// y 101-156; accuracy x 353-418, y 161-206) above and below that box, so
// that all of a button that shows answers as the button.
void Splash(QPainter& p, QSize s, bool gel) {
    // Frame fills the whole picture, so it must come before anything else is drawn.
    Frame(p, s);
    Title(p, 20, 46, 34, EditionName(gel));
    p.setFont(PictureFont(13));
    p.setPen(kTealInk);
    p.drawText(22, 68, gel ? QStringLiteral("Gel analysis edition") : QStringLiteral("Graph digitizer edition"));
    // Each edition shows what its Digitize menu offers.
    if (gel) {
        GelStrip(p, QRect(20, 84, 150, 100));
        Emblem(p, QRect(180, 84, 100, 100));
    } else {
        Emblem(p, QRect(20, 84, 150, 100));
        PointTable(p, QRect(180, 84, 100, 100));
    }
    // The text area ends at x 339, left of the Accuracy button that starts at 353.
    Lines(p, QRect(20, 196, 320, 60), 11,
          {gel ? QStringLiteral("Turns images of gels into lane and band numbers.")
               : QStringLiteral("Turns images of graphs into (x,y) numbers."),
           QStringLiteral("Click anywhere or press a key to go on.")});
    auto button = [&](QRect spot, const QString& text) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(225, 235, 248));
        // The outline is drawn 2.5 pixels inside the spot, so a press on the visible button falls
        // within the spot.
        p.drawRoundedRect(QRectF(spot).adjusted(2.5, 2.5, -2.5, -2.5), 5, 5);
        p.setFont(PictureFont(10, true));
        p.drawText(spot, Qt::AlignCenter, text);
    };
    // A QRect made from two points includes both corners. This button ends at y 152, one row above
    // the caption, which covers 153 to 169; the next one starts at 170. Moving a button means
    // keeping it in step with the ranges tested in ImageMouseDown.
    button(QRect(QPoint(368, 101), QPoint(422, 152)), QStringLiteral("Licence"));
    button(QRect(QPoint(353, 170), QPoint(418, 206)), QStringLiteral("Accuracy"));
}

// The standing background: the heading in the top strip that the welcome
// window and the help panels leave uncovered.
void Background(QPainter& p, QSize s, bool gel) {
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    p.setFont(PictureFont(17, true));
    p.setPen(kInk);
    // Aligned to the bottom of a strip 20 high, the heading stays out of the area below it.
    p.drawText(QRect(0, 0, s.width(), 20), Qt::AlignHCenter | Qt::AlignBottom, EditionName(gel));
    if (gel) {
        GelStrip(p, QRect(40, 50, 200, 150));
        Emblem(p, QRect(260, 50, 120, 150));
    } else {
        Emblem(p, QRect(40, 50, 200, 150));
        PointTable(p, QRect(260, 50, 120, 150));
    }
    Lines(p, QRect(40, 214, 360, 50), 12,
          {gel ? QStringLiteral("Digitize a graph or a gel from the Digitize menu,")
               : QStringLiteral("Digitize a graph image from the Digitize menu,"),
           QStringLiteral("or load (x,y) data from the File menu.")});
}

void Help(QPainter& p, QSize s, bool gel) {
    Frame(p, s);
    Title(p, 20, 36, 22, QStringLiteral("PLOTQUARRY Help"));
    Lines(p, QRect(20, 50, 385, 205), 12,
          {QStringLiteral("File: load, append, paste, view, copy, save, print or clear the current data,"
                          " and choose the save format."),
           QString(),
           gel ? QStringLiteral("Digitize: open a graph image, mark its axes and extract its curves, symbols or bars"
                                " as (x,y) points; or open a gel image and measure its lanes, segments or dot blots.")
               : QStringLiteral("Digitize: open a graph image, mark its axes and extract its curves, symbols or"
                                " bars as (x,y) points."),
           QString(),
           QStringLiteral("Graph: view, edit, smooth, differentiate, resample, fit and integrate the (x,y) data."),
           QString(),
           QStringLiteral("Click anywhere or press a key to return.")});
}

void Support(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(232, 240, 250));
    p.setPen(QPen(kInk, 1));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    Title(p, 12, 22, 14, QStringLiteral("Customer Support"));
    // At the registered size of 354 by 86 this leaves an area of 330 by 52, which ends above the
    // bottom border.
    Lines(p, QRect(12, 30, s.width() - 24, s.height() - 34), 11,
          {QStringLiteral("Questions and problem reports: see the README file."),
           QStringLiteral("Please give the edition, the image type and the steps"),
           QStringLiteral("that led to the problem.")});
}

void OtherProducts(QPainter& p, QSize s) {
    Frame(p, s);
    Title(p, 20, 36, 22, QStringLiteral("The PLOTQUARRY family"));
    Lines(p, QRect(20, 52, 385, 200), 12,
          {QStringLiteral("PLOTQUARRY: the graph digitizer. Curves, symbols, bars and polar plots become"
                          " (x,y) data."),
           QString(),
           QStringLiteral("PLOTQUARRY gel: the gel-analysis edition. Lanes, segments and dot blots become"
                          " intensities, density profiles, peaks and standard curves."),
           QString(),
           QStringLiteral("Both editions share one program; the settings file chooses the edition."),
           QString(),
           QStringLiteral("Click anywhere or press a key to return.")});
}

void NoImage(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(255, 244, 214));
    p.setPen(QPen(QColor(160, 90, 0), 1));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setFont(PictureFont(12, true));
    p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, QStringLiteral("No Image Loaded"));
}

void Plain(QPainter& p, QSize s) { p.fillRect(QRect(QPoint(0, 0), s), Qt::white); }

}  // namespace

// Ties each picture name to its size and drawing function. Where the editions differ, a small
// lambda fixes the gel flag, and showEditionPictures later asks for one name or the other. The
// coordinates in the drawing functions are fixed numbers, so a size changed here needs them
// changed too.
void RegisterMainWindowPictures() {
    RegisterWindowPicture(QStringLiteral("mxmaini1.bmp"), {423, 266}, Plain);
    RegisterWindowPicture(QStringLiteral("mxmaini2.bmp"), {423, 266}, Plain);
    RegisterWindowPicture(QStringLiteral("mxmaini3.bmp"), {423, 266}, [](QPainter& p, QSize s) { Splash(p, s, false); });
    RegisterWindowPicture(kGelSplashPicture, {423, 266}, [](QPainter& p, QSize s) { Splash(p, s, true); });
    RegisterWindowPicture(QStringLiteral("mxmaini4.bmp"), {354, 86}, Support);
    RegisterWindowPicture(QStringLiteral("mxmaini7.bmp"), {423, 286},
                          [](QPainter& p, QSize s) { Background(p, s, false); });
    RegisterWindowPicture(kGelBackgroundPicture, {423, 286}, [](QPainter& p, QSize s) { Background(p, s, true); });
    RegisterWindowPicture(QStringLiteral("mxmaini9.bmp"), {423, 266}, [](QPainter& p, QSize s) { Help(p, s, false); });
    RegisterWindowPicture(kGelHelpPicture, {423, 266}, [](QPainter& p, QSize s) { Help(p, s, true); });
    RegisterWindowPicture(QStringLiteral("mxmaini10.bmp"), {423, 266}, OtherProducts);
    RegisterWindowPicture(QStringLiteral("mxmaini12.bmp"), {127, 22}, NoImage);
}

// ImageMouseDown shows this text when the licence spot is pressed. The paired QChar(13) leaves a
// blank line between the paragraphs.
QString LicenceText() {
    return QStringLiteral(
               "This copy of PLOTQUARRY may be installed and used by its licensee for the analysis of "
               "their own images. It may not be sold, rented or passed on without the licence.") +
           QChar(13) + QChar(13) +
           QStringLiteral("PLOTQUARRY, its pictures and its documentation are the property of their "
                          "authors and are protected by copyright. All rights reserved.");
}

}  // namespace pq
