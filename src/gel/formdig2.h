// The gel window: the gel image stretched over the image area with the gel
// boxes over it, the zoom box and tables in the right strip, the tool strip
// and status panels along the bottom, and the floating panels shown over it.
#pragma once

#include "common/window_helpers.h"
#include "digitizer/engine/image_view.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include "common/checked_array.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pq {

class PictureReadAhead;
class PreparedView;

struct CurveResult;

class BevelButton;
class Canvas;
struct BoxPassHooks;
struct GelBox;
struct GelKernelSettings;
class Label;
class LineControl;
class ListBox;
class PushButton;
class Record;
class RecordLayer;
class ShapeControl;
class Timer;

// What the display test reads back: how many of the nine neighbouring grey
// steps differ, and whether the red below them shows pure.
struct DisplayReading {
    int32_t differing = 0;
    bool pureRed = false;
};

class FORMDIG2 : public Form {
    Q_OBJECT
public:
    FORMDIG2();
    static FORMDIG2& instance() { return Instance<FORMDIG2>::get(); }

    const WindowHelpers& helpers() const { return helpers_; }

    // ---- The window's copies of the shared helpers (formdig2_helpers.cpp) ----
    void DERROR() const { helpers_.DERROR(); }
    void TESTMIN() const { helpers_.TESTMIN(); }
    void MousePointer(int code) const { helpers_.MousePointer(code); }
    void MENUON() const { helpers_.MENUON(); }
    void MENUOFF() const { helpers_.MENUOFF(); }
    void MCHECKED() const { helpers_.MCHECKED(); }
    void CVTESTA() const { helpers_.CVTESTA(); }
    void CVTESTC() const { helpers_.CVTESTC(); }
    QString myCStr(const QVariant& value) const { return helpers_.myCStr(value); }
    float SVAR(const QVariant& value) const { return helpers_.SVAR(value); }
    QString Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const;
    // Key waits: until KK is 1 or 27.
    void DIGKEY();
    void DIGKEY2() { DIGKEY(); }
    // Frees the controls of tool palettes 2 and 3 from their frames.
    void ZAVPARENT();
    // Opens the gel help window over this window (formdig2_help.cpp).
    void DIGHELP();

    // ---- Frame (formdig2_frame.cpp) ----
    void GFORMCAPTION();
    void GBORDER();
    // Fits the width of a label of `kind` (1..7, 11..13, 31) to its caption.
    void LABW(int32_t kind, int32_t index);
    void PANTEXT1();
    void PANREFRESH();
    // Lays the whole window out for the current stage and size. A call made
    // while one runs (from its own event pumping) is folded into a second
    // pass of the running call.
    void REDRAW();
    void ZMNUGR1_Click();
    void ZMNUGR2_Click();
    void ZFORM_Activate();
    // Draws the loaded gel picture stretched into the image area and sets
    // iWidth, iDepth, SSX, SSY, SSW, SSH, SSW2, SSH2 and the crosshair lines.
    void PCXFULL();

    // Stage layouts and the steps of other parts that the frame calls; empty
    // until those parts come (formdig2_hooks.cpp).
    void StageLayoutDrawing();
    void StageLayoutProfile();
    void StageLayoutResults();
    void PlaceModeIcons(ShapeControl* modes);
    // The live display of the measuring in the status panel's place, with
    // the gel thumbnail and the segment icon inside it.
    void PlaceMeasuringDisplay();
    void GDRAWTOOL();
    void DrawProfileGraph();
    void DrawStandardCurve();
    void DCMOVE2();
    void GSEQCON();
    void SEGCHECK();
    // The measuring, profile and results stages of a pass, after the boxes
    // have been drawn.
    void DigitizeBoxes();

    // ---- Box arrays (formdig2_boxes.cpp) ----
    // Elements of the record arrays (Shape2, ShapeL1..4, SLABEL2, Line1,
    // GSHAPEL1..4, ISHAPEL1..4, GBOX1A, GBOX1B, GLINE1, GLINE1A, GLINE1B,
    // GLABEL1, GLABEL2, GLABEL3, GSHAPE) by name and index; nullptr when the
    // element does not exist.
    Record* element(const QString& name, int index) const;
    Record* NewControlElement(const QString& name, int index = -1);
    bool CloseControlElement(const QString& name, int index);
    QList<int> elementIndices(const QString& name) const;
    RecordLayer* layerOf(const QString& name) const;
    // The enabled, shown element of a peak label array under a press, and
    // the press on it (GLABEL2_MouseDown, GLABEL3_MouseDown): it disables
    // the label and declines the drag.
    std::optional<int> PeakLabelAt(const QString& array, const EventArgs& press) const;
    bool GLABEL_MouseDown(const QString& array, int index);
    Record* Shape2(int i) const;
    Record* SLABEL2(int i) const;
    Record* Line1(int i) const;
    // A gel box's rectangle over the stretched image (no rounding offsets,
    // unlike the digitizer's view): SSX / iWidth * (GBOXL + 0.5) and so on.
    QRect BoxOnScreen(int i) const;
    // Makes the controls of box i (shape, edge markers, label, table row)
    // from the box arrays; the box must not exist yet.
    void AddBoxControls(int i);
    // Places box i's controls from the box arrays.
    void PlaceBoxControls(int i);
    // The two steps of the above without the table: box i's shape, edge
    // markers and label made in their colours, with the label's caption;
    // placed and shown, with the label and the box's blot drawn.
    void LoadBoxControls(int i);
    void ShowBoxControls(int i);
    // Closes the controls of boxes 1..DINDEX - 1 and empties the table.
    void CloseAllBoxControls();
    // Lays the edge markers along Shape2(i) in its border colour.
    void SHAPE2D(int i);
    // Marks box i as the current box: its edge markers blink colour, the
    // previous box's are restored, its table row alone is selected.
    void ShowCurrentBox(int i);
    // Deselects every row of the positions table.
    void GRIDCLEARS();

    // ---- Box model (formdig2_boxes*.cpp, formdig2_box_*.cpp) ----
    // One box's controls: markers coloured from the shape, closed; the next
    // shape, markers and label made at index i (the next free one).
    void SHAPE2DCOLOR(int i);
    void SHAPE2DCLOSE(int i);
    void LOADSHAPE2(int i);
    void LOADSHAPE2L(int i);
    void LOADSLABEL2(int i);
    // Sizes label i from its caption and places it by PGLP.
    void GDRAWLABEL1(int i);
    // Writes row i - 1 of the positions table (the row must exist).
    void GDRAWGRID1(int i);
    // Dot outlines of dot-blot boxes: kind 0 box `first`, kinds 1 and 2 the
    // image repainted and boxes 1..last outlined again.
    void GDRAWBLOT(int first, int kind, int last);
    // The label caption of box i by the mode (number, letter, column·row).
    QString BoxCaption(int i) const;
    // Places Shape2(i) from the box arrays by the placement rule.
    void PlaceShape2(int i);
    // Removes the temporary region box 1.
    void DIGDELALL2();
    // All boxes: removed; rebuilt from the arrays; labels placed again; the
    // next page of the lane results.
    void DIGDELALL();
    void DREDRAW();
    void DREDRAW3();
    void DREDRAW2();
    // Copy and delete of the current box, delete all, the removal of box k
    // (later boxes move down one index), the out-of-image check.
    void ZMNUCOPY_Click();
    void ZMNUDELR_Click();
    bool _MNUCOPY_Action();
    bool _MNUDELR_Action();
    bool _MNUDELA_Action();
    void RemoveBox(int k);
    // Names new sequence lanes with the letter panel: the last lane in
    // standard drawing, every lane of a clone set in clone drawing.
    void GSEQSEL();
    // The box colours of a pass from the display, polarity and colour code.
    // (The colour panel's OK sets LCOL2 rather than SCOLB on a limited display.)
    void SetBoxColours(bool fromPanel = false);
    // The palette's box tools and the drawing method.
    bool GTool1B_Action(int method);
    // A palette command button: refused with a beep without boxes (when it
    // needs them), while a region is measured or a floating panel is open;
    // the focus then goes to Picture5 either way.
    void RunBoxCommand(bool needsBoxes, void (FORMDIG2::*command)());
    void GTool1C1_Action();
    void GTool1C2_Action();
    void GTool1C3_Action();  // Save Pos
    void GTool1C4_Action();  // load positions
    // The arrow cursor back over the palette when a box cursor was left on.
    void Imagebkg_MouseMove();
    // Label position (0 inside, 1 left, 2 right), labels hidden or shown, the
    // next display group of lane results.
    void _MNUSEGP_Action(int position);
    void _MNUHIDE_Action();
    void _MNUSHOW_Action();
    bool GTool1V0_MouseDown(int x, int y);
    // The clone spacing arrows act only in clone drawing, on a current box,
    // once the virtual columns are assigned.
    bool SpacingArrowReady();
    bool GTool1V1_MouseDown(int x, int y);
    bool GTool1V2_MouseDown(int x, int y);
    bool _MNUDRAW_Action(int method);
    // Clone grid: columns and rows asked for, boxes redrawn from the arrays,
    // the reference field; the clone count and spacing commands.
    void GVIRTCOL();
    void REDRAW2();
    void GDRAWLABEL2();
    bool _MNUCLONE_Count(int which);    // 1 lanes, 2 columns, 3 rows
    bool _MNUCLONE_Spacing(int which);  // 1 lanes, 2 horizontal, 3 vertical
    // Slide-all panel.
    bool _MNUSLIDE_Action();
    bool Imagears_MouseDown(int x, int y);
    // Alignment of every box to the current box (edge: 1 left, 2 right,
    // 3 top, 4 bottom, 5 width, 6 height).
    bool _MNUAL_Action(int edge);
    // Positions table events.
    bool Grid1_CellClick(int row, int column);
    void Grid1_DoubleClick();
    // Sample presets and Show Me!.
    void DEMOCHECK3();
    void DEMOCHECK4();
    void DSHOWME();
    void Command10_Action();
    // Handlers of the box tools, slide panel, positions table and the box
    // menu commands, added to the window's tables.
    void AddBoxControlHandlers(HandlerTable& h);
    void AddBoxMenuCommands(QHash<QString, std::function<void()>>& commands);

    // Box colours (SCOL is below), the reference box number of the clone
    // palette (GTool1V0a.Value; box numbers reach MAXSEGS), the last clicked
    // cell of the positions table, and the background set-up mark.
    // SCOL2 blinks with SCOL; SCOLA / SCOLA2 are the dot-blot edge markers
    // and their blink partner; LCOL2 a dragged position line.
    uint32_t SCOL2 = 0x800000, SCOL3 = 0, SCOLA = 0x7B7B7B, SCOLA2 = 0x858585, SCOLB = 0, LCOL2 = 0x0000FF;
    int32_t GTool1V0aValue = 0;
    int32_t ROWV = 0, COLUMNV = 0;
    int32_t TMB4 = 0;  // 1 while a background region is set up

    // ---- Window properties ----
    int32_t DUMTINDEX = 0;
    int32_t BINDEXX = 0;
    int32_t PCOUNT = 0;
    int32_t TMB = 0;
    int32_t ScaleLeft = 0;
    int32_t ScaleTop = 0;
    QString GSML, GSML2, GSML3, GSML4;
    uint32_t SCOL = 0xFF0000;  // box colour
    uint32_t LCOL = 0;         // position line colour

    // ---- Session (formdig2_session.cpp) ----
    // Opens the window on `picture` as if `file` had been picked in the open
    // dialog and runs the whole open sequence on it; `session`, when given,
    // runs in place of the session loop (until it returns, then until
    // EFLAG = 1), and the window leaves as at the session's end.
    void OpenOnPicture(PictureHandle picture, const QString& file, std::function<void()> session = {});
    // Opens the window on the image file `path` as if it had been picked in
    // the open dialog: the open sequence reads it, with the checks and
    // messages of a file chosen there; `session` as above.
    void OpenOnFile(const QString& path, std::function<void()> session = {});
    // The leave sequence: empties the picture canvas, stores the window's
    // geometry (the rectangle only in normal state), shows the main window
    // again, lets pending events run once and closes this window.
    void LeaveSession();

    // The gel mode choice. The open sequence calls it with DHV2 = 1 and the
    // menus re-evaluated, after the image has been loaded, checked and
    // drawn; it must return only when the choice is over, with:
    //   DUMCT4 = 2 (accepted) or 1 (cancelled or failed), DHV2 = 0;
    //   on acceptance GSM (1..3), GNEG (0..1), GSQ, GLL and the mode's other
    //   gel settings chosen.
    // The window stays open meanwhile and its events keep running. Unset
    // (the default), the settings are accepted as they stand: a mode outside
    // 1..3 becomes 1, a zero lane type, direction and lane width 1, and a
    // zero colour mode follows the image (3 for colour, else 2).
    std::function<void()> ChooseGelMode;

    // Sees the item name of every menu command before it runs; returning
    // false keeps the command from running. Unset, every command runs.
    std::function<bool(const QString& item)> BeforeMenuCommand;

    // One pass of the gel session: box drawing, then the stages after it.
    // Returns with EFLAG = 1 when the session is to end, 0 for a new pass.
    void DIGSET();
    // Asks for a new pass from box drawing: the waits of the running pass
    // end (KK = 27) and the pass returns to the session loop, which starts
    // the next one at the same depth, instead of starting it nested inside
    // the running wait.
    void RequestNewPass();
    // The display test (GVGA, DCOUNT): stops the session (EFLAG = 1) with
    // "Screen Driver" when fewer than 5 grey steps show apart, warns with
    // "Monitor Warning" when the red is not pure, else passes in silence.
    // Returns whether the session may go on.
    bool TESTSCREEN();
    static DisplayReading ReadDisplayTest(const QImage& shown);
    // A picture as a display of that many bits per pixel shows it: 16 and
    // more as it is, 8 in 256 greys, 4 and fewer in the 16 classic colours.
    static QImage ShownAtDepth(const QImage& picture, int depth);
    // The test picture as the screen shows it.
    QImage DisplayTestShown();
    // Reads the shown test picture in place of the screen when set.
    std::function<QImage()> ReadDisplay;
    // The sample image chooser, kept in front of this window and modal to it.
    void ShowSampleChooserInFront();
    // Back to box drawing from a later stage: the draw stage's controls
    // shown again (zoom box, positions table, "Digitize", status panel),
    // then the menus, timers and layout of drawing, box 1 selected and a
    // new pass asked for.
    void ShowDrawingControls();
    void ResumeDrawing();
    // How many passes are running inside one another (1 inside the loop).
    int passDepth() const { return passDepth_; }
    // The main button's click (Command1_Action).
    void Command1_Action();
    // The mode and direction icons' click help (Imagetemp3/4_MouseDown).
    bool ModeIcon_MouseDown(const QString& icon);

    // Session properties set at open.
    int32_t MOUSEV3 = 0;       // 1: mouse events over the image are handled
    bool VPV1 = false;         // tile extraction of the zoom view in progress
    int32_t TPCX = 0;          // 1: the same image as the last gel session's
    int32_t RMV1 = 0, RMV2 = 0;  // relative-mobility start and tracking dye
    Array<int32_t> LDV{20};    // lanes of each display group
    int32_t LDV1 = 0, LDV2 = 1, LDV3 = 1, LDV4 = 0, LDV5 = 0, LDV6 = 0;
    // Band-area background per band. It and the band rows (LCPP, RCPP) hold
    // 1000 bands, as the band results do, rather than 500: a long lane's
    // profile may give more than 500 bands, and none of them is lost. No
    // band beyond 1000 is measured: the pass stops there (StopAtBandBound).
    Array<float> SEGAVGB{1000};
    // Lane profiles: points per lane, and position and value by lane and
    // point (index 0 unused), sized by the measurement.
    std::vector<int32_t> NLANE;
    std::vector<std::vector<float>> XLANE, YLANE;
    // The results' Backup asks the profile stage to resume at the last lane.
    // Its own flag: the scratch texts that help panels write cannot set it.
    bool ProfileResume = false;

    // ---- Measuring and profiles (formdig2_extract.cpp, formdig2_profile*.cpp, formdig2_peaks.cpp) ----
    // Lanes: every lane's profile into NLANE, XLANE, YLANE; one lane.
    void DUN1D();
    void DUN1DS();
    // Segments and dot blots: every box's totals into the band arrays.
    void DUN2D();
    void DUN2DS();
    // The measuring kernel's settings for one box, its edge or corner
    // background sampled when the background code asks for one.
    GelKernelSettings BoxKernelSettings(const GelBox& box) const;
    // That sampling as the zoom box shows it, before the box is measured:
    // along the top and bottom rows, or at each corner.
    void ShowBackgroundSampling(const GelBox& box);
    // The box region reader: `read` runs the engine over the box, which the
    // zoom box pages through tile by tile as it is read (paging mode VPV1,
    // each tile counted in VPV6 with its "% Prepared"); then the zoom box
    // shows the view around (XA, YA) again, with TXA, TYA and RRDUM at 0.
    // Once the box is read, the main button names the box (`walkCaption`)
    // until its rows show their share done.
    void VPEXTRACT(const GelBox& box, BoxPassHooks& hooks, const std::function<void()>& read,
                   const QString& walkCaption);
    // The turns of events of a measuring pass and of the zoom box's other
    // walks, one step deciding each (MeasuringStep): what reaches the
    // screen now.
    enum class MeasuringTurn {
        TileShown,       // the box reader has paged the zoom box to its next tile
        ZoomView,        // another view of a walk: a sampled edge or corner, a region's first and last
        SamplePoint,     // a sample point of the negative-image guess
        RowWalked,       // a row of the walk over the read box: its caption and traces
        LastRowWalked,   // the last lane's last row: shown whatever the pace
        BoxLoop,         // the box loop's turn before and after each box
        SpeedPause,      // the speed setting's pause (speeds 2 to 5)
        CrosshairPause,  // the zoom box repainted without its lines
    };
    // At the slower speeds every turn lets events run once, which paints
    // the view drawn before it, and so does every sample point; at the
    // fastest speed the views, rows and box turns show at the screen's pace.
    // No view is held: the only waits are the speed's pause and the
    // crosshair's. The reading of a tile or of a sampled edge or corner
    // lets no events run of itself; its one turn (no wait) is what brings
    // each such view to the screen. False once the pass is to stop.
    // `beforeShowing` runs when the turn shows.
    bool MeasuringStep(MeasuringTurn turn, const std::function<void()>& beforeShowing = {});
    // The zoom box's view at (x, y) (XA, YA), shown as a view of a sampling
    // walk: false once the pass is to stop.
    bool ShowViewAt(int32_t x, int32_t y);
    // The crosshair and the tile centre moved to the scan point (XA + TXA,
    // YA + TYA), the zoom box shown there; the zoom box cleared and shown
    // again with its crosshair.
    void CrosshairToScanPoint();
    void RedrawZoomWithCrosshair();
    // The negative-image guess's sample point (x, y) in the zoom box.
    void ShowSamplePoint(int32_t x, int32_t y);
    // The average of the values inside drawn region 1 into SEGAVGBACK, the
    // zoom box following the reading.
    void DIGCALBACK();
    // The speed setting's pause in the measuring loops (speeds 2 to 5), and
    // how many the window has taken.
    void DIGDELAY();
    int speedWaits() const { return speedWaits_; }
    // The lane results: runs the profile stage and waits until it is over.
    void DUN1DA();
    // Enters the profile stage at lane 1.
    void GSTART();
    // Scale of the profile graph and its drawing.
    void GMINMAX();
    void GDRAWDATA();
    // The working copy of the current lane's profile.
    void GSMOOTH();
    // Automatic peak search of the current lane, with its markers.
    void GFINDPEAK();
    // Band values of the current lane (editing state), or the next lane.
    void GFINDAREA();
    void GERASEAREA();
    // The current lane's peaks into the flat peak arrays after PINDEX2;
    // room for `count` more or one fewer of them.
    void GSTOREPEAKS();
    void GSTOREPEAKS2(int32_t count = 1);
    void GSTOREPEAKS3();
    // Deletes every peak of the current lane.
    void GDELALLPEAKS();
    // The current lane's stored peaks back from the flat peak arrays.
    void GRESTOREPEAKS();
    // The current lane's profile scaled and drawn, with its peaks: found
    // anew, or restored where the lane has stored peaks.
    void ShowLanePeaks();
    // The marker set of peak i made and numbered; laid out and coloured
    // from GL1X1 .. GL1T.
    void NewPeakMarkers(int32_t i);
    void ShowPeakMarkers(int32_t i);
    // Places the limit lines, end markers and band marker of peak i from
    // its baseline line.
    void GLINEADJ(int32_t i);
    // Puts peak i's number label on the graph at GL1L, GL1T.
    void PlacePeakNumber(int32_t i);
    // Peak i's number beside its band on the lane strip: at the band's left
    // end, or for an even peak whose number would run into a neighbour's, at
    // the right end, so that crowded bands keep legible numbers.
    void PlaceStripNumber(int32_t i);
    // Creates, closes the marker set of peak i.
    void LOADALL(int32_t i);
    void CLOSEALL(int32_t i);
    // Graph pixels of a profile point, and back.
    QPointF GraphPoint(float x, float y) const;
    // The top of peak i's number label: above the highest point of the
    // curve between its baseline ends (3 when that leaves the graph); its
    // present top when no curve point lies between them.
    float PeakLabelTop(int32_t i) const;
    QPointF ProfilePoint(float gx, float gy) const;
    // Whether the area button shows the band values.
    bool BandValuesShown() const;
    // Tool palette 2's buttons.
    void GTool2C1_Action();
    void GTool2C1a_Action();
    void GTool2C4_Action();
    // --- Peak editing and profile interaction (formdig2_peak_*.cpp, formdig2_profile_press.cpp,
    // formdig2_profile_drag.cpp) ---
    // Add and delete prompts; all peaks of the lane off (no redraw).
    void GADDPEAK();
    void GDELPEAK();
    // The prompt shared by add and delete: waits for a press on the profile
    // graph; 2 plain, 3 with Control, 0 when Esc or the session's end came first.
    int32_t PeakPrompt(const QString& prompt);
    // The lane's image on the lane strip, the gel image on the thumbnail.
    void PaintLaneStrip();
    void PaintThumbnail();
    // Peak i in its number's colours, or in the picked colours.
    void PeakColours(int32_t i, bool picked);
    // Flat peak entries held by the lanes other than the current one.
    int32_t OtherLanesPeakEntries() const;
    // The bands a gel's results hold (the band result arrays from 1), and
    // what is left of them for the current lane in the editing state.
    static constexpr int32_t kGelBands = 1000;
    int32_t BandRoomLeft() const;
    // The band record is full at the current lane: says so, and ends the
    // pass there, as past the last lane, with every band measured kept.
    void StopAtBandBound();
    // "Lane n of m" (or the sequence letter) on Command1 and the measuring caption.
    void LaneStatusCaption();
    void GTool2C2_Action();
    void GTool2C3_Action();
    void GTool2C5_Action();
    bool Picture2_MouseDown(int x, int y);
    void Picture2_MouseDrag(int x, int y);
    void Picture2_MouseUp();
    bool ImageControl2_MouseDown(int x, int y);
    void ImageControl2_MouseDrag(int x, int y);
    void ImageControl2_MouseUp();
    // The drag's readout, labels and redraw; the release on either canvas.
    void ProfileDragFinish(int32_t i);
    void ProfileRelease(bool strip);
    void AddPeakEditHandlers(HandlerTable& h);
    QString XV;         // picked end: peak number + "1" or "2"
    int32_t PDEL = 0;   // insertion point of an add, peak chosen by a delete
    // The results stage after the lane or segment measurements; unset, the
    // pass ends there (the results come with their own part).
    std::function<void()> LaneResults;
    std::function<void()> SegmentResults;

    int32_t GDUM10 = 0;            // box being measured
    int32_t TPP1 = 0, TPP2 = 0;    // percentage of the box done, and the one shown
    uint32_t DPC1 = 0, DPC2 = 0;   // trace colours of the lane being measured
    std::vector<float> TXLANE, TYLANE;  // working copy of the current lane (index 0 unused)
    float TNLANE = 0;
    int32_t PINDEX2 = 0;
    int32_t PCOUNT3 = 0;
    float PSW = 0, PSH = 0;
    int32_t PSWOLD = 0, PSHOLD = 0;
    float XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0, XDIF = 1, YDIF = 1;
    float GAREA = 0, DUMTOT = 0, DUMTOT2 = 0;
    // Current lane's peaks: baseline ends and number label, graph pixels.
    Array<float> GL1X1{500}, GL1Y1{500}, GL1X2{500}, GL1Y2{500}, GL1L{500}, GL1T{500};
    // Band rows in the image: lower (larger) and upper row of each band,
    // 1000 bands as SEGAVGB.
    Array<int32_t> LCPP{1000}, RCPP{1000};

    // --- Session pass and background set-ups (formdig2_session_pass.cpp, formdig2_background.cpp) ---
    // Background set-up of the current code before any box is drawn: the
    // regions of codes 2, 5 and 6 drawn and measured in a wait.
    void GBACKSET();
    // Fits LSQA..LSQC to the calibration points; false when they give no fit.
    bool DIGLSQ4();
    // Non-zero background caution for uncorrected segments and dot blots
    // (TMB 0, 1, or 99 to go back to drawing).
    void GTESTBACK();
    // Loads an intensity calibration file; a refused file leaves the
    // calibration as it was and the open dialog is offered again, until a
    // file is read or the dialog is cancelled.
    void GLSQLOAD();
    // The pass's opening steps: the distortion warning for a very wide or tall
    // image, and the HSB reference colour pick (false: the session is leaving).
    void RatioWarning();
    // An error in the pass's own steps: its message, then the closing sequence.
    void PassError();
    bool PickHsbReference();
    // SEQLAB(5..) = the sequence lanes' letters from left to right.
    void SequenceLetters();
    // The saved box copy (taken by SaveBoxCopy when digitizing starts)
    // offered back in the next pass on the same image, then discarded.
    void OfferBoxCopy();
    // Steps of a pass: the background set-up before drawing (false: leave),
    // the drawing wait (0 leave, 1 digitize, 2 set up again), measuring the
    // boxes, the show loop's pause (true: measure again), and the profile and
    // results stages.
    bool BackgroundStart();
    int DrawingWait();
    void MeasureBoxes();
    bool ShowLoopAgain();
    void ProfileAndResults();
    // Back to box drawing after the results stage was left with KK = 27.
    void BackToDrawing();

    // ---- Controls ----
    Canvas* canvas(const QString& name) const;
    BevelButton* bevel(const QString& name) const;
    Label* label(const QString& name) const;
    LineControl* line(const QString& name) const;
    ShapeControl* shape(const QString& name) const;
    Canvas* ImageControl1() const;
    Canvas* ImageControl1i() const;
    ListBox* Grid1() const;
    ListBox* Grid2() const;
    BevelButton* Panel3D1() const;
    BevelButton* Panel3D2() const;
    PushButton* Command1() const;
    Timer* Timer2() const;
    Timer* Timer3() const;
    const StretchedView& imageView() const { return view_; }

    // Menu handlers by item name, bound to the gel menu bar.
    void _MNUEX_Action();

    // ---- Pointer, keys and blink (formdig2_pointer*.cpp, formdig2_keys*.cpp,
    // formdig2_blink.cpp) ----
    // The press on the image; never takes the press (the release is polled).
    bool Event_MouseDown(int x, int y);
    // A pointer move over the window, button up or held.
    void Event_MouseMove(int x, int y);
    void ZMOUSEMOVE_Click();
    void ZMOUSEUP_Click();
    // The release watch (every 10 ms) and the current box's blink.
    void Timer3_Action();
    void Timer2_Action();
    // The gel window's keys by code (27 Esc, 28..31 arrows, else the
    // character); true when consumed.
    bool Event_KeyDown(int code);
    // A press on the zoom box explains it once; true while busy.
    bool ImageControl1_MouseDown();
    // A move over a control beside the image gives the arrow back from a
    // move or resize cursor, the button being up.
    void ResetDragCursor();
    // Sets VX, VY from window pixels (MDX, MDY), inside the image.
    void PointerToImage(int32_t x, int32_t y);
    // The image pixel under window position `at` on an axis the image's
    // `imageSize` pixels are stretched over `viewSize` window pixels: the
    // pixel a press there picks. Not clamped to the image.
    static int32_t ImagePixelAt(double at, int32_t viewSize, int32_t imageSize);

    int32_t MOUSEV1 = 0;  // 1: the last press was refused; its release is swallowed
    int32_t MOUSEV2 = 0;  // 1: the release watch is armed
    int32_t GDUM1 = 0, GDUM2 = 0, GDUM3 = 0, GDUM4 = 0, GDUM5 = 0, GDUM6 = 0;
    int32_t KK2 = 0;
    // Calibration regions: measured mean and target value, 1..GCALN.
    static constexpr int32_t kMaxCalibrationRegions = 25;
    Array<float> GCALX{kMaxCalibrationRegions};
    Array<float> GCALY{kMaxCalibrationRegions};
    int32_t GCALN = 0;

    // --- zoom box and crosshair readout (formdig2_zoom*.cpp) ---
    // Fills the zoom box with the reference colour; the second also hides the
    // crosshair lines and sends the keys to the focus sink.
    void DCLS();
    void DCLS2();
    void DWTEST();
    // The zoom box's crosshair lines as they are set; on and off.
    void LINEONOFF();
    void LINEON();
    void LINEOFF();
    // The scan tile in the zoom box (in paging mode, one tile more of the
    // region and its progress); the tile follows the measuring point.
    void DPVIEW();
    void DRANGE();
    // Measures the pixel at the zoom box's measuring point into GPA (kept on
    // the image), with the HSB reference pick and the measuring warnings.
    void GPIXEL();
    // Copies the image block the zoom box shows from the view origin.
    void ZoomRepaint();
    // Whether that block lies wholly on the image.
    bool ZoomBlockOnImage();
    int32_t VPV6 = 0;                    // tiles shown in paging mode
    bool measuringBoxes_ = false;        // the boxes are being measured
    int32_t VPWIDTH = 0, VPHEIGHT = 0;   // region read in paging mode
    int32_t SeqLaneNamed = 0;            // the sequence lane the letter panel names, else 0

    // ---- Results (formdig2_results.cpp) ----
    // Fills the results grid Grid2 from entries 1..DINDEX - 1 and one empty row.
    void FillResultsGrid();
    // Concentration, molecular-weight and relative-mobility computations; a
    // curve without a finite line is refused with a message and leaves the
    // computed values at 0.
    void DIGLSQ2();
    // A curve's computed values into the bands without an entered value.
    void StoreCurveValues(const CurveResult& r, Array<float>& values, const Array<int32_t>& entered, int column,
                          bool mw);
    void DIGLSQ();
    void DIGLSQ3();
    // Standards of a kind among entries 1..DINDEX - 1.
    int32_t CountConcStandards() const;
    int32_t CountMwStandards() const;
    // The results grid's double-click on the cell ROWV, COLUMNV.
    void Grid2_DoubleClick();
    // Heading help of a results column (formdig2_results_help.cpp); true always.
    bool Grid2_HeaderPressed(int column);
    // A band label as typed, made safe for the results tables: tabs and line
    // ends become blanks.
    static QString CleanLabel(const QString& text);
    // Reads the sequence of the A/C/G/T lanes into SEQLAB(10) and shows it.
    void GSEQDRAW();

    float SEGCONCM = 0.0f, SEGCONCB = 0.0f, SEGMWM = 0.0f, SEGMWB = 0.0f;
    // The relative-mobility panel's wait; ends when the window closes.
    void GRELMOB();
    bool PanelWaiting = false;
    void PANRMT_TextChange(int which);
    void PANRMC1_Action();
    // Handlers and menu commands of the results, files and commands.
    void AddResultsControlHandlers(HandlerTable& h);
    void AddResultsMenuCommands(QHash<QString, std::function<void()>>& commands);

    // ---- Files and commands (formdig2_files.cpp) ----
    // The file dispatcher on FT and its readers and writers.
    void ZAVFILE();
    void ZAVFILESS();
    void ZAVFILELS();
    void ZAVFILESL();
    void ZAVFILELL();
    // Set by ZAVFILELL when the chosen file was refused or could not be read.
    bool calibrationRefused_ = false;
    void ZAVFILESAVE();
    void ZAVFILESGX();
    // Profile points collected for the profile save.
    std::vector<float> GSaveX, GSaveY;
    void GSAVEXY();
    // The column chooser; true on OK with SPV1..SPV11 set. When set,
    // ChooseGelColumns replaces the panel's wait (tests).
    bool RunColumnChooser(const QString& caption);
    std::function<bool()> ChooseGelColumns;
    void ZMNUSAVES_Click();
    void ZMNULOADS_Click();
    void ZMNUSAVEPF_Click();
    void _MNUSAVEC_Action();
    void _MNUINFO_Action();
    void ZMNUSAVEI_Click();
    // Prints the gel image with its boxes and labels to the printer.
    void ZMNUPRINT_Click();
    QString MM;

    // --- Results stage ---
    // The lane results once the profile stage is over: band boxes, labels,
    // tables and display groups, then the results wait. DUN2DA does the same
    // for segments and dot blots. Both are the session's results hooks.
    void DUN1DAResults();
    void DUN2DA();
    // Enters the results stage: its counters, title, layout, menus and release polling.
    void ShowResultsStage();
    // Display groups of the lane results: lanes holding at most MAXSEGS bands.
    void DETLDV();
    // The results help panel's text by GCOUNT2, and its text overlay.
    void PAN2CAP();
    void PANTEXT2();
    // The results layout's band boxes, position lines, reference lines,
    // positions table rows and curve canvas.
    void ResultsBoxesLayout();
    // The sequence ladder on Picture4; the labels of bands that share a
    // position in lower case, every other label in capitals.
    void DrawSequenceLadder();
    void MarkSequenceLabels();
    // The results wait: until KK is 1 (leave: EFLAG 1) or 27 (back).
    void ResultsWait();
    int ResultsWaitDepth = 0;  // results waits running inside one another
    int32_t DINDEX2 = 0;  // lanes + 1, kept by the lane results
    uint32_t LCOL3 = 0;   // colour of the sequence band being drawn
    // Neighbouring bands of the last sequence reading that share a position.
    std::vector<std::pair<QString, QString>> SequencePairs;

    // --- Results curve graph, grid events, results palette, screen colours and copy ---
    // The standard curve graph of the results view GCOUNT2 (1 concentration,
    // 2 molecular weight): canvas placement, ranges and labels, then the
    // line, the bands and the frame (formdig2_curve.cpp).
    void GMINMAX2();
    void GDRAWDATA2();
    // Band i's plotted place in the curve view; false when it has none.
    bool CurveBand(int32_t i, float* x, float* y) const;
    // Two or more standards whose fit is refused: no line, no equation.
    bool CurveRefused() const;
    QString CurveEquation() const;
    // The caption of a y axis end: the value, and the weight there in the log
    // and reciprocal models.
    QString CurveEndCaption(float v) const;
    float PSW2 = 0.0f, PSH2 = 0.0f;  // plot size of the curve graph
    // Results grid events (formdig2_grid.cpp): a cell click (true: refused),
    // a pointer move in grid pixels.
    bool Grid2_CellClick(int row, int column);
    // Up and Down while the results grid shows: the selection moves one row and
    // stays in view, as a click on that row selects it. Returns whether the
    // key was the grid's.
    bool Grid2_StepRow(int delta);
    void Grid2_MouseMove(int x, int y);
    // A press on box g's label button: while boxes are drawn or measured it
    // disables the label buttons, so that the next press there is the gel
    // window's; in the results the label edit.
    bool SLABEL2_MouseDown(int g);
    // Enables or disables the label buttons of the boxes on show: 1 to
    // DINDEX - 1, or the group on show (1 to LDV4) with the results grid.
    void EnableLabelButtons(bool enabled);
    int32_t GSBH = 0;  // horizontal scroll position kept while its bar is away
    // Results palette (formdig2_results_palette.cpp).
    bool ImageTool36_MouseDown(int x, int y);
    void GTool3C1_Action();
    // The curve buttons: view 1 concentration, 2 molecular weight.
    void CurveButton_Action(int view);
    // Shows (the results grid view) or hides (a curve view) every result
    // box's label, edge markers and Y-position line; shown, the curve graph
    // and its labels give way to the image.
    void ShowResultBoxMarks(bool shown);
    void GTool3C5_Action();
    // Keeps the boxes as they stand when digitizing starts (TDINDEX ..).
    void SaveBoxCopy();
    // Puts the saved box copy back (box arrays and sequence letters; DINDEX).
    void RestoreBoxCopy();
    // Empties the saved box copy: the next pass offers nothing back.
    void DiscardBoxCopy();
    // Clears the standard-curve results and the relative-mobility lines.
    void ClearCurveResults();
    void LaneBackup();
    // Screen colours (formdig2_colours.cpp): the command, a choice, OK, Default.
    void _MNUSCREEN_Action();
    void ColourOption_Action(int option);
    void Command5_Action();
    void Command4_Action();
    // Results to the clipboard window (formdig2_copy.cpp).
    void ZMNUSAVEPC_Click();
    void AddResultsToolHandlers(HandlerTable& h);
    void AddResultsToolMenuCommands(QHash<QString, std::function<void()>>& commands);

protected:
    void EventOpen() override;
    bool EventCancelClose() override;
    void EventActivate() override;
    void EventDeactivate() override;
    void EventResized() override;
    void EventEnableMenuItems() override;
    void EventPaint(Graphics& g) override;
    bool EventMouseDown(int x, int y) override;
    bool EventKeyDown(int key, const QString& text) override;
    void EventMouseMove(int x, int y) override;

private:
    HandlerTable controlHandlers();
    void bindMenuHandlers();
    void buildRecordLayers();
    void redrawOnce();
    void drawImage(Graphics& g);
    void applyMenuPictures();
    // Pointer and keys (formdig2_pointer*.cpp, formdig2_keys*.cpp).
    void RubberBand();
    void HoverTest();
    void DragPass();
    void ResizeSteps();
    void RefreshDraggedRows();
    void BeginFinish();
    bool FinishNewBox();
    bool FinishCloneSet();
    void RegionStep();
    void KeysStandard();
    void KeysClone();
    bool BoxLimitsUndo();
    void BoxCellsAndShape(int i, bool left, bool top, bool width, bool height);
    void BoxRedraw(int i);
    void NewBoxShape(int i, int left, int top);
    void WriteBoxNumbers(int i);
    void OrderBoxEdges(int i);
    bool FloatingPanelOpen() const;
    QPoint pointerAt_;  // the pointer's last place over the window
    // Stretches of the open sequence (formdig2_session.cpp).
    void runOpenSequence();
    void prepareWindow();
    bool loadImage();
    bool clearForNewImage();
    bool chooseMode();
    void arrangeWindow();
    void runSessionLoop();
    void ShortLeave();
    void PCXLOAD();
    void GDETNEG();
    void DrawingStage();

    WindowHelpers helpers_;
    StretchedView view_;
    PictureHandle pendingPicture_;
    QString pendingFile_;
    QString pendingChosenFile_;  // OpenOnFile's file, read by the open sequence
    // The reading of OpenOnFile's file, started as the window opens.
    std::shared_ptr<PictureReadAhead> pendingReading_;
    // The shrunk view made beside the reading, and the picture it is for
    // once the loader has handed that picture over.
    std::shared_ptr<PreparedView> preparedView_;
    const Picture* preparedFor_ = nullptr;
    void startReading(const QString& path);
    void takePreparedView(const PictureHandle& picture, QSize area);
    std::function<void()> pendingSession_;
    QHash<QString, RecordLayer*> layers_;       // by container name
    QList<QPoint> profileCurve_;                // the lane's curve as drawn, graph pixels
    QHash<QString, RecordLayer*> arrayLayers_;  // by array name
    const Picture* paintedPicture_ = nullptr;
    QSize paintedSize_;
    bool inMenuEvent_ = false;
    bool resizePending_ = false;
    bool inRedraw_ = false;
    bool redrawAgain_ = false;
    bool leaving_ = false;
    bool newPassRequested_ = false;
    int passDepth_ = 0;
    int speedWaits_ = 0;
};

}  // namespace pq
