// The messages of a smoothing coefficient file that was not read, as the
// graph window's Smooth and the gel window's profiles show them.
#pragma once

#include <QString>

namespace pq::test {

inline const QString kSmoothingNotDone = QStringLiteral("\r\rAt present the density profile will not be smoothed...");

inline const QString kMissingSmoothingFile =
    QStringLiteral("The smoothing file Ruvovovu.dat must be in the same directory/folder as the main PLOTQUARRY "
                   "program files in order to properly smooth the density profile. You may wish to re-install the "
                   "original program.") +
    kSmoothingNotDone;

// The damaged file's message, `problem` saying what is wrong.
inline QString DamagedSmoothingFile(const QString& problem) {
    return QStringLiteral("The smoothing file Ruvovovu.dat in the PLOTQUARRY program folder is damaged: ") + problem +
           QStringLiteral(". You may wish to re-install the original program.") + kSmoothingNotDone;
}

}  // namespace pq::test
