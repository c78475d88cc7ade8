/*
 * Hands out the windows' pictures by name, each made on its first request and shared from then on.
 * A picture comes from a drawing registered under its name, else from a resource of the program,
 * else from a white placeholder that shows its name and size. Two tables carry the state: the
 * registered drawings, and the pictures already made. A drawing must therefore be registered
 * before its picture is first asked for. A table of known sizes gives a placeholder its measures,
 * and two small helpers supply a font and ruled lines for drawing.
 */
#include "platform/picture/window_pictures.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QImageReader>

namespace pq {

namespace {

// The sizes the windows give their pictures.
const QHash<QString, QSize>& KnownSizes() {
    // Built once, on the first call. Names are matched exactly, case and extension included, so
    // "mxdigip1.bmp" and "mxdigip1-m.bmp" are separate entries.
    static const QHash<QString, QSize> sizes = {
    {"mxdem1back.bmp", {516, 410}},
    {"mxdem1c1.bmp", {106, 84}},
    {"mxdem1c2.bmp", {106, 84}},
    {"mxdem1c3.bmp", {106, 84}},
    {"mxdem1c4.bmp", {106, 84}},
    {"mxdem1c5.bmp", {106, 84}},
    {"mxdem1c6.bmp", {106, 84}},
    {"mxdem1i1.bmp", {126, 103}},
    {"mxdem1i2.bmp", {124, 103}},
    {"mxdem1i3.bmp", {123, 103}},
    {"mxdem1i4.bmp", {122, 103}},
    {"mxdem1i5.bmp", {124, 102}},
    {"mxdem1i6.bmp", {123, 102}},
    {"mxdem2back.bmp", {516, 410}},
    {"mxdem2c1.bmp", {106, 84}},
    {"mxdem2c2.bmp", {106, 84}},
    {"mxdem2c3.bmp", {106, 84}},
    {"mxdem2c4.bmp", {106, 84}},
    {"mxdem2i1.bmp", {129, 106}},
    {"mxdem2i2.bmp", {126, 105}},
    {"mxdem2i3.bmp", {126, 104}},
    {"mxdem2i4.bmp", {127, 103}},
    {"mxdemoback.bmp", {620, 460}},
    {"mxdemoi1.bmp", {618, 248}},
    {"mxdemoi4.bmp", {32, 32}},
    {"mxdemoi5.bmp", {32, 32}},
    {"mxdig2c4.bmp", {49, 36}},
    {"mxdig2c10.bmp", {58, 36}},
    {"mxdig2i11.bmp", {43, 30}},
    {"mxdig2i11a.bmp", {43, 30}},
    {"mxdig2i12.bmp", {43, 30}},
    {"mxdig2i12a.bmp", {43, 30}},
    {"mxdig2i13.bmp", {43, 30}},
    {"mxdig2i13a.bmp", {43, 30}},
    {"mxdig2i21.bmp", {60, 37}},
    {"mxdig2i21a.bmp", {60, 37}},
    {"mxdig2i22.bmp", {60, 37}},
    {"mxdig2i31.bmp", {60, 37}},
    {"mxdig2i32.bmp", {60, 37}},
    {"mxdig2i33a.bmp", {60, 37}},
    {"mxdig2i33b.bmp", {60, 37}},
    {"mxdig2i34a.bmp", {60, 37}},
    {"mxdig2i34b.bmp", {60, 37}},
    {"mxdig2i35a.bmp", {60, 37}},
    {"mxdig2i35b.bmp", {60, 37}},
    {"mxdig2i35c.bmp", {60, 37}},
    {"mxdig2i36.bmp", {15, 43}},
    {"mxdig2i37.bmp", {7, 15}},
    {"mxdig2iar1.bmp", {38, 38}},
    {"mxdig2iar2.bmp", {38, 38}},
    {"mxdig2iars.bmp", {141, 145}},
    {"mxdig2idens1.bmp", {213, 16}},
    {"mxdig2idens2.bmp", {339, 16}},
    {"mxdig2idens3.bmp", {308, 18}},
    {"mxdig2idens4.bmp", {190, 8}},
    {"mxdig2imode1.bmp", {60, 46}},
    {"mxdig2imode1a.bmp", {60, 46}},
    {"mxdig2imode2.bmp", {60, 46}},
    {"mxdig2imode2a.bmp", {60, 46}},
    {"mxdig2imode3.bmp", {60, 46}},
    {"mxdig2imode4.bmp", {60, 46}},
    {"mxdig2imode6.bmp", {60, 46}},
    {"mxdig2p3.bmp", {10, 10}},
    {"mxdigc9.bmp", {58, 36}},
    {"mxdigiar1.bmp", {21, 20}},
    {"mxdigiar1a.bmp", {38, 38}},
    {"mxdigiar2.bmp", {21, 20}},
    {"mxdigiar2a.bmp", {38, 38}},
    {"mxdigiar3.bmp", {21, 20}},
    {"mxdigiar3a.bmp", {38, 38}},
    {"mxdigiar4.bmp", {21, 20}},
    {"mxdigiar4a.bmp", {38, 38}},
    {"mxdigiar5a.bmp", {38, 38}},
    {"mxdigiar6a.bmp", {38, 38}},
    {"mxdigiar7a.bmp", {38, 38}},
    {"mxdigiar8a.bmp", {38, 38}},
    {"mxdigiars.bmp", {141, 145}},
    {"mxdigibeg.bmp", {38, 28}},
    {"mxdigicol1.bmp", {28, 28}},
    {"mxdigicol1a.bmp", {38, 38}},
    {"mxdigicol2.bmp", {28, 28}},
    {"mxdigicol3.bmp", {28, 28}},
    {"mxdigidem-m.bmp", {21, 32}},
    {"mxdigidem.bmp", {21, 32}},
    {"mxdigiend.bmp", {38, 28}},
    {"mxdigierase1.bmp", {50, 29}},
    {"mxdigierase2.bmp", {50, 29}},
    {"mxdigifl.bmp", {28, 8}},
    {"mxdigifla.bmp", {38, 16}},
    {"mxdigigr.bmp", {28, 8}},
    {"mxdigigra.bmp", {38, 16}},
    {"mxdigilc.bmp", {28, 28}},
    {"mxdigiline.bmp", {720, 2}},
    {"mxdigill.bmp", {28, 8}},
    {"mxdigimode1.bmp", {59, 46}},
    {"mxdigimode2.bmp", {59, 46}},
    {"mxdigimode3.bmp", {59, 46}},
    {"mxdigimode4.bmp", {59, 46}},
    {"mxdigimode5.bmp", {59, 46}},
    {"mxdigimode6.bmp", {59, 46}},
    {"mxdigimode7.bmp", {59, 46}},
    {"mxdigimode8.bmp", {59, 46}},
    {"mxdigimode9.bmp", {59, 46}},
    {"mxdigimode10.bmp", {59, 46}},
    {"mxdigimode11.bmp", {59, 46}},
    {"mxdigip1-m.bmp", {32, 32}},
    {"mxdigip1.bmp", {32, 32}},
    {"mxdigip1a.bmp", {44, 44}},
    {"mxdigip2-m.bmp", {32, 32}},
    {"mxdigip2.bmp", {32, 32}},
    {"mxdigip2a.bmp", {44, 44}},
    {"mxdigip3-m.bmp", {32, 32}},
    {"mxdigip3.bmp", {32, 32}},
    {"mxdigip3a.bmp", {44, 44}},
    {"mxdigipb.bmp", {9, 28}},
    {"mxdigirc.bmp", {28, 28}},
    {"mxdigiul.bmp", {28, 8}},
    {"mxdigix1-m.bmp", {32, 32}},
    {"mxdigix1.bmp", {32, 32}},
    {"mxdigix1a.bmp", {44, 44}},
    {"mxdigix2-m.bmp", {32, 32}},
    {"mxdigix2.bmp", {32, 32}},
    {"mxdigix2a.bmp", {44, 44}},
    {"mxdigiy1-m.bmp", {32, 32}},
    {"mxdigiy1.bmp", {32, 32}},
    {"mxdigiy1a.bmp", {44, 44}},
    {"mxdigiy2-m.bmp", {32, 32}},
    {"mxdigiy2.bmp", {32, 32}},
    {"mxdigiy2a.bmp", {44, 44}},
    {"mxdispback.bmp", {404, 340}},
    {"mxdispc1.bmp", {95, 70}},
    {"mxdispc2.bmp", {95, 70}},
    {"mxdispc3.bmp", {95, 70}},
    {"mxdispi1.bmp", {129, 104}},
    {"mxdispi1a.bmp", {174, 30}},
    {"mxdispi2.bmp", {126, 100}},
    {"mxdispi2a.bmp", {146, 29}},
    {"mxdispi2b.bmp", {215, 27}},
    {"mxdispi2c.bmp", {213, 28}},
    {"mxdispi3.bmp", {121, 97}},
    {"mxdispi3a.bmp", {121, 26}},
    {"mxdispi5.bmp", {81, 17}},
    {"mxdispicom2.bmp", {87, 62}},
    {"mxdispicom3.bmp", {87, 62}},
    {"mxhelp1i1.bmp", {123, 123}},
    {"mxhelp1i2.bmp", {123, 123}},
    {"mxhelp1i3.bmp", {123, 123}},
    {"mxhelp1i3a.bmp", {123, 123}},
    {"mxhelp1i4.bmp", {123, 123}},
    {"mxhelp1i5.bmp", {123, 123}},
    {"mxhelp1i6.bmp", {123, 123}},
    {"mxhelp1i7.bmp", {123, 123}},
    {"mxhelp1i8.bmp", {123, 123}},
    {"mxhelp1i9.bmp", {123, 123}},
    {"mxhelp1i10.bmp", {123, 123}},
    {"mxhelp1i11.bmp", {123, 123}},
    {"mxhelp1i12.bmp", {123, 123}},
    {"mxhelp1i13.bmp", {123, 123}},
    {"mxhelp1i14.bmp", {123, 123}},
    {"mxhelp1i15.bmp", {123, 123}},
    {"mxhelp1i16.bmp", {123, 123}},
    {"mxhelp1i17.bmp", {123, 123}},
    {"mxhelp1i18.bmp", {123, 123}},
    {"mxhelp1i19.bmp", {123, 123}},
    {"mxhelp1i20.bmp", {123, 123}},
    {"mxhelp1ihelp.bmp", {123, 123}},
    {"mxhelp2i1.bmp", {123, 123}},
    {"mxhelp2i1help.bmp", {123, 123}},
    {"mxhelp2i2.bmp", {123, 123}},
    {"mxhelp2i3.bmp", {123, 123}},
    {"mxhelp2i4.bmp", {123, 123}},
    {"mxhelp2i5.bmp", {123, 123}},
    {"mxhelp2i6.bmp", {123, 123}},
    {"mxhelp2i7.bmp", {123, 123}},
    {"mxhelp2i8.bmp", {123, 123}},
    {"mxhelp2i9.bmp", {123, 123}},
    {"mxhelp2i10.bmp", {123, 123}},
    {"mxhelp2i11.bmp", {123, 123}},
    {"mxhelp2i12.bmp", {123, 123}},
    {"mxhelp2i100.bmp", {123, 123}},
    {"mxhelp2i101.bmp", {123, 123}},
    {"mxhelp2i102.bmp", {123, 123}},
    {"mxhelp2i103.bmp", {123, 123}},
    {"mxhelp2i104.bmp", {123, 123}},
    {"mxhelp2i105.bmp", {123, 123}},
    {"mxhelp2i106.bmp", {123, 123}},
    {"mxhelp2i107.bmp", {123, 123}},
    {"mxhelp2i108.bmp", {123, 123}},
    {"mxhelp2i109.bmp", {123, 123}},
    {"mxhelp2i110.bmp", {123, 123}},
    {"mxhelp2i111.bmp", {123, 123}},
    {"mxhelp3i1.bmp", {239, 122}},
    {"mxhelp3i2.bmp", {239, 122}},
    {"mxhelp3i3.bmp", {239, 122}},
    {"mxhelp3i4.bmp", {239, 122}},
    {"mxhelp3i5.bmp", {239, 122}},
    {"mxhelp3i6.bmp", {239, 122}},
    {"mxhelp3i7.bmp", {239, 122}},
    {"mxhelp3i8.bmp", {239, 122}},
    {"mxhelp3i9.bmp", {239, 122}},
    {"mxhelp3i10.bmp", {239, 122}},
    {"mxhelp3i11.bmp", {239, 122}},
    {"mxhelp3i12.bmp", {239, 122}},
    {"mxhelp3i13.bmp", {239, 122}},
    {"mxhelp3ihelp.bmp", {239, 122}},
    {"mxmaini1.bmp", {423, 266}},
    {"mxmaini2.bmp", {423, 266}},
    {"mxmaini3.bmp", {423, 266}},
    {"mxmaini4.bmp", {354, 86}},
    {"mxmaini7.bmp", {423, 286}},
    {"mxmaini9.bmp", {423, 266}},
    {"mxmaini10.bmp", {423, 266}},
    {"mxmaini12.bmp", {127, 22}},
    {"mxset1aih1.bmp", {96, 83}},
    {"mxset1aih2.bmp", {96, 167}},
    {"mxset1aih3.bmp", {96, 167}},
    {"mxset1aih4.bmp", {96, 167}},
    {"mxset1aih5.bmp", {96, 167}},
    {"mxset1aih6.bmp", {96, 84}},
    {"mxset1aih7.bmp", {96, 84}},
    {"mxset1aih8.bmp", {96, 167}},
    {"mxset1bih9.bmp", {96, 125}},
    {"mxset1cih4.bmp", {96, 167}},
    {"mxset1cih8.bmp", {96, 83}},
    {"mxset1dih4.bmp", {96, 124}},
    {"mxset1eih9.bmp", {96, 83}},
    {"mxset1fih4.bmp", {96, 167}},
    {"mxset1fih8.bmp", {96, 83}},
    {"mxset1i1.bmp", {127, 103}},
    {"mxset1i2.bmp", {125, 100}},
    {"mxset1i3.bmp", {125, 101}},
    {"mxset1i4.bmp", {124, 100}},
    {"mxset1i5.bmp", {121, 101}},
    {"mxset1i6.bmp", {124, 100}},
    {"mxset1i7.bmp", {126, 101}},
    {"mxset1i8.bmp", {124, 101}},
    {"mxset1i9.bmp", {123, 101}},
    {"mxset1i10.bmp", {124, 102}},
    {"mxset1iih4.bmp", {96, 125}},
    {"mxset1iih5.bmp", {96, 83}},
    {"mxset1jh3.bmp", {96, 167}},
    {"mxset1jh4.bmp", {96, 125}},
    {"mxset2aih1.bmp", {96, 169}},
    {"mxset2aih2.bmp", {96, 169}},
    {"mxset2aih3.bmp", {96, 169}},
    {"mxset2aih4.bmp", {96, 84}},
    {"mxset2aih5.bmp", {96, 84}},
    {"mxset2aih6.bmp", {96, 84}},
    {"mxset2aih7.bmp", {96, 84}},
    {"mxset2aih8.bmp", {96, 84}},
    {"mxset2i1.bmp", {132, 138}},
    {"mxset2i2.bmp", {129, 140}},
    {"mxset2i3.bmp", {134, 137}},
    {"mxset2i4.bmp", {131, 144}},
    {"mxset2i5.bmp", {133, 138}},
    {"mxset2i6.bmp", {130, 145}},
    };
    return sizes;
}

// Size and drawing are kept together, so that the size WindowPictureSize tells is also the size of
// the image the drawing is given.
struct Registration {
    QSize size;
    PictureDrawing drawing;
};

// The table lives inside the function and is built on first use, so a registration made while
// other static objects are being set up finds it ready whatever their order.
QHash<QString, Registration>& Registrations() {
    static QHash<QString, Registration> registrations;
    return registrations;
}

// Pictures by name, placeholders among them. Nothing here removes an entry, so a picture lives
// until the program ends even when no window holds it.
QHash<QString, PictureHandle>& MadePictures() {
    static QHash<QString, PictureHandle> made;
    return made;
}

// Runs a registered drawing on an image of its own size. Both sides must be above zero, since a
// QImage of an empty size is null and cannot be painted on. The registration is a reference into
// the table, so a drawing must not register pictures while it runs.
QImage DrawRegistered(const Registration& registration) {
    QImage image(registration.size, QImage::Format_RGB32);
    // A new QImage holds whatever its memory held; the fill makes white of all that the drawing
    // leaves untouched.
    image.fill(Qt::white);
    QPainter painter(&image);
    registration.drawing(painter, registration.size);
    return image;
}

}  // namespace

// A second registration under a name replaces the first. It does not touch a picture already made:
// WindowPicture goes on returning that one.
void RegisterWindowPicture(const QString& name, QSize size, PictureDrawing drawing) {
    Registrations().insert(name, Registration{size, std::move(drawing)});
}

// Looks among the registrations first, then in the table of known sizes, and falls back to 32 ×
// 32. With nothing registered, "mxdigipb.bmp" gives 9 × 28 and a name in neither table 32 × 32.
// Resources are not opened here, so a picture read from one has the size its file gives, whatever
// this returns.
QSize WindowPictureSize(const QString& name) {
    const auto registered = Registrations().constFind(name);
    if (registered != Registrations().cend()) return registered->size;
    return KnownSizes().value(name, QSize(32, 32));
}

// Stands in for a picture that has neither a drawing nor a readable resource: a grey frame with
// the name and the size written inside it.
QImage PlaceholderPicture(const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::darkGray);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its given sides, hence the
    // 1 taken off: for 32 × 32, sides of 31 put the frame on pixels 0 to 31, inside the image.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont font = painter.font();
    // A fifth of the height, kept between 6 and 11 pixels: a height of 46 gives 9, one of 8 gives
    // 6 (not 1), and one of 100 gives 11 (not 20).
    font.setPixelSize(qBound(6, size.height() / 5, 11));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The names have no spaces to break at, so the text may wrap at any character to fit a narrow
    // picture.
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWrapAnywhere,
                     QStringLiteral("%1\n%2 × %3").arg(name).arg(size.width()).arg(size.height()));
    return image;
}

// Tries its sources in a fixed order and keeps the result, so later calls for a name return the
// same handle without drawing or reading again.
PictureHandle WindowPicture(const QString& name) {
    auto& made = MadePictures();
    const auto found = made.constFind(name);
    if (found != made.cend()) return *found;

    QImage image;
    int depth = 24;
    const auto registered = Registrations().constFind(name);
    const QString resource = QStringLiteral(":/pictures/") + name;
    // A registered drawing goes ahead of a resource of the same name, which is then not read at
    // all.
    if (registered != Registrations().cend()) {
        image = DrawRegistered(*registered);
    } else if (QFile::exists(resource)) {
        QImageReader reader(resource);
        image = reader.read();
        // A picture read from a resource is handed on with depth 0, where those drawn here carry
        // 24.
        depth = 0;
    }
    // Null both when no source was found and when the reader could not decode the resource, so
    // either case ends in a placeholder.
    if (image.isNull()) {
        image = PlaceholderPicture(name, WindowPictureSize(name));
        // Set again because a resource that failed to decode has left the depth at 0, while the
        // placeholder is drawn here like any registered picture.
        depth = 24;
    }
    // The image is moved into the picture and is empty afterwards, so nothing below may use it.
    PictureHandle picture = std::make_shared<const Picture>(std::move(image), depth, name);
    // A placeholder is kept as well: a resource that failed once is not tried again.
    made.insert(name, picture);
    return picture;
}

// The size is in pixels, not points, so text keeps its height in a picture whatever the screen's
// resolution. It must be above zero. Where the family is not installed, Qt picks another font.
QFont PictureFont(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Rules start at the left and top edges and repeat while they are inside the size: a width of 100
// with a step of 25 gives lines at 0, 25, 50 and 75, none at 100. The step must be above zero, or
// the loops would not end. The painter keeps this pen afterwards, so a caller sets its own before
// drawing on.
void DrawGridRules(QPainter& painter, QSize size, const QColor& colour, int step) {
    painter.setPen(QPen(colour, 1));
    for (int x = 0; x < size.width(); x += step) painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += step) painter.drawLine(0, y, size.width(), y);
}

}  // namespace pq
