#include "digitizer/engine/trace_host.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "platform/services.h"

namespace pq {

PictureTraceHost::PictureTraceHost(const Picture& picture, const DataPixelSettings& settings)
    : picture_(picture), settings_(settings), test_(picture, settings) {}

bool PictureTraceHost::data() { return test_(XA + TXA, YA + TYA); }

void PictureTraceHost::range() { Recentre(); }

void TogglePause() {
    if (DUMCT9 == 1) DUMCT13 = 1;
    DUMCT9 = DUMCT9 == 0 ? 1 : 0;
}

void ShowMemoryFull() {
    const QChar cr(13);
    CC = QStringLiteral(" Data Memory Full: ") + cr + QStringLiteral(" Maximum Number of Data Points = ") +
         myCStr(MNUM) + cr + QStringLiteral(" Save and Clear data from the File menu... ");
    MBDUM = MsgBox(CC, 48, QStringLiteral("Memory Full"));
}

}  // namespace pq
