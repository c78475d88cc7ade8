// The tracing drivers in the digitizer window: the line follow (DUNLA), the
// raster scan (DUNLR) and the manual capture (DUNLM) with their panels,
// menus, start click and end; the marker of a manual point. The loops are
// the engines of line_follow, raster_scan and manual_capture, reaching the
// window through FormDigTraceHost.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/line_follow.h"
#include "digitizer/engine/manual_capture.h"
#include "digitizer/engine/raster_scan.h"
#include "digitizer/engine/trace_host.h"
#include "digitizer/point_markers.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

namespace {

// Connects the tracing engines to the digitizer window. Most calls pass straight to a FORMDIG
// method, but the status line is buffered: showStatus() only stores the latest value, and
// showNamedStatus() writes it to the label when events are about to run. The engines can thus
// report at every point without paying for a label update each time. It holds a reference to the
// window, so it must not outlive it; the drivers create it as a local.
class FormDigTraceHost final : public TraceHost {
public:
    explicit FormDigTraceHost(FORMDIG& w) : w_(w), line_(w.label(QStringLiteral("Label1"))) {}
    ~FormDigTraceHost() override {
        // The last stored status may still be waiting, so it is written out here. An exception
        // escaping a destructor would terminate the program, hence the catch that drops it.
        try {
            showNamedStatus(true);
        } catch (...) {
        }
    }
    FormDigTraceHost(const FormDigTraceHost&) = delete;
    FormDigTraceHost& operator=(const FormDigTraceHost&) = delete;

    bool data() override { return w_.DGP(); }
    void range() override { w_.DRANGE(); }
    void view() override { w_.DPVIEW(); }
    // The status line is brought up to date before the screen can show it:
    // whenever events run.
    void yield() override {
        // A false argument lets the frame limit skip the update, because the loop soon yields
        // again. The calls that may wait pass true, so that the user does not look at an old
        // status during a pause or a message.
        showNamedStatus(false);
        DoEventsOnce();
    }
    void events(int ms) override {
        showNamedStatus(true);
        DoEvents(ms);
    }
    void delay() override {
        showNamedStatus(true);
        w_.DIGDELAY();
    }
    void pause() override {
        showNamedStatus(true);
        w_.DPAUSE();
    }
    void error() override {
        showNamedStatus(true);
        w_.DERROR();
    }
    int32_t message(const QString& text, int32_t code, const QString& title) override {
        showNamedStatus(true);
        return MsgBox(text, code, title);
    }
    void beep() override { Beep(); }

    void showStatus(const TraceStatus& line) override {
        named_ = line;
        hasNamed_ = true;
    }
    void status(const QString& text) override {
        if (line_->Caption() != text) line_->SetCaption(text);
    }
    void showTurboBox(bool shown) override {
        QWidget* box = w_.control(QStringLiteral("Label1a"));
        if (ControlVisible(box) != shown) box->setVisible(shown);
    }
    void pointReadouts(bool always) override {
        const bool turbo = w_.controlAs<CheckBox>(QStringLiteral("Label1a"))->Value();
        // With the Label1a box ticked, points go unreported unless the caller insists or SHOWLOOP
        // is -1, and then only every third one shows: NUM 9 is shown, 10 and 11 are not.
        if (turbo && !always && !(SHOWLOOP == -1 && NUM % 3 == 0)) return;
        readouts(XTT(NUM), YTT(NUM));
    }
    void valueReadouts(float x, float y, bool polar) override {
        if (!polar) return readouts(x, y);
        // For polar data the pair is handed over through slots 9 and 10 of THETAT, which must be
        // filled before DPOL1 is called.
        THETAT(9) = x;
        THETAT(10) = y;
        w_.DPOL1(true);
    }
    void markStoredPoint() override { w_.DCSHOW2(); }
    void markScanPoint() override { w_.DCSHOW3(); }
    void searchWindow() override { w_.DCSHOW5(); }
    void moveCrosshair() override { w_.DCMOVE2(); }
    void markCrosshairPoint() override { w_.DCSHOW4(); }
    void zoomCrosshair(bool on) override {
        if (on) w_.LINEON();
        else w_.LINEOFF();
    }
    void cursor(int code) override { w_.MousePointer(code); }
    void menuCode(int code) override { w_.helpers().MenuCommand(code); }
    void checkMarks() override { w_.MCHECKED(); }
    void hideMessagePanel() override {
        w_.Panel3D6()->setVisible(false);
        w_.PANTEXT6();
    }

private:
    // The named status line onto the label: built only when it differs from
    // the one shown last (or the label was given another text meanwhile),
    // and, while a loop runs on, no more often than the screen shows it;
    // `now` when events may wait or the loop ends.
    void showNamedStatus(bool now) {
        // The label text is compared by buffer address, which is cheaper than comparing
        // characters. shownText_ keeps a reference to that buffer, so its address cannot be reused
        // for another text in the meantime. A different address with equal text costs only a
        // rebuild, since status() leaves an unchanged caption alone.
        if (!hasNamed_ || (named_ == shown_ && line_->Caption().constData() == shownText_.constData())) return;
        const double time = Microseconds();
        // A skipped status is not lost: named_ keeps it for a later call. The interval is about
        // 16667 microseconds, so after an update at 100000 a yield at 110000 is skipped and one at
        // 117000 writes.
        if (!now && time - shownAt_ < kStatusInterval) return;
        shownAt_ = time;
        shown_ = named_;
        status(named_.toString());
        // Read back from the label rather than kept from the built string, so that the address
        // test above compares with what the label itself returns.
        shownText_ = line_->Caption();
    }
    void readouts(float x, float y) {
        show("Label2", myCStr(NUM));
        show("Label3", myCStr(x));
        show("Label4", myCStr(y));
    }
    void show(const char* name, const QString& text) {
        TextField* f = w_.field(QString::fromLatin1(name));
        // Setting a field only when its text differs spares needless updates while points come in
        // quickly.
        if (f->text() != text) f->setText(text);
    }
    FORMDIG& w_;
    Label* line_;
    static constexpr double kStatusInterval = 1e6 / 60;  // microseconds: one frame of a screen
    TraceStatus named_, shown_;
    bool hasNamed_ = false;
    QString shownText_;           // the label's text when the named line was last shown
    // Starting one interval below zero lets the first update through even if the clock reads 0.
    double shownAt_ = -kStatusInterval;
};

// The status panel in the place of the instruction panel.
void ShowStatusPanel(FORMDIG& w) {
    // The position is taken from the instruction panel, which the drivers have already hidden; a
    // hidden widget keeps its geometry.
    QWidget* instruction = w.Panel3D1();
    SetControlBounds(w.Panel3D4(), ControlLeft(instruction), ControlTop(instruction), instruction->width(),
                     instruction->height());
    w.Panel3D4()->setVisible(true);
    w.PANREFRESH();
}

// The crosshair back on the scan point when a scan ends.
void EndScan(FORMDIG& w) {
    DUMCT6 = 0;
    w.shape(QStringLiteral("Line1"))->setVisible(true);
    w.shape(QStringLiteral("Line2"))->setVisible(true);
    // The scan position is a base, XA and YA, plus the travelled offset, TXA and TYA. VX and VY
    // must receive the sum before DCSHOW() is called.
    VX = XA + TXA;
    VY = YA + TYA;
    w.DCSHOW();
    w.Panel3D4()->setVisible(false);
}

// Changes the text only. Whether the panel is visible is left to the caller.
void ShowMessage(FORMDIG& w, const QString& caption) {
    w.Panel3D6()->SetCaption(caption);
    w.PANTEXT6();
}

}  // namespace

// ---- Line follow ----

void FORMDIG::DUNLA() {
    helpers_.Guarded([&] {
        FormDigTraceHost host(*this);
        if (SM == 1 && DEMOVAR1 == 0 && PWARN4 == 0) {
            // Set before the box opens, so the hint is not repeated as long as PWARN4 stays set.
            PWARN4 = 1;
            MBDUM = MsgBox(QStringLiteral("Helpful Hint:") + kCr + kCr +
                               QStringLiteral("The 'Pause' button located in the lower right corner of the digitizing "
                                              "window can be used to Pause the automatic digitize process and switch "
                                              "to Manual Mode.") +
                               kCr + kCr +
                               QStringLiteral("You can then backup, erase previously digitized points, digitize "
                                              "points manually, or change automatic digitizing speed. Automatic "
                                              "digitizing can be resumed by selecting the 'Continue' button."),
                           64, QStringLiteral("Helpful Hint"));
        }
        // DUMCT6 is 1 while the trace runs, 99 while the start click is awaited, and 0 again after
        // EndScan().
        DUMCT6 = 1;
        DUMCT5 = 0;
        KK = 0;
        SLNUM = SLW1 = SLW2 = SLW3 = SLW4 = SLW5 = 0;
        Panel3D1()->setVisible(false);
        helpers_.MenuCommand(13);
        ShowStatusPanel(*this);
        NUMOLD = NUM;
        XA = WholePixels(XAB);
        YA = WholePixels(YAB);
        // The button's caption is saved here because it is blanked when SM is 2; it is put back
        // after the start click. Menu and buttons stay off until the new start point is settled.
        TEMP7 = Command1()->text();
        if (SM == 2) {
            MENUOFF();
            Command1()->setEnabled(false);
            Command3()->setEnabled(false);
            Command1()->setText(QString());
            helpers_.MenuCommand(14);
        }
        const QString begin = QStringLiteral("Move the Mouse to Where You Wish to Begin Digitizing");
        const QString hold = QStringLiteral("Hold Secondary Mouse Button and Move Along Curve to Digitize") + kCr +
                             QStringLiteral("Release Secondary Mouse Button to Pause");
        if ((SM2 == 5 && DLM == 1) || SM2 == 6) {
            // The start click: a secondary click on the image starts the trace there.
            DUMCT6 = 99;
            ShowMessage(*this, begin + kCr + hold);
            if (SM2 == 6 && DLM == 2)
                ShowMessage(*this, begin + kCr + QStringLiteral("and Press the Secondary Mouse Button to Start"));
            Panel3D6()->setVisible(true);
            PANTEXT6();
            Picture1()->setFocus();
            // Leaving the session also ends the wait, which would otherwise go on until a click
            // that never comes. The crosshair position then becomes the base of the trace,
            // replacing the begin point.
            WaitUntil([] { return KK == 99 || EFLAG == 1; });
            XA = VX;
            YA = VY;
            DUMCT6 = 1;
            KK = 0;
        }
        Command1()->setText(TEMP7);
        // With DLM 2, TEMP1 and TEMP2 take the start position: the begin point when SM2 is 5,
        // where no click was asked for, and the clicked point when it is 6.
        if (SM2 == 5 && DLM == 2) {
            TEMP1 = WholePixels(XAB);
            TEMP2 = WholePixels(YAB);
        }
        if (SM2 == 6 && DLM == 2) {
            TEMP1 = XA;
            TEMP2 = YA;
        }
        if ((SM2 == 5 || SM2 == 6) && DLM == 2) {
            Panel3D6()->setVisible(false);
            PANTEXT6();
            DCSHOW5();
        }
        if (SM == 2 && DLM == 1) ShowMessage(*this, hold);
        if (SM == 2) {
            MENUON();
            Command1()->setEnabled(true);
            Command3()->setEnabled(true);
        }
        PUP = 0;
        // The offsets of an earlier trace must be cleared, or the new one would begin displaced
        // from XA and YA by that amount.
        TXA = TYA = 0;
        DPVIEW();
        LineFollower(host).Run();
        EndScan(*this);
    });
}

// ---- Raster scan ----

void FORMDIG::DUNLR() {
    helpers_.Guarded([&] {
        FormDigTraceHost host(*this);
        Panel3D1()->setVisible(false);
        PANTEXT1();
        helpers_.MenuCommand(13);
        ShowStatusPanel(*this);
        // With no image loaded the scan receives this empty picture instead of a null pointer
        // being dereferenced. Being static, it outlives the scan object.
        static const Picture none;
        const Picture* picture = loadedPicture();
        RasterScan(host, picture != nullptr ? *picture : none).Run();
        EndScan(*this);
    });
}

// ---- Manual capture ----

void FORMDIG::DUNLM() {
    helpers_.Guarded([&] {
        FormDigTraceHost host(*this);
        Command3()->setVisible(true);
        Picture1()->setFocus();
        DUMCT2 = 0;
        SP = 0;
        CPDEL = 0;
        PUP = 0;
        if (PAM == 3) {
            ShapeControl* box = shape(QStringLiteral("Shape3"));
            // Twice the scaled length plus one gives an odd side with a true centre pixel: a
            // scaled length of 5 makes a box 11 wide, five pixels on either side of the centre.
            box->resize(2 * ImageLengthToWindow(MSS, iWidth, SSX) + 1, 2 * ImageLengthToWindow(MSS, iDepth, SSY) + 1);
            line(QStringLiteral("ShapeL1"))->setVisible(true);
        }
        DCSHOW();
        // When DUMCT9 is not 0, the panels, NUMOLD and the XA, YA position are left as they stand.
        if (DUMCT9 == 0) {
            Panel3D1()->setVisible(false);
            ShowStatusPanel(*this);
            NUMOLD = NUM;
            XA = WholePixels(XX3);
            YA = WholePixels(YY3);
        }
        if (DI == QLatin1String("D")) RRDUM = 0;
        DPVIEW();
        LINEON();
        // A message that is already on the panel is kept; the manual help appears only when the
        // panel is free.
        if (!ControlVisible(Panel3D6())) {
            Panel3D6()->SetCaption(QStringLiteral("Manual Mode") + kCr +
                                   QStringLiteral("Primary Mouse or Keyboard Arrows to Move") + kCr +
                                   QStringLiteral("Secondary Mouse or Space Bar to Digitize Point"));
            Panel3D6()->setVisible(true);
            PANTEXT6();
            Picture1()->setFocus();
        }
        ManualCapture(host).Loop();
        // The panel may carry another message by now, so it is closed only if its caption still
        // begins with "Manual". EndScan() is not called here, so the status panel stays up after
        // the capture.
        if (Panel3D6()->Caption().left(6) == QLatin1String("Manual")) {
            Panel3D6()->setVisible(false);
            PANTEXT6();
        }
    });
}

void FORMDIG::DCSHOW4() {
    helpers_.Guarded([&] {
        hideShowLoopMarkers();
        // CX and CY are shared with DPSET(), which takes no arguments and draws at whatever
        // position they hold, so both must be converted first.
        CX = ImageToWindowX(VX);
        CY = ImageToWindowY(VY);
        DPSET();
    });
}

void FORMDIG::DPSET() {
    helpers_.Guarded([&] {
        // A point scrolled or zoomed out of view is skipped without an error. Positions exactly on
        // the edge, such as CX equal to SSX, still get their marker.
        if (CX < 0 || CX > SSX || CY < 0 || CY > SSY) return;
        DrawMarker(graphics(), CX, CY, D1COL2);
    });
}

}  // namespace pq
