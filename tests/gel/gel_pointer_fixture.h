// The gel window open on a 240 x 160 gel image shown at twice its size
// (480 x 320 window pixels), in the box drawing stage, with the pointer and
// keys driven through the platform's mouse and key events. An even window
// x is image column x / 2; box edge v is drawn at window 2 v + 1.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace pq::test {

struct Rect {
    int l, t, r, b;
    bool operator==(const Rect&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.l << "," << r.t << " - " << r.r << "," << r.b << "]";
}
inline Rect EdgesOf(int i) { return {GBOXL(i), GBOXT(i), GBOXR(i), GBOXB(i)}; }

class GelPointer : public ::testing::Test {
protected:
    // Runs `body` as the gel session on `picture` (a gel when none).
    void Session(const std::function<void(FORMDIG2&)>& body, QImage picture = {}) {
        if (picture.isNull()) picture = fixture::DrawGelPicture({240, 160}, 6);
        FV9 = 30, FV10 = 40, FV11 = 480 + 148, FV12 = 320 + 110;
        GSM = 2, GSQ = 1, GLW = 1, GLDM = 1, GCA = 1, PGLP = 0, GCOUNT = 0, GCOUNT2 = 0;
        DINDEX = 1, BINDEX = 0, XFLAG = 0, DROI2 = 0, JJ = 0, TWARN2 = 0, DUMCT5 = 0, DUMCT18 = 0, KK = 0;
        FORMDIG2& w = FORMDIG2::instance();
        w.OpenOnPicture(std::make_shared<const Picture>(picture), QStringLiteral("gel.png"), [&] {
            ASSERT_EQ(SSX, 480);
            ASSERT_EQ(SSY, 320);
            // The blink ticks only where a test asks: the window enables its
            // timer again after a drag, but a timer without a mode stays still.
            w.Timer2()->SetMode(0);
            MousePointer(0);
            body(w);
            EFLAG = 1;
        });
        DoEvents(0);
    }
    static void MousePointer(int code) { FORMDIG2::instance().MousePointer(code); }

    void press(int x, int y) {
        services.buttons = Qt::LeftButton;
        QTest::mousePress(client(), Qt::LeftButton, services.modifiers, QPoint(x, y));
    }
    void move(int x, int y) { QTest::mouseMove(client(), QPoint(x, y)); }
    // Lets the release watch find the button up.
    void release(int x, int y) {
        services.buttons = Qt::NoButton;
        QTest::mouseRelease(client(), Qt::LeftButton, services.modifiers, QPoint(x, y));
        DoEvents(40);
    }
    void drag(QPoint from, QPoint to) {
        press(from.x(), from.y());
        move((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        move(to.x(), to.y());
        release(to.x(), to.y());
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        services.modifiers = mods;
        QTest::keyClick(&FORMDIG2::instance(), static_cast<Qt::Key>(k), mods);
        services.modifiers = Qt::NoModifier;
    }
    static QWidget* client() { return FORMDIG2::instance().client(); }
    static QString cell(int row, int column) { return FORMDIG2::instance().Grid1()->Cell(row, column); }

    ScriptedServices services;
};

}  // namespace pq::test
