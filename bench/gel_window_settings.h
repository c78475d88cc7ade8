// The gel settings every gel window benchmark starts from, set in full by
// each of them, so that none depends on what an earlier one left: a new
// gel session on the user's own image (DI "G", no sample), lanes of grey
// bands, the window 1100 x 900 at the screen's corner; the point arrays,
// which the results stage clears, at the program's size.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"

inline void GelWindowSettings() {
    pq::DI = QStringLiteral("G");
    pq::DEMOVAR1 = 0;
    pq::GSM = 1, pq::GSQ = 1, pq::GLL = 1, pq::GLW = 1, pq::GNEG = 0, pq::GCT = 2, pq::GCA = 1, pq::GBEER = 1;
    pq::GRS = 1, pq::GDELAY = 1, pq::GTHRESH1 = 5, pq::GTHRESH2 = 0.022f, pq::TDINDEX = 0;
    pq::FV9 = 0, pq::FV10 = 0, pq::FV11 = 1100, pq::FV12 = 900, pq::FV9A = 0;
    pq::MNUM = 30000;
    pq::XTT.Redim(30000);
    pq::YTT.Redim(30000);
}
