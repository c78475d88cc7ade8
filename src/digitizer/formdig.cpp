#include "digitizer/formdig.h"
#include "digitizer/formdig_tutorial.h"
#include "digitizer/formdig_stepwise.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/image_loading.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig_layout.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/formdig_pictures.h"
#include "digitizer/message_panels.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace pq {

namespace {

WindowTraits DigitizerTraits(FORMDIG& window) {
    WindowTraits t;
    t.className = QStringLiteral("FORMDIG");
    t.errorTitle = QStringLiteral("PLOTQUARRY Digitize Error...");
    t.workWindow = true;
    t.afterError = [&window] {
        if (PushButton* c1 = window.Command1()) {
            c1->setEnabled(true);
            c1->setVisible(true);
        }
        if (BevelButton* c3 = window.Command3()) c3->setEnabled(true);
        window.MENUON();
    };
    t.afterInputbox = [&window] { window.PANREFRESH(); };
    return t;
}

// Builds the controls with the digitizer's pictures (icons with their masks).
void BuildWithDigitizerPictures(Form& form, const HandlerTable& handlers) {
    struct Restore {
        ~Restore() { SetPictureLookup(WindowPicture); }
    } restore;
    SetPictureLookup(DigitizerPicture);
    BuildForm(form, FormDigLayout(), handlers);
}

}  // namespace

FORMDIG::FORMDIG() : Form(QStringLiteral("FORMDIG")), helpers_(*this, DigitizerTraits(*this)) {
    RegisterDigitizerPictures();
    // Layout: the menu bar, then the designed window properties.
    setMenuBarWidget(FORMDIG_menu().createMenuBar(*this));
    setWindowTitle(QStringLiteral("PLOTQUARRY [Digitize (x,y)]"));
    static_cast<Canvas*>(client())->SetBackColor(0xFFFFFF);
    SetMinimumClientSize(64, 64);
    setMaximumSize(32000, 32000);
    SetSize(596, 425);
    // The controls, in creation order.
    BuildWithDigitizerPictures(*this, controlHandlers());
    BindSetupIconMenus();
    bindDisplayMenuCommands();
    bindOptionCommands();
    bindSessionMenuCommands();
    // A bar graph pass is converted to values at regular x before its accept step.
    BarConversion = [this] { DBAR(); };
    // The step-wise set-up runs its steps and passes; an error inside ends
    // the session through the window's error report.
    StepwiseSetup = [this] {
        try {
            DIGSETB(*this);
        } catch (...) {
            reportSessionError(QStringLiteral("DIGSETB"));
        }
    };
    // A held set-up icon follows the crosshair as the keys move it.
    HeldIconFollowsKeys = [this] { HeldIconToCrosshair(); };
    // Overlay labels let the mouse through to the fields and buttons under them.
    for (const char* name : {"Panel3D1t", "Panel3D5t", "Panel3D6t"})
        label(QString::fromLatin1(name))->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const ControlRow& row : FormDigLayout())
        if (row.kind == ControlKind::BevelButton)
            SetPanelCaptionAlign(bevel(row.name), row.props.value(QStringLiteral("CaptionAlign"), 3).toInt());
}

HandlerTable FORMDIG::controlHandlers() {
    HandlerTable h;
    auto takes = [] { return true; };
    h.insert("ImageControl1_MouseDown", [this] { return ImageControl1_MouseDown(); });
    h.insert("Imagetemp3_MouseDown", [this](const EventArgs& e) { return CurrentModeIcon_MouseDown(e.control); });
    h.insert("Imagetemp4_MouseDown", [this](const EventArgs& e) { return CurrentModeIcon_MouseDown(e.control); });
    h.insert("Timer1_Action", [this] { Timer1_Action(); });
    h.insert("Timer2_Action", [this] { Timer2_Action(); });
    h.insert("Command9_Action", [this] { Command9_Action(*this); });
    // A drag on the tutorial marker does nothing, by design.
    h.insert("Imagedem_MouseDrag", [] {});
    // The set-up table is a display: no sorting, selecting or editing.
    h.insert("Grid1_SortColumn", takes);
    h.insert("Grid1_HeaderPressed", [this] {
        Grid1()->SetHasHeading(false);
        Grid1()->SetHasHeading(true);
        return true;
    });
    h.insert("Grid1_CellClick", takes);
    h.insert("Grid1_DoubleClick", [] {});  // a double click changes nothing, by design
    // Panels and read-outs take a press and do nothing with it.
    for (const char* name : {"Panel3D1", "Panel3D3", "Panel3D4", "Panel3D5", "Panel3D6", "Label2", "Label3", "Label4"})
        h.insert(QString::fromLatin1(name) + "_MouseDown", takes);
    h.insert("Label1a_Action", [this] { Label1a_Action(); });
    for (int i = 1; i <= 3; ++i)
        h.insert(QStringLiteral("Option3D%1_Action").arg(i), [this, i] { AcceptChoice_Action(i); });
    // Floating panels and the arrow picture holders follow the drag protocol.
    QStringList draggable = {"Panel3D2", "PANBAR", "Panel3D9"};
    for (int i = 1; i <= 4; ++i) draggable << QStringLiteral("Imagear%1").arg(i);
    for (int i = 1; i <= 8; ++i) draggable << QStringLiteral("Imagear%1a").arg(i);
    for (const QString& name : draggable) {
        h.insert(name + "_MouseDown", [this](const EventArgs& e) { return DragStart(e.x, e.y); });
        h.insert(name + "_MouseDrag", [this](const EventArgs& e) { DragMove(e.control, e.x, e.y); });
    }
    // Screen colours: each button stores its code.
    const int crosshair[] = {12, 0, 13, 9, 10}, points[] = {12, 13, 9, 10, 14};
    for (int i = 0; i < 5; ++i) {
        h.insert(QStringLiteral("Option3D%1_Action").arg(4 + i), [c = crosshair[i]] { D1COL1 = c; });
        h.insert(QStringLiteral("Option3D%1_Action").arg(12 + i), [c = points[i]] { D1COL2 = c; });
        h.insert(QStringLiteral("Option3D%1_Action").arg(17 + i), [s = i + 1] { D1COL3 = s; });
    }
    h.insert("Command2_Action", [this] { Command2_Action(); });
    h.insert("Command4_Action", [this] { Command4_Action(); });
    // Bar graph conversion.
    for (int group = 1; group <= 3; ++group) {
        h.insert(QStringLiteral("BARB%1_Action").arg(2 * group - 1), [this, group] { BarChoice_Action(group, false); });
        h.insert(QStringLiteral("BARB%1_Action").arg(2 * group), [this, group] { BarChoice_Action(group, true); });
    }
    h.insert("BARC1_Action", [] { KK = 1; });
    h.insert("BARC2_Action", [this] { BARC2_Action(); });
    h.insert("BARC3_Action", [this] { BARC3_Action(); });
    // Tilt and slide panels.
    h.insert("Command5_Action", [this] { TiltButton_Action(5); });
    h.insert("Command5c_Action", [this] { TiltButton_Action(5); });
    h.insert("Command6_Action", [this] { TiltButton_Action(6); });
    h.insert("Command7_Action", [this] { TiltButton_Action(7); });
    h.insert("Command8_Action", [this] { Command8_Action(); });
    h.insert("Imagears_MouseDown", [this](const EventArgs& e) { return Imagears_MouseDown(e.x, e.y); });
    AddSetupIconHandlers(h);
    addDisplayHandlers(h);
    return h;
}

// ---- Opening ----

void FORMDIG::OpenOnPicture(PictureHandle picture, const QString& file) {
    pendingPicture_ = std::move(picture);
    pendingFile_ = file;
    Show();
}

void FORMDIG::EventOpen() {
    if (pendingPicture_ == nullptr) {
        runSession();
        return;
    }
    helpers_.Guarded([&] {
        prepareOpen();
        applyStoredGeometry();
        // The session (image loading, scan-mode chooser, set-up and digitizing)
        // runs here; without it the window opens on a given picture.
        if (pendingPicture_ != nullptr) showPicture(std::exchange(pendingPicture_, nullptr), pendingFile_);
    });
}

void FORMDIG::prepareOpen() {
    Timer1()->SetMode(0);
    Timer2()->SetMode(0);
    TCOUNT = 0;
    PushButton* clone = controlAs<PushButton>("Command5c");
    clone->resize(0, clone->height());
    MoveControl(clone, ControlLeft(clone), -100);
    MoveControl(ImageControl1i(), ControlLeft(ImageControl1i()), -100);
    canvas("Imagetemp3")->resize(59, 46);
    canvas("Imagetemp4")->resize(36, 36);
    shape("Picture2")->SetFillColor(0xFFFFFF);
    shape("Picture2a")->SetFillColor(0xFFFFFF);
    gfile.clear();
    DigitizerMenuBlock().Invalidate();
    TPPX = TPPY = 1.0f;
    MousePointer(0);
    DHEIGHT1 = 52;
    DHEIGHT2 = 46;
    DWIDTH = 138;
    DHEIGHT = 98;
    SSX = SSY = 0;
    JJ = 0;
    TSM = 0;
    EFLAG = 0;
    DUMCT9 = DUMCT13 = DUMCT14 = 0;
    DHV2 = 0;
    // Set-up icons wait off the window until the palette places them.
    for (const char* name : {"Imagecol1", "Imagecol2", "Imagecol3", "Imagex1", "Imagex2", "Imagey1", "Imagey2",
                             "Imageend", "Imagebeg", "Imageline", "Imagell", "Imageul", "Imagefl", "Imagegr",
                             "Imagelc", "Imagerc", "Imagep1", "Imagep2", "Imagep3"}) {
        QWidget* w = control(QString::fromLatin1(name));
        MoveControl(w, -100, ControlTop(w));
    }
    for (int i = 0; i <= 9; ++i) MoveControl(canvas("Imagepb", i), -100, ControlTop(canvas("Imagepb", i)));
    // Screen colours.
    if (D1COL1 == 0 && D1COL2 == 0 && D1COL3 == 0) {
        D1COL1 = 12;
        D1COL2 = 12;
        D1COL3 = 1;
    }
    const auto colour = static_cast<uint32_t>(QBColor(ScreenColourCode(D1COL1)));
    for (const char* name : {"Line1", "Line2", "Line1A", "Line2A"})
        shape(QString::fromLatin1(name))->SetFillColor(static_cast<int>(colour));
    line("Line3")->SetLineColor(colour);
    line("Line4")->SetLineColor(colour);
    // Sizes in the right strip and the bottom strip.
    ImageControl1()->resize(DWIDTH - 10, DWIDTH - 10);
    Shape1()->resize(DWIDTH - 3, DWIDTH - 3);
    Panel3D1()->resize(Panel3D1()->width(), DHEIGHT - 1 - DHEIGHT2);
    canvas("Imageline")->resize(10, 2);
    canvas("Imagedem")->resize(21, 32);
    if (DES == 0) DES = 25;
    shape("Shape4")->resize(DES, DES);
}

void FORMDIG::applyStoredGeometry() {
    if (WindowState() == 1) SetWindowStateCode(0);
    if (FV5 == 0 && FV6 == 0 && FV7 == 0 && FV8 == 0) {
        // Nothing stored: the session's open sequence first gives the window
        // the main window's frame; the frame as it stands is stored.
        FV5 = Left();
        FV6 = Top();
        FV7 = Width();
        FV8 = Height();
    } else {
        if (FV5 < 0) FV5 = 0;
        if (FV6 < 0) FV6 = 0;
        DUMCT14 = 1;
        if (WindowState() == 0) {
            SetBounds(FV5, FV6, FV7, FV8);
            DUMCT14 = 0;
        }
        if (FV5A >= 0 && FV5A <= 2) SetWindowStateCode(FV5A);
    }
    if (WindowState() == 0) {
        if (Width() < 538) SetSize(538, Height());
        if (Height() < 459) SetSize(Width(), 459);
    }
}

void FORMDIG::showPicture(PictureHandle picture, const QString& file) {
    ImageControl1i()->SetBackdrop(std::move(picture));
    gfile = file;
    PCXNAME = QFileInfo(file).absoluteFilePath();
    PCXNAMEB = QFileInfo(file).fileName();
    setWindowTitle(QStringLiteral("PLOTQUARRY Digitize (x,y)  [") + PCXNAMEB + QStringLiteral("]"));
    Grid1()->SetColumnWidths(QStringLiteral("24%,22%,22%,35%"));
    const QStringList headings = {"Setup", SM == 5 ? "Pos" : "Xpos", SM == 5 ? "Pos" : "Ypos", "Value"};
    for (int c = 0; c < 4; ++c) Grid1()->SetHeading(c, headings[c]);
    // The mode picture of the chosen scan mode, drawn at the icon's size.
    if (SM2 >= 1 && SM2 <= 10) {
        Canvas* mode = canvas("Imagetemp3");
        mode->SetBackdrop(canvas(QStringLiteral("Imagemode%1").arg(SM2))->Backdrop());
        mode->Refresh(true);
        const Picture& p = *mode->Backdrop();
        mode->graphics().DrawPicture(p, 0, 0, mode->width(), mode->height(), 0, 0, p.width(), p.height());
        mode->setVisible(true);
    }
    Command3()->SetIcon(canvas("Imagerase1")->Backdrop());
    Command3()->SetCaption(QString());
    ImageControl1()->setVisible(true);
    Panel3D1()->setEnabled(true);
    Panel3D1()->setVisible(true);
    Command1()->setVisible(true);
    ZRESIZE_Click();
    MCHECKED();
    MENUON();
}

bool FORMDIG::EventCancelClose() {
    // While the session runs inside the open handler, the close box ends the
    // session, which then closes the window itself.
    if (!isOpenRunning() || sessionClosing_) return false;
    KK = 1;
    EFLAG = 1;
    return true;
}

void FORMDIG::EventActivate() {
    if (Command1() != nullptr) ZFORM_Activate();
}

void FORMDIG::EventDeactivate() { DIGACTIVE = false; }

void FORMDIG::EventResized() {
    if (Command1() == nullptr || resizePending_) return;
    // The layout runs once the resize is through, so that a size it sets
    // itself is not undone by the resize still in progress; a burst of
    // resizes gives one layout.
    resizePending_ = true;
    QTimer::singleShot(0, this, [this] {
        resizePending_ = false;
        if (isClosed()) return;
        if (Command1()->text() == QLatin1String("Pause")) ZRESIZE2_Click();
        else ZRESIZE_Click();
    });
}

void FORMDIG::EventMinimize() {
    if (Command1()->text() != QLatin1String("Pause")) return;
    MBDUM = MsgBox(QStringLiteral("Automatic Digitizing Should be Paused Before Minimizing Window.") + QChar(13) +
                       QChar(13) +
                       QStringLiteral("Erroneous Data Points may Result from Minimizing Window During Automatic "
                                      "Digitizing..."),
                   48, QStringLiteral("Window Minimize"));
}

// ---- Menus ----

void FORMDIG::EventEnableMenuItems() {
    // An error report from inside turns the menus on again through MENUON,
    // which runs this event: that inner run does nothing, and the standing
    // code applies at the next evaluation.
    if (inMenuEvent_) return;
    inMenuEvent_ = true;
    helpers_.Guarded([&] {
        MenuModel& menus = FORMDIG_menu();
        DigitizerMenuBlock().Run(menus, [&] {
            ApplyDigitizerMenuCode(menus, MENUVAR);
            if (MENUVAR == 3) DDARROW();
        });
    });
    inMenuEvent_ = false;
}

// ---- Image view ----

void FORMDIG::PCXFULL() {
    helpers_.Guarded([&] {
        const PictureHandle picture = FullViewPicture(helpers_, *ImageControl1i());
        if (picture == nullptr) return;
        const int areaWidth = Width() - DWIDTH, areaHeight = Height() - DHEIGHT;
        Graphics& g = graphics();
        // The strips keep no remnant of an earlier, larger image.
        g.ClearRect(0, 0, g.Width(), g.Height());
        if (const PictureHandle shown = view_.view(picture, QSize(areaWidth, areaHeight))) g.DrawPicture(*shown, 0, 0);
        paintedSize_ = QSize(g.Width(), g.Height());
        SSX = areaWidth;
        SSY = areaHeight;
        SSW = ImageControl1()->width();
        SSH = ImageControl1()->height();
        SSW2 = SSW / 2;
        SSH2 = SSH / 2;
        // The centre lines hold zoom-box pixels; on screen they lie over the box.
        const int zx = ControlLeft(ImageControl1()), zy = ControlTop(ImageControl1());
        line("Line3")->SetEndPoints(zx, zy + SSH2, zx + SSW + 2, zy + SSH2);
        line("Line4")->SetEndPoints(zx + SSW2, zy, zx + SSW2, zy + SSH + 2);
        CXF = RoundingOffsetX(SSX, iWidth);
        CYF = RoundingOffsetY(SSY, iDepth);
        if (ControlVisible(Command1())) DDRAWICON2();
    });
}

// ---- Controls ----

Canvas* FORMDIG::canvas(const QString& name, int index) const { return controlAs<Canvas>(name, index); }
BevelButton* FORMDIG::bevel(const QString& name) const { return controlAs<BevelButton>(name); }
Label* FORMDIG::label(const QString& name) const { return controlAs<Label>(name); }
LineControl* FORMDIG::line(const QString& name) const { return controlAs<LineControl>(name); }
ShapeControl* FORMDIG::shape(const QString& name) const { return controlAs<ShapeControl>(name); }
RadioButton* FORMDIG::radio(const QString& name) const { return controlAs<RadioButton>(name); }
TextField* FORMDIG::field(const QString& name) const { return controlAs<TextField>(name); }

Canvas* FORMDIG::ImageControl1() const { return canvas(QStringLiteral("ImageControl1")); }
Canvas* FORMDIG::ImageControl1i() const { return canvas(QStringLiteral("ImageControl1i")); }
Canvas* FORMDIG::Picture1() const { return canvas(QStringLiteral("Picture1")); }
ShapeControl* FORMDIG::Shape1() const { return shape(QStringLiteral("Shape1")); }
ListBox* FORMDIG::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
BevelButton* FORMDIG::Panel3D1() const { return bevel(QStringLiteral("Panel3D1")); }
BevelButton* FORMDIG::Panel3D3() const { return bevel(QStringLiteral("Panel3D3")); }
BevelButton* FORMDIG::Panel3D4() const { return bevel(QStringLiteral("Panel3D4")); }
BevelButton* FORMDIG::Panel3D5() const { return bevel(QStringLiteral("Panel3D5")); }
BevelButton* FORMDIG::Panel3D6() const { return bevel(QStringLiteral("Panel3D6")); }
ShapeControl* FORMDIG::Panel3D7() const { return shape(QStringLiteral("Panel3D7")); }
PushButton* FORMDIG::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
BevelButton* FORMDIG::Command3() const { return bevel(QStringLiteral("Command3")); }
BevelButton* FORMDIG::Command9() const { return bevel(QStringLiteral("Command9")); }
TextField* FORMDIG::Text1() const { return field(QStringLiteral("Text1")); }
Timer* FORMDIG::Timer1() const { return controlAs<Timer>(QStringLiteral("Timer1")); }
Timer* FORMDIG::Timer2() const { return controlAs<Timer>(QStringLiteral("Timer2")); }

}  // namespace pq
