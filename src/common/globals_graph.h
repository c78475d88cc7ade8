// Shared state of the graph window's view: scale, directions, draw type,
// plot limits and rectangle, plotting registers, the two data cursors, the
// area mode and the temporary point list. The mouse position M1, M2, the
// click wait's DUMCT17, TXA, TYA and the eraser size DES are shared with the
// digitizer and live in globals_digitizer.h; the colours GCOL1..GCOL5 are
// settings (globals_main.h).
#pragma once

#include "common/checked_array.h"
#include "common/globals_digitizer.h"

#include <QString>

#include <cstdint>

namespace pq {

// Scale type: 1 linear, 2 log y, 3 log x, 4 log-log (a single, compared for equality).
inline float SLOG = 0.0f;
// Axis directions: 1 low to high, 2 high to low.
inline int32_t GXD = 0;
inline int32_t GYD = 0;
// Draw type: 1 points, 2 lines.
inline int32_t GT = 0;

// Plot limits: x at the left and right edge, y at the bottom and top edge
// (swapped for a high-to-low axis).
inline float XMIN = 0.0f;
inline float XMAX = 0.0f;
inline float YMIN = 0.0f;
inline float YMAX = 0.0f;
// Plot rectangle in canvas pixels: the canvas inset by 5 on every side.
inline int32_t GX1 = 0;
inline int32_t GY1 = 0;
inline int32_t GX2 = 0;
inline int32_t GY2 = 0;

// Plotting registers XP, YP, XP2, YP2: in common/globals.h.

// Active cursor: 1 left, 2 right.
inline int32_t CURS = 0;
// Indices of the points under the left and right cursor, and the lowest and
// highest index they may reach.
inline float LCP = 0.0f;
inline float RCP = 0.0f;
inline float LCPP = 0.0f;
inline float RCPP = 0.0f;
// Distances of the cursor search to the left and right limit.
inline float XFDIF1 = 0.0f;
inline float XFDIF2 = 0.0f;

// Area mode: 1 while the area between the cursors is shown; TOTAR2 the area.
inline float TOTAR = 0.0f;
inline float TOTAR2 = 0.0f;
// Temporary point list, entries 1..TNUM; an area entry has x = -99999.
inline Array<float> TGX{1000};
inline Array<float> TGY{1000};
inline int32_t TNUM = 0;

// 1 when a neighbouring pair of points runs against GXD.
inline int32_t GAR = 0;
// Identical-x warning: 0 on, 1 off for the rest of the run.
inline int32_t IDXV = 0;
// How the Scale panel was last confirmed: 1 OK, 2 Full.
inline int32_t GS = 0;
// The window title at the last print.
inline QString GTITLE;
// 1 when the click wait of point editing ended with a click on the canvas
// (TXA, TYA then hold its position, 0, 0 included); 0 when it was cancelled.
inline int32_t TXYCLICK = 0;

// Choices of the graph window's panels, kept for the run.
inline int32_t GSD = 0;    // sort order: 1 ascending x, 2 descending x
inline float SMN = 0.0f;   // smoothing window 1..11 (2 * SMN + 3 points)
inline float SMT2 = 0.0f;  // smoothing or derivative method

// The operation a function button runs ("S" Smooth, "D" Derivative, ...);
// empty between commands.
inline QString GROPT;
// Smoothing and derivatives: which convolution runs ("Y" symmetric, "N"
// antisymmetric) and the passes of the preview-and-replace step.
inline QString SYM;
inline float DUMSC = 0.0f;
inline QString SMSAVE = QStringLiteral("N");
inline QString BOXX = QStringLiteral("N");
// The undo record is XP3, YP3 (common/globals.h); this says whether it is
// still to be put back (the undo acts only on a point that was deleted).
inline bool UNDOHELD = false;

// Resampling: the new grid's limits, the running grid x, and the dependent
// field's last computed value. The increment and count are XSTEP and NEWNUM.
inline float XMINT = 0.0f;
inline float XMAXT = 0.0f;
inline float XGOAL = 0.0f;
inline float TEMP10 = 0.0f;
// Least squares: the standard deviation of the last fit that had one.
inline float AVGDEV = 0.0f;

}  // namespace pq
