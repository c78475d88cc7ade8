// The window pictures ("mxmaini1.bmp" and the others): made once by name and
// then shared, so two controls showing the same named picture hold the same
// object and "is this the picture of ..." compares handles.
#pragma once

#include "platform/picture/picture.h"

#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>

namespace pq {

// Paints a window picture onto a white image of its size.
using PictureDrawing = std::function<void(QPainter& painter, QSize size)>;

// Registers how the picture `name` is drawn and its size. Register before the
// picture is first asked for: once made, a picture is kept as it is.
void RegisterWindowPicture(const QString& name, QSize size, PictureDrawing drawing);

// The picture `name`, made on first use and the same object every time after.
// A registered drawing makes it; else a picture file of that name among the
// program's resources (":/pictures/<name>"); else a placeholder: a frame with
// the name and the size written inside.
PictureHandle WindowPicture(const QString& name);

// The size of the picture `name`: its registered size, else the size the
// windows give it, else 32 × 32.
QSize WindowPictureSize(const QString& name);

// The font window pictures write with, sized in pixels.
QFont PictureFont(int pixels, bool bold = false);

// Rules lines every `step` pixels across and down the picture, in `colour`.
void DrawGridRules(QPainter& painter, QSize size, const QColor& colour, int step = 16);

// The placeholder drawing of an unregistered picture.
QImage PlaceholderPicture(const QString& name, QSize size);

}  // namespace pq
