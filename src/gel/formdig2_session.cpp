// The gel window's open sequence: it spans one whole gel session, from
// preparing the window through the image, the mode choice and the
// arrangement to the session loop, and ends in the leave sequence that
// hands back to the main window. Also the small handlers of the tool
// strip's lower corner.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/gel_image.h"
#include "gel/engine/pixel_kernel.h"
#include "gel/formdig2_menu.h"
#include "gel/formdig2_pace.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/shapes.h"
#include "tutorial/formdem2.h"

#include <QFileInfo>
#include <QWindow>

#include <cmath>
#include <utility>

namespace pq {

namespace {

// Looks the form up by name on each call and may return null, so both users below test the pointer
// first.
Form* MainWindow() { return FindForm(QStringLiteral("FORMMAIN")); }

// Does nothing when there is no main window. prepareWindow hides it through this, and both leave
// methods show it again, so every new way out of the session has to pass through one of them.
void ShowMainWindow(bool visible) {
    if (Form* main = MainWindow()) main->SetShown(visible);
}

// The mode picture store for the analysis mode, lane type and polarity;
// empty when no picture fits.
QString ModePictureStore(int32_t gsm, int32_t gsq, int32_t gneg) {
    // A polarity outside 0 and 1 gets no picture, whatever the mode; chooseMode then leaves the
    // icon it already shows. Example: mode 1, lane type 2, polarity 1 gives Imagemode2a.
    if (gneg != 0 && gneg != 1) return QString();
    const bool negative = gneg == 1;
    switch (gsm) {
        case 1:
            if (gsq == 1) return negative ? QStringLiteral("Imagemode2") : QStringLiteral("Imagemode1");
            if (gsq == 2) return negative ? QStringLiteral("Imagemode2a") : QStringLiteral("Imagemode1a");
            return QString();
        // Modes 2 and 3 ignore the lane type, so it does not matter that chooseMode forces GSQ to
        // 1 for them only after the picture has been picked.
        case 2:
            return negative ? QStringLiteral("Imagemode4") : QStringLiteral("Imagemode3");
        case 3:
            return negative ? QStringLiteral("Imagemode6") : QStringLiteral("Imagemode5");
        default:
            return QString();
    }
}

}  // namespace

// ---- Opening ----

void FORMDIG2::OpenOnPicture(PictureHandle picture, const QString& file, std::function<void()> session) {
    // The pending members are filled before Show(), because the open sequence reads its input from
    // them and takes no arguments.
    pendingPicture_ = std::move(picture);
    pendingFile_ = file;
    pendingSession_ = std::move(session);
    Show();
}

void FORMDIG2::OpenOnFile(const QString& path, std::function<void()> session) {
    // PCXLOAD looks at the ready picture before the path, so a picture left here would be used in
    // place of the chosen file.
    pendingPicture_ = nullptr;
    pendingChosenFile_ = path;
    pendingSession_ = std::move(session);
    Show();
}

void FORMDIG2::EventOpen() {
    try {
        runOpenSequence();
    } catch (...) {
        // The bare throw rethrows the exception being handled, with its own type, inside Guarded.
        // It works only while this catch block is active, so the call cannot be moved below it.
        helpers_.Guarded([] { throw; });
    }
    // An error escaping the sequence must not leave the window open with no
    // session and the main window hidden: it leaves as the session does.
    if (!isClosed() && !leaving_) {
        // The session loops end on this flag, and LeaveSession runs events, so it is set before
        // leaving.
        EFLAG = 1;
        ImageControl1i()->SetBackdrop(nullptr);
        MousePointer(0);
        LeaveSession();
    }
    // Cleared on every way out, after success as well as failure, so the next opening starts with
    // no input left over. A reading still under way keeps its own reference to the prepared view,
    // so dropping it here does not destroy it under that reading.
    pendingPicture_ = nullptr;
    pendingChosenFile_.clear();
    pendingReading_ = nullptr;
    preparedView_ = nullptr;
    preparedFor_ = nullptr;
    pendingSession_ = nullptr;
}

// A step that returns false has already left the window or found it closed, so the sequence just
// stops. The final LeaveSession returns at once if the window was closed during the loop.
void FORMDIG2::runOpenSequence() {
    // Has to come first: it settles the window's size, and startReading computes the area of the
    // prepared view from that size.
    prepareWindow();
    // A file given with the opening is read from now on, beside the waits
    // of the display test and the loader.
    if (!pendingChosenFile_.isEmpty()) startReading(pendingChosenFile_);
    if (!loadImage()) return;
    if (!clearForNewImage()) return;
    if (!chooseMode()) return;
    arrangeWindow();
    runSessionLoop();
    LeaveSession();
}

void FORMDIG2::prepareWindow() {
    // Cleared here and tested near the end of this method, to learn whether activation took place
    // while the window was being shown.
    VARACTIVE = 0;
    ZAVPARENT();
    MOUSEV3 = 0;
    for (const char* name : {"Timer1", "Timer2"}) control(QString::fromLatin1(name))->setEnabled(false);
    // Moved above the visible area with the left position kept; the element templates in the next
    // loop are parked the same way, at a top of -100.
    for (const char* name : {"GTool2C1c", "ImageControl1i"}) {
        QWidget* w = control(QString::fromLatin1(name));
        MoveControl(w, ControlLeft(w), -100);
    }
    for (const char* name : {"GBOX1A", "GBOX1B", "GLABEL1", "GLABEL2", "GLABEL3", "GLINE1", "GLINE1A", "GLINE1B",
                             "GSHAPE", "GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4", "ISHAPEL1", "ISHAPEL2",
                             "ISHAPEL3", "ISHAPEL4", "Shape2", "ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4", "SLABEL2"})
        if (Record* r = element(QString::fromLatin1(name), 0)) r->SetTop(-100);
    canvas(QStringLiteral("Imagetemp3"))->resize(60, 46);
    canvas(QStringLiteral("Imagetemp4"))->resize(36, 36);
    TESTMIN();
    gfile.clear();
    GelMenuBlock().Invalidate();
    TPPX = TPPY = 1.0f;
    MousePointer(0);
    VPV1 = false;
    GCOUNT = 0;
    GCOUNT3 = 0;
    GBORDER();
    SEGSAT2 = 0;
    // Four zeros count as no colours chosen. D2COL5 is not part of the test, so it is replaced
    // along with the others; if even one of the first four is set, all five stay as they are.
    if (D2COL1 == 0 && D2COL2 == 0 && D2COL3 == 0 && D2COL4 == 0) {
        D2COL1 = 0;
        D2COL2 = 12;
        D2COL3 = 12;
        D2COL4 = 13;
        D2COL5 = 9;
    }
    line(QStringLiteral("Line3"))->SetLineColor(static_cast<uint32_t>(QBColor(D2COL1)));
    line(QStringLiteral("Line4"))->SetLineColor(static_cast<uint32_t>(QBColor(D2COL1)));
    SCOL = static_cast<uint32_t>(QBColor(D2COL2));
    label(QStringLiteral("GTool1aL1"))->SetCaption(QString());
    label(QStringLiteral("GTool1aL1"))->SetTextColor(static_cast<uint32_t>(QBColor(15)));
    ImageControl1()->resize(DWIDTH - 10, DWIDTH - 10);
    shape(QStringLiteral("Shape1"))->resize(DWIDTH - 3, DWIDTH - 3);
    bevel(QStringLiteral("Panel3D3"))->SetCaption(QString());
    // Kinds 11 to 13 stand for GLABEL1 to GLABEL3, so kind 12 clears the caption of GLABEL2 and is
    // then passed to LABW.
    for (int kind = 11; kind <= 13; ++kind) {
        if (Record* r = element(QStringLiteral("GLABEL%1").arg(kind - 10), 0)) r->SetCaption(QString());
        LABW(kind, 0);
    }
    TXA = TYA = 0;
    SSX = SSY = 0;
    JJ = 0;
    GIMAGE = 1;
    EFLAG = 0;
    DROI = 0;
    DUMCT = 0;
    DUMCT1 = DUMCT2 = DUMCT3 = DUMCT4 = 0;
    DUMCT5 = DUMCT6 = DUMCT7 = DUMCT8 = DUMCT9 = DUMCT10 = 0;
    DUMCT18 = 0;
    DHV2 = 0;
    GCOUNT2 = 0;
    PCOUNT = 0;
    TCOUNT = 0;
    ProfileResume = false;
    // LDV sets the loop's limit; SEQLAB has its own bound and is tested separately, so the two
    // arrays may differ in length.
    for (int i = 1; i <= LDV.Ubound(); ++i) {
        LDV(i) = 0;
        if (i <= SEQLAB.Ubound()) SEQLAB(i).clear();
    }
    MAXSEGS = 1000;
    LDV1 = 0, LDV2 = 1, LDV3 = 1, LDV4 = 0, LDV5 = 0, LDV6 = 0;
    MenuModel& menus = FORMDIG2_menu();
    menus.item(QStringLiteral("MNUSHOW")).setVisible(false);
    helpers_.MenuCommand(4);
    menus.item(QStringLiteral("MNUMWC")).setVisible(false);
    menus.item(QStringLiteral("MNUGR")).setVisible(false);
    // The status panel takes DHEIGHT less one pixel less the strip's DHEIGHT2. Panel and strip
    // together therefore fill DHEIGHT - 1, which the vertical layout in arrangeWindow relies on.
    Panel3D1()->resize(Panel3D1()->width(), DHEIGHT - 1 - DHEIGHT2);
    // The bounds below are applied only in state 0, so a window in state 1 is put back to 0
    // beforehand.
    if (WindowState() == 1) SetWindowStateCode(0);
    if (GDELAY == 0) GDELAY = 1;
    // The stored rectangle, or the main window's when none is stored.
    if (FV9 == 0 && FV10 == 0 && FV11 == 0 && FV12 == 0) {
        if (WindowState() == 0)
            if (const Form* main = MainWindow()) SetBounds(main->Left(), main->Top(), main->Width(), main->Height());
        // Records the rectangle actually obtained, so a later opening finds non-zero values and
        // takes the other branch.
        FV9 = Left();
        FV10 = Top();
        FV11 = Width();
        FV12 = Height();
    } else {
        // A stored corner left of or above the screen origin is pulled back to it: a left of -8
        // becomes 0. The width and height are not adjusted to match.
        if (FV9 < 0) FV9 = 0;
        if (FV10 < 0) FV10 = 0;
        if (WindowState() == 0) SetBounds(FV9, FV10, FV11, FV12);
        // The state follows the bounds, because the bounds are set only while the state is still
        // 0. Codes outside 0 to 2 are ignored.
        if (FV9A >= 0 && FV9A <= 2) SetWindowStateCode(FV9A);
    }
    // The minimum size is written in twips and divided down to pixels. At 15 twips a pixel it is
    // 580 by 387. Only state 0 is corrected.
    if (Width() < 8700 / TwipsPerPixelX && WindowState() == 0) SetSize(8700 / TwipsPerPixelX, Height());
    if (Height() < 5805 / TwipsPerPixelY && WindowState() == 0) SetSize(Width(), 5805 / TwipsPerPixelY);
    SetShown(true);
    DoEventsOnce();
    // If the events just run brought no activation, the activation handler is called directly, so
    // its work is done before the sequence goes on.
    if (VARACTIVE == 0) ZFORM_Activate();
    // The main window steps back once this window is on the screen.
    if (WaitShown()) ShowMainWindow(false);
}

// ---- Image ----

void FORMDIG2::PCXLOAD() {
    // A ready picture goes before a chosen file, and the loader with its sample chooser handles
    // the rest. The exchange below empties the member, so the picture is used once.
    if (pendingPicture_ != nullptr) {
        // The picture comes ready, as if picked in the open dialog.
        ImageControl1i()->SetBackdrop(std::exchange(pendingPicture_, nullptr));
        // The name matters even though the picture is already in memory: loadImage takes an empty
        // gfile to mean that nothing was chosen, and leaves.
        gfile = pendingFile_;
        return;
    }
    // startReading has already made the view when the path came with the opening; this covers a
    // file that is picked only now.
    if (preparedView_ == nullptr) preparedView_ = std::make_shared<PreparedView>(QSize(Width() - DWIDTH, Height() - DHEIGHT));
    // The path is moved out as it is handed over, so a second load cannot pick it up again. The
    // reading started earlier goes with it, and the loader reports back through the three
    // callbacks.
    LoadGelImage([this] { ShowSampleChooserInFront(); },
        [this](const PictureHandle& picture) {
            ImageControl1i()->SetBackdrop(picture);
            // The image area is refreshed with the new picture, in the
            // shrunk view made while the picture was read.
            if (picture != nullptr) {
                // Kept as a mark of identity only: takePreparedView compares this pointer with the
                // picture being drawn.
                preparedFor_ = picture.get();
                client()->update(0, 0, Width() - DWIDTH, Height() - DHEIGHT);
            }
        },
        [this] { DERROR(); }, ChosenGelFile{std::exchange(pendingChosenFile_, QString()), pendingReading_},
        preparedView_);
}

void FORMDIG2::startReading(const QString& path) {
    // The view is created before the reader, whose callback captures the shared pointer and not
    // this object. The view therefore lives as long as the callback does, even after the window
    // has let go of it.
    preparedView_ = std::make_shared<PreparedView>(QSize(Width() - DWIDTH, Height() - DHEIGHT));
    pendingReading_ = std::make_shared<PictureReadAhead>(
        path, [view = preparedView_](const PictureHandle& picture) { view->make(picture); });
}

// The first drawing of the picture the loader handed over takes the view
// made beside its reading (waiting while it is still being made).
void FORMDIG2::takePreparedView(const PictureHandle& picture, QSize area) {
    // Any other picture leaves the prepared view in place, still waiting for the one it was made
    // for.
    if (preparedView_ == nullptr || preparedFor_ != picture.get()) return;
    // Taken out of the member before the possible wait in take(), so the view is tried once. Later
    // drawings find null and return above.
    const std::shared_ptr<PreparedView> prepared = std::exchange(preparedView_, nullptr);
    preparedFor_ = nullptr;
    const auto [source, shown] = prepared->take();
    // Adopted only if it was made from this very picture and for exactly this area. A view
    // prepared for 800 by 600 is dropped when the area is now 790 by 600, and view_ stays as it
    // was.
    if (source == picture && shown != nullptr && prepared->size() == area) view_.adopt(source, area, shown);
}

void FORMDIG2::ShowSampleChooserInFront() {
    // The chooser belongs to this window: it stays in front of it, and the
    // window (its menus too) takes no input while the chooser waits.
    MENUOFF();
    FORMDEM2& chooser = FORMDEM2::instance();
    // Qt applies modality when a window is shown, so this precedes the call that shows the
    // chooser.
    chooser.setWindowModality(Qt::WindowModal);
    // Calling winId() makes Qt create the native window. Both windows need one here, since
    // windowHandle() is null until then and the transient parent could not be set.
    winId();
    chooser.winId();
    if (QWindow* handle = chooser.windowHandle()) handle->setTransientParent(windowHandle());
    ShowGelSampleChooser(*this);
}

// The way out when loading itself was stopped. Unlike LeaveSession it stores no geometry, so the
// rectangle kept from before stays in force.
void FORMDIG2::ShortLeave() {
    if (leaving_ || isClosed()) return;
    // Set before events run, so a second request to leave that arrives during them returns at the
    // guard above.
    leaving_ = true;
    DHV2 = 0;
    ShowMainWindow(true);
    DoEventsOnce();
    Close();
}

bool FORMDIG2::loadImage() {
    // Leaving before any session, with the window's geometry stored.
    const auto leave = [this] {
        ImageControl1i()->SetBackdrop(nullptr);
        MousePointer(0);
        LeaveSession();
        return false;
    };
    // The display cannot show the image: nothing is loaded.
    if (!TESTSCREEN()) return leave();
    PCXLOAD();
    if (EFLAG == 1) {
        ShortLeave();
        return false;
    }
    if (!ControlVisible(ImageControl1())) {
        // With GCT at 0, the default branch of chooseMode picks the colour type from the new
        // image.
        GCT = ICT = ICT2 = 0;
        XX0 = YY0 = XX1 = YY1 = XX2 = YY2 = XX3 = YY3 = 0;
    }
    canvas(QStringLiteral("Picture1"))->setFocus();
    MousePointer(11);
    // Centred in the window and left showing through the slow steps; clearForNewImage hides it
    // once PCXFULL has returned.
    QWidget* bar = control(QStringLiteral("Panel3D8"));
    MoveControl(bar, static_cast<int>(Width() / 2.0 - bar->width() / 2.0),
                static_cast<int>(Height() / 2.0 - bar->height() / 2.0));
    bar->setVisible(true);
    DoEventsOnce();
    MENUOFF();
    FTT = FT;
    PCXNAME = gfile.isEmpty() ? QString() : QFileInfo(gfile).absoluteFilePath();
    PCXNAMEB = gfile.isEmpty() ? QString() : QFileInfo(gfile).fileName();
    // Compared before TPCXNAME is overwritten on the next line: 1 means that the same absolute
    // path was loaded last time, and an empty path never matches.
    TPCX = !PCXNAME.isEmpty() && !TPCXNAME.isEmpty() && PCXNAME == TPCXNAME ? 1 : 0;
    TPCXNAME = PCXNAME;
    setWindowTitle(QStringLiteral("PLOTQUARRY gel Digitize  [") + PCXNAMEB + QStringLiteral("]"));
    const PictureHandle picture = ImageControl1i()->Backdrop();
    const int depth = picture != nullptr ? picture->depth() : 0;
    // Fewer than 4 bits a pixel is refused: a 1-bit image is reported with 2 colours, while a
    // 4-bit one with 16 passes. A missing picture counts as depth 0. With no path there is no
    // message, and the test below leaves quietly.
    if (depth < 4 && !PCXNAME.isEmpty()) {
        MousePointer(0);
        Beep();
        MBDUM = MsgBox(QStringLiteral("The Current Image is a Black and White (Line Art) or Low Color Image (") +
                           myCStr(std::pow(2.0, std::max(depth, 0))).trimmed() +
                           QStringLiteral(" Colors).  This Image Cannot be Digitized.") + kCr + kCr +
                           QStringLiteral("Re-scan and Save the Image in Grayscale or Color Mode..."),
                       16, QStringLiteral("Low Color Alert"));
        EFLAG = 1;
    }
    if (EFLAG == 1 || PCXNAME.isEmpty()) return leave();
    // The new image starts without the previous image's results.
    for (int i = 1; i <= SEGNAME.Ubound(); ++i) {
        // SEGNAME sets the loop's limit, and every other array is checked against its own bound,
        // so the arrays need not have equal lengths.
        SEGNAME(i).clear();
        for (Array<float>* a : {&SEGTOT, &SEGTOTA, &SEGAREA, &SEGTOTP, &SEGAREAP, &SEGBACK, &SEGMW})
            if (i <= a->Ubound()) (*a)(i) = 0;
        if (i <= SEGMWI.Ubound()) SEGMWI(i) = 0;
        for (Array<float>* a : {&SEGMAX, &SEGAVG, &SEGCENT, &SEGCONC})
            if (i <= a->Ubound()) (*a)(i) = 0;
        if (i <= SEGCONCI.Ubound()) SEGCONCI(i) = 0;
        if (i <= SEGRM.Ubound()) SEGRM(i) = 0;
        for (Array<int32_t>* a : {&NPEAK, &NPEAK2})
            if (i <= a->Ubound()) (*a)(i) = 0;
        for (Array<float>* a : {&NPEAKX1, &NPEAKX2, &NPEAKY1, &NPEAKY2, &NPEAKL1, &NPEAKL2})
            if (i <= a->Ubound()) (*a)(i) = 0;
        if (i <= SEGAVGB.Ubound()) SEGAVGB(i) = 0;
    }
    // Lanes are counted from 1, so entry 0 is left alone here and in both dimensions below. YLANE
    // is checked separately at both levels because its shape may differ from XLANE's.
    for (size_t i = 1; i < NLANE.size(); ++i) NLANE[i] = 0;
    for (size_t i = 1; i < XLANE.size(); ++i)
        for (size_t j = 1; j < XLANE[i].size(); ++j) {
            XLANE[i][j] = 0;
            if (i < YLANE.size() && j < YLANE[i].size()) YLANE[i][j] = 0;
        }
    RMV1 = RMV2 = 0;
    GBACKV4 = 0;
    return true;
}

bool FORMDIG2::clearForNewImage() {
    // DINDEX is one past the last band, as the ladder's loop to DINDEX - 1 shows, so 1 means no
    // bands.
    DINDEX = 1;
    BINDEX = 0;
    XFLAG = 0;
    GMRW = SEGAVGBACK = 0;
    LSQA = LSQB = LSQC = 0;
    // Both thresholds are set together when the first is 0; otherwise both keep their present
    // values.
    if (GTHRESH1 == 0) {
        GTHRESH1 = 5;
        GTHRESH2 = 0.022f;
    }
    if (MWC == 0) MWC = 1;
    HSB4A = HSB5A = HSB6A = HSBV = RGB4A = RGB5A = RGB6A = 0;
    TWARN1 = TWARN2 = TWARN3 = TWARN4 = TWARN5 = TWARN6 = 0;
    for (int i = 1; i <= GBOXL.Ubound(); ++i)
        for (Array<int32_t>* a : {&GBOXL, &GBOXR, &GBOXT, &GBOXB, &GBOXDL, &GBOXDR, &GBOXV1, &GBOXV2})
            if (i <= a->Ubound()) (*a)(i) = 0;
    const PictureHandle picture = ImageControl1i()->Backdrop();
    if (picture != nullptr && !picture->isNull()) {
        // The ladder's scale and the centring in arrangeWindow use these, so they are brought up
        // to date before anything is drawn.
        iWidth = picture->width();
        iDepth = picture->height();
    }
    DEMOCHECK3();
    DEMOCHECK4();
    PCXFULL();
    control(QStringLiteral("Panel3D8"))->setVisible(false);
    if (picture != nullptr && !picture->isNull()) {
        // Events run between the samples at a screen's pace.
        ScreenPace pace;
        const GelImageType type = TestGelImage(*picture, [&pace] {
            if (pace.due()) DoEventsOnce();
        });
        // Both results go on to chooseMode, which works out the default colour type from them.
        GIMAGE = type.looksGrey;
        ICT = type.colourType;
        // Colours follow from the bit depth: 8 bits give 256 and pass, 16 bits give 65536 and
        // stop. The limit applies only to an image that looks grey while GCT is 2.
        const double levels = std::pow(2.0, picture->depth());
        if (GIMAGE == 1 && GCT == 2 && levels > 256) {
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("Too Many Grayscales (") + myCStr(levels).trimmed() +
                               QStringLiteral(") in Image for Proper Gel Digitizing...") + kCr + kCr +
                               QStringLiteral("This Image Should Be Reduced to 256 Grayscale Before Digitizing..."),
                           32, QStringLiteral("Reduce Grayscales"));
            EFLAG = 1;
            DoEventsOnce();
            MousePointer(0);
        }
    }
    // Tests the flag and not just the message above, so a stop set by an earlier call in this
    // method is honoured too.
    if (EFLAG == 1) {
        ImageControl1i()->SetBackdrop(nullptr);
        MousePointer(0);
        LeaveSession();
        return false;
    }
    return true;
}

void FORMDIG2::GDETNEG() {
    TESTMIN();
    DUMCT5 = 1;
    // The answer that stands when there is no picture to sample.
    GNEG = 0;
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    MoveControl(frame, Width() - frame->width() - 1, 2);
    // The zoom box is placed and shown only for the sampling, so the points reported by
    // ShowSamplePoint can be seen; it is hidden again below until arrangeWindow brings it back.
    MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
    ImageControl1()->setVisible(true);
    DoEvents(100);
    const PictureHandle picture = ImageControl1i()->Backdrop();
    if (picture != nullptr && !picture->isNull()) {
        GelKernelSettings settings = GelKernelSettings::FromGlobals();
        // Switched off in the local settings, for the guess alone.
        settings.correct = false;
        GNEG = GuessNegative(*picture, settings, [this](int32_t x, int32_t y) { ShowSamplePoint(x, y); });
    }
    ImageControl1()->setVisible(false);
    DUMCT5 = 0;
}

// ---- Mode ----

bool FORMDIG2::chooseMode() {
    // Runs before the choice, so that the chooser starts with the guessed polarity already in
    // GNEG.
    GDETNEG();
    DHV2 = 1;
    helpers_.MenuCommand(4);
    if (ChooseGelMode) {
        // The chooser reports through DUMCT4: it has to leave 2 there for the session to go on.
        ChooseGelMode();
    } else {
        // Accepts the settings as they stand.
        if (GSM < 1 || GSM > 3) GSM = 1;
        if (GSQ == 0) GSQ = 1;
        if (GLL == 0) GLL = 1;
        if (GLW == 0) GLW = 1;
        // A colour mode left from an earlier image gives way where this
        // image looks grey.
        if (GCT == 0 || (GCT == 3 && GIMAGE == 1)) GCT = GelColourType(ICT, GIMAGE) == 3 ? 3 : 2;
        // Stands for the acceptance that a chooser would have given, and is the only value the
        // check at the end lets through.
        DUMCT4 = 2;
    }
    DHV2 = 0;
    // The window can be closed while the choice is open. There is then nothing left to set up or
    // to leave.
    if (isClosed()) return false;
    const QString store = ModePictureStore(GSM, GSQ, GNEG);
    if (!store.isEmpty()) canvas(QStringLiteral("Imagetemp3"))->SetBackdrop(canvas(store)->Backdrop());
    canvas(QStringLiteral("Imagetemp3"))->Refresh(true);
    // The first pair of names serves headings and menus. The second differs only in mode 3, where
    // GSML stays "Segment" while GSML3 becomes "Dot Blot".
    switch (GSM) {
        case 1:
            GSML = GSML3 = QStringLiteral("Lane");
            GSML2 = GSML4 = QStringLiteral("Lanes");
            break;
        case 2:
            GSML = GSML3 = QStringLiteral("Segment");
            GSML2 = GSML4 = QStringLiteral("Segments");
            break;
        case 3:
            GSML = QStringLiteral("Segment");
            GSML2 = QStringLiteral("Segments");
            GSML3 = QStringLiteral("Dot Blot");
            GSML4 = QStringLiteral("Dot Blot Segments");
            break;
        default:
            break;
    }
    label(QStringLiteral("GridLabel1"))->SetCaption(GSML + QStringLiteral(" Positions"));
    // These modes allow no other lane width or lane type, so whatever the chooser left is
    // overridden.
    if (GSM == 2 || GSM == 3) {
        GLW = 1;
        GSQ = 1;
    }
    if (GLL == 1 || GLL == 2)
        canvas(QStringLiteral("Imagetemp4"))
            ->SetBackdrop(canvas(GLL == 2 ? QStringLiteral("Imagear2") : QStringLiteral("Imagear1"))->Backdrop());
    GFORMCAPTION();
    NameGelMenuItems(FORMDIG2_menu(), GSML, GSML2);
    // Anything but an acceptance leaves: a choice that failed without
    // saying so must not start a session on half-made settings.
    if (DUMCT4 != 2) {
        DUMCT4 = 0;
        EFLAG = 1;
        ImageControl1i()->SetBackdrop(nullptr);
        LeaveSession();
        return false;
    }
    return true;
}

// ---- Arrangement ----

void FORMDIG2::arrangeWindow() {
    MousePointer(11);
    MENUOFF();
    // The acceptance has been used up; resetting it keeps it from being taken for the answer to a
    // later choice.
    DUMCT4 = 0;
    if (GRS == 0) GRS = 1;
    MCHECKED();
    Grid1()->SetColumnWidths(QStringLiteral("17%,22%,22%,21%,21%"));
    const char* headings[] = {" ", "Left", "Top", "Wth", "Hgt"};
    for (int c = 0; c < 5; ++c) Grid1()->SetHeading(c, QString::fromLatin1(headings[c]));
    if (DI == QLatin1String("G")) {
        VX = WholePixels(iWidth / 2.0);
        VY = WholePixels(iDepth / 2.0);
    }
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    Label* title = label(QStringLiteral("GridLabel1"));
    ShapeControl* modes = shape(QStringLiteral("Panel3D7"));
    BevelButton* status = Panel3D1();
    Grid1()->resize(frame->width() - 4, Grid1()->height());
    title->resize(frame->width(), title->height());
    // The grid fills what is left in the column. With a window height of 600, a frame of 147,
    // DHEIGHT 80 and a title of 20 it gets 350. The title is then placed at 2 + 147 + 1 = 150 and
    // the grid at 170, ending at 520, exactly DHEIGHT above the bottom. The 3 pixels are the
    // frame's top margin of 2 and the gap of 1 below it.
    Grid1()->resize(Grid1()->width(), Height() - frame->height() - DHEIGHT - title->height() - 3);
    modes->resize(frame->width(), DHEIGHT2);
    ImageControl1()->Refresh(true);
    MoveControl(frame, Width() - frame->width() - 1, 2);
    MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
    frame->setVisible(true);
    DoEventsOnce();
    ImageControl1()->setVisible(true);
    if (DI == QLatin1String("G")) {
        // Events have run since the first centring, so the centre is set again just before the
        // move. lround takes halves away from zero: a width of 101 gives 51.
        VX = static_cast<int32_t>(std::lround(iWidth / 2.0));
        VY = static_cast<int32_t>(std::lround(iDepth / 2.0));
        DCMOVE2();
        DoEvents(20);
        DCMOVE2();
    }
    // The zoom box starts empty.
    ImageControl1()->Refresh(true);
    DoEvents(50);
    MoveControl(Grid1(), ControlLeft(frame) + 2, ControlTop(frame) + frame->height() + 1 + title->height());
    Grid1()->setVisible(true);
    MoveControl(title, ControlLeft(frame), ControlTop(frame) + frame->height() + 1);
    title->setVisible(true);
    // Stacked directly on the status panel. As the two add up to DHEIGHT - 1, its top lies one
    // pixel below the grid's end.
    MoveControl(modes, ControlLeft(frame), Height() - status->height() - modes->height());
    modes->setVisible(true);
    SetControlBounds(status, 0, Height() - status->height(), Width() - DWIDTH, status->height());
    status->setEnabled(true);
    status->setVisible(true);
    for (const char* name : {"GTool1C1", "GTool1C2", "GTool1C3", "GTool2C1"})
        bevel(QString::fromLatin1(name))->SetCaption(QString());
    bevel(QStringLiteral("GTool2C1"))->SetIcon(canvas(QStringLiteral("Imagetool21"))->Backdrop());
    bevel(QStringLiteral("GTool3C1"))->SetCaption(QString());
    bevel(QStringLiteral("GTool3C1"))->SetIcon(canvas(QStringLiteral("Imagetool31"))->Backdrop());
    bevel(QStringLiteral("GTool3C2"))->SetCaption(QString());
    bevel(QStringLiteral("GTool3C2"))->SetIcon(canvas(QStringLiteral("Imagetool32"))->Backdrop());
    for (const char* name : {"GTool3C3", "GTool3C4", "GTool3C5"})
        bevel(QString::fromLatin1(name))->SetCaption(QString());
    if (GSM == 1) bevel(QStringLiteral("GTool3C5"))->SetIcon(canvas(QStringLiteral("Imagetool35a"))->Backdrop());
    if (GSM == 2) bevel(QStringLiteral("GTool3C5"))->SetIcon(canvas(QStringLiteral("Imagetool35b"))->Backdrop());
    if (GSM == 3) bevel(QStringLiteral("GTool3C5"))->SetIcon(canvas(QStringLiteral("Imagetool35c"))->Backdrop());
    ShapeControl* strip = shape(QStringLiteral("Imagebkg"));
    SetControlBounds(strip, 0, Height() - status->height() - DHEIGHT2, Width() - DWIDTH, DHEIGHT2);
    strip->setVisible(true);
    Label* caption = label(QStringLiteral("GTool1aL1"));
    caption->resize(strip->width(), caption->height());
    GDRAWTOOL();
    BevelButton* readout = bevel(QStringLiteral("Panel3D3"));
    // The status panel starts at the left edge, so half the difference in width is already the
    // position. The readout ends 5 pixels above the panel's bottom.
    MoveControl(readout, WholePixels((status->width() - readout->width()) / 2.0),
                ControlTop(status) + status->height() - readout->height() - 5);
    // Inset into the column: 16 pixels free at the left and 17 at the right, 5 above and 6 below.
    SetControlBounds(Command1(), ControlLeft(frame) + 16, ControlTop(status) + 5, frame->width() - 33,
                     status->height() - 11);
    // More than a label: Command1_Action compares this text to decide what a click does, so both
    // have to change together.
    Command1()->setText(QStringLiteral("Digitize"));
    Command1()->setVisible(true);
    // The icons take their position from the modes panel, so this has to follow its placing.
    PlaceModeIcons(modes);
    canvas(QStringLiteral("Imagetemp3"))->setVisible(true);
    canvas(QStringLiteral("Imagetemp4"))->setVisible(true);
}

// The mode icon centred in the modes panel, the direction icon beside it.
void FORMDIG2::PlaceModeIcons(ShapeControl* modes) {
    Canvas* mode = canvas(QStringLiteral("Imagetemp3"));
    // With a panel 160 wide at left 640 and the 60-pixel icon, this gives 80 - 30 + 640 = 690. The
    // direction icon then starts at 690 + 60 + 1 = 751.
    MoveControl(mode, WholePixels(modes->width() / 2.0 - mode->width() / 2.0 + ControlLeft(modes)),
                WholePixels(modes->height() / 2.0 - mode->height() / 2.0 + ControlTop(modes)));
    Canvas* direction = canvas(QStringLiteral("Imagetemp4"));
    MoveControl(direction, ControlLeft(mode) + mode->width() + 1, ControlTop(mode) + 4);
}

// ---- Session loop and passes ----

void FORMDIG2::runSessionLoop() {
    if (pendingSession_) {
        // A scripted session in place of the passes: the window waits in
        // the drawing stage while it runs.
        GCOUNT = 0;
        MousePointer(0);
        DrawingStage();
        // The exchange empties the member before the call, so the session cannot be started twice,
        // while the callable itself lives until it returns. Its return does not end the session:
        // the loop below keeps events running until EFLAG is 1 or the window is closed.
        std::exchange(pendingSession_, nullptr)();
        while (EFLAG != 1 && !isClosed()) DoEvents(10);
        return;
    }
    // At least one pass runs. Closing is tested too, since a window closed during a pass need not
    // have set EFLAG.
    do {
        PCXFULL();
        DIGSET();
    } while (EFLAG == 0 && !isClosed());
}

void FORMDIG2::RequestNewPass() {
    // Starts nothing itself: it leaves two marks and returns, and the new pass begins only when
    // running code reads them.
    newPassRequested_ = true;
    KK = 27;
}

// ---- Leaving ----

void FORMDIG2::LeaveSession() {
    if (leaving_ || isClosed()) return;
    // EventOpen also reads this mark, to tell an orderly departure from a sequence that broke off
    // and still needs one.
    leaving_ = true;
    ImageControl1i()->SetBackdrop(nullptr);
    // Stored while the window is still open and has its bounds. The order is state, left, top,
    // width, height, and prepareWindow reads the same variables at the next opening.
    StoreGeometry(*this, {FV9A, FV9, FV10, FV11, FV12});
    DHV2 = 0;
    // The main window is back on the screen before this one closes, so the user is not left
    // without a window in between.
    ShowMainWindow(true);
    DoEventsOnce();
    Close();
}

// ---- The tool strip's lower corner ----

void FORMDIG2::Command1_Action() {
    KK = 1;
    // The button serves two purposes, told apart by its text; the exit counts only while the
    // sequence view is showing. The text is read afresh for the second test, after GSEQCON has
    // run.
    if (Command1()->text() == QLatin1String("Exit Digitizing") && ControlVisible(control(QStringLiteral("Picture4"))))
        GSEQCON();
    if (Command1()->text() == QLatin1String("Digitize")) SEGCHECK();
    // Takes the focus off the button, so that later keys go to the canvas and do not press it
    // again.
    canvas(QStringLiteral("Picture5"))->setFocus();
    DoEventsOnce();
}

bool FORMDIG2::ModeIcon_MouseDown(const QString& icon) {
    MBDUM = MsgBox(QStringLiteral("This is an Icon that displays the Current Mode. The Digitize Button is "
                                  "Located Below this Icon..."),
                   64, QStringLiteral("Current Mode"));
    // A disabled widget gets no mouse presses, so the explanation appears once and not at every
    // click, until something enables the icon again.
    control(icon)->setEnabled(false);
    return false;
}

}  // namespace pq
