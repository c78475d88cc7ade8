// A window of the program: a top-level widget whose controls sit in a client
// area addressed in window pixels, with the events the windows handle.
#pragma once

#include "platform/window_placement.h"

#include <QAbstractButton>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMenuBar;
class QVBoxLayout;
class QAbstractButton;

namespace pq {

class Canvas;
class Graphics;

// A window's frame as its layout gives it.
struct WindowFrame {
    bool modal = false;  // movable modal: the frame of the system's dialogs
    bool resizable = true;
    bool closeBox = true;
    bool minimiseBox = true;
    bool maximiseBox = true;
};
// The frame of the fixed-size dialogs: a title bar and no box.
inline constexpr WindowFrame kDialogFrame{true, false, false, false, false};

class Form : public QWidget {
    Q_OBJECT
public:
    // `className` is the window's name as the program knows it ("FORMMAIN").
    explicit Form(const QString& className, QWidget* parent = nullptr);
    ~Form() override;

    const QString& className() const { return className_; }

    // The area that holds the controls. Control positions are pixels of this
    // area, also for controls nested in containers.
    QWidget* client() const;

    // The window's own drawing surface: the client area keeps what is drawn
    // on it, under the controls.
    Graphics& graphics();

    // Opening: the first Show() runs EventOpen() (which may wait for the
    // user and so return only when the window's work is done); the window is
    // made visible afterwards unless it was closed meanwhile or `visibleAtOpen`
    // is false. Later calls only show and raise it.
    void Show();
    bool isOpened() const { return opened_; }

    // Makes the window visible or invisible: every change of a window's
    // visibility goes through here. It never maps a window while the window
    // manager is still withdrawing it, nor withdraws one whose map the window
    // manager has not yet answered (either can leave the window off the
    // screen for good); it waits for that answer as a wait loop does.
    void SetShown(bool shown);
    // After the window was made visible: lets the events run until the
    // window manager has put it on the screen (or minimised it, as asked).
    // A window the window manager withdrew after all is mapped again a few
    // times; false when it still did not show. Without a window manager the
    // window is on the screen once made visible.
    bool WaitShown();
    // Makes the window visible or invisible to the program (its show and
    // hide events, its state changes, its layout) without putting it on the
    // screen: for an open sequence that shows and hides a window to prepare
    // it before its first real showing, which then comes finished. The
    // window must be invisible again before SetShown(true).
    void SetShownOffScreen(bool shown);
    bool isOpenRunning() const { return openDepth_ > 0; }

    // Closing: asks EventCancelClose() (true keeps the window), runs
    // EventClose(), hides the window and lets the window's instance go; a
    // window whose open handler is still running is destroyed when that
    // handler returns. Returns whether the window closed.
    bool Close();
    bool isClosed() const { return closed_; }

    // Client-area geometry in pixels (the menu bar is not part of it).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeftTop(int left, int top);
    void SetSize(int width, int height);
    void SetMinimumClientSize(int width, int height);

    // The window's frame: the window manager's boxes follow it, and a window
    // that is not resizable keeps the size the program last set (with its
    // menu bar), whatever the bar's height.
    void SetFrame(const WindowFrame& frame);
    const WindowFrame& Frame() const { return frame_; }

    // Window state code: 0 normal, 1 minimised, 2 maximised. Kept up to date
    // from the window system; code may also set it.
    int WindowState() const { return windowStateCode_; }
    void SetWindowStateCode(int code);

    // The window's menu bar, placed above the client area. Ownership passes
    // to the form; nullptr removes the bar.
    void setMenuBarWidget(QMenuBar* bar);
    QMenuBar* menuBarWidget() const { return menuBar_; }

    // Runs this window's menu-enabling event now.
    void RefreshMenus() { EventEnableMenuItems(); }

    // Raises the activation event as the window system does: once the
    // current event delivery has returned, never inside a running one.
    void PostActivate();

    // Controls registered by name, with an index for control arrays (-1 for
    // a plain control).
    void registerControl(const QString& name, int index, QWidget* control);
    void unregisterControl(const QString& name, int index);
    QWidget* control(const QString& name, int index = -1) const;
    template <class T>
    T* controlAs(const QString& name, int index = -1) const {
        return qobject_cast<T*>(control(name, index));
    }
    // Indices of a control array in ascending order.
    QList<int> controlIndices(const QString& name) const;

    // How a new element of the control array `name` is made (given its
    // index); set by the form builder for every array it creates.
    void setElementFactory(const QString& name, std::function<QWidget*(int index)> make);
    QWidget* makeElement(const QString& name, int index) const;

    // Default and cancel roles: Return presses the default button and
    // Escape the cancel button when the window's key handler leaves the key
    // alone. A hidden or disabled button takes neither key.
    void setDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    QAbstractButton* defaultButton() const { return defaultButton_; }
    QAbstractButton* cancelButton() const { return cancelButton_; }

    // The window a dialog window belongs to: it opens over that window, the
    // window manager keeps it above it, and the keyboard goes back to it when
    // the dialog closes. Unset (or hidden), a dialog belongs to the window
    // that owns new dialogs when it shows (OwningWindow()).
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QWidget* Owner() const { return owner_; }

    // Called once the instance is released (closed); the accessor of the
    // window's single instance uses it to forget the object.
    void setReleaseHook(std::function<void()> hook) { releaseHook_ = std::move(hook); }

protected:
    // Events of the window. The defaults do nothing.
    virtual void EventOpen() {}
    virtual bool EventCancelClose() { return false; }  // true keeps the window open
    virtual void EventClose() {}
    virtual void EventActivate() {}
    virtual void EventDeactivate() {}
    virtual void EventResized() {}
    virtual void EventMoved() {}
    virtual void EventMinimize() {}
    virtual void EventMaximize() {}
    virtual void EventRestore() {}
    virtual bool EventKeyDown(int key, const QString& text) { (void)key; (void)text; return false; }
    virtual bool EventMouseDown(int x, int y) { (void)x; (void)y; return false; }
    virtual void EventMouseDrag(int x, int y) { (void)x; (void)y; }
    virtual void EventMouseUp(int x, int y) { (void)x; (void)y; }
    virtual void EventMouseMove(int x, int y) { (void)x; (void)y; }
    virtual void EventEnableMenuItems() {}
    // Repaint of the window: may draw on its graphics.
    virtual void EventPaint(Graphics& g) { (void)g; }

    // Runs `body` as this window's activation handler when none is running;
    // otherwise the activation event runs again once the running one returns.
    void RunAsActivation(const std::function<void()>& body);

    // Shows a dialog that waits for its answer in its open handler: over its
    // owner, modal to it (the owner takes no clicks or keys until the dialog
    // has gone, so no handler of the owner runs inside the wait), raised and
    // active.
    void ShowWaitingDialog();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Handlers that may wait in an event loop run from a posted call, after
    // Qt's delivery of the window-system event has returned. Repeats that
    // arrive while one is pending coalesce; one that arrives while the
    // handler runs makes it run once more afterwards; none re-enters.
    enum class Deferred { Activate, Deactivate, Resized, Minimize, Maximize, Restore, Count };
    struct DeferredState {
        bool pending = false;
        bool running = false;
        bool again = false;
    };
    void defer(Deferred which);
    void runDeferred(Deferred which, const std::function<void()>& body);
    void dispatch(Deferred which);
    bool handlerRunning() const;
    void release();

    DeferredState deferred_[static_cast<int>(Deferred::Count)];

    void resizeWindow(int width, int height);

    QString className_;
    WindowFrame frame_;
    Canvas* client_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMap<QString, QMap<int, QPointer<QWidget>>> controls_;
    QHash<QString, std::function<QWidget*(int)>> elementFactories_;
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> shownOver_;  // the window this dialog was last shown over
    std::function<void()> releaseHook_;
    int windowStateCode_ = 0;
    int openDepth_ = 0;
    bool opened_ = false;
    bool closed_ = false;
    bool closing_ = false;
    bool paintingBeforeMap_ = false;
};

// Keys that come while a wait is ending. The key that ends a wait (a
// picture screen's "any key") may be the first of several that the window
// system hands over at once, as it does when the program was busy for a
// moment: the next key (the L of Ctrl+L, whose Ctrl ended the wait) would
// otherwise reach the window before the wait has seen its end, and be lost
// to the menus still off. From HoldKeys() on, keys are held back;
// ReleaseHeldKeys() delivers them in their order in the event turn after the
// caller's, once the wait's ending steps have run: a press that is the
// shortcut of a menu item that can be chosen then chooses it.
void HoldKeys();
void ReleaseHeldKeys();

// The top-level window whose class name (object name) is `className`, null
// when none is there.
Form* FindForm(const QString& className);

// The single instance of a window class, built on first use and built anew
// after the window has closed.
template <class T>
class Instance {
public:
    static T& get() {
        if (object_ == nullptr) {
            object_ = new T();
            object_->setReleaseHook([] { object_ = nullptr; });
        }
        return *object_;
    }
    static bool exists() { return object_ != nullptr; }

private:
    static inline T* object_ = nullptr;
};

}  // namespace pq
