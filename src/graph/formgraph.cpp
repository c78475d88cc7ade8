#include "graph/formgraph.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/formgraph_colours.h"
#include "graph/formgraph_commands.h"
#include "graph/formgraph_layout.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_view.h"
#include "graph/scale_panel.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QTimer>

#include <stdexcept>

namespace pq {

namespace {

constexpr const char* kBackdrop = "mxgraphi1.jpg";

WindowTraits GraphTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMGRAPH");
    t.errorTitle = QStringLiteral("PLOTQUARRY Graphing Error...");
    t.workWindow = true;
    return t;
}

// The window's backdrop: a quiet blue-green field with a faint grid.
void RegisterBackdrop() {
    static const bool done = [] {
        RegisterWindowPicture(QString::fromLatin1(kBackdrop), QSize(640, 480), [](QPainter& p, QSize size) {
            QLinearGradient fill(0, 0, size.width(), size.height());
            fill.setColorAt(0, QColor(58, 128, 146));
            fill.setColorAt(1, QColor(36, 92, 110));
            p.fillRect(QRect(QPoint(0, 0), size), fill);
            DrawGridRules(p, size, QColor(255, 255, 255, 24));
        });
        return true;
    }();
    (void)done;
}

// The sixteen colours of the colour table, for a program whose start-up has
// not filled it.
void EnsureColourTable() {
    for (int i = 0; i <= 15; ++i)
        if (QBColor(i) != 0) return;
    static const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i <= 15; ++i) QBColor(i) = colours[i];
}

}  // namespace

FORMGRAPH::FORMGRAPH() : Form(QStringLiteral("FORMGRAPH")), helpers_(*this, GraphTraits()) {
    RegisterBackdrop();
    EnsureColourTable();
    auto* area = static_cast<Canvas*>(client());
    area->SetBackColor(0xFFFFFF);
    area->SetBackdrop(WindowPicture(QString::fromLatin1(kBackdrop)));
    setMenuBarWidget(FORMGRAPH_menu().createMenuBar(*this));
    setWindowTitle(QStringLiteral("PLOTQUARRY [Graph]"));
    SetMinimumClientSize(64, 64);
    setMaximumSize(32000, 32000);
    SetSize(kGraphDesignWidth, kGraphDesignHeight);
    build();
    bindMenus();
    watchPointer();
}

FORMGRAPH::~FORMGRAPH() = default;

void FORMGRAPH::build() {
    HandlerTable h;
    // The graph view's own controls.
    h.insert("Picture1_MouseDown", [this](const EventArgs& e) { return view_->Picture1_MouseDown(e.x, e.y); });
    h.insert("Panel3D6_MouseDown", [this](const EventArgs& e) { return view_->Panel3D6_MouseDown(e.x, e.y); });
    h.insert("Panel3D4t_MouseDown", [this](const EventArgs& e) { return view_->Panel3D4t_MouseDown(e.x, e.y); });
    h.insert("Panel3D1_Action", [this] { view_->Panel3D1_Action(); });
    h.insert("Panel3D2_Action", [this] { view_->Panel3D2_Action(); });
    h.insert("Panel3D3_Action", [this] { view_->Panel3D3_Action(); });
    h.insert("Panel3D4_Action", [this] { view_->Panel3D4_Action(); });
    h.insert("Panel3D5_Action", [this] { view_->Panel3D5_Action(); });
    h.insert("Timer1_Action", [this] { view_->Timer1_Action(); });
    h.insert("Timer2_Action", [this] { view_->Timer2_Action(); });
    // The seventeen buttons run the commands bound by name.
    for (int i = 1; i <= 17; ++i) {
        const QString name = QStringLiteral("Command%1_Action").arg(i);
        h.insert(name, [this, name] { RunCommand(name); });
    }

    // Floating panels: the group box and its white backing drag the panel.
    for (const QString& panel : GraphPanelNames()) {
        if (panel == QLatin1String("PANSCALE")) {
            for (const QString& part : {panel, panel + "R"}) {
                h.insert(part + "_MouseDown", [this](const EventArgs& e) { return scale_->PANSCALE_MouseDown(e.x, e.y); });
                h.insert(part + "_MouseDrag", [this](const EventArgs& e) { scale_->PANSCALE_MouseDrag(e.x, e.y); });
                h.insert(part + "_MouseUp", [this](const EventArgs& e) { scale_->PANSCALE_MouseUp(e.x, e.y); });
            }
            continue;
        }
        for (const QString& part : {panel, panel + "R"}) {
            h.insert(part + "_MouseDown", [this](const EventArgs& e) { return PanelMouseDown(e.x, e.y); });
            h.insert(part + "_MouseDrag", [this, panel](const EventArgs& e) { PanelMouseDrag(control(panel), e.x, e.y); });
            h.insert(part + "_MouseUp", [this] { PanelMouseUp(); });
        }
    }

    // Buttons that end a panel's wait.
    for (const char* ok : {"EDITC1", "SORTC1", "LEASTC1", "TRANSC1", "Command18"})
        h.insert(QString::fromLatin1(ok) + "_Action", [] { KK = 1; });
    for (const char* cancel : {"EDITC2", "SORTC2", "LEASTC2", "TRANSC2", "Command19"})
        h.insert(QString::fromLatin1(cancel) + "_Action", [] { KK = 2; });
    // Settings stored by the panels' radio buttons.
    h.insert("OPTIONC1_Action", [this] { SetEntryMode(*this, 1); });
    h.insert("OPTIONC2_Action", [this] {
        SetEntryMode(*this, 2);
        KK = 2;
    });
    h.insert("SORTB1_Action", [] { GSD = 1; });
    h.insert("SORTB2_Action", [] { GSD = 2; });
    for (int order = 0; order <= 2; ++order)
        h.insert(QStringLiteral("LEASTB%1_Action").arg(order + 1), [order] { LSOF = float(order); });
    h.insert("TRANSB1_Action", [] { DFM = 1; });
    h.insert("TRANSB2_Action", [] { DFM = 2; });
    for (int priority = 1; priority <= 2; ++priority)
        h.insert(QStringLiteral("TRANSB%1_Action").arg(priority + 2), [this, priority] {
            DFM2 = priority;
            field("TRANST3")->setEnabled(priority == 1);
            field("TRANST4")->setEnabled(priority == 2);
        });
    for (int k = 1; k <= 11; ++k) h.insert(QStringLiteral("SMOOTHB%1_Action").arg(k), [k] { SMN = float(k); });
    for (int m = 1; m <= 3; ++m) h.insert(QStringLiteral("SMOOTHB%1_Action").arg(11 + m), [m] { SMT2 = float(m); });
    for (int m = 1; m <= 4; ++m) h.insert(QStringLiteral("SMOOTHB%1_Action").arg(14 + m), [m] { SMT2 = float(m); });
    // Screen colours: each radio button stores its code in its frame's global.
    for (const ColourChoice& c : ColourChoices())
        h.insert(QStringLiteral("Option3D%1_Action").arg(c.number), [c] { *c.global = c.code; });
    h.insert("Command20_Action", [this] { Command20_Action(); });
    h.insert("Command21_Action", [this] { Command21_Action(); });

    BuildForm(*this, FormGraphLayout(), h);

    GraphControls c;
    c.window = this;
    c.Picture1 = Picture1();
    c.Panel3D6 = Panel3D6();
    c.Label1 = label("Label1");
    c.Label2 = label("Label2");
    c.Label3 = label("Label3");
    c.Label4 = label("Label4");
    c.Line1 = line("Line1");
    c.Line2 = line("Line2");
    c.Panel3D1 = bevel("Panel3D1");
    c.Panel3D2 = bevel("Panel3D2");
    c.Panel3D3 = bevel("Panel3D3");
    c.Panel3D5 = bevel("Panel3D5");
    c.Shape1 = controlAs<ShapeControl>("Shape1");
    c.Command6 = Command(6);
    c.Timer1 = timer("Timer1");
    c.Timer2 = timer("Timer2");
    c.menus = &FORMGRAPH_menu();
    GraphHooks hooks;
    hooks.GSORT = [this] { RunCommand(QStringLiteral("GSORT")); };
    hooks.GERASE = [this] { RunCommand(QStringLiteral("GERASE")); };
    hooks.BUTOFF = [this] { BUTOFF(); };
    hooks.BUTON = [this] { BUTON(); };
    hooks.SecondaryPress = [this] { return SecondaryPress(); };
    view_ = std::make_unique<GraphView>(c, helpers_, hooks);

    ScalePanelControls s;
    s.PANSCALE = panel("PANSCALE");
    for (int i = 1; i <= 4; ++i) {
        (i == 1 ? s.SCALET1 : i == 2 ? s.SCALET2 : i == 3 ? s.SCALET3 : s.SCALET4) = field(QStringLiteral("SCALET%1").arg(i));
        (i == 1 ? s.SLOG1 : i == 2 ? s.SLOG2 : i == 3 ? s.SLOG3 : s.SLOG4) = radio(QStringLiteral("SLOG%1").arg(i));
    }
    s.SCALEC1 = push("SCALEC1");
    s.SCALEC2 = push("SCALEC2");
    s.SCALEC3 = push("SCALEC3");
    scale_ = std::make_unique<ScalePanel>(*view_, s);
    scale_->Connect();
}

void FORMGRAPH::bindMenus() {
    MenuHandlers handlers;
    for (const QString& item : GraphMenuCommands()) {
        const QString name = item + QStringLiteral("_Action");
        // An item without a command stays unbound, so that the check of the
        // bar finds it.
        if (!GraphCommands().contains(name)) continue;
        // Run once the menu's own event is through: a command may wait for the user.
        handlers.insert(item, [this, name] {
            QTimer::singleShot(0, this, [this, name] {
                if (!isClosed()) RunCommand(name);
            });
        });
    }
    FORMGRAPH_menu().setHandlers(*this, handlers);
}

void FORMGRAPH::RunCommand(const QString& name) {
    const auto& commands = GraphCommands();
    const auto it = commands.constFind(name);
    helpers_.Guarded([&] {
        // A command name with nothing behind it is a fault of the program,
        // reported as any other error, never a silent no-op.
        if (it == commands.constEnd()) throw std::logic_error("no command bound: " + name.toStdString());
        (*it)(*this);
    });
}

// ---- Window events ----

bool FORMGRAPH::EventCancelClose() {
    // During the session the close box only ends it; the closing steps then
    // close the window.
    if (!isOpenRunning()) return false;
    if (EFLAG == 0) {
        EFLAG = 1;
        return true;
    }
    return false;
}

void FORMGRAPH::EventActivate() {
    // The redraw yields to the event loop: it runs once the activation is through.
    if (Command(1) == nullptr || activatePending_) return;
    activatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        activatePending_ = false;
        if (!isClosed() && isVisible()) ZFORM_Activate();
    });
}

void FORMGRAPH::EventResized() {
    if (Command(1) == nullptr || resizePending_) return;
    // Laid out once the resize is through; a burst of resizes gives one layout.
    resizePending_ = true;
    QTimer::singleShot(0, this, [this] {
        resizePending_ = false;
        if (!isClosed()) Event_Resized();
    });
}

void FORMGRAPH::EventEnableMenuItems() {
    if (inMenuEvent_) return;
    inMenuEvent_ = true;
    helpers_.Guarded([&] {
        MenuModel& menus = FORMGRAPH_menu();
        GraphMenuBlock().Run(menus, [&] { ApplyGraphMenuCode(menus, MENUVAR); });
    });
    inMenuEvent_ = false;
}

// A modifier pressed alone is no key of the window's: Control pressed for a
// Control-click must not end the area mode before the click comes.
bool FORMGRAPH::EventKeyDown(int key, const QString& text) {
    if (IsModifierKey(key)) return false;
    return view_->Event_KeyDown(key, text);
}

bool FORMGRAPH::EventMouseDown(int x, int y) { return view_->Event_MouseDown(x, y); }

// The window's mouse-move event reports the pointer over the whole window,
// controls included: the canvas and the buttons take their moves themselves,
// and Qt drops the moves of a control that does not track the mouse, so
// every control tracks it and the window watches them. Only the widget a move is delivered to first
// (the one under the pointer) reports it; a move the control passes on to
// the client area comes back through EventMouseMove at the same place.
void FORMGRAPH::watchPointer() {
    client()->installEventFilter(this);
    for (QWidget* control : client()->findChildren<QWidget*>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

bool FORMGRAPH::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        secondaryPress_ = IsSecondaryPress(e->button(), e->modifiers());
        break;
    }
    case QEvent::MouseMove: {
        if (watched == client()) break;
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->buttons() != Qt::NoButton) break;
        const QPoint at = client()->mapFromGlobal(e->globalPosition().toPoint());
        QWidget* under = client()->childAt(at);
        if (watched == under) EventMouseMove(at.x(), at.y());
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

bool FORMGRAPH::SecondaryPress() const { return secondaryPress_ || ControlKeyDown(); }

void FORMGRAPH::EventMouseMove(int x, int y) {
    movedTo_ = QPoint(x, y);
    RunCommand(QStringLiteral("Event_MouseMove"));
}

// ---- Controls ----

Canvas* FORMGRAPH::Picture1() const { return controlAs<Canvas>(QStringLiteral("Picture1")); }
ShapeControl* FORMGRAPH::Panel3D6() const { return controlAs<ShapeControl>(QStringLiteral("Panel3D6")); }
BevelButton* FORMGRAPH::bevel(const QString& name) const { return controlAs<BevelButton>(name); }
BevelButton* FORMGRAPH::Command(int n) const { return bevel(QStringLiteral("Command%1").arg(n)); }
Label* FORMGRAPH::label(const QString& name) const { return controlAs<Label>(name); }
LineControl* FORMGRAPH::line(const QString& name) const { return controlAs<LineControl>(name); }
RadioButton* FORMGRAPH::radio(const QString& name) const { return controlAs<RadioButton>(name); }
TextField* FORMGRAPH::field(const QString& name) const { return controlAs<TextField>(name); }
PushButton* FORMGRAPH::push(const QString& name) const { return controlAs<PushButton>(name); }
Timer* FORMGRAPH::timer(const QString& name) const { return controlAs<Timer>(name); }

}  // namespace pq
