// The digitizer window: the graph image stretched over the window, the zoom
// box and set-up table in the right strip, the icon palette and message
// panels along the bottom, and the floating panels shown over it.
#pragma once

#include "common/window_helpers.h"
#include "digitizer/engine/image_view.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include <QRect>
#include <QSize>

#include <functional>

namespace pq {

class BevelButton;
class Canvas;
class CheckBox;
class Label;
class LineControl;
class ListBox;
class ProgressBar;
class PushButton;
class RadioButton;
class ShapeControl;
class TextField;
class Timer;

// The title suffix of scan mode `sm2` (" {Standard Line}"), empty outside 1..10.
QString ScanModeTitleSuffix(int32_t sm2);
// The session's window title for the image file name and the mode suffix,
// shortened at the left while longer than 80 characters.
QString SessionTitle(const QString& file, const QString& suffix);

class FORMDIG : public Form {
    Q_OBJECT
public:
    FORMDIG();
    static FORMDIG& instance() { return Instance<FORMDIG>::get(); }
    static bool exists() { return Instance<FORMDIG>::exists(); }

    const WindowHelpers& helpers() const { return helpers_; }

    // Opens the window on `picture` as if `file` had been loaded, lays it out
    // and leaves it open: for tests and for looking at the window. The
    // session's open sequence takes the place of this path.
    void OpenOnPicture(PictureHandle picture, const QString& file);

    // ---- The window's copies of the shared helpers ----
    void DERROR() const { helpers_.DERROR(); }
    void TESTMIN() const { helpers_.TESTMIN(); }
    void MousePointer(int code) const { helpers_.MousePointer(code); }
    void MENUON() const { helpers_.MENUON(); }
    void MENUOFF() const { helpers_.MENUOFF(); }
    void MCHECKED() const { helpers_.MCHECKED(); }
    QString myCStr(const QVariant& value) const { return helpers_.myCStr(value); }
    float SVAR(const QVariant& value) const { return helpers_.SVAR(value); }
    QString Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const {
        return helpers_.Inputbox(prompt, title, defaultText);
    }

    // ---- Image view (formdig.cpp) ----
    // Draws the loaded picture stretched into the image area and recomputes
    // iWidth, iDepth, SSX, SSY, SSW, SSH, SSW2, SSH2, CXF, CYF and the zoom
    // box's centre lines.
    void PCXFULL();
    const StretchedView& imageView() const { return view_; }

    // ---- Message panels (message_panels.cpp) ----
    void PANTEXT1();
    void PANTEXT5();
    void PANTEXT6();
    void PANREFRESH();

    // ---- Layout on resize (formdig_resize.cpp) ----
    void ZRESIZE_Click();
    void ZRESIZE2_Click();
    void ZFORM_Activate();

    // ---- Routines of the set-up icons, display and session that the frame
    // calls; their bodies come with those parts (formdig_hooks.cpp) ----
    void DDRAWICON2();
    void DDRAWGRID();
    void DDARROW();
    void DDARROW2();
    void DCSHOW();
    void DCMOVE2();
    void DREDRAW();
    void DPAUSE();
    void DIGKEY2();
    void DEMOARROW();
    void DEMOCHECK5();

    // ---- Axis calibration ----
    // Set-up points checked against the image, icons on their points
    // (formdig_icon_positions.cpp).
    void DDRAWICON1();
    // Value entries: after an axis icon drop, for a polar point, typed in the
    // step-wise set-up (formdig_value_entry.cpp).
    void DIGNUM2();
    void DIGNUM3();
    void DIGNUM();
    // Set-up checks before a pass and the tilt notices (formdig_calibration.cpp).
    void DCONFIRM();
    void DTILT();
    void DCONFIRM2();
    void DTILT2();
    // r and theta of THETAT(9), THETAT(10) into THETAT(11), THETAT(12) and the
    // status fields; the readout of a running scan shows 0, 0 while the
    // crosshair stands on the polar origin.
    void DPOL1(bool readout);
    // Routines of the set-up icons and the session that the calibration
    // calls; empty until those parts come (formdig_calibration_hooks.cpp).
    void DICONOFF();
    void DICONON();
    void DTESTICON();

    // ---- Pixel engine: image loading and type (formdig_image.cpp), data
    // pixel test (formdig_pixels.cpp), line thickness (formdig_thickness.cpp),
    // colour sampling (formdig_colour.cpp), zoom box, crosshair and scan view
    // (formdig_zoom.cpp) ----
    void PCXLOAD();
    void TESTGRAY();
    void TESTCOLOR();
    bool DGP();
    bool DGP3(int32_t dx, int32_t dy, int32_t mode);
    void DGP2();
    void DGP2A();
    bool DGP5();
    void DPIXEL();
    void DTHICK();
    void DGP4();
    void DGCOL();
    void DDRAWGRID2();
    void ZMNUCOL_Click();
    void DCLS();
    void LINEONOFF();
    void LINEON();
    void LINEOFF();
    void DCMOVE();
    void DPVIEW();
    void DPVIEW2();
    void DRANGE();
    void DCSHOW2();
    void DCSHOW3();
    void DCSHOW5();
    void DIGDELAY();
    void DWTEST();
    void SHAPE3D();
    void SHAPE4D();
    // The picture in the image holder ImageControl1i; null when none.
    const Picture* loadedPicture() const;
    bool DGPV = false;      // verdicts of DGP, DGP3, the grid filters, DGP5
    bool DGP3V = false;
    bool DGPT = false;
    bool DGP5V = false;
    int32_t YAHIGH = 0;     // first data row of the line being measured
    QString DD2TEMP;        // instruction, panel visibility saved by a crosshair prompt
    bool TEMP1B = false;

    // ---- Tracing: line follow, raster scan and manual capture drivers with
    // their markers (formdig_trace.cpp); pause bars and the pointer followed
    // (formdig_trace_input.cpp) ----
    void DUNLA();
    void DUNLR();
    void DUNLM();
    void DCSHOW4();
    void DPSET();
    void DPBAR();
    void ZMOUSEMOVE_Click(int x, int y);

    // ---- Set-up icons: palette (formdig_palette.cpp), setup table
    // (formdig_setup_table.cpp), pick-up, drag and drop (formdig_icon_drag.cpp),
    // slide pad (formdig_slide_pad.cpp) ----
    void AddSetupIconHandlers(HandlerTable& h);
    void BindSetupIconMenus();
    bool SetupIcon_MouseDown(const QString& code, int index, int x, int y);
    void SetupIcon_MouseDrag(const QString& code, int index, int x, int y);
    void SetupIcon_MouseUp(const QString& code, int index, int x, int y);
    // After a key moved the crosshair while an icon is held: the icon's
    // marked pixel onto the crosshair, its row showing the point; the drop
    // then takes the crosshair's point.
    void HeldIconToCrosshair();
    bool MNUSLIDE_Action();
    bool Imagears_MouseDown(int x, int y);
    static QString PolarLabel();
    // A row's four cells with the point as the table shows it (y upwards);
    // nothing for row -1.
    void WriteSetupRow(int32_t row, const QString& label, float x, float y, const QString& value);
    void WriteSetupPosition(int32_t row, float x, float y);
    void WriteTiltRow();
    // ---- Stored points on the screen (formdig_redraw.cpp) ----
    void DREDRAW2();
    void DREDRAW3();
    void DPSET2();
    void DPSET3();
    // ---- The command wait, the command button and the keys (formdig_keys.cpp) ----
    void DIGKEY();
    void ZCOMMAND1_Click();
    // Runs on every key that reaches the icon step of the key handler: the
    // set-up icon held with the mouse follows the crosshair. Set by the icon code.
    std::function<void()> HeldIconFollowsKeys;
    // ---- Erase mode and region erase (formdig_erase.cpp) ----
    void Command3_Action();
    void MNUE1_Action();
    void MNUE2_Action();
    void MNUE3_Action();
    void MNUE4_Action();
    void MNUE5_Action();
    void DERASE2();
    void DERASE();
    bool EraseModeOn() const;
    // Ends erase mode when it is on, as its button does.
    void EndEraseMode();
    // ---- Backup one step and clear (formdig_backup.cpp) ----
    void DCPDEL();
    void MNUBAC_Action();
    void MNUCL_Action();
    // ---- Screen colours opener, printing, help (formdig_screen_colours.cpp,
    // formdig_print.cpp, formdig_help.cpp) ----
    void MNUSCREEN_Action();
    void MNUPRINT_Action();
    void MNUSAVEI_Action();
    void DIGHELP();
    void MNUHHELP_Action();

    // ---- Option commands and the settings summary (formdig_options.cpp) ----
    void MNULDS_Action();
    void MNUPAM1B_Action();
    void MNUPAM2G_Action();
    void MNUVERT_Action();
    void MNUSYMB_Action();
    void MNULSL_Action();
    void MNUINFO_Action();
    // The summary text of the current settings and the loaded picture;
    // throws when no picture is loaded.
    QString SettingsSummary() const;
    QString MM;  // the last summary
    // ---- File commands (formdig_file_commands.cpp), export (formdig_export.cpp) ----
    void ZAVFILE();
    void ZAVFILELSX();
    void ZAVFILESSX();
    void ZAVFILESAVE();
    void MNULOADS_Action();
    void MNUSAVES_Action();
    void MNUSAVEPF_Action();
    void MNUSAVEPC_Action();
    void MNUXSP_Action();
    // The main window's frame (this window's while there is none).
    QRect MainWindowFrame() const;
    // ---- Bar-graph conversion of a trace in scan mode 4 (formdig_bar_conversion.cpp) ----
    void DBAR();
    // ---- The digitizing session: open sequence (formdig_session.cpp), set-up
    // by scan mode (formdig_setup_by_mode.cpp), dispatch and icon-drag set-up
    // (formdig_dispatch.cpp), scan run and accept step (formdig_scan_run.cpp),
    // pause (formdig_pause.cpp), run control (formdig_run_control.cpp) ----
    void DIGSET();
    void DIGSETA();
    // The step-wise set-up session and the bar conversion, plugged in by
    // their own code; unset, SETM 2 starts no session and a bar graph pass
    // keeps its points as traced.
    std::function<void()> StepwiseSetup;
    std::function<void()> BarConversion;
    // One pass with its accept step; true when the session goes on with
    // another set-up (accept code 2 or 3). The step-wise session passes false.
    bool ScanRunAndAccept(bool iconDrag);
    // The step-wise set-up asks again from the begin point on: the items of
    // the later steps go (flat spots, end, raster corners, limits, line
    // widths, begin), while colour, axes, divider and pause bars stay; the
    // image, the table and the icons are drawn again and the crosshair shown.
    void ClearLaterStepItems();
    void DEMOCHECK2();
    void DEMOCHECK3();
    void DEMOCHECK4();
    void ZAVPARENT();
    void MNUPAUSE_Action();
    void MNUPBAR_Action();
    void MNUPBAR2_Action();
    void MNUEX_Action();

    // ---- Handlers of the frame's own controls (formdig_panels.cpp) ----
    bool ImageControl1_MouseDown();
    bool CurrentModeIcon_MouseDown(QWidget* canvas);
    void Timer1_Action();
    void Timer2_Action();
    void Label1a_Action();
    void AcceptChoice_Action(int code);
    bool DragStart(int x, int y);
    void DragMove(QWidget* control, int x, int y);
    void Command2_Action();
    void Command4_Action();
    void BarChoice_Action(int group, bool yes);
    void BARC2_Action();
    void BARC3_Action();
    void TiltButton_Action(int button);
    void Command8_Action();

    // ---- Window properties ----
    int32_t ScaleLeft = 0;  // image pixel at the zoom box's top-left corner
    int32_t ScaleTop = 0;
    int32_t PANTEXTV1 = 0;  // panel text layout: character position, line count
    int32_t PANTEXTV2 = 0;
    int32_t XDELAY2 = 0;    // speed kept while turbo mode is on
    int32_t G1ROW = 0;      // setup table row and column the value entries serve
    int32_t G1COL = 0;
    int32_t TX1 = 0;        // last mouse position of an icon drag
    int32_t TY1 = 0;

    // ---- Controls ----
    Canvas* canvas(const QString& name, int index = -1) const;
    BevelButton* bevel(const QString& name) const;
    Label* label(const QString& name) const;
    LineControl* line(const QString& name) const;
    ShapeControl* shape(const QString& name) const;
    RadioButton* radio(const QString& name) const;
    TextField* field(const QString& name) const;

    Canvas* ImageControl1() const;
    Canvas* ImageControl1i() const;
    Canvas* Picture1() const;
    ShapeControl* Shape1() const;
    ListBox* Grid1() const;
    BevelButton* Panel3D1() const;
    BevelButton* Panel3D3() const;
    BevelButton* Panel3D4() const;
    BevelButton* Panel3D5() const;
    BevelButton* Panel3D6() const;
    ShapeControl* Panel3D7() const;
    PushButton* Command1() const;
    BevelButton* Command3() const;
    BevelButton* Command9() const;
    TextField* Text1() const;
    Timer* Timer1() const;
    Timer* Timer2() const;

protected:
    void EventOpen() override;
    bool EventCancelClose() override;
    void EventActivate() override;
    void EventDeactivate() override;
    void EventResized() override;
    void EventMinimize() override;
    void EventMouseUp(int x, int y) override;
    void EventEnableMenuItems() override;
    void EventMouseMove(int x, int y) override;
    void EventMouseDrag(int x, int y) override;
    bool EventKeyDown(int key, const QString& text) override;
    bool EventMouseDown(int x, int y) override;
    void EventPaint(Graphics& g) override;

private:
    // Option commands bound to their menu items (formdig_options.cpp).
    void bindOptionCommands();
    void SetSetting(int32_t& setting, int32_t value);
    void ShowDivider(bool shown);
    void SetPointAssignment(int32_t pa, int32_t ll);
    void SetCrosshairPointAssignment(int32_t pam);
    void SizeSymbolBox();
    // The display commands' control handlers and menu items (formdig_commands.cpp).
    void addDisplayHandlers(HandlerTable& h);
    void bindDisplayMenuCommands();
    // Point `i` (or the bar foot) to its window position in A1, B1 (A2, B2).
    void mapStoredPoint(int32_t i);
    void mapBarFoot();
    // Markers or bars of points 1..NUM, no events, cursor or panel change.
    void drawStoredPoints();
    void drawBar();
    HandlerTable controlHandlers();
    void moveZoomBox(bool withCrosshair);
    void hideShowLoopMarkers();
    void placeCrosshair();
    void showLimitIcons(double imageX);
    void prepareOpen();
    // The session's open sequence and its closing steps.
    void runSession();
    void openSessionWindow();
    bool loadSessionImage();
    bool chooseScanMode();
    void applySessionDefaults();
    void storeGeometry();
    void closeSession(bool storeGeometryFirst);
    void applyModeMenus();
    void applyModeLayout();
    void applyModePicture();
    void bindSessionMenuCommands();
    bool setupChecksPass();
    void runDriver();
    bool acceptStep(bool iconDrag);
    bool showLoopPause(bool iconDrag);
    void reportSessionError(const QString& method);
    bool sessionClosing_ = false;
    // An axis or polar value entry waits for its answer: the one input box
    // serves one question at a time, so no other icon is picked up meanwhile.
    bool valueEntryWaiting_ = false;
    void applyStoredGeometry();
    void showPicture(PictureHandle picture, const QString& file);
    void layoutOverlay(BevelButton* panel, Label* overlay, double labelShare, bool valuePrompt);
    void AxisTilt();
    void ColourIconDropped(const QString& code, int32_t row);
    void RestoreColourRow();
    // The zoom box filled at 1:1 from the image, (left, top) the image pixel
    // at its top-left corner.
    void drawZoomRegion(int32_t left, int32_t top);
    // A floating panel that waits for its OK (Set Screen Colors, the slide
    // pad): the menus, set-up icons, Command1 and Command3 off, then
    // `prepare`, then the panel shown in the middle of the window, in front.
    void openFloatingPanel(QWidget* panel, const std::function<void()>& prepare = {});
    // Its closing once the wait has ended: KK cleared, the menus, set-up
    // icons, Command1 and Command3 back on.
    void closeFloatingPanel();
    // A crosshair prompt in the instruction panel (Set Data Line Color,
    // Relocate Line Side Divider, Insert Pause Bars): keeps the panel's
    // caption and visibility and Command1's caption, makes Command1 the OK and
    // turns Command3 off; the end puts all of it back.
    void beginCrosshairPrompt();
    void endCrosshairPrompt();

    WindowHelpers helpers_;
    StretchedView view_;
    PictureHandle pendingPicture_;
    QString pendingFile_;
    bool inMenuEvent_ = false;
    bool resizePending_ = false;
    mutable Canvas* imageHolder_ = nullptr;
    QSize paintedSize_;  // surface size the image was last drawn for
};

}  // namespace pq
