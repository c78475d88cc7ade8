#include "platform/window_manager.h"

#include "platform/map_handshake.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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

// The root window of the first screen, the one whose window manager owns
// WM_S0.
xcb_window_t RootOf(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// How long a window manager that has arrived leaves the root window alone
// before it counts as started (doubled at each further check). Not a
// measure of anything: a window manager sets the root up in a burst of
// changes, then waits for its clients; too short a pause costs only a map
// sent again that is answered once, too long one only delays a window a
// window manager had left waiting.
constexpr int kWindowManagerStartMs = 250;
// How long after its arrival changes to the root window still hold back the
// first check.
constexpr int kWindowManagerStartHoldMs = 4000;

// Follows the X events of the program's shown windows.
class WindowManagerWatch final : public QAbstractNativeEventFilter {
public:
    explicit WindowManagerWatch(xcb_connection_t* connection)
        : connection_(connection),
          wmState_(InternAtom(connection, "WM_STATE")),
          wmSelection_(InternAtom(connection, "WM_S0")),
          supportingWmCheck_(InternAtom(connection, "_NET_SUPPORTING_WM_CHECK")),
          root_(RootOf(connection)) {
        started_.setSingleShot(true);
        QObject::connect(&started_, &QTimer::timeout, [this] { windowManagerStarted(); });
        QCoreApplication::instance()->installNativeEventFilter(this);
        // The watch begins with the program's first map. A window manager
        // that named itself before may be in its first moments still, so it
        // counts as arriving now; one that has run for long answers the
        // first maps well within the pause, and nothing is sent again.
        maybeArrived(namedManagerWindow());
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

    MapHandshake& handshake(xcb_window_t window) {
        auto it = windows_.find(window);
        if (it != windows_.end()) return *it;
        it = windows_.insert(window, MapHandshake());
        // A window first shown while a window manager starts is one more it
        // has not answered yet.
        if (started_.isActive()) it->windowManagerArrived();
        return *it;
    }
    const MapHandshake* find(xcb_window_t window) const {
        auto it = windows_.constFind(window);
        return it == windows_.constEnd() ? nullptr : &*it;
    }

    // Lays `picture` (32-bit RGB, the window's size) behind the window as its
    // background, which the X server paints the moment the window becomes
    // viewable, until the window's first expose. False, and nothing laid,
    // where the window's pixels are not 32-bit RGB words as the picture holds
    // them (a server of the other byte order, a window with alpha).
    bool layFirstFrame(xcb_window_t window, const QImage& picture) {
        const uint8_t depth = rgbDepth(window);
        if (depth == 0 || picture.isNull() || picture.format() != QImage::Format_RGB32) return false;
        const int width = picture.width();
        const int height = picture.height();
        if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
        const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
        xcb_create_pixmap(connection_, depth, pixmap, window, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        const xcb_gcontext_t gc = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc, pixmap, 0, nullptr);
        // As many rows a request as the server takes (its length counts
        // 4-byte units, the request's own header of 24 bytes included).
        const size_t row = size_t(width) * 4;
        const size_t room = size_t(xcb_get_maximum_request_length(connection_)) * 4;
        const int rowsPerRequest = room > row + 24 ? int(std::min<size_t>((room - 24) / row, size_t(height))) : 1;
        for (int top = 0; top < height; top += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, height - top);
            // The picture's rows lie one after another, 4 bytes a pixel.
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(width),
                          static_cast<uint16_t>(rows), 0, static_cast<int16_t>(top), 0, depth,
                          static_cast<uint32_t>(row * size_t(rows)), picture.constScanLine(top));
        }
        xcb_free_gc(connection_, gc);
        const uint32_t background = pixmap;
        xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXMAP, &background);
        // The window holds the pixmap as long as it is its background.
        xcb_free_pixmap(connection_, pixmap);
        xcb_flush(connection_);
        firstFrames_.insert(window);
        return true;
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
            // A window manager names itself on the root window once it has
            // taken the screen on (Qt follows the root's properties).
            if (e->atom == supportingWmCheck_ && e->state == XCB_PROPERTY_NEW_VALUE) {
                maybeArrived(namedManagerWindow());
                break;
            }
            // A window manager that is starting sets up the root window's
            // properties: it has not started while it does (other clients
            // change them too, so this holds the check back only so long).
            if (e->window == root_ && started_.isActive() && !startHoldLimit_.hasExpired()) started_.start();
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
        case XCB_EXPOSE: {
            // The server has painted the laid picture; from now on the
            // program paints the window itself, and an exposure shows
            // nothing stale.
            const xcb_window_t window = reinterpret_cast<const xcb_expose_event_t*>(event)->window;
            if (firstFrames_.remove(window)) {
                const uint32_t none = XCB_BACK_PIXMAP_NONE;
                xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXMAP, &none);
                xcb_flush(connection_);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            windows_.remove(e->window);
            firstFrames_.remove(e->window);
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

    // The window a window manager names as its own on the root window
    // (_NET_SUPPORTING_WM_CHECK); none before one has taken the screen on.
    xcb_window_t namedManagerWindow() {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection_, 0, root_, supportingWmCheck_, XCB_ATOM_WINDOW, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &free);
        if (reply == nullptr || xcb_get_property_value_length(reply.get()) < 4) return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // A window manager other than the last one seen has taken the screen
    // on: every window is told, one that is off the screen and waits for no
    // answer any more is mapped again, and the window manager's start is
    // followed.
    void maybeArrived(xcb_window_t managerWindow) {
        if (managerWindow == XCB_WINDOW_NONE || managerWindow == managerWindow_) return;
        managerWindow_ = managerWindow;
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            it->windowManagerArrived();
            remapIfLost(it.key(), *it);
        }
        startChecks_ = 0;
        startHoldLimit_.setRemainingTime(kWindowManagerStartHoldMs);
        started_.start(kWindowManagerStartMs);
    }

    // The window manager that arrived has left the root window alone for a
    // while: it has started, and a map of ours still unanswered is sent
    // again, which wakes a window manager that left it waiting and is taken
    // on by one that dropped it. Checked again, each time after a longer
    // quiet, while a window waits for it (up to the remap limit).
    void windowManagerStarted() {
        bool waiting = false;
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            it->windowManagerStarted();
            remapIfLost(it.key(), *it);
            waiting = waiting || it->awaitsNewWindowManager();
        }
        if (waiting && ++startChecks_ < MapHandshake::kRemapLimit)
            started_.start(kWindowManagerStartMs << startChecks_);
    }

    // The window's depth when its pixels are 32-bit words holding red, green
    // and blue in the bytes a little-endian picture holds them (the usual
    // 24-bit TrueColor screen); 0 otherwise.
    uint8_t rgbDepth(xcb_window_t window) {
        if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return 0;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return 0;
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &free);
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &free);
        if (geometry == nullptr || attributes == nullptr || geometry->depth != 24) return 0;
        bool wordPixels = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
            if (f.data->depth == 24) wordPixels = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
        if (!wordPixels) return 0;
        for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen))
            for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem > 0; xcb_depth_next(&d)) {
                if (d.data->depth != 24) continue;
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v))
                    if (v.data->visual_id == attributes->visual)
                        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                                       v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF
                                   ? 24
                                   : 0;
            }
        return 0;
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
    // after all (its map came while it still let go of the window), or left
    // unanswered as it arrived: mapped again, as a new map request. The
    // window is withdrawn already (unmapped, and no window manager holds it),
    // so the map is all a window manager needs to take it on.
    void remapIfLost(xcb_window_t window, MapHandshake& handshake) {
        if (!handshake.needsRemap()) return;
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        handshake.remapped();
    }

    xcb_connection_t* connection_;
    xcb_atom_t wmState_;
    xcb_atom_t wmSelection_;
    xcb_atom_t supportingWmCheck_;
    xcb_window_t root_;
    // The window named by the last window manager seen arriving.
    xcb_window_t managerWindow_ = XCB_WINDOW_NONE;
    bool seenManaging_ = false;
    // Runs from a window manager's arrival until it has left the root window
    // alone for a while (see windowManagerStarted).
    QTimer started_;
    QDeadlineTimer startHoldLimit_;
    int startChecks_ = 0;
    QHash<xcb_window_t, MapHandshake> windows_;
    // Windows whose background is their laid first frame.
    QSet<xcb_window_t> firstFrames_;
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

void PaintBeforeMap(QWidget* window) {
    WindowManagerWatch* watch = ManagerWatch();
    if (watch == nullptr || window == nullptr || !window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    // The X window, not yet mapped.
    (void)window->winId();
    const xcb_window_t id = XWindowOf(window);
    if (id == 0) return;
    const qreal ratio = window->devicePixelRatioF();
    QImage picture((QSizeF(window->size()) * ratio).toSize(), QImage::Format_RGB32);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(ratio);
    picture.fill(window->palette().color(QPalette::Window));
    window->render(&picture);
    watch->layFirstFrame(id, picture);
}

#else

bool FollowsWindowManager() { return false; }
void PaintBeforeMap(QWidget*) {}
void NoteMapRequest(QWidget*) {}
void NoteUnmapRequest(QWidget*) {}
const MapHandshake* HandshakeOf(const QWidget*) { return nullptr; }

#endif

}  // namespace pq
