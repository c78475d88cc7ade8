/*
 * Small services around a trace: the status text, a host that keeps messages in a list, the pause
 * switch and the memory-full notice.
 */
#include "digitizer/engine/trace_host.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <typeinfo>

namespace pq {

QString TraceStatus::toString() const {
    const QString words = QString::fromLatin1(text);
    switch (arrows) {
    case Arrows::Right: return QStringLiteral(">> ") + words + QStringLiteral(" >>");
    case Arrows::Left: return QStringLiteral("<< ") + words + QStringLiteral(" <<");
    case Arrows::None: break;
    }
    // Reached for Arrows::None, which leaves the words bare.
    return words;
}

PictureTraceHost::PictureTraceHost(const ImageRows& picture, const DataPixelSettings& settings)
    : settings_(settings), test_(picture, settings) {}

int32_t PictureTraceHost::message(const QString& text, int32_t code, const QString& title) {
    // The message is only recorded and the answer is 1 at once, so nothing waits for a user.
    messages.push_back({text, code, title});
    return 1;
}

// The exact type is compared, so an object of a derived class gives null.
PictureTraceHost* PictureTraceHost::plain() { return typeid(*this) == typeid(PictureTraceHost) ? this : nullptr; }

void PictureTraceHost::range() { Recentre(); }

void TogglePause() {
    // Must come before the switch below, since it looks at the old state: DUMCT13 is set only when
    // DUMCT9 goes from 1 to 0.
    if (DUMCT9 == 1) DUMCT13 = 1;
    DUMCT9 = DUMCT9 == 0 ? 1 : 0;
}

void ShowMemoryFull(TraceHost& host) {
    const QChar cr(13);
    CC = QStringLiteral(" Data Memory Full: ") + cr + QStringLiteral(" Maximum Number of Data Points = ") +
         myCStr(MNUM) + cr + QStringLiteral(" Save and Clear data from the File menu... ");
    // The text stays in CC and the answer in MBDUM after the call.
    MBDUM = host.message(CC, 48, QStringLiteral("Memory Full"));
}

}  // namespace pq
