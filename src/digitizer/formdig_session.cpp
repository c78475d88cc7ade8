// The open sequence of the digitizer window: it spans one whole session,
// from the saved geometry and the image through the scan-mode chooser and
// the session itself to putting back what the set-up page forced, storing
// the geometry and handing back to the main window.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "digitizer_setup/formset1.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QFileInfo>

#include <exception>

namespace pq {

namespace {

// The main window, shown and hidden around the session.
Form* MainWindow() { return FindForm(QStringLiteral("FORMMAIN")); }

// Does nothing when the main window is not found, so callers need no test of their own.
void ShowMainWindow(bool visible) {
    if (Form* main = MainWindow()) main->SetShown(visible);
}

// Runs only when DI is "D". Anything added to the set-up that must not carry over from one image
// to the next has to be reset here, the point count NUM included.
void ClearSetupForNewImage() {
    NUM = 0;
    PBNUM = 0;
    DUMCT = 0;
    DUMCT2 = 0;
    DINDEX = 1;
    BINDEX = 0;
    XFLAG = 0;
    XSTEP = 0;
    PEXIT = QStringLiteral("N");
    DTOTAL = 0;
    FC = BC = 0;
    RGB4A = RGB5A = RGB6A = HSB4A = HSB5A = HSB6A = 0;
    FCC = GCC = TCC = 0;
    XX0 = YY0 = XV0 = XX1 = YY1 = XV1 = XX2 = YY2 = YV2 = XX3 = YY3 = YV3 = 0;
    XX4 = YY4 = XX4A = YY4A = XX5 = YY5 = XX5A = YY5A = XX6 = YY6 = 0;
    THETA = THETAD = 0;
    XXAMAX = YYAMAX = XXAMAX1 = XXAMAX2 = XARMAX = YARMAX = 0;
    MINAX = MINAX2 = MINAXX = XARMIN = YARMIN = MAXAX = MAXAX2 = MAXAXX = 0;
    LW = GW1 = GW2 = 0;
    XAB = YAB = 0;
    for (int i = 9; i >= 0; --i) PBX(i) = PBY(i) = 0;
    PXX0 = PYY0 = PXV0 = PYV0 = PXX1 = PYY1 = PXV1 = PYV1 = PXX2 = PYY2 = PXV2 = PYV2 = 0;
    THETAT(7) = 0;
    CT = ICT = ICT2 = 0;
    TWARN1 = TWARN2 = TWARN3 = TWARN4 = TWARN5 = TWARN6 = 0;
}

}  // namespace

// The scan mode's title suffix, " {Standard Line}" and so on.
QString ScanModeTitleSuffix(int32_t sm2) {
    // The order is the numbering of SM2, counted from 1: 4 picks names[3], "Bar Graph/Mass Spec".
    // The upper bound in the test below has to change with the table.
    static const char* const names[] = {"Standard Line",     "Intersecting Line",    "Cyclic Graph",
                                        "Bar Graph/Mass Spec", "Dashed/Dotted Line", "Contour Plot",
                                        "Shapes/Drawings",   "Symbols/Scatter Plot", "(x,y) Digitizing Tablet",
                                        "Polar Digitizing Tablet"};
    if (sm2 < 1 || sm2 > 10) return QString();
    return QStringLiteral(" {") + QString::fromLatin1(names[sm2 - 1]) + QStringLiteral("}");
}

// The window title, shortened at the left while it is longer than 80.
QString SessionTitle(const QString& file, const QString& suffix) {
    QString cc = QStringLiteral("PLOTQUARRY Digitize (x,y) - ") + file + suffix;
    // Each cut removes one word of the prefix with its space: 11 characters for "PLOTQUARRY ", 9
    // for "Digitize " and 6 for "(x,y) ". A file name of 60 without suffix makes 88, and the first
    // cut brings it to 77. The last form drops the suffix too and is not shortened further.
    if (cc.size() > 80) cc = cc.mid(11);
    if (cc.size() > 80) cc = cc.mid(9);
    if (cc.size() > 80) cc = cc.mid(6);
    if (cc.size() > 80) cc = QStringLiteral("[") + file + QStringLiteral("]");
    return cc;
}

// Qt hides a widget given a new parent and moves it to the corner, so the position is read first,
// then set again, and the swatch is shown anew.
void FORMDIG::ZAVPARENT() {
    QWidget* swatch = control(QStringLiteral("Picture2"));
    if (swatch != nullptr && swatch->parentWidget() != client()) {
        const QPoint at(ControlLeft(swatch), ControlTop(swatch));
        swatch->setParent(client());
        MoveControl(swatch, at.x(), at.y());
        swatch->show();
    }
}

// Each step depends on the one before. loadSessionImage and chooseScanMode return false only when
// they have closed the window themselves or found it closed, so a plain return is right there and
// a second closeSession would be wrong.
void FORMDIG::runSession() {
    try {
        openSessionWindow();
        if (!loadSessionImage()) return;
        if (!chooseScanMode()) return;
        applySessionDefaults();
        DIGSET();
        // End of the session.
        ImageControl1i()->SetBackdrop(nullptr);
        RestoreForcedSettings(SM2);
        closeSession(true);
    } catch (const std::exception&) {
        reportSessionError(QStringLiteral("form.load"));
    } catch (...) {
        reportSessionError(QStringLiteral("form.load"));
    }
}

// Ends a session from any point of its course. The wait cursor and the progress panel are put away
// first because the error may come while the image is still loading. Method "form.load" gives the
// tag "ERROR (FORMDIG.form.load)".
void FORMDIG::reportSessionError(const QString& method) {
    MousePointer(0);
    if (QWidget* bar = control(QStringLiteral("Panel3D8"))) bar->setVisible(false);
    const QString tag = QStringLiteral("ERROR (FORMDIG.") + method + QStringLiteral(")");
    // The step-wise session's box is titled with its whole tag; the open
    // event's and the icon-drag session's go without the closing parenthesis.
    const QString title = method == QLatin1String("DIGSETB") ? tag : tag.chopped(1);
    MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Digitize Error...") + kCr + kCr + tag, 16, title);
    EFLAG = 1;
    ImageControl1i()->SetBackdrop(nullptr);
    ImageControl1()->setVisible(false);
    // Every setting the page forced is put back, as at the normal end.
    RestoreForcedSettings(SM2);
    closeSession(true);
}

// The counters and flags are reset before the window shows, because showing it runs events and
// ZFORM_Activate sets some of them, such as DUMCT7, which a later reset would wipe.
void FORMDIG::openSessionWindow() {
    VARACTIVE = 0;
    ZAVPARENT();
    prepareOpen();
    TXA = TYA = 0;
    SSX = SSY = 0;
    GIMAGE = 1;
    PA2 = LL2 = LD2 = LA2 = 0;
    DUMCT = DUMCT1 = DUMCT2 = DUMCT3 = DUMCT4 = 0;
    DUMCT5 = DUMCT6 = DUMCT7 = DUMCT8 = DUMCT9 = DUMCT10 = 0;
    DUMCT13 = DUMCT14 = DUMCT15 = DUMCT16 = 0;
    VSDUMCT = VSDUM = 0;
    VSDUM2 = 1;
    VSDUM3 = 0;
    // Nothing stored: the window starts on the main window's frame.
    if (FV5 == 0 && FV6 == 0 && FV7 == 0 && FV8 == 0 && WindowState() == 0)
        if (const QWidget* main = MainWindow()) {
            const auto* form = qobject_cast<const Form*>(main);
            if (form != nullptr) SetBounds(form->Left(), form->Top(), form->Width(), form->Height());
        }
    applyStoredGeometry();
    for (const char* name : {"Imagex1", "Imagex2", "Imagey1", "Imagey2", "Imagep1", "Imagep2", "Imagep3"})
        control(QString::fromLatin1(name))->resize(32, 32);
    for (const char* name : {"Imagecol1", "Imagecol2", "Imagecol3", "Imageend", "Imagebeg", "Imagelc", "Imagerc"})
        control(QString::fromLatin1(name))->resize(28, 28);
    for (const char* name : {"Imagell", "Imageul", "Imagefl", "Imagegr"})
        control(QString::fromLatin1(name))->resize(28, 8);
    for (int i = 0; i <= 9; ++i) canvas(QStringLiteral("Imagepb"), i)->resize(9, 28);
    // The window shows; the main window steps back once it is on the screen.
    SetShown(true);
    DoEventsOnce();
    // ZFORM_Activate sets VARACTIVE to 1. If it is still 0, no activation arrived with the events,
    // and the handler is called directly so that its set-up is done once either way.
    if (VARACTIVE == 0) ZFORM_Activate();
    if (WaitShown()) ShowMainWindow(false);
}

// False means that the session has ended and the window is already closing. A failed load closes
// without storing the geometry; an end after the load goes through closeSession, which stores it.
bool FORMDIG::loadSessionImage() {
    PCXLOAD();
    if (EFLAG == 1) {
        DHV2 = 0;
        ShowMainWindow(true);
        DoEventsOnce();
        sessionClosing_ = true;
        Close();
        return false;
    }
    // With any other DI the earlier set-up and points stay in use for this image.
    if (DI == QLatin1String("D")) ClearSetupForNewImage();
    Picture1()->setFocus();
    MousePointer(11);
    QWidget* progress = control(QStringLiteral("Panel3D8"));
    MoveControl(progress, Width() / 2 - progress->width() / 2, Height() / 2 - progress->height() / 2);
    progress->setVisible(true);
    DoEventsOnce();
    MENUOFF();
    FTT = FT;
    PCXNAME = QFileInfo(gfile).absoluteFilePath();
    PCXNAMEB = QFileInfo(gfile).fileName();
    setWindowTitle(QStringLiteral("PLOTQUARRY Digitize (x,y)  [") + PCXNAMEB + QStringLiteral("]"));
    // Pixel reads and the symbol box layout work from these sizes. Without a loaded picture they
    // keep their former values.
    if (const Picture* p = loadedPicture()) {
        iWidth = p->width();
        iDepth = p->height();
    }
    DEMOCHECK3();
    if (DI == QLatin1String("D")) DEMOCHECK4();
    PCXFULL();
    progress->setVisible(false);
    if (DI == QLatin1String("D")) {
        TESTGRAY();
        TESTCOLOR();
    }
    DoEventsOnce();
    // Events have run since the load, and Exit sets this flag, so it is tested again before the
    // scan mode is asked for.
    if (EFLAG == 1) {
        ImageControl1i()->SetBackdrop(nullptr);
        DHV2 = 0;
        closeSession(true);
        return false;
    }
    return true;
}

// Only answer 2 goes on to the session; any other sets EFLAG and closes. A window closed during
// the chooser is left at once, before its title or picture is touched.
bool FORMDIG::chooseScanMode() {
    DHV2 = 1;
    const int answer = OpenScanModeChooser(*this);
    if (isClosed()) return false;
    applyModePicture();
    setWindowTitle(SessionTitle(PCXNAMEB, TEMP7));
    if (answer != 2) {
        DUMCT4 = 0;
        EFLAG = 1;
    } else if (SETM == 0) {
        SETM = 1;
    }
    if (EFLAG == 1 || PCXNAME.isEmpty()) {
        ImageControl1i()->SetBackdrop(nullptr);
        closeSession(true);
        return false;
    }
    return true;
}

// The settings are filled in and corrected first, then the menus and layout are built from them,
// and the image is drawn last into the finished layout.
void FORMDIG::applySessionDefaults() {
    MousePointer(11);
    MENUOFF();
    DUMCT4 = 0;
    FillDigitizerDefaults();
    shape(QStringLiteral("Shape4"))->resize(DES, DES);
    if (RefuseMidLineWithGridFilter()) MBDUM = MsgBox(MidLineRefusedText(), 48, QStringLiteral("Point Assignment"));
    // Bar graphs do not run with PA 3: it becomes 1, with LL 1, before the menus are set, so that
    // they show the values in use.
    if (SM2 == 4 && PA == 3) {
        PA = 1;
        LL = 1;
    }
    MCHECKED();
    applyModeMenus();
    applyModeLayout();
    PCXFULL();
}

// Also called after each completed resize. FV5 to FV8 are left, top, width and height, the frame
// that ZRESIZE2_Click puts back; a DUMCT14 other than 0 leaves them as they are.
void FORMDIG::storeGeometry() {
    if (DUMCT14 == 0) StoreGeometry(*this, {FV5A, FV5, FV6, FV7, FV8});
}

// The geometry is taken while the window still has its frame, and the main window is shown before
// this one closes, so that one of them stays on the screen. EFLAG tells loops still waiting that
// the session is over.
void FORMDIG::closeSession(bool storeGeometryFirst) {
    if (storeGeometryFirst) storeGeometry();
    EFLAG = 1;
    ShowMainWindow(true);
    DoEventsOnce();
    sessionClosing_ = true;
    Close();
}

}  // namespace pq
