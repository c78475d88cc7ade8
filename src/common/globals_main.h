// Shared state of the application shell and the main window: start-up,
// every setting kept in the settings file "Zavreg.dat", the window geometry,
// the warning switches, the current data set, the image and the file codes.
// Settings are 0 when not chosen; whoever reads a setting takes its own
// default for 0. The ranges noted are the values the settings file may hold.
#pragma once

#include "common/checked_array.h"

#include <QString>

#include <cstdint>

namespace pq {

// ---- Start-up ----

// Tutorial mode: the demonstration plays at start and new images come from
// the sample image chooser. True for the whole run.
inline bool DEMOLOOP = true;
// Tutorial state: sample image loaded, tutorial step pending; 0 none.
inline int32_t DEMOVAR1 = 0;
inline int32_t DEMOVAR2 = 0;
inline int32_t DEMOVAR3 = 0;
// Start-up state: 0 starting, 88 welcome window closed with a choice, 1 done.
inline int32_t UNSTART = 0;
// 1 until the program's first start-up has finished (UNSTART first became 1);
// "Show Startup Screen" sets UNSTART to 0 again but not this.
inline int32_t FIRSTSTART = 1;
// Start action for Timer1: 0 none, 1 digitize (x,y) graph, 2 digitize gel, 3 load (x,y) data.
inline int32_t ACTIVEV1 = 0;
// 1 once the start screen routine has run for the current activation.
inline int32_t VARACTIVE = 0;
// "CANCEL" when the settings file could not be read; the quit then writes nothing.
inline QString TESTD2;
// 1 when the last digitizer or gel window closed without an image.
inline int32_t NOIMAGEV = 0;
// Screen font of every drawn label: "ARIAL", else "TIMES NEW ROMAN" as installed, else "System".
inline QString SFONT;
// Colour table, 0xRRGGBB: 0-15 the sixteen classic colours, 17, 18, 20-23 pale
// tints; the start-up fills it, 16, 19, 24 and 25 stay black.
inline Array<int32_t> QBColor{25};
// Reference colour of cleared zoom boxes, RGB(254, 253, 252).
inline int32_t DREFCOL = 0xFEFDFC;
// Start time of a timed screen, seconds of the microsecond clock.
inline float TV1 = 0.0f;
// Start time of the current frame of the start-up demonstration, seconds.
inline float TV3 = 0.0f;
// Average character width factor of the label width rule.
inline float ASV = 0.65f;
// Step marker of the settings file writer: 0 idle, 1 locate and create, 2 write, 3 close.
inline int32_t RNVAR = 0;

// ---- Settings line 1: edition and digitizer settings ----

inline QString ZAVKEY;          // settings line 1, field 1; edition "X" graph digitizer, "G" gel
inline int32_t SHOWLOOP = 0;    // settings line 1, field 2; -1 show loop on, 0 off; kept by Restore
inline int32_t SM = 0;          // settings line 1, field 3; scan-mode family 1..5
inline int32_t SM2 = 0;         // settings line 1, field 4; scan mode 1..10
inline int32_t PS = 0;          // settings line 1, field 5; axis scale 1..4
inline int32_t PR = 0;          // settings line 1, field 6; polar angle unit 1..2
inline int32_t LL = 0;          // settings line 1, field 7; line side followed 1..2
inline int32_t LD = 0;          // settings line 1, field 8; follow direction 1..2
inline int32_t PA = 0;          // settings line 1, field 9; point assignment 1..3
inline int32_t DISP = 0;        // settings line 1, field 10; start choice 0..3, +10 when not to ask again
inline int32_t CLM = 0;         // settings line 1, field 11; cyclic/contour start corner 1..4
inline int32_t CRM = 0;         // settings line 1, field 12; cyclic reversal method 1..2
inline int32_t SETM = 0;        // settings line 1, field 13; axis set-up method 1..2
inline int32_t GREM = 0;        // settings line 1, field 14; grid line filter 1..4
inline int32_t MLM = 0;         // settings line 1, field 15; multi-line method 1..3
inline int32_t DLM = 0;         // settings line 1, field 16; dashed/contour follow method 1..2
inline int32_t XDELAY = 0;      // settings line 1, field 17; digitizer speed 1..5
inline int32_t GDELAY = 0;      // settings line 1, field 18; gel speed 1..5, set to 0 after reading
inline int32_t AUTOM = 0;       // settings line 1, field 19; tablet automatic x increments 1..2
inline int32_t VSW = 0;         // settings line 1, field 20; vertical search window, pixels
inline int32_t MSS = 0;         // settings line 1, field 21; symbol search window, pixels
inline int32_t PAM = 0;         // settings line 1, field 22; tablet point assignment 1..3
inline int32_t LA = 0;          // settings line 1, field 23; follow algorithm 1..2
inline int32_t DUMCT5 = 0;      // settings line 1, field 24; scratch flag, cleared by the work windows
inline float DUMCOL1 = 0.0f;    // settings line 1, field 25; reserved
inline float DUMCOL2 = 0.0f;    // settings line 1, field 26; reserved

// ---- Window geometry (settings line 1, fields 27 to 51) ----
// State codes 0 normal, 1 minimised, 2 maximised; positions and sizes in
// pixels; a work window with all four values 0 has no stored geometry.

inline int32_t FV1A = 0;        // settings line 1, field 27; main window state 0..2
inline int32_t FV5A = 0;        // settings line 1, field 28; digitizer window state 0..2
inline int32_t FV9A = 0;        // settings line 1, field 29; gel window state 0..2
inline int32_t FV13A = 0;       // settings line 1, field 30; graph window state 0..2
inline int32_t FV17A = 0;       // settings line 1, field 31; reserved state 0..2
inline int32_t FV1 = 0;         // settings line 1, field 32; main window left, at least 0
inline int32_t FV2 = 0;         // settings line 1, field 33; main window top, at least 45
inline int32_t FV3 = 0;         // settings line 1, field 34; main window width, at least 333
inline int32_t FV4 = 0;         // settings line 1, field 35; main window height, at least 250
inline int32_t FV5 = 0;         // settings line 1, field 36; digitizer window left
inline int32_t FV6 = 0;         // settings line 1, field 37; digitizer window top
inline int32_t FV7 = 0;         // settings line 1, field 38; digitizer window width
inline int32_t FV8 = 0;         // settings line 1, field 39; digitizer window height
inline int32_t FV9 = 0;         // settings line 1, field 40; gel window left
inline int32_t FV10 = 0;        // settings line 1, field 41; gel window top
inline int32_t FV11 = 0;        // settings line 1, field 42; gel window width
inline int32_t FV12 = 0;        // settings line 1, field 43; gel window height
inline int32_t FV13 = 0;        // settings line 1, field 44; graph window left
inline int32_t FV14 = 0;        // settings line 1, field 45; graph window top
inline int32_t FV15 = 0;        // settings line 1, field 46; graph window width
inline int32_t FV16 = 0;        // settings line 1, field 47; graph window height
inline int32_t FV17 = 0;        // settings line 1, field 48; reserved
inline int32_t FV18 = 0;        // settings line 1, field 49; reserved
inline int32_t FV19 = 0;        // settings line 1, field 50; reserved
inline int32_t FV20 = 0;        // settings line 1, field 51; reserved
// 1 while a window applies stored geometry: resizes then store none.
inline int32_t DUMCT14 = 0;

// ---- Settings line 2: gel settings, gel columns, screen colours ----

inline int32_t GSM = 0;         // settings line 2, field 1; gel mode 1..3 (lanes, segments, dot blots)
inline int32_t GNEG = 0;        // settings line 2, field 2; 0 positive, 1 negative image
inline int32_t GCT = 0;         // settings line 2, field 3; gel colour mode 2..3
inline int32_t GCA = 0;         // settings line 2, field 4; background correction 1..7
inline int32_t GCA1 = 0;        // settings line 2, field 5; background correction for lanes 1..7
inline int32_t GCA2 = 0;        // settings line 2, field 6; background correction for segments 1..7
inline int32_t GCA3 = 0;        // settings line 2, field 7; background correction for dot blots 1..7
inline int32_t GBEER = 0;       // settings line 2, field 8; intensity 1 linear, 2 logarithmic
inline int32_t GLL = 0;         // settings line 2, field 9; lane scan direction 1..2
inline int32_t GLDM = 0;        // settings line 2, field 10; drawing method 1 standard, 2 clone
inline int32_t GLDM1 = 0;       // settings line 2, field 11; drawing method for lanes 1..2
inline int32_t GLDM2 = 0;       // settings line 2, field 12; drawing method for segments 1..2
inline int32_t GLDM3 = 0;       // settings line 2, field 13; drawing method for dot blots 1..2
inline int32_t GLW = 0;         // settings line 2, field 14; profile lane width 1..2
inline int32_t GSC = 0;         // settings line 2, field 15; saturation check 1 off, 2 on
inline int32_t GSQ = 0;         // settings line 2, field 16; 1 ordinary, 2 sequence lanes
inline int32_t GHSB = 0;        // settings line 2, field 17; hue tolerance 0..100
inline int32_t GCDLN = 0;       // settings line 2, field 18; clone grid: number of lanes
inline int32_t GCDLH = 0;       // settings line 2, field 19; clone grid: lane spacing, pixels
inline int32_t GCDSN1 = 0;      // settings line 2, field 20; clone grid: segment columns
inline int32_t GCDSN2 = 0;      // settings line 2, field 21; clone grid: segment rows
inline int32_t GCDSH = 0;       // settings line 2, field 22; clone grid: horizontal spacing, pixels
inline int32_t GCDSV = 0;       // settings line 2, field 23; clone grid: vertical spacing, pixels
inline int32_t GCDDN1 = 0;      // settings line 2, field 24; reserved
inline int32_t GCDDN2 = 0;      // settings line 2, field 25; reserved
inline int32_t GCDDH = 0;       // settings line 2, field 26; reserved
inline int32_t GCDDV = 0;       // settings line 2, field 27; reserved
inline int32_t SPV1 = 0;        // settings line 2, field 28; column Pixel Total 0..1
inline int32_t SPV2 = 0;        // settings line 2, field 29; column Concentration 0..1
inline int32_t SPV3 = 0;        // settings line 2, field 30; column Y Position 0..1
inline int32_t SPV4 = 0;        // settings line 2, field 31; column Rel Mobility 0..1
inline int32_t SPV5 = 0;        // settings line 2, field 32; column Mol Weight 0..1
inline int32_t SPV6 = 0;        // settings line 2, field 33; column Pixel Total % 0..1
inline int32_t SPV7 = 0;        // settings line 2, field 34; column Segment Size 0..1
inline int32_t SPV8 = 0;        // settings line 2, field 35; column Segment Size % 0..1
inline int32_t SPV9 = 0;        // settings line 2, field 36; column Maximum Pixel 0..1
inline int32_t SPV10 = 0;       // settings line 2, field 37; column Average Pixel 0..1
inline int32_t SPV11 = 0;       // settings line 2, field 38; Column Titles 0..1
inline int32_t PGLP = 0;        // settings line 2, field 39; box labels 0 inside, 1 left, 2 right
inline int32_t D1COL1 = 0;      // settings line 2, field 40; digitizer crosshair colour, QBColor 0..25
inline int32_t D1COL2 = 0;      // settings line 2, field 41; digitized point colour, QBColor 0..25
inline int32_t D1COL3 = 0;      // settings line 2, field 42; digitized point size 1..5
inline int32_t D2COL1 = 0;      // settings line 2, field 43; gel crosshair colour, QBColor 0..25
inline int32_t D2COL2 = 0;      // settings line 2, field 44; gel box colour, QBColor 0..25
inline int32_t D2COL3 = 0;      // settings line 2, field 45; odd peak colour, QBColor 0..25
inline int32_t D2COL4 = 0;      // settings line 2, field 46; even peak colour, QBColor 0..25
inline int32_t D2COL5 = 0;      // settings line 2, field 47; selected boundary colour, QBColor 0..25
inline int32_t GCOL1 = 0;       // settings line 2, field 48; graph background colour, QBColor 0..25
inline int32_t GCOL2 = 0;       // settings line 2, field 49; graph data colour, QBColor 0..25
inline int32_t GCOL3 = 0;       // settings line 2, field 50; graph cursor colour, QBColor 0..25
inline int32_t GCOL4 = 0;       // settings line 2, field 51; graph highlight colour, QBColor 0..25
inline int32_t GCOL5 = 0;       // settings line 2, field 52; graph point size 1..5
inline int32_t GCOL6 = 0;       // settings line 2, field 53; colour clash warning given 0..1
inline int32_t GIM = 0;         // settings line 2, field 54; graph point input 1 keyboard, 2 mouse
inline int32_t CT = 0;          // settings line 2, field 55; data line colour type 1..4
inline int32_t GSW = 0;         // settings line 2, field 56; greyscale intensity width 1..100
inline int32_t HSW = 0;         // settings line 2, field 57; grid filter range 10..250 pixels
inline int32_t DHEIGHT3 = 0;    // settings line 2, field 58; extra results grid height 0..60, steps of 12

// ---- Warning switches: 0 not shown yet ----

inline int32_t TWARN1 = 0;
inline int32_t TWARN2 = 0;
inline int32_t TWARN3 = 0;
inline int32_t TWARN4 = 0;
inline int32_t TWARN5 = 0;
inline int32_t TWARN6 = 0;
inline int32_t PWARN1 = 0;
inline int32_t PWARN2 = 0;
inline int32_t PWARN3 = 0;
inline int32_t PWARN4 = 0;
inline int32_t PWARN5 = 0;

// ---- The current data set ----

// The (x,y) points 1..NUM in the user's units.
inline Array<float> XTT{30000};
inline Array<float> YTT{30000};
inline int32_t NUM = 0;
// Point limit of the xy data set.
inline int32_t MNUM = 30000;
// Points held before the current digitizing pass.
inline int32_t NUMOLD = 0;
// Coordinate slots; THETAT(7) = 1 marks polar (r, theta) data.
inline Array<float> THETAT{12};
// "Y" while the data set has unsaved changes, else "N".
inline QString PEXIT = QStringLiteral("N");
// Kind of data the next save works on: "XY", "GEL2D", empty for none.
inline QString DTYPE;
// Next free gel box index; 2 or more means gel results exist.
inline int32_t DINDEX = 0;

// ---- Axis calibration and polar points (read by the main menus) ----

// Axis marks in image pixels: x low, x high, y low, y high; (0, 0) not placed.
inline float XX0 = 0.0f;
inline float YY0 = 0.0f;
inline float XX1 = 0.0f;
inline float YY1 = 0.0f;
inline float XX2 = 0.0f;
inline float YY2 = 0.0f;
inline float XX3 = 0.0f;
inline float YY3 = 0.0f;
// Axis values of the four marks.
inline float XV0 = 0.0f;
inline float XV1 = 0.0f;
inline float YV2 = 0.0f;
inline float YV3 = 0.0f;
// Polar points of the polar tablet mode in image pixels; (0, 0) not placed.
inline float PXX0 = 0.0f;
inline float PYY0 = 0.0f;
inline float PXX1 = 0.0f;
inline float PYY1 = 0.0f;
inline float PXX2 = 0.0f;
inline float PYY2 = 0.0f;

// ---- Image ----

inline QString PCXNAME;         // full path of the loaded image
inline QString PCXNAMEB;        // its file name
inline int32_t iWidth = 0;      // pixels
inline int32_t iDepth = 0;      // pixels
// Image colour type: 0 few colours, 1 line art, 2 greyscale, 3 colour.
inline int32_t ICT = 0;
// 1 when the image looks grey.
inline int32_t GIMAGE = 0;
// Extensions the image open dialogs offer, ";" separated.
inline QString ITSTRING;

// ---- Files and work windows ----

// How a work window is entered: "D" new image, "R" current image, "G" gel image.
inline QString DI;
// File operation code ("D", "G", "L", "A", "S", "SP", ... per window).
inline QString FT;
// FT kept from the last work window; "D" allows the return to the current image.
inline QString FTT;
// Save format: 1 tab text, 2 comma text, 3 JCAMP-DX; 0 default (1).
inline int32_t FTF = 0;
// Path of the file of the current file operation; empty when none was chosen.
inline QString ffile;
// Result of the write test.
inline bool ffilev = false;

// ---- Floating panels ----

// Drag anchor: the press position within a dragged panel or icon.
inline int32_t DDX1 = 0;
inline int32_t DDY1 = 0;
// Transform panel: interpolation 1 cubic spline, 2 linear; grid fixed by
// 1 x increment, 2 number of points; 0 until first chosen.
inline int32_t DFM = 0;
inline int32_t DFM2 = 0;

}  // namespace pq
