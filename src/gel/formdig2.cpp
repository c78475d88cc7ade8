#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2_layout.h"
#include "gel/formdig2_menu.h"
#include "gel/formdig2_pictures.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QFileInfo>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace pq {

namespace {

WindowTraits GelTraits(FORMDIG2& window) {
    WindowTraits t;
    t.className = QStringLiteral("FORMDIG2");
    t.errorTitle = QStringLiteral("PLOTQUARRY Gel Digitize Error...");
    t.workWindow = true;
    t.clearsTFLAG = true;
    t.afterError = [&window] {
        if (PushButton* c1 = window.Command1()) {
            c1->setEnabled(true);
            c1->setVisible(true);
        }
        window.MENUON();
    };
    t.extraCursor = [](int code) {
        switch (code) {
            case 5:
                SetAppCursor(CursorShape::MoveAll);
                return true;
            case 6:
                SetAppCursor(CursorShape::SizeNESW);
                return true;
            case 7:
                SetAppCursor(CursorShape::SizeNS);
                return true;
            case 8:
                SetAppCursor(CursorShape::SizeNWSE);
                return true;
            case 9:
                SetAppCursor(CursorShape::SizeWE);
                return true;
            default:
                return false;
        }
    };
    t.afterInputbox = [&window] {
        KK = 0;
        window.PANREFRESH();
    };
    return t;
}

}  // namespace

FORMDIG2::FORMDIG2() : Form(QStringLiteral("FORMDIG2")), helpers_(*this, GelTraits(*this)) {
    RegisterGelPictures();
    // Layout: the menu bar, then the designed window properties.
    setMenuBarWidget(FORMDIG2_menu().createMenuBar(*this));
    bindMenuHandlers();
    setWindowTitle(QStringLiteral("PLOTQUARRY [Digitize Gel]"));
    static_cast<Canvas*>(client())->SetBackColor(0xFFFFFF);
    SetMinimumClientSize(64, 64);
    setMaximumSize(32000, 32000);
    SetSize(648, 533);
    // The controls, in creation order; the box and peak arrays as records.
    QList<ControlRow> widgets;
    for (const ControlRow& row : FormDig2Layout())
        if (!IsRecordArray(row)) widgets.append(row);
    BuildForm(*this, widgets, controlHandlers());
    buildRecordLayers();
    // Boxes and their labels show only over the picture, however far a copy
    // or a slide has taken them.
    if (RecordLayer* boxes = layers_.value(QString()))
        boxes->SetClip([] { return SSX > 0 && SSY > 0 ? QRect(0, 0, SSX, SSY) : QRect(); });
    // The density curve stays whole over the peak marks that cross it.
    if (RecordLayer* marks = layers_.value(QStringLiteral("Picture2")))
        marks->SetOverPaint([this](QPainter& p) {
            if (GCOUNT != 2 || profileCurve_.size() < 2) return;
            p.setPen(QColor::fromRgb(static_cast<QRgb>(QBColor(1))));
            p.drawPolyline(profileCurve_.constData(), static_cast<int>(profileCurve_.size()));
        });
    label(QStringLiteral("Panel3D1t"))->setAttribute(Qt::WA_TransparentForMouseEvents);
    label(QStringLiteral("Panel3D2t"))->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tables' rows are a line of their text high, so each 12 pixels the
    // results grid grows or shrinks by is one row more or less in view.
    for (ListBox* grid : {Grid1(), Grid2()}) {
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 2);
    }
}

void FORMDIG2::buildRecordLayers() {
    const QList<ControlRow>& table = FormDig2Layout();
    for (int i = 0; i < table.size(); ++i) {
        const ControlRow& row = table[i];
        if (!IsRecordArray(row)) continue;
        RecordLayer*& layer = layers_[row.parent];
        if (layer == nullptr) {
            QWidget* host = row.parent.isEmpty() ? client() : control(row.parent);
            layer = new RecordLayer(host);
            layer->setObjectName(row.parent + QStringLiteral(".records"));
            // The layer stands where its first array stands in creation order:
            // under the next control of the same container.
            layer->raise();
            for (int j = i + 1; j < table.size(); ++j)
                if (!IsRecordArray(table[j]) && table[j].parent == row.parent) {
                    layer->stackUnder(control(table[j].name));
                    break;
                }
        }
        layer->addArray(row);
        arrayLayers_.insert(row.name, layer);
    }
}

HandlerTable FORMDIG2::controlHandlers() {
    HandlerTable h;
    auto takes = [] { return true; };
    auto focusParking = [this] { canvas(QStringLiteral("Picture5"))->setFocus(); };
    h.insert("Command1_Action", [this] { Command1_Action(); });
    h.insert("Timer2_Action", [this] { Timer2_Action(); });
    h.insert("Timer3_Action", [this] { Timer3_Action(); });
    h.insert("Command1_MouseMove", [this] { ResetDragCursor(); });
    for (const char* name : {"ImageControl1", "Panel3D7", "Panel3D1", "Panel3D2"})
        h.insert(QString::fromLatin1(name) + "_MouseMove", [this] { ResetDragCursor(); });
    h.insert("ImageControl1_MouseDown", [this] { return ImageControl1_MouseDown(); });
    h.insert("GTool2C1_Action", [this] { GTool2C1_Action(); });
    h.insert("GTool2C1c_Action", [this] { GTool2C1_Action(); });
    h.insert("GTool2C1a_Action", [this] { GTool2C1a_Action(); });
    h.insert("GTool2C4_Action", [this] { GTool2C4_Action(); });
    for (const char* name : {"Imagetemp3", "Imagetemp4"}) {
        const QString icon = QString::fromLatin1(name);
        h.insert(icon + "_MouseDown", [this, icon] { return ModeIcon_MouseDown(icon); });
    }
    // Fields that only display take every press.
    for (const char* name : {"GTool1L2", "GTool1L3", "GTool1L4", "GTool2L2", "ImageControl3"})
        h.insert(QString::fromLatin1(name) + "_MouseDown", takes);
    for (const char* name : {"Panel3D1", "Panel3D2", "Panel3D3"})
        h.insert(QString::fromLatin1(name) + "_MouseDown", takes);
    // The grid-size icon: expand in its rows 0..14, reduce in 28..42.
    h.insert("ImageTool36_MouseDown", [this](const EventArgs& e) {
        if (e.y >= 0 && e.y <= 14)
            ZMNUGR1_Click();
        else if (e.y >= 28 && e.y <= 42)
            ZMNUGR2_Click();
        return false;
    });
    // The palette's background takes its press. Left untaken, a press on a
    // shape goes on to the window beneath it, whose press handler refuses it
    // off the image and so swallows the release of the next box drawn. The
    // palette has no drag or release handlers: taking the press changes
    // nothing else.
    h.insert("Imagebkg_MouseDown", [focusParking] {
        focusParking();
        return true;
    });
    // The floating panels follow the control drag protocol.
    for (const char* name : {"Panel3D9", "Panel3D4", "Panel3D5", "PANGELCOL", "PANRM"}) {
        h.insert(QString::fromLatin1(name) + "_MouseDown", [](const EventArgs& e) {
            DDX1 = e.x;
            DDY1 = e.y;
            return true;
        });
        h.insert(QString::fromLatin1(name) + "_MouseDrag", [](const EventArgs& e) {
            MoveControl(e.control, ControlLeft(e.control) + e.x - DDX1, ControlTop(e.control) + e.y - DDY1);
        });
    }
    // Closing buttons of the panels that end their wait themselves.
    auto closePanel = [this](const char* panel) {
        QWidget* w = control(QString::fromLatin1(panel));
        w->setVisible(false);
    };
    h.insert("Command2_Action", [closePanel] {
        KK = 99;
        closePanel("Panel3D9");
    });
    h.insert("PANGELB2_Action", [] { KK = 27; });
    AddBoxControlHandlers(h);
    AddResultsControlHandlers(h);
    AddResultsToolHandlers(h);
    AddPeakEditHandlers(h);
    return h;
}

void FORMDIG2::bindMenuHandlers() {
    // Each command item runs the handler of its own name. An item without
    // one, or a command without its item, is a fault of this table: the
    // window refuses to be built rather than offer a choice that does nothing.
    QHash<QString, std::function<void()>> commands;
    commands.insert(QStringLiteral("MNUEX"), [this] { _MNUEX_Action(); });
    commands.insert(QStringLiteral("MNUHHELP"), [this] { DIGHELP(); });
    commands.insert(QStringLiteral("MNUGR1"), [this] { ZMNUGR1_Click(); });
    commands.insert(QStringLiteral("MNUGR2"), [this] { ZMNUGR2_Click(); });
    AddBoxMenuCommands(commands);
    for (int d = 0; d <= 4; ++d)
        commands.insert(QStringLiteral("MNUD%1").arg(d), [this, d] {
            GDELAY = d + 1;
            MCHECKED();
        });
    AddResultsMenuCommands(commands);
    AddResultsToolMenuCommands(commands);
    MenuHandlers handlers;
    for (const QString& name : GelMenuCommands()) {
        const auto command = commands.constFind(name);
        if (command == commands.constEnd())
            throw std::logic_error(QStringLiteral("FORMDIG2: no command bound to the menu item %1").arg(name).toStdString());
        handlers.insert(name, [this, name, run = *command] {
            if (!BeforeMenuCommand || BeforeMenuCommand(name)) run();
        });
    }
    if (handlers.size() != commands.size())
        for (auto it = commands.cbegin(); it != commands.cend(); ++it)
            if (!handlers.contains(it.key()))
                throw std::logic_error(QStringLiteral("FORMDIG2: a command for no menu item: %1").arg(it.key()).toStdString());
    FORMDIG2_menu().setHandlers(*this, handlers);
}

// ---- Leaving ----

bool FORMDIG2::EventCancelClose() {
    // While the open handler runs, no user close passes: the close box ends
    // the session, and only the leave sequence closes the window.
    if (!isOpenRunning() || leaving_) return false;
    KK = 1;
    EFLAG = 1;
    return true;
}

void FORMDIG2::_MNUEX_Action() {
    MousePointer(0);
    KK = 1;
    EFLAG = 1;
    if (GCOUNT == 2) PINDEX = 0;
    if (Command1()->text() == QLatin1String("Exit Digitizing") && ControlVisible(control(QStringLiteral("Picture4"))))
        GSEQCON();
    if (SHOWLOOP == -1 && GCOUNT3 == 1) return;
    if (EFLAG == 1 && GCOUNT >= 0 && GCOUNT <= 2) DINDEX = 1;
}

// ---- Events ----

void FORMDIG2::EventActivate() {
    if (Command1() == nullptr || isClosed()) return;
    // The activation may lay the window out, which yields: run it once Qt's
    // delivery of the activation is through.
    QTimer::singleShot(0, this, [this] {
        if (!isClosed()) ZFORM_Activate();
    });
}

void FORMDIG2::ZFORM_Activate() {
    VARACTIVE = 1;
    DIGACTIVE2 = true;
    MCHECKED();
    PANREFRESH();
    if (GCOUNT == 2 && WindowState() != 1) REDRAW();
}

void FORMDIG2::EventDeactivate() { MousePointer(0); }

void FORMDIG2::EventResized() {
    if (Command1() == nullptr || resizePending_) return;
    PFLAG = 0;
    XP2 = XP3 = -99.0f;
    // The layout runs once the resize is through; a burst gives one layout.
    resizePending_ = true;
    QTimer::singleShot(0, this, [this] {
        resizePending_ = false;
        if (!isClosed()) REDRAW();
    });
}

void FORMDIG2::EventPaint(Graphics& g) {
    if (PFLAG == 1) {
        PFLAG = 0;
        return;
    }
    if (GCOUNT == 2) return;
    drawImage(g);
}

void FORMDIG2::drawImage(Graphics& g) {
    const PictureHandle picture = ImageControl1i() != nullptr ? ImageControl1i()->Backdrop() : nullptr;
    if (gfile.isEmpty() || picture == nullptr || picture->isNull()) return;
    const QSize area(Width() - DWIDTH, Height() - DHEIGHT);
    if (area.width() <= 0 || area.height() <= 0) return;
    // The canvas keeps what was drawn: draw again only what changed.
    if (paintedPicture_ == picture.get() && paintedSize_ == area) return;
    takePreparedView(picture, area);
    if (const PictureHandle shown = view_.view(picture, area)) {
        g.ClearRect(0, 0, g.Width(), g.Height());
        g.DrawPicture(*shown, 0, 0);
        paintedPicture_ = picture.get();
        paintedSize_ = area;
    }
}


void FORMDIG2::EventEnableMenuItems() {
    // DERROR inside turns the menus on through this event: that inner run
    // does nothing; the standing code applies at the next evaluation.
    if (inMenuEvent_) return;
    inMenuEvent_ = true;
    helpers_.Guarded([&] {
        MenuModel& menus = FORMDIG2_menu();
        GelMenuBlock().Run(menus, [&] {
            ApplyGelMenuCode(menus, MENUVAR);
            if (MENUVAR == 3) applyMenuPictures();
        });
    });
    inMenuEvent_ = false;
}

void FORMDIG2::applyMenuPictures() {
    if (GCOUNT != 0 && GCOUNT != 1) return;
    const bool boxes = DINDEX > 1;
    if (!boxes && GCOUNT != 0) return;
    for (int i = 1; i <= 3; ++i) {
        const QString store = QStringLiteral("Imagetool1%1").arg(i) + (boxes ? QString() : QStringLiteral("a"));
        bevel(QStringLiteral("GTool1C%1").arg(i))->SetIcon(canvas(store)->Backdrop());
    }
}

// ---- Controls ----

Canvas* FORMDIG2::canvas(const QString& name) const { return controlAs<Canvas>(name); }
BevelButton* FORMDIG2::bevel(const QString& name) const { return controlAs<BevelButton>(name); }
Label* FORMDIG2::label(const QString& name) const { return controlAs<Label>(name); }
LineControl* FORMDIG2::line(const QString& name) const { return controlAs<LineControl>(name); }
ShapeControl* FORMDIG2::shape(const QString& name) const { return controlAs<ShapeControl>(name); }
Canvas* FORMDIG2::ImageControl1() const { return canvas(QStringLiteral("ImageControl1")); }
Canvas* FORMDIG2::ImageControl1i() const { return canvas(QStringLiteral("ImageControl1i")); }
ListBox* FORMDIG2::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
ListBox* FORMDIG2::Grid2() const { return controlAs<ListBox>(QStringLiteral("Grid2")); }
BevelButton* FORMDIG2::Panel3D1() const { return bevel(QStringLiteral("Panel3D1")); }
BevelButton* FORMDIG2::Panel3D2() const { return bevel(QStringLiteral("Panel3D2")); }
PushButton* FORMDIG2::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
Timer* FORMDIG2::Timer2() const { return controlAs<Timer>(QStringLiteral("Timer2")); }
Timer* FORMDIG2::Timer3() const { return controlAs<Timer>(QStringLiteral("Timer3")); }

}  // namespace pq
