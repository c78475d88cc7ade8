// The captions of the accept choices after a digitizing pass, with the number
// of points the pass holds.
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

// Option3D1, Option3D2, Option3D3 for `count` (the number as written).
inline QStringList AcceptChoiceCaptions(const QString& count) {
    return {QStringLiteral("Accept These ") + count + QStringLiteral(" Data Points and Return to Main Menu..."),
            QStringLiteral("Accept These ") + count + QStringLiteral(" Data Points and Continue Digitizing..."),
            QStringLiteral("Do Not Accept These ") + count + QStringLiteral(" Data Points and Cont' Digitizing...")};
}

}  // namespace pq
