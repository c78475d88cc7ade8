// Signs the program's texts build from single characters.
#pragma once

#include <QChar>
#include <QString>

namespace pq {

// The theta of polar texts, as in "(r, θ)".
inline const QString ThetaSign = QString(QChar(0x03B8));
// The dot of band labels, as in "L·k".
inline const QString BandDot = QString(QChar(0x00B7));

// The control characters texts, tables and files are built with.
inline constexpr QChar kTab(9);
inline constexpr QChar kCr(13);
inline const QString kCr2 = QString(kCr) + kCr;

}  // namespace pq
