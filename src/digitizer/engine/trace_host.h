// What the tracing loops ask of the window they run in: the data pixel test
// at the scan point, the re-centring of the scan view, the event loop, the
// pause, and the marks and readouts that show progress. The loops themselves
// keep their state in the shared globals (scan point XA + TXA, YA + TYA).
//
// The digitizer window implements every hook; PictureTraceHost runs the loops
// on a picture alone, for tests, benchmarks and batches without a window.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/image_rows.h"
#include "digitizer/engine/pixel_test.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>

namespace pq {

// A status line of the loops, named rather than built: its text and the
// arrows of the follow direction around it (">> text >>", "<< text <<"), so
// that a host builds the words only when it shows them.
struct TraceStatus {
    enum class Arrows : uint8_t { None, Right, Left };
    const char* text = "";
    Arrows arrows = Arrows::None;

    QString toString() const;
    bool operator==(const TraceStatus& other) const {
        return arrows == other.arrows && (text == other.text || std::strcmp(text, other.text) == 0);
    }
};

class PictureTraceHost;

class TraceHost {
public:
    virtual ~TraceHost() = default;

    // The plain picture host, when this is one whose hooks nobody changed:
    // the loops may then call its hooks directly rather than through this
    // interface (null for every other host).
    virtual PictureTraceHost* plain() { return nullptr; }

    // ---- Pixels and the scan view ----
    // The data pixel test at the scan point.
    virtual bool data() = 0;
    // The settings of that test, for loops that test many pixels at once.
    virtual DataPixelSettings pixelSettings() const { return DataPixelSettings::FromGlobals(); }
    // After a move of the scan point: the tile centre takes the offset when
    // it nears the zoom box's edge (and the semi-automatic wait for the mouse).
    virtual void range() = 0;
    // The scan view around the tile centre.
    virtual void view() {}

    // ---- Time ----
    // One turn of the event loop without waiting.
    virtual void yield() {}
    // The event loop for up to `ms` milliseconds.
    virtual void events(int ms) { (void)ms; }
    // The speed delay chosen by XDELAY.
    virtual void delay() {}
    // The pause, after the caller toggled the pause state.
    virtual void pause() {}
    // An error caught by a loop: reported, and EFLAG = 1.
    virtual void error() { EFLAG = 1; }

    // ---- Messages ----
    // A message box with the buttons and icon of `code` (as the platform's
    // MsgBox takes them) and its answer; a beep. The window shows them;
    // without one nothing is shown and the answer is OK.
    virtual int32_t message(const QString& text, int32_t code, const QString& title) {
        (void)text, (void)code, (void)title;
        return 1;
    }
    virtual void beep() {}

    // ---- Progress shown ----
    // The loops name their status line through showStatus, as often as they
    // pass a step. By default a host takes the text (status) when the named
    // line changes; a window that shows it may take it later, when its
    // screen can show it.
    virtual void showStatus(const TraceStatus& line) {
        if (shownStatus_ && line == lastStatus_) return;
        shownStatus_ = true;
        lastStatus_ = line;
        status(line.toString());
    }
    virtual void status(const QString& text) { (void)text; }
    virtual void showTurboBox(bool shown) { (void)shown; }
    // N, X and Y of the point just stored; with the turbo box ticked only when
    // `always` (or every third point of the show loop).
    virtual void pointReadouts(bool always) { (void)always; }
    // N, X and Y (or N, r and theta in the polar mode when `polar`) from the
    // values given, each written only when its text changes.
    virtual void valueReadouts(float x, float y, bool polar) { (void)x, (void)y, (void)polar; }
    // The screen crosshair on the point just stored (XAT, YAT), on the scan
    // point, and the vertical search window around (TEMP1, TEMP2).
    virtual void markStoredPoint() {}
    virtual void markScanPoint() {}
    virtual void searchWindow() {}
    // The crosshair display and zoom box at (VX, VY); the marker of a manual
    // point there; the zoom box's crosshair lines on or off.
    virtual void moveCrosshair() {}
    virtual void markCrosshairPoint() {}
    virtual void zoomCrosshair(bool on) { (void)on; }
    virtual void cursor(int code) { (void)code; }
    // A digitizer menu state code applied now; the option check marks.
    virtual void menuCode(int code) { (void)code; }
    virtual void checkMarks() {}
    // The message panel hidden after an automatic pause.
    virtual void hideMessagePanel() {}

private:
    TraceStatus lastStatus_;
    bool shownStatus_ = false;
};

// The loops on a picture alone: the data pixel test reads the picture's
// rows, the re-centring is plain arithmetic, nothing is shown, and the
// messages and beeps are kept in order, each message answered OK.
class PictureTraceHost : public TraceHost {
public:
    PictureTraceHost(const ImageRows& picture, const DataPixelSettings& settings);
    // Only the host itself: a subclass may watch or change any hook.
    PictureTraceHost* plain() override;
    bool data() override { return test_(XA + TXA, YA + TYA); }
    DataPixelTest& plainTest() { return test_; }
    DataPixelSettings pixelSettings() const override { return settings_; }
    void range() override;
    int32_t message(const QString& text, int32_t code, const QString& title) override;
    void beep() override { ++beeps; }

    struct Message {
        QString text;
        int32_t code = 0;
        QString title;
    };
    QList<Message> messages;
    int32_t beeps = 0;

private:
    DataPixelSettings settings_;
    DataPixelTest test_;
};

// The re-centring rule: an offset of SSW2 - RS - 1 (SSH2 - RS - 1) or more
// from the tile centre moves the centre onto the measuring point. Sets DFLAG2
// and, when the tile moved, DFLAG; returns whether it moved.
// The same rule on copies of those globals, with the offsets that move the
// centre (SSW2 - RS - 1, SSH2 - RS - 1) given.
template <class Int>
[[gnu::always_inline]] inline bool RecentreOn(Int& xa, Int& txa, Int& ya, Int& tya, Int& dflag, Int& dflag2,
                                              int32_t reachX, int32_t reachY) {
    dflag2 = 0;
    if (txa >= reachX || -txa >= reachX) {
        xa += txa;
        txa = 0;
        dflag = dflag2 = 1;
    }
    if (tya >= reachY || -tya >= reachY) {
        ya += tya;
        tya = 0;
        dflag = dflag2 = 1;
    }
    return dflag2 == 1;
}
[[gnu::always_inline]] inline bool Recentre() {
    return RecentreOn(XA, TXA, YA, TYA, DFLAG, DFLAG2, SSW2 - RS - 1, SSH2 - RS - 1);
}

// The pause toggle protocol: a pause in force is asked to end; the pause
// state flips. The caller then runs the pause.
void TogglePause();

// " Data Memory Full: " ... shown through the host when the data set holds
// MNUM points.
void ShowMemoryFull(TraceHost& host);

}  // namespace pq
