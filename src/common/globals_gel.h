// Shared state of the gel window: the band result arrays, the sequence
// letters and the gel values that loading (x,y) data clears.
// Band result arrays hold entries 0 to 1000, one per band or box, used from
// index 1 to DINDEX - 1 (DINDEX is in globals_main.h).
#pragma once

#include "common/checked_array.h"
#include "common/globals.h"

#include <QString>

#include <cstdint>

namespace pq {

// ---- Band result arrays ----

inline Array<QString> SEGNAME{1000};   // label of each band or box
inline Array<float> SEGTOT{1000};      // raw pixel total before background correction
inline Array<float> SEGTOTA{1000};     // "Pixel Total" after background correction
inline Array<float> SEGBACK{1000};     // background part: SEGTOT = SEGTOTA + SEGBACK
inline Array<float> SEGCONC{1000};     // "Concentration"
inline Array<int32_t> SEGCONCI{1000};  // 1 when the concentration was entered, 0 computed
inline Array<float> SEGCENT{1000};     // "Y Position", image pixels
inline Array<float> SEGRM{1000};       // "Rel Mobility"
inline Array<float> SEGMW{1000};       // "Mol Weight"
inline Array<int32_t> SEGMWI{1000};    // 1 when the molecular weight was entered, 0 computed
inline Array<float> SEGTOTP{1000};     // "Pixel Total %"
inline Array<float> SEGAREA{1000};     // "Segment Size", pixels
inline Array<float> SEGAREAP{1000};    // "Segment Size %"
inline Array<float> SEGMAX{1000};      // "Maximum Pixel"
inline Array<float> SEGAVG{1000};      // "Average Pixel"

// Sequence lanes: 1 to 4 the lanes' letters, 10 the sequence read, empty for none.
inline Array<QString> SEQLAB{10};

// Number of peaks (bands) of each lane, by lane number.
inline Array<int32_t> NPEAK{1000};

// Stored-peaks mark of each lane, and the peaks of all lanes one after the
// other: baseline ends and number label place as fractions of the graph.
inline Array<int32_t> NPEAK2{1000};
inline Array<float> NPEAKX1{2500};
inline Array<float> NPEAKX2{2500};
inline Array<float> NPEAKY1{2500};
inline Array<float> NPEAKY2{2500};
inline Array<float> NPEAKL1{2500};
inline Array<float> NPEAKL2{2500};

// ---- Gel session ----

inline int32_t GTHRESH1 = 0;       // peak-finding level 1..20; 0 the default (5)
inline float GTHRESH2 = 0.0f;      // its acceptance threshold
inline int32_t GRS = 0;            // digitizing resolution; 0 the default (1)
inline int32_t DUMCT18 = 0;        // 1 while a peak prompt or a Y position line is dragged
inline QString TPCXNAME;           // path of the image the gel window loaded last in this run
inline int32_t GVGA = 0;           // display found by the gel window's display test: 1 limited, 2 full colour
inline int32_t DCOUNT = 0;         // neighbouring grey steps of that test that showed different

// ---- Gel values ----

inline int32_t BINDEX = 0;         // current gel box, 0 none
inline int32_t XFLAG = 0;          // 1 while a new box or copy is being placed
inline float GMRW = 0.0f;          // widest lane box in pixels, 0 none measured
inline float SEGAVGBACK = 0.0f;    // average background per pixel, 0 none
// Intensity calibration v' = LSQA + LSQB v + LSQC v^2; all 0 when none.
inline float LSQA = 0.0f;
inline float LSQB = 0.0f;
inline float LSQC = 0.0f;

// ---- Pixel measurement ----

inline int32_t GBACKV1 = 0;  // single-region background value
inline int32_t GBACKV2 = 0;  // top edge background of the box being measured
inline int32_t GBACKV3 = 0;  // bottom edge background of the box being measured
inline int32_t GBACKV4 = 0;  // 1 once the edge or corner values of that box are known
inline int32_t HSBV = 0;     // HSB reference pick: 1 waiting, -1 clicked, 0 defined
inline int32_t HSBV2 = 0;    // divisor of the HSB intensity; 0 counts as 10000
inline int32_t SEGSAT1 = 0;  // saturation run: previous value
inline int32_t SEGSAT2 = 0;  // repeats of that value
inline int32_t SEGSAT3 = 0;  // run length at which the warning is shown

// ---- Gel window frame ----

inline int32_t GCOUNT = 0;         // stage: 0 draw boxes, 1 measure, 2 density profiles, 3 results
inline int32_t GCOUNT2 = 0;        // results view: 0 grid, 1 concentration curve, 2 molecular-weight curve
inline int32_t GCOUNT3 = 0;        // 1 during the pause of the self-running show loop
inline int32_t MWC = 0;            // molecular-weight model 1..4; 0 at program start
inline int32_t MAXSEGS = 1000;     // most boxes a gel may hold
inline int32_t PINDEX = 0;         // current peak, 0 none
inline int32_t PFLAG = 0;          // 1: the next paint leaves the image alone
inline bool DIGACTIVE2 = false;    // the blink timer redraws once at its next tick
inline int32_t DROI = 0;           // 1 while the pointer is over the image area
inline float DROI2 = 0.0f;         // creation state of a new box: 0 none, 2 rubber band, 1 released

// Gel boxes 1..DINDEX - 1: edges in image pixels (x right, y down from the
// top-left corner) and the clone column and row (0 none).
inline Array<int32_t> GBOXL{1000};
inline Array<int32_t> GBOXR{1000};
inline Array<int32_t> GBOXT{1000};
inline Array<int32_t> GBOXB{1000};
inline Array<int32_t> GBOXDL{1000};  // lane edges kept by the lane results
inline Array<int32_t> GBOXDR{1000};
inline Array<int32_t> GBOXV1{1000};
inline Array<int32_t> GBOXV2{1000};
// The boxes as they stood when digitizing started (their count + 1, the
// mode, edges, the two values and the letters of sequence lanes 1..4),
// which the Backup commands put back.
inline int32_t TDINDEX = 0;
inline int32_t TGSM = 0;
inline Array<int32_t> TGBOXL{1000}, TGBOXR{1000}, TGBOXT{1000}, TGBOXB{1000}, TGBOXV1{1000}, TGBOXV2{1000};
inline Array<QString> TSEQLAB{10};

// ---- Gel pointer ----

inline float DX1 = 0.0f;    // anchor of a new box's rubber band, window pixels
inline float DY1 = 0.0f;
inline float DX2 = 0.0f;    // pointer at the last applied drag step, window pixels
inline float DY2 = 0.0f;
inline float DDRAG = 0.0f;  // part of box BINDEX under the pointer (hit region code)

}  // namespace pq
