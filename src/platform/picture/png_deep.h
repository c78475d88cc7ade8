// Our reader of 16-bit colour PNG files, a band of rows at a time.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace pq::decode {

// A 16-bit colour PNG (RGB, RGBA, grey with alpha, or RGB or grey with a
// transparent colour) decoded a band of rows at a time into its 32-bit
// pixels (an interlaced one held whole while it decodes); null for any
// other file.
QImage ReadDeepColourPng(const QString& path, QSize size, int maxSide);

}  // namespace pq::decode
