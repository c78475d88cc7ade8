// Drawing pieces the mode choosers' pictures share.
#pragma once

#include <QPainter>
#include <QSize>
#include <QString>

namespace pq {

// The rounded highlight frame shown behind a chosen tile.
void DrawChooserHighlight(QPainter& p, QSize s);

// A white ground with faint blue rules, behind a chooser's tiles.
void DrawChooserGround(QPainter& p, QSize s);

// A help topic picture's frame: a caption strip above the illustration.
void DrawTopicFrame(QPainter& p, QSize s, const QString& caption);

}  // namespace pq
