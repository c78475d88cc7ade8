#include "platform/window_manager.h"

#include "platform/map_handshake.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <memory>

#ifdef PQ_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace pq {

#ifdef PQ_HAVE_XCB

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                      &free);
    return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Follows the X events of the program's shown windows.
class WindowManagerWatch final : public QAbstractNativeEventFilter {
public:
    explicit WindowManagerWatch(xcb_connection_t* connection)
        : connection_(connection),
          wmState_(InternAtom(connection, "WM_STATE")),
          wmSelection_(InternAtom(connection, "WM_S0")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Whether a window manager runs: it owns the screen's manager
    // selection, or it has been seen answering.
    bool windowManagerRuns() {
        if (seenManaging_) return true;
        const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(connection_, wmSelection_);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> reply(
            xcb_get_selection_owner_reply(connection_, cookie, nullptr), &free);
        return reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    }

    MapHandshake& handshake(xcb_window_t window) { return windows_[window]; }
    const MapHandshake* find(xcb_window_t window) const {
        auto it = windows_.constFind(window);
        return it == windows_.constEnd() ? nullptr : &*it;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Events another client sent (the synthetic unmap of a withdrawal)
        // tell nothing of the window's state.
        if ((event->response_type & 0x80) != 0) return false;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            noted(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window, &MapHandshake::mapNotified);
            break;
        case XCB_UNMAP_NOTIFY:
            noted(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window, &MapHandshake::unmapNotified);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->atom != wmState_) break;
            if (auto it = windows_.find(e->window); it != windows_.end()) {
                const MapHandshake::WmState state =
                    e->state == XCB_PROPERTY_DELETE ? MapHandshake::WmState::Withdrawn : readWmState(e->window);
                if (state != MapHandshake::WmState::Withdrawn) seenManaging_ = true;
                it->wmStateChanged(state);
                remapIfLost(e->window, *it);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            windows_.remove(e->window);
            break;
        }
        default: break;
        }
        return false;
    }

private:
    // A map or unmap of one of the program's windows, as the X server tells it.
    void noted(xcb_window_t window, void (MapHandshake::*what)()) {
        if (auto it = windows_.find(window); it != windows_.end()) {
            ((*it).*what)();
            remapIfLost(window, *it);
        }
    }

    MapHandshake::WmState readWmState(xcb_window_t window) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, 0, window, wmState_, wmState_, 0, 2);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &free);
        if (reply == nullptr || xcb_get_property_value_length(reply.get()) < 4) return MapHandshake::WmState::Withdrawn;
        const uint32_t state = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        if (state == 1) return MapHandshake::WmState::Normal;
        if (state == 3) return MapHandshake::WmState::Iconic;
        return MapHandshake::WmState::Withdrawn;
    }

    // A window the program wants shown that the window manager withdrew
    // after all (its map came while it still let go of the window): mapped
    // again now that the withdrawal is over, as a new map request.
    void remapIfLost(xcb_window_t window, MapHandshake& handshake) {
        if (!handshake.needsRemap()) return;
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        handshake.remapped();
    }

    xcb_connection_t* connection_;
    xcb_atom_t wmState_;
    xcb_atom_t wmSelection_;
    bool seenManaging_ = false;
    QHash<xcb_window_t, MapHandshake> windows_;
};

WindowManagerWatch* ManagerWatch() {
    static WindowManagerWatch* watch = [] () -> WindowManagerWatch* {
        auto* app = qGuiApp;
        if (app == nullptr) return nullptr;
        auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
        // Lives as long as the program's connection to the X server.
        return new WindowManagerWatch(x11->connection());
    }();
    return watch;
}

xcb_window_t XWindowOf(const QWidget* window) {
    const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
    return handle != nullptr && handle->handle() != nullptr ? static_cast<xcb_window_t>(handle->winId()) : 0;
}

}  // namespace

bool FollowsWindowManager() { return ManagerWatch() != nullptr; }

void NoteMapRequest(QWidget* window) {
    WindowManagerWatch* watch = ManagerWatch();
    const xcb_window_t id = XWindowOf(window);
    if (watch == nullptr || id == 0) return;
    watch->handshake(id).mapRequested(watch->windowManagerRuns());
}

void NoteUnmapRequest(QWidget* window) {
    WindowManagerWatch* watch = ManagerWatch();
    const xcb_window_t id = XWindowOf(window);
    if (watch == nullptr || id == 0) return;
    watch->handshake(id).unmapRequested(watch->windowManagerRuns());
}

const MapHandshake* HandshakeOf(const QWidget* window) {
    WindowManagerWatch* watch = ManagerWatch();
    const xcb_window_t id = XWindowOf(window);
    return watch == nullptr || id == 0 ? nullptr : watch->find(id);
}

#else

bool FollowsWindowManager() { return false; }
void NoteMapRequest(QWidget*) {}
void NoteUnmapRequest(QWidget*) {}
const MapHandshake* HandshakeOf(const QWidget*) { return nullptr; }

#endif

}  // namespace pq
