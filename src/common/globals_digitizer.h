// Shared state of the digitizer window: its frame and image view, the
// crosshair, the tilt, the session codes, the icon drag and the bar panel.
// The digitizer settings kept in the settings file (SM, PA, LL, ...), the
// axis points and the image size (iWidth, iDepth) are in globals_main.h.
#pragma once

#include "common/checked_array.h"
#include "common/globals.h"

#include <QString>

#include <cstdint>

namespace pq {

// ---- Window frame (pixels; set when a work window opens) ----

inline int32_t DWIDTH = 0;    // tool strip along the right edge: 138 in the digitizer
inline int32_t DHEIGHT = 0;   // strip along the bottom: 98 (DHEIGHT1 + DHEIGHT2)
inline int32_t DHEIGHT1 = 0;  // 52
inline int32_t DHEIGHT2 = 0;  // icon palette strip and mode icon frame: 46

// ---- Image view ----

// The image file being digitized; empty while none is loaded.
inline QString gfile;
// Image area (window pixels left of DWIDTH and above DHEIGHT).
inline int32_t SSX = 0;
inline int32_t SSY = 0;
// Zoom box size and its centre column and row.
inline int32_t SSW = 0;
inline int32_t SSH = 0;
inline int32_t SSW2 = 0;
inline int32_t SSH2 = 0;
// Rounding offsets of the image-to-window rule: +-0.49999.
inline float CXF = 0.0f;
inline float CYF = 0.0f;

// ---- Crosshair ----

inline int32_t VX = 0;       // image pixel, y downwards
inline int32_t VY = 0;
inline float JJ = 0.0f;      // 1 while the crosshair display is redrawn
inline int32_t M1 = 0;       // last mouse-down on the image; 0 until the first
inline int32_t M2 = 0;
inline int32_t DUMCT6 = 0;   // crosshair lock: 1 program leads, 99 semi-auto start awaited

// ---- Digitizer settings not kept in the settings file ----

inline int32_t RS = 0;       // resolution: tracing step in pixels, 1..10
inline int32_t DES = 0;      // eraser box side in window pixels: 5, 10, 25, 50, 100; 0 default 25

// ---- Tilt ----

inline float THETA = 0.0f;   // radians; 0 no tilt correction
inline float THETAD = 0.0f;  // degrees

// ---- Axis calibration: factors of the last pass and conversion results ----

inline float XV0T = 0.0f;    // XV0 and YV2 as typed, before logarithms replace them
inline float YV2T = 0.0f;
inline float STHE = 0.0f;    // sine, cosine, tangent of THETA
inline float CTHE = 0.0f;
inline float TTHE = 0.0f;
inline float MCAL = 0.0f;    // XX0 - XX2
inline float PCAL = 0.0f;    // YY0 - YY2
inline float NCAL = 0.0f;    // MCAL * TTHE
inline float QCAL = 0.0f;    // MCAL * TTHE - PCAL
inline float XFACT = 0.0f;   // value per pixel along the tilted axes
inline float YFACT = 0.0f;
inline float DELTAX = 0.0f;  // pixel offset from the Xmin point (last conversion)
inline float DELTAY = 0.0f;
inline float XTTT = 0.0f;    // last pixel-to-value result, user's units
inline float YTTT = 0.0f;
inline float A1 = 0.0f;      // last value-to-pixel result, image pixels
inline float B1 = 0.0f;
inline float XX = 0.0f;      // number read by the last value entry
inline float DUMCT = 0.0f;   // axis point of the typed entry: 0.5 Xmin, 1 Xmax, 2 Ymin, 3 Ymax
inline int32_t DUMCT7 = 0;   // 1 asks the typed entry to take the focus back
inline bool DIGACTIVE = false;  // the digitizer window is the active window
inline float TEMP4 = 0.0f;   // tilt weight of the polar conversion
inline int32_t TEMP88 = 0;   // 1 once a set-up point beyond the image was reset

// Polar values: r and theta of the origin (0, 0) and the two polar points.
inline float PXV0 = 0.0f;
inline float PYV0 = 0.0f;
inline float PXV1 = 0.0f;
inline float PYV1 = 0.0f;
inline float PXV2 = 0.0f;
inline float PYV2 = 0.0f;

// ---- Set-up points (image pixels, y downwards; 0 not placed) ----

inline float XX4 = 0.0f;     // data-line colour sample
inline float YY4 = 0.0f;
inline float XX4A = 0.0f;    // grid-line colour sample
inline float YY4A = 0.0f;
inline float XX5 = 0.0f;     // data-line flat spot
inline float YY5 = 0.0f;
inline float XX5A = 0.0f;    // grid-line flat spot
inline float YY5A = 0.0f;
inline float XX6 = 0.0f;     // line-side divider
inline float YY6 = 0.0f;
inline float XAB = 0.0f;     // begin
inline float YAB = 0.0f;
inline float XXAMAX = 0.0f;  // end
inline float YYAMAX = 0.0f;
inline float MINAXX = 0.0f;  // lower limit
inline float MINAX = 0.0f;
inline float MAXAXX = 0.0f;  // upper limit (smaller y than the lower)
inline float MAXAX = 0.0f;
inline float XXAMAX1 = 0.0f; // x range of a line-follow pass
inline float XXAMAX2 = 0.0f;
inline float XARMIN = 0.0f;  // raster lower-left corner
inline float YARMIN = 0.0f;
inline float XARMAX = 0.0f;  // raster upper-right corner
inline float YARMAX = 0.0f;
inline Array<int32_t> PBX{9};  // pause bars 0..9
inline Array<int32_t> PBY{9};
inline int32_t PBNUM = 0;

// Rows of the axis and polar items in Grid1; -1 none.
inline int32_t DDGX1 = -1;
inline int32_t DDGX2 = -1;
inline int32_t DDGY1 = -1;
inline int32_t DDGY2 = -1;
inline int32_t DDGP1 = -1;
inline int32_t DDGP2 = -1;
inline int32_t DDGP3 = -1;

// ---- Pixel engine: the pixel read last and the reference colour ----
// (shared with the gel window)

inline int32_t RGB1 = 0;     // 0xRRGGBB of the pixel read last
inline int32_t RGB1A = 0;    // its copy
inline int32_t RGB4 = 0;     // red, green, blue; inverted (255 - v) for the greyscale types
inline int32_t RGB5 = 0;
inline int32_t RGB6 = 0;
inline float GPA = 0.0f;     // grey intensity: inverted red, 0 white .. 255 black
inline int32_t HSB4 = 0;     // hue in degrees, -60..300
inline int32_t HSB5 = 0;     // saturation 0..100
inline int32_t HSB6 = 0;     // brightness 0..100
inline int32_t RGB4A = 0;    // reference red, green, blue (inverted for a greyscale reference)
inline int32_t RGB5A = 0;
inline int32_t RGB6A = 0;
inline int32_t HSB4A = 0;    // reference hue, saturation, brightness
inline int32_t HSB5A = 0;
inline int32_t HSB6A = 0;
inline int32_t FC = 0;       // exact data-line colour (line art)
inline int32_t BC = 0;       // background colour (all except background, line art)
inline int32_t FCC = 0;      // data-line and grid-line intensity, threshold between them
inline int32_t GCC = 0;
inline int32_t TCC = 0;

// ---- Pixel engine: line widths, scan tile, filters ----

inline int32_t LW = 0;       // half the data-line thickness, rounded up
inline int32_t GW1 = 0;      // data-line and grid-line thickness in pixels
inline int32_t GW2 = 0;
inline int32_t GW3 = 0;      // half their sum: the thickness filter's probe length
inline int32_t XA = 0;       // scan-tile centre
inline int32_t YA = 0;
inline int32_t TXA = 0;      // measuring point's offset from the tile centre
inline int32_t TYA = 0;
inline int32_t TXA2 = 0;     // test point kept by the grid filters
inline int32_t TYA2 = 0;
inline int32_t DFLAG = 0;    // 1 whenever the tile moved
inline int32_t DFLAG2 = 0;   // 1 when the last re-centring moved the tile
inline int32_t VSDUM = 0;    // 1 once a mouse target was recorded
inline int32_t VSDUMCT = 0;  // 1 arms the recording of mouse targets
inline int32_t VXT = 0;      // x of the recorded mouse target
inline int32_t DUMCT16 = 0;  // filter match count or weighted match sum
inline int32_t DUMCT17 = 0;  // filter probe step
inline float TEMP6 = 0.0f;   // directions that pass the horizontal/vertical filter
inline int32_t TEMP1 = 0;    // point the search window is centred on
inline int32_t TEMP2 = 0;
inline float MINAX2 = 0.0f;  // moving copies of the lower and upper limit rows
inline float MAXAX2 = 0.0f;
inline int32_t XAT = 0;      // point just stored
inline int32_t YAT = 0;
inline int32_t CX = 0;       // window pixel of the last mapped point
inline int32_t CY = 0;
// Symbols captured by the raster scan: left, right, top, bottom, 1..RST3.
inline int32_t RST3 = 0;
inline Array<int32_t> RSL1{10000};
inline Array<int32_t> RSL2{10000};
inline Array<int32_t> RSL3{10000};
inline Array<int32_t> RSL4{10000};
inline QString DD2;          // the instruction shown in Panel3D1
inline int32_t DDGFL = -1;   // rows of the flat spot and of the colour in Grid1; -1 none
inline int32_t DDGCOL1 = -1;
inline QString DEMOVAR4;     // path of the chosen sample image; empty for the user's own

// ---- Session ----

inline float DTOTAL = 0.0f;  // set-up step code: 0 icon set-up, 1..11 steps, 12 during a pass
inline int32_t TSM = 0;      // scan family kept while a pause of an automatic scan runs
inline int32_t DUMCT9 = 0;   // 1 while digitizing is paused
inline int32_t DUMCT13 = 0;  // 1 asks to leave the pause
inline int32_t TCOUNT = 0;   // tick counter of Timer1, 0..4
inline int32_t DACCEPT = 0;  // accept step: 1 accept and return, 2 accept and continue, 3 reject
inline float SP = 0.0f;      // manual point request
inline QString TEMP7;        // saved caption of Command1; the mode's name in braces

// ---- Set-up icon drag (the drag anchor DDX1, DDY1 is in globals_main.h) ----

inline QString DDICON;       // setup item code of the icon held; empty none
inline int32_t DDICON2 = 0;  // element of Imagepb held
inline int32_t DDGTILT = -1; // row of the tilt in Grid1; -1 none
inline int32_t DDICN = 0;    // 1 once the keys moved the held icon
// Rows of the other set-up items in Grid1 and the row count; -1 none.
inline int32_t DDGROWS = -1;
inline int32_t DDGCOL2 = -1;
inline int32_t DDGCOL3 = -1;
inline int32_t DDGBEG = -1;
inline int32_t DDGEND = -1;
inline int32_t DDGLL = -1;
inline int32_t DDGUL = -1;
inline int32_t DDGGR = -1;
inline int32_t DDGRC = -1;
inline int32_t DDGLC = -1;
inline int32_t TEMP3 = 0;    // 1 when a slide pad press hit a region; 1 when the Exit menu was on as erase mode started

// ---- Bar graph conversion ----

inline int32_t BFM1 = 0;     // round x: 1 no, 2 yes
inline int32_t BFM2 = 0;     // round y: 1 no, 2 yes
inline int32_t BFM3 = 0;     // drop null y: 1 no, 2 yes
inline float BFMT1 = 0.0f;   // nearest x; 0 taken as 1
inline float BFMT2 = 0.0f;   // nearest y
inline float BFMT3 = 0.0f;   // null threshold
inline float XSTEP = 0.0f;   // x increment of the bars

// ---- Tracing: line follow, raster scan, manual capture, mouse tracking ----

inline float DUMCTT = 0.0f;  // rows probed by the search of this step
inline float DUMCTN = 0.0f;  // length of the next search pass
inline int32_t DUMCT2 = 0;   // the row plus this is the farthest row searched on the other side
inline float DUMY = 0.0f;    // per-step search state, cleared before each step
inline int32_t DUMCT10 = 0;  // step state: 0 searching, 1 surface found, 2 paused after that
inline float DFL1 = 0.0f;    // limit met by the last step: 1 upper, 2 lower, 0 neither
inline float PUP = 0.0f;     // points stored since the trace started
inline int32_t YATT = 0;     // scan row at the followed surface; then the next scan row
inline float XAOLD = 0.0f;   // x and scan row of the last stored point
inline float YAOLD = 0.0f;
inline float YSM = 0.0f;     // predicted row change for the next scan point
inline int32_t YATEMP = 0;   // YA and TYA kept while a test crosses the line
inline int32_t YATEMP2 = 0;
inline int32_t SLNUM = 0;    // points stored since the multi-line test was reset
inline int32_t SLW1 = 0;     // reference and last crossing distance of the overlap test
inline int32_t SLW2 = 0;
inline int32_t SLW3 = 0;     // overlap: 0 none, 1 thickness changed, 2 crossing passed
inline int32_t SLW4 = 0;     // 1 when a pause moved the scan point
inline int32_t SLW5 = 0;     // pause reason: 1 multi-line, 2 cyclic, 3 contour, 99 cyclic pause taken
inline int32_t SLX2 = 0;     // x and scan row of the last stored point, for the jump
inline int32_t SLY2 = 0;
inline int32_t PBH = 0;      // half height of the band in which a pause bar catches the trace
inline int32_t VSDUM2 = 0;   // contour reversal latch
inline int32_t VSDUM3 = 0;   // 1 while the mouse tracking runs its target or drag job
inline int32_t VYT = 0;      // y of the recorded mouse target
inline int32_t MDX = 0;      // pointer position in window pixels
inline int32_t MDY = 0;
inline int32_t MDZ = 0;      // 0 a plain move, 1 a drag
inline float TEMP5 = 0.0f;   // window y of the earlier slope point
// Raster symbols: 0 none, 1 run open or column with data, 2 given up at the limit.
inline int32_t RST1 = 0;
inline int32_t RST2 = 0;     // pixels gathered for the current symbol
inline int32_t RSY1 = 0;     // backward and forward end of the symbol's span in the last column
inline int32_t RSY2 = 0;
inline int32_t RSX3 = 0;     // resume point: column and last row of the symbol's first run
inline int32_t RSY3 = 0;
inline int32_t RRDUM = 0;    // steps taken along the current column
inline int32_t DUMCT15 = 0;  // data pixels found in the symbol search window
inline float CPDEL = 0.0f;   // 1 after a manual point: backup may delete it
inline float DUM6 = 0.0f;    // 1 while a manual capture pass runs
inline float XTTO = 0.0f;    // values last written to the readouts
inline float YTTO = 0.0f;
inline float NUMO = 0.0f;
inline int32_t DUMCT3 = 0;   // 1 while pause bars are being inserted

// ---- Set-up pages ----

// PA, LL, LD and LA as they stood when the last set-up page opened; the
// digitizer puts back what a page forced from these.
inline int32_t PA2 = 0;
inline int32_t LL2 = 0;
inline int32_t LD2 = 0;
inline int32_t LA2 = 0;
// Colour type kept against a colour type alert: 1..3 after Yes, 0 after No.
inline int32_t ICT2 = 0;
// Help text slots of the set-up help panels (TEMP7 above is the first).
inline QString TEMP8;
inline QString TEMP9;
inline QString TEMP9A;
// ---- Points on screen, keys, erase mode ----

inline int32_t ICOUNT = 0;   // point index of a redraw, erase or print
inline float A2 = 0.0f;      // window position of the bar foot
inline float B2 = 0.0f;
// TEMP9 (above) also keeps Panel3D1's caption during a redraw.

// Polar tablet page: the scale as it stood before the page forced it linear.
inline int32_t PS2 = 0;

// ---- Bar conversion ----

inline int32_t NEWNUM = 0;   // number of bar goals, then of converted points

// ---- Digitizing session ----

inline float TV2 = 0.0f;        // end time of the last pass, seconds
inline int32_t TXA3 = 0;        // scan point when the pause began
inline int32_t TYA3 = 0;
inline int32_t DUMCT1 = 0;      // session counters cleared at open
inline int32_t DUMCT8 = 0;

}  // namespace pq
