/*
 * Paints chooser pictures with a caller's painter, filling the whole area first so nothing beneath
 * shows through. The painter's pen, brush, font and hints are changed and not restored.
 */
#include "digitizer_setup/chooser_pictures.h"

#include "platform/picture/window_pictures.h"

namespace pq {

namespace {

const QColor kNavy(0, 0, 128);

}  // namespace

void DrawChooserHighlight(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    p.setPen(QPen(QColor(0, 200, 230), 4));
    p.setBrush(QColor(215, 248, 255));
    // The pen is 4 wide and centred on its path, so an inset of 2 makes the stroke just reach the
    // picture's edge.
    p.drawRoundedRect(QRectF(2, 2, s.width() - 4, s.height() - 4), 10, 10);
    p.setPen(QPen(kNavy, 1));
    // Without this the second rectangle would fill over the band just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 11, 11);
}

void DrawChooserGround(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    DrawGridRules(p, s, QColor(238, 243, 250));
}

void DrawTopicFrame(QPainter& p, QSize s, const QString& caption) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), QColor(250, 250, 245));
    p.setPen(QPen(kNavy, 1));
    p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
    p.setFont(PictureFont(10, true));
    p.drawText(QRect(0, 2, s.width(), 14), Qt::AlignCenter, caption);
}

}  // namespace pq
