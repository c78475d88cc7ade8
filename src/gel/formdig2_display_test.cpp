// The display test of the gel window's opening: ten grey steps and a pure
// red read back as the display shows them. Too few distinct steps stop the
// session; a red that is not pure gives a warning; a full-colour display
// passes in silence.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace pq {

namespace {

// The sixteen colours a 4-bit display shows.
const QList<QRgb>& SixteenColours() {
    static const QList<QRgb> colours = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                        0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                        0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return colours;
}

}  // namespace

DisplayReading FORMDIG2::ReadDisplayTest(const QImage& shown) {
    DisplayReading r;
    if (shown.width() < 10 || shown.height() < 2) return r;
    for (int x = 1; x <= 9; ++x)
        if ((shown.pixel(x, 0) & 0xFFFFFF) != (shown.pixel(x - 1, 0) & 0xFFFFFF)) ++r.differing;
    const QRgb red = shown.pixel(0, 1);
    r.pureRed = qRed(red) >= 251 && qGreen(red) < 5 && qBlue(red) < 5;
    return r;
}

QImage FORMDIG2::ShownAtDepth(const QImage& picture, int depth) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (depth >= 16) return rgb;
    if (depth <= 4) return rgb.convertToFormat(QImage::Format_Indexed8, SixteenColours(), Qt::ThresholdDither)
        .convertToFormat(QImage::Format_RGB32);
    // 8 bits: 256 shades of grey.
    return rgb.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

QImage FORMDIG2::DisplayTestShown() {
    if (ReadDisplay) return ReadDisplay();
    Canvas* test = canvas(QStringLiteral("Picture3"));
    // The test picture as this window draws it, then as deep as the screen
    // shows colours; without a drawing, the picture itself at that depth.
    QImage drawn = test->grab().toImage();
    if (drawn.isNull() || drawn.width() < 10 || drawn.height() < 2) {
        const PictureHandle picture = test->Backdrop();
        drawn = picture != nullptr ? picture->image() : QImage();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return ShownAtDepth(drawn, screen != nullptr ? screen->depth() : 24);
}

bool FORMDIG2::TESTSCREEN() {
    bool passed = false;
    helpers_.Guarded([&] {
        DoEvents(50);
        DCOUNT = 0;
        GVGA = 0;
        const DisplayReading reading = ReadDisplayTest(DisplayTestShown());
        DCOUNT = reading.differing;
        DoEvents(10);
        Canvas* test = canvas(QStringLiteral("Picture3"));
        if (DCOUNT < 5) {
            GVGA = 1;
            Beep();
            MBDUM = MsgBox(QStringLiteral("The Currently Installed Screen Driver and Monitor are Unable to Display 256 "
                                          "Color/Gray Images. PLOTQUARRY Requires a SVGA Monitor and Screen Driver..."),
                           16, QStringLiteral("Screen Driver"));
            EFLAG = 1;
            test->setVisible(false);
            return;
        }
        DoEvents(50);
        GVGA = reading.pureRed ? 2 : 1;
        test->setVisible(false);
        DoEvents(10);
        if (GVGA == 1)
            MBDUM = MsgBox(QStringLiteral("Non SVGA/256 Color Monitor Detected"), 16, QStringLiteral("Monitor Warning"));
        passed = true;
    });
    return passed;
}

}  // namespace pq
