// A window's first showing on the screen: it comes painted, and a showing
// off the screen never maps it. The first test needs X windows: like every
// suite whose name ends in OnScreen it runs on a virtual display of its own
// with a window manager (tests/support/on_screen), not in the offscreen run.
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/map_handshake.h"
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Keeps the program from painting a window: its exposes and update requests
// never reach it, so the screen shows only what the X server shows by itself.
class NoPainting : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
    }
};

// The share of the pixels of `image` inside `area` that are `rgb`.
double ShareOf(const QImage& image, const QRect& area, QRgb rgb) {
    int same = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++all)
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) ++same;
    return all > 0 ? double(same) / all : 0.0;
}

TEST(FirstFrameOnScreen, AWindowComesOnTheScreenAsTheProgramPaintsIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs X windows: tests/support/on_screen runs it";
    ASSERT_TRUE(FollowsWindowManager()) << "built without the X client library (libxcb1-dev, found through pkgconf)";
    Form w(QStringLiteral("FORMTEST"));
    w.SetBounds(200, 150, 320, 200);
    static_cast<Canvas*>(w.client())->SetBackColor(0x2080C0);
    (void)w.winId();
    NoPainting noPainting;
    w.windowHandle()->installEventFilter(&noPainting);
    w.SetShown(true);
    ASSERT_TRUE(w.WaitShown());
    // What the screen shows of the window, the program having painted
    // nothing of it: the picture laid before the map, the client's colour
    // (unlaid, the X server would show what lay under the window).
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w.winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    const QRect client(w.client()->mapTo(&w, QPoint(0, 0)), w.client()->size());
    EXPECT_GT(ShareOf(shown, client.intersected(shown.rect()), qRgb(0x20, 0x80, 0xC0)), 0.99);
    w.windowHandle()->removeEventFilter(&noPainting);
}

TEST(FirstFrame, AShowingOffTheScreenLeavesTheWindowUnmapped) {
    Form w(QStringLiteral("FORMTEST"));
    w.SetBounds(200, 150, 320, 200);
    w.SetShownOffScreen(true);
    DoEventsOnce();
    EXPECT_TRUE(w.isVisible());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_FALSE(w.windowHandle()->isVisible());
    EXPECT_EQ(HandshakeOf(&w) != nullptr && HandshakeOf(&w)->wanted(), false);
    w.SetShownOffScreen(false);
    EXPECT_FALSE(w.isVisible());
    // Its first real showing maps it as any other.
    w.SetShown(true);
    EXPECT_TRUE(w.WaitShown());
    EXPECT_TRUE(w.windowHandle()->isVisible());
}

}  // namespace
}  // namespace pq
