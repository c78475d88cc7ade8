#include "platform/form.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/map_handshake.h"
#include "platform/window_manager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace pq {

namespace {

// A safety net, never a measure: how long a change of visibility waits for
// the window manager's answer before it goes ahead without it (a window
// manager that has stopped answering). A working one answers at once.
constexpr int kWindowManagerPatienceMs = 120000;

// Lets the events run until `done` holds or the window has gone.
void WaitForWindowManager(const QWidget* window, const std::function<bool(const MapHandshake&)>& done) {
    const QPointer<const QWidget> alive(window);
    WaitUntilFor(
        [&] {
            if (alive.isNull()) return true;
            const MapHandshake* handshake = HandshakeOf(window);
            return handshake == nullptr || done(*handshake);
        },
        kWindowManagerPatienceMs);
}

}  // namespace

Form::Form(const QString& className, QWidget* parent)
    : QWidget(parent, Qt::Window), className_(className) {
    setObjectName(className);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    client_ = new Canvas(this);
    // The picture laid before the window is mapped shows what is drawn;
    // the repaint handler runs only for the window system's own paints.
    client_->Paint = [this](Graphics& g) {
        if (!paintingBeforeMap_) EventPaint(g);
    };
    client_->setObjectName(className + QStringLiteral(".client"));
    client_->setAutoFillBackground(true);
    client_->setMouseTracking(true);
    // The window's mouse events are its client area's.
    client_->movesWhileHeld = true;
    client_->MouseDown = [this](int x, int y) { return EventMouseDown(x, y); };
    client_->MouseDrag = [this](int x, int y) { EventMouseDrag(x, y); };
    client_->MouseUp = [this](int x, int y) { EventMouseUp(x, y); };
    client_->MouseMove = [this](int x, int y) { EventMouseMove(x, y); };
    layout_->addWidget(client_, 1);
    setFocusPolicy(Qt::StrongFocus);
    SetFrame(frame_);
}

Form::~Form() {
    if (releaseHook_) {
        auto hook = std::move(releaseHook_);
        releaseHook_ = nullptr;
        hook();
    }
}

QWidget* Form::client() const { return client_; }

Graphics& Form::graphics() { return client_->graphics(); }

void Form::Show() {
    if (closed_) return;
    if (!opened_) {
        opened_ = true;
        ++openDepth_;
        EventOpen();
        --openDepth_;
        if (closed_) {
            // Closed while its open handler ran: nothing of it is used again.
            if (!handlerRunning()) deleteLater();
            return;
        }
    }
    SetShown(true);
    raise();
    activateWindow();
}

void Form::SetShown(bool shown) {
    if (shown == isVisible()) return;
    if (shown) {
        WaitForWindowManager(this, [](const MapHandshake& h) { return !h.withdrawing(); });
        // The window comes on the screen as it is painted, never as a bare
        // frame over what lay under it.
        paintingBeforeMap_ = true;
        PaintBeforeMap(this);
        paintingBeforeMap_ = false;
        show();
    } else {
        WaitForWindowManager(this, [](const MapHandshake& h) { return !h.mapPending(); });
        hide();
    }
}

void Form::SetShownOffScreen(bool shown) {
    if (shown == isVisible()) return;
    if (shown) {
        setAttribute(Qt::WA_DontShowOnScreen, true);
        show();
    } else {
        hide();
        setAttribute(Qt::WA_DontShowOnScreen, false);
    }
}

bool Form::WaitShown() {
    if (!isVisible()) return false;
    if (HandshakeOf(this) == nullptr) return true;
    const QPointer<Form> alive(this);
    WaitForWindowManager(this, [](const MapHandshake& h) { return h.shown() || h.givenUp() || !h.wanted(); });
    if (alive.isNull() || !isVisible()) return false;
    const MapHandshake* handshake = HandshakeOf(this);
    return handshake == nullptr || handshake->shown();
}

bool Form::Close() {
    if (closed_ || closing_) return closed_;
    closing_ = true;
    const bool keep = EventCancelClose();
    if (keep) {
        closing_ = false;
        return false;
    }
    EventClose();
    closed_ = true;
    closing_ = false;
    hide();
    // Nothing of a closed window runs again: a tick that pumped events
    // could delete the window under its own handler.
    for (Timer* timer : findChildren<Timer*>()) timer->SetMode(0);
    release();
    if (openDepth_ == 0 && !handlerRunning()) deleteLater();
    return true;
}

void Form::release() {
    if (releaseHook_) {
        auto hook = std::move(releaseHook_);
        releaseHook_ = nullptr;
        hook();
    }
}

int Form::Left() const { return geometry().x(); }
int Form::Top() const { return geometry().y() + (menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->height() : 0); }
int Form::Width() const { return client_->width(); }
int Form::Height() const { return client_->height(); }

void Form::SetBounds(int left, int top, int width, int height) {
    SetSize(width, height);
    SetLeftTop(left, top);
}

void Form::SetLeftTop(int left, int top) {
    const int bar = menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
    // Places the client area's top-left; the frame lies outside it.
    setGeometry(left, top - bar, width(), height());
}

void Form::SetSize(int width, int height) {
    const int bar = menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
    resizeWindow(width, height + bar);
    // Lay the client out now, so its size reads back before the first show.
    layout_->activate();
    if (client_->size() != QSize(width, height)) client_->resize(width, height);
}

void Form::resizeWindow(int width, int height) {
    if (frame_.resizable) {
        resize(width, height);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    setFixedSize(width, height);
}

void Form::SetFrame(const WindowFrame& frame) {
    frame_ = frame;
    Qt::WindowFlags flags = (frame.modal ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maximiseBox && frame.resizable) flags |= Qt::WindowMaximizeButtonHint;
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (frame.resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        resizeWindow(width(), height());
    }
    if (shown) SetShown(true);
}

void Form::SetMinimumClientSize(int width, int height) {
    const int bar = menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
    setMinimumSize(width, height + bar);
}

void Form::SetWindowStateCode(int code) {
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (code == 1) states |= Qt::WindowMinimized;
    if (code == 2) states |= Qt::WindowMaximized;
    windowStateCode_ = code;
    setWindowState(states);
}

void Form::setMenuBarWidget(QMenuBar* bar) {
    if (menuBar_ == bar) return;
    const QSize clientSize = client_->size();
    if (menuBar_ != nullptr) {
        layout_->setMenuBar(nullptr);
        menuBar_->deleteLater();
    }
    menuBar_ = bar;
    if (bar != nullptr) {
        bar->setParent(this);
        bar->setNativeMenuBar(false);
        layout_->setMenuBar(bar);
    }
    SetSize(clientSize.width(), clientSize.height());
}

void Form::registerControl(const QString& name, int index, QWidget* control) {
    controls_[name][index] = control;
}

void Form::unregisterControl(const QString& name, int index) {
    auto it = controls_.find(name);
    if (it == controls_.end()) return;
    it->remove(index);
    if (it->isEmpty()) controls_.erase(it);
}

QWidget* Form::control(const QString& name, int index) const {
    auto it = controls_.constFind(name);
    if (it == controls_.constEnd()) return nullptr;
    auto jt = it->constFind(index);
    return jt == it->constEnd() ? nullptr : jt->data();
}

QList<int> Form::controlIndices(const QString& name) const {
    QList<int> result;
    auto it = controls_.constFind(name);
    if (it == controls_.constEnd()) return result;
    for (auto jt = it->constBegin(); jt != it->constEnd(); ++jt)
        if (jt.key() >= 0 && !jt.value().isNull()) result.append(jt.key());
    return result;
}

void Form::setElementFactory(const QString& name, std::function<QWidget*(int)> make) {
    elementFactories_[name] = std::move(make);
}

QWidget* Form::makeElement(const QString& name, int index) const {
    auto it = elementFactories_.constFind(name);
    return it == elementFactories_.constEnd() ? nullptr : (*it)(index);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (EventKeyDown(event->key(), event->text())) {
        event->accept();
        return;
    }
    auto usable = [](QAbstractButton* b) { return b != nullptr && b->isVisible() && b->isEnabled(); };
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && usable(defaultButton_)) {
        defaultButton_->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && usable(cancelButton_)) {
        cancelButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // The close box (or the system closing every window) asks the window;
    // Close() does the rest.
    if (closed_ || Close()) event->accept();
    else event->ignore();
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        const int code = (s & Qt::WindowMinimized) ? 1 : (s & Qt::WindowMaximized) ? 2 : 0;
        if (code != windowStateCode_) {
            windowStateCode_ = code;
            defer(code == 1 ? Deferred::Minimize : code == 2 ? Deferred::Maximize : Deferred::Restore);
        }
    } else if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) NoteActive(this);
        defer(isActiveWindow() ? Deferred::Activate : Deferred::Deactivate);
    }
    QWidget::changeEvent(event);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size set by the program raises the event at once; one coming from the
    // window system waits until its delivery is over.
    if (event->spontaneous()) defer(Deferred::Resized);
    else EventResized();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the program: the window is about to be mapped (unless it is
    // shown off the screen).
    if (!event->spontaneous() && !testAttribute(Qt::WA_DontShowOnScreen)) NoteMapRequest(this);
    // A dialog window is shown as its owner's: without an owner, the window
    // system makes it transient for the application's hidden leader window,
    // and a window manager that prevents focus stealing may then open it
    // behind the window the user is working in, not active. The show event
    // comes before the window is mapped, so the window manager learns the
    // owner with the window.
    if (event->spontaneous() || !frame_.modal) return;
    QWidget* owner = owner_ != nullptr && owner_->isVisible() ? owner_->window() : OwningWindow(this);
    if (owner == this || owner == nullptr || !owner->isWindow()) owner = nullptr;
    shownOver_ = owner;
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(owner != nullptr ? owner->windowHandle() : nullptr);
}

void Form::ShowWaitingDialog() {
    if (!isVisible()) setWindowModality(Qt::WindowModal);
    SetShown(true);
    raise();
    activateWindow();
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    if (!testAttribute(Qt::WA_DontShowOnScreen)) NoteUnmapRequest(this);
    // The keyboard goes back to the window the dialog was shown over, as
    // not every window system gives it back itself.
    QWidget* owner = shownOver_;
    shownOver_ = nullptr;
    if (owner != nullptr && owner->isVisible() && (isActiveWindow() || QApplication::activeWindow() == nullptr))
        owner->activateWindow();
}

void Form::PostActivate() { defer(Deferred::Activate); }

void Form::RunAsActivation(const std::function<void()>& body) { runDeferred(Deferred::Activate, body); }

void Form::defer(Deferred which) {
    DeferredState& state = deferred_[static_cast<int>(which)];
    if (state.running) {
        state.again = true;
        return;
    }
    if (state.pending) return;
    state.pending = true;
    QTimer::singleShot(0, this, [this, which] {
        deferred_[static_cast<int>(which)].pending = false;
        dispatch(which);
    });
}

void Form::dispatch(Deferred which) {
    switch (which) {
    case Deferred::Activate: runDeferred(which, [this] { EventActivate(); }); break;
    case Deferred::Deactivate: runDeferred(which, [this] { EventDeactivate(); }); break;
    case Deferred::Resized: runDeferred(which, [this] { EventResized(); }); break;
    case Deferred::Minimize: runDeferred(which, [this] { EventMinimize(); }); break;
    case Deferred::Maximize: runDeferred(which, [this] { EventMaximize(); }); break;
    case Deferred::Restore: runDeferred(which, [this] { EventRestore(); }); break;
    case Deferred::Count: break;
    }
}

void Form::runDeferred(Deferred which, const std::function<void()>& body) {
    DeferredState& state = deferred_[static_cast<int>(which)];
    if (state.running) {
        state.again = true;
        return;
    }
    if (closed_) return;
    const QPointer<Form> alive(this);
    state.running = true;
    body();
    if (alive.isNull()) return;
    state.running = false;
    if (closed_) {
        // Closed by its own handler: gone once no handler of it runs.
        if (openDepth_ == 0 && !handlerRunning()) deleteLater();
        return;
    }
    if (state.again) {
        state.again = false;
        defer(which);
    }
}

bool Form::handlerRunning() const {
    for (const DeferredState& state : deferred_)
        if (state.running) return true;
    return false;
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    EventMoved();
}

Form* FindForm(const QString& className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == className)
            if (auto* form = qobject_cast<Form*>(w)) return form;
    return nullptr;
}

}  // namespace pq
