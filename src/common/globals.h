// The program's shared state: every window reads and writes these.
// Names, types and starting values are the program's own vocabulary.
// This header holds what the protocols and the per-window helpers share;
// each subsystem keeps its own globals in globals_<subsystem>.h.
#pragma once

#include "common/checked_array.h"

#include <QString>

#include <cstdint>

namespace pq {

// Number format: 0 decimal point, 1 decimal comma; decided once at start.
inline int32_t NUMFOR = 0;

// Code of the last key pressed in the digitizer or graph window; 0 when
// taken as no key.
inline int32_t Keycode = 0;

// Order of the least-squares fit, in the graph window (0, 1 or 2) and in the
// gel calibration (1 line, 2 quadratic).
inline float LSOF = 0.0f;

// Plotting registers, in pixels held in singles: the point being drawn
// (XP, YP), the one before it (XP2, YP2) and the one before that on the gel
// image's trace (XP3, YP3; -99 there: no previous point). The graph window
// keeps its undo record, the point deleted last, in XP3, YP3.
inline float XP = 0.0f;
inline float YP = 0.0f;
inline float XP2 = 0.0f;
inline float YP2 = 0.0f;
inline float XP3 = 0.0f;
inline float YP3 = 0.0f;

// Command code of the key wait protocol (a single, compared as a number).
inline float KK = 0.0f;
// Dialog result of the modal dialog protocol: 0 waiting, 1 cancel or error, 2 OK.
inline int32_t DUMCT4 = 0;
// Which dialog is open over the work window; 0 none.
inline int32_t DHV2 = 0;
// Leave flag: 1 leave the session or stop a scan, 2 back to set-up.
inline int32_t EFLAG = 0;
// Quit flags: ELFLAG while a quit request is handled, ELFLAG2 once confirmed.
inline int32_t ELFLAG = 0;
inline int32_t ELFLAG2 = 0;
// The answer of the last message box.
inline int32_t MBDUM = 0;
// Cleared by the gel window's error report.
inline int32_t TFLAG = 0;

// The cursor code last set by any window: 0 arrow, 11 wait, gel window's further codes.
inline int32_t MousePointerV = 0;

// Menu command code for the next run of a menu-enabling event
// (1 menus on, 2 menus off, 3 check marks; windows add their own codes).
inline int32_t MENUVAR = 0;
// Saved enabled states of the windows' menu items: 0-12 main window,
// 20-33 digitizer, 40-52 gel window, 60-75 graph window; each block's first
// entry marks it valid.
inline Array<bool> MSTATE{80, false};

// Scratch texts of the number text check and the error report.
inline QString CC;
inline QString AA;
inline QString BB;
inline int32_t I = 0;

// Input box protocol.
inline QString IBV1a;  // prompt
inline QString IBV2a;  // title
inline QString IBV3a;  // default answer
inline int32_t IBV4a = 0;  // caller's width
inline int32_t IBV5a = 0;  // caller's height
inline int32_t IBV6a = 0;  // caller's left
inline int32_t IBV7a = 0;  // caller's top
inline QString IBVMV;      // caller's class name
inline QString IBV;        // the answer
inline int32_t IBFLAG = 0;

// Screen units: 15 twips per pixel, scale factors 1.
inline int32_t TwipsPerPixelX = 15;
inline int32_t TwipsPerPixelY = 15;
inline float TPPX = 1.0f;
inline float TPPY = 1.0f;

// Number patterns of the formatter.
inline const QString NFIXED = QStringLiteral("-##########.00");
// The exponent pattern keeps the double quotes it was declared with.
inline const QString NSCI = QStringLiteral("\"-#.00000e\"");

// The program's folder: where the settings, the smoothing coefficients and
// the sample images lie.
inline QString fileroot;

}  // namespace pq
