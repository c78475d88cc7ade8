// The measuring stage of a gel session pass: every lane's density profile
// or every segment's and dot blot's totals, with the window showing which
// box is measured and how far it has come, and the live traces of the
// lanes; then the profile or results stage.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/engine/background_regions.h"
#include "gel/engine/box_totals.h"
#include "gel/engine/kernel_messages.h"
#include "gel/engine/lane_profile.h"
#include "gel/formdig2_pace.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/resets.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pq {

namespace {

// The saturation check over one box: on while it is asked for and has not
// warned yet this session. The run carries on from the box measured before
// and on into the next one, in the order the zoom box pages through them.
class SaturationWatch {
public:
    SaturationWatch(BoxPassHooks& hooks, const GelKernelSettings& settings, const GelBox& box, int32_t tileWidth,
                    int32_t tileHeight) {
        if (GSC != 2 || TWARN3 != 0) return;
        on_ = true;
        SEGSAT3 = SaturationRun::Threshold(box);
        hooks.saturation = &run_;
        hooks.saturationThreshold = SEGSAT3;
        hooks.tileWidth = std::max(2, tileWidth);
        hooks.tileHeight = std::max(2, tileHeight);
        // Clipped pixels are equal as read; a background correction or a
        // calibration would step them apart or shift them below the limit.
        if (settings.correct && settings.background >= BackgroundRegion) {
            GelKernelSettings asRead = settings;
            asRead.correct = false;
            asRead_.emplace(asRead);
            hooks.saturationKernel = &*asRead_;
        }
        hooks.saturated = [](int32_t threshold, int32_t value) {
            TWARN3 = 1;
            MBDUM = MsgBox(SaturationWarningText(threshold, static_cast<float>(value)), 48,
                           QStringLiteral("Saturation Warning"));
        };
    }
    ~SaturationWatch() {
        if (!on_) return;
        SEGSAT1 = run_.previous;
        SEGSAT2 = run_.repeats;
    }
    SaturationWatch(const SaturationWatch&) = delete;
    SaturationWatch& operator=(const SaturationWatch&) = delete;

private:
    bool on_ = false;
    SaturationRun run_{SEGSAT1, SEGSAT2};
    std::optional<GelKernel> asRead_;
};

// Trace colours of lane i on the live profile and over the image.
uint32_t ProfileTraceColour(int32_t i) {
    static constexpr uint32_t kColours[5] = {0x00DCDC, 0x0000FF, 0xFF0000, 0x00DC00, 0xFF00FF};
    return kColours[i % 5];
}
uint32_t ImageTraceColour(int32_t i, bool negative) {
    static constexpr uint32_t kPositive[5] = {0x00FFFF, 0x3232FF, 0xFF0000, 0x00FF00, 0xC800C8};
    static constexpr uint32_t kNegative[5] = {0x00FFFF, 0x6496FF, 0xFF1919, 0x00FF00, 0xFF64FF};
    return negative ? kNegative[i % 5] : kPositive[i % 5];
}

GelBox BoxOf(int32_t i) { return GelBox{GBOXL(i), GBOXT(i), GBOXR(i), GBOXB(i)}; }

// Percentage in steps of 5.
int32_t FiveStep(double share) { return static_cast<int32_t>(std::lround(share * 20)) * 5; }

// Line segments of one colour gathered between two showings and drawn
// through one painter, pixel for pixel as one DrawLine each.
class TraceBatch {
public:
    TraceBatch(Graphics& g, uint32_t colour) : g_(g), colour_(colour) {}
    void add(int x1, int y1, int x2, int y2) {
        lines_.emplace_back(x1, y1, x2, y2);
        area_ |= QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    }
    void draw() {
        if (lines_.empty()) return;
        const int m = g_.PenWidth + 1;
        const QPen pen(QColor::fromRgb(colour_ & 0xFFFFFFu), g_.PenWidth <= 1 ? 0 : g_.PenWidth);
        g_.PaintBatch(area_.adjusted(-m, -m, m, m), [&](QPainter& p) {
            p.setPen(pen);
            for (const QLine& l : lines_) p.drawLine(l);
        });
        lines_.clear();
        area_ = QRect();
    }

private:
    Graphics& g_;
    uint32_t colour_;
    std::vector<QLine> lines_;
    QRect area_;
};

}  // namespace

ScreenPace& MeasuringPace() {
    static ScreenPace pace;
    return pace;
}
const bool kResetMeasuringPace = RegisterReset([] { MeasuringPace() = ScreenPace(); });

void FORMDIG2::DIGDELAY() { MeasuringStep(MeasuringTurn::SpeedPause); }

bool FORMDIG2::MeasuringStep(MeasuringTurn turn, const std::function<void()>& beforeShowing) {
    const auto goesOn = [this] { return EFLAG != 1 && !isClosed(); };
    if (turn == MeasuringTurn::SpeedPause) {
        static constexpr int kMs[6] = {0, 0, 1, 20, 100, 500};
        if (GDELAY >= 2 && GDELAY <= 5) {
            ++speedWaits_;
            DoEvents(kMs[GDELAY]);
        }
        return goesOn();
    }
    ScreenPace& pace = MeasuringPace();
    // At the fastest speed the turns show at a screen's pace (the last
    // lane's last row whatever the pace), the crosshair's pause too while
    // boxes are measured; the negative guess's sample points show each.
    const bool paced = GDELAY <= 1 && turn != MeasuringTurn::SamplePoint &&
                       (turn != MeasuringTurn::CrosshairPause || measuringBoxes_);
    if (paced) {
        if (!pace.due(turn == MeasuringTurn::LastRowWalked)) return goesOn();
    } else if (turn == MeasuringTurn::CrosshairPause) {
        DoEvents(20);
        return goesOn();
    } else if (turn != MeasuringTurn::SamplePoint) {
        pace.due(true);
    }
    // What the turn shows is drawn before it, so this one turn of events
    // paints it; nothing waits for the screen beyond the waits the
    // measuring itself takes (the speed's pause, the crosshair's).
    if (beforeShowing) beforeShowing();
    DoEventsOnce();
    return goesOn();
}

GelKernelSettings FORMDIG2::BoxKernelSettings(const GelBox& box) const {
    GelKernelSettings settings = GelKernelSettings::FromGlobals();
    settings.box = box;
    if (GCA == 3 || GCA == 4) {
        settings.edgesKnown = true;
        if (GCA == 3) {
            const EdgeBackground e = SampleBoxEdges(*ImageControl1i()->Backdrop(), settings, box);
            settings.topEdge = e.top;
            settings.bottomEdge = e.bottom;
        } else {
            settings.corners = SampleBoxCorners(*ImageControl1i()->Backdrop(), settings, box);
        }
    }
    return settings;
}

void FORMDIG2::ShowBackgroundSampling(const GelBox& box) {
    if (GCA != 3 && GCA != 4) return;
    // The set-up's marks: TMB4 while the box is sampled, both cleared after.
    // The set-up's end would also put the stage code back to 0 and lay out
    // the box-drawing tools; here, in the middle of measuring, that would
    // offer the drawing tools (and the stage's handlers) over boxes still
    // being measured, so the stage and its palette stay as they are.
    TMB4 = 1;
    struct SetupEnd {
        FORMDIG2& w;
        ~SetupEnd() { w.TMB = w.TMB4 = 0; }
    } end{*this};
    if (GCA == 3) {
        // Along the top row, then the bottom row, from the left edge to one
        // before the right; the tile jumps at its margins.
        const int32_t step = GRS == 0 ? 1 : GRS;
        for (const int32_t row : {box.top, box.bottom}) {
            XA = box.left, YA = row, TXA = TYA = 0;
            DPVIEW();
            if (!MeasuringStep(MeasuringTurn::ZoomView)) return;
            while (XA + TXA < box.right) {
                TXA += step;
                DRANGE();
                if (DFLAG2 == 1 && !MeasuringStep(MeasuringTurn::ZoomView)) return;
            }
        }
    } else if (GCA == 4) {
        TXA = TYA = 0;
        // Each corner, then where the sampling leaves the tile.
        for (const auto& [x, y] : BoxCorners(box))
            if (!ShowViewAt(x, y)) return;
        ShowViewAt(box.left, box.bottom);
    }
}

bool FORMDIG2::ShowViewAt(int32_t x, int32_t y) {
    XA = x;
    YA = y;
    DPVIEW();
    return MeasuringStep(MeasuringTurn::ZoomView);
}

void FORMDIG2::CrosshairToScanPoint() {
    VX = XA + TXA;
    VY = YA + TYA;
    XA = VX;
    YA = VY;
    TXA = TYA = 0;
    DPVIEW();
}

void FORMDIG2::RedrawZoomWithCrosshair() {
    DCLS2();
    DPVIEW();
    LINEON();
}

void FORMDIG2::VPEXTRACT(const GelBox& box, BoxPassHooks& hooks, const std::function<void()>& read,
                         const QString& walkCaption) {
    const int32_t keptX = XA, keptY = YA;
    VPWIDTH = box.right - box.left;
    VPHEIGHT = box.bottom - box.top;
    VPV1 = true;
    VPV6 = 0;
    RRDUM = TXA = TYA = 0;
    hooks.tileWidth = std::max(2, SSW);
    hooks.tileHeight = std::max(2, SSH);
    hooks.colourBefore = static_cast<uint32_t>(RGB1) & 0xFFFFFFu;
    hooks.tileBegins = [this](int32_t left, int32_t top) {
        XA = left;
        YA = top;
        DPVIEW();
        return MeasuringStep(MeasuringTurn::TileShown);
    };
    // Once read (or stopped), the view around the point the reader began at.
    const auto restore = [&] {
        if (!VPV1) return;
        VPV1 = false;
        RRDUM = TXA = TYA = 0;
        XA = keptX;
        YA = keptY;
        DPVIEW();
    };
    hooks.boxRead = [&] {
        restore();
        // The rows are walked now: "% Prepared" would stand over them until
        // their first step of 5 (at speed 5, seconds), so the button names
        // the box again.
        PFLAG = 1;
        Command1()->setText(walkCaption);
    };
    const auto unhook = [&hooks] {
        hooks.tileBegins = nullptr;
        hooks.boxRead = nullptr;
    };
    try {
        read();
    } catch (...) {
        VPV1 = false;
        RRDUM = TXA = TYA = 0;
        unhook();
        throw;
    }
    restore();
    unhook();
}

void FORMDIG2::DigitizeBoxes() {
    MeasureBoxes();
    if (EFLAG == 1 || isClosed()) return;
    ProfileAndResults();
}

void FORMDIG2::MeasureBoxes() {
    Command1()->setEnabled(false);
    EFLAG = 0;
    const double start = Microseconds();
    control(QStringLiteral("Panel3D3"))->setVisible(false);
    // The zoom box cleared of its last view's lines, the focus off the
    // controls, within the pause.
    DCLS2();
    while (Microseconds() - start < 500000 && EFLAG != 1) DoEvents(1);
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        if (Shape2(i) == nullptr) continue;
        Shape2(i)->SetBorderColor(SCOL);
        SHAPE2DCOLOR(i);
        if (GSM == 3) {
            // The blot outline in the box colour, the box itself grey.
            GDRAWBLOT(i, 0, 0);
            Shape2(i)->SetBorderColor(SCOLA);
            SHAPE2DCOLOR(i);
        }
    }
    SaveBoxCopy();
    GCOUNT = 1;
    GFORMCAPTION();
    // The layout puts the measuring display in the status panel's place.
    REDRAW();
    MousePointer(11);
    MENUOFF();
    helpers_.MenuCommand(5);  // only Exit stays usable while measuring
    measuringBoxes_ = true;
    if (GSM == 1) {
        if (GSQ == 2) SequenceLetters();
        DUN1D();
    } else {
        DUN2D();
    }
    measuringBoxes_ = false;
    MousePointer(0);
    MENUON();
    for (GDUM10 = 1; GDUM10 <= DINDEX - 1; ++GDUM10) {
        if (SLABEL2(GDUM10) == nullptr) continue;
        GDRAWLABEL1(GDUM10);
        SLABEL2(GDUM10)->SetVisible(true);
    }
}

void FORMDIG2::ProfileAndResults() {
    GCOUNT = 2;
    GFORMCAPTION();
    if (GSM == 1) {
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            for (const char* edge : {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"})
                if (Record* r = element(QString::fromLatin1(edge), i)) r->SetVisible(false);
            if (Record* l = SLABEL2(i)) l->SetVisible(false);
        }
        DUN1DA();
    } else if (SegmentResults) {
        REDRAW();
        SegmentResults();
    }
}

// ---- Lanes ----

void FORMDIG2::DUN1D() {
    helpers_.Guarded([&] {
        DTOTAL = 0;
        Panel3D1()->setVisible(false);
        canvas(QStringLiteral("Picture1"))->Refresh(true);
        const int32_t lanes = DINDEX - 1;
        std::vector<GelBox> boxes;
        for (int32_t i = 1; i <= lanes; ++i) boxes.push_back(BoxOf(i));
        const int32_t length = LaneArrayLength(boxes);
        NLANE.assign(static_cast<size_t>(lanes) + 1, 0);
        XLANE.assign(static_cast<size_t>(lanes) + 1, std::vector<float>(static_cast<size_t>(length) + 1, 0.0f));
        YLANE = XLANE;
        TXLANE.assign(static_cast<size_t>(length) + 1, 0.0f);
        TYLANE = TXLANE;
        GMRW = 0;
        for (int32_t i = 1; i <= lanes; ++i) {
            GMRW = std::max(GMRW, static_cast<float>(GBOXR(i) - GBOXL(i)));
            if (Record* l = SLABEL2(i)) l->SetVisible(false);
        }
        DoEventsOnce();
        MeasuringPace().restart();
        for (GDUM10 = 1; GDUM10 <= lanes; ++GDUM10) {
            const GelBox box = BoxOf(GDUM10);
            ShowBackgroundSampling(box);
            // The zoom box at the lane's start.
            XA = box.left + 1;
            YA = GLL == 2 ? box.bottom - 1 : box.top + 1;
            DTOTAL = 0;
            RRDUM = TXA = TYA = 0;
            DPVIEW();
            if (GDELAY > 1) DIGDELAY();
            MeasuringStep(MeasuringTurn::BoxLoop);
            if (EFLAG != 1 && !isClosed()) {
                for (int32_t i = 1; i <= lanes; ++i) {
                    Record* shape = Shape2(i);
                    if (shape == nullptr) continue;
                    shape->SetBorderColor(i == GDUM10 ? SCOL : SCOL3);
                    shape->SetBorderWidth(i == GDUM10 ? 2 : 1);
                    SHAPE2D(i);
                }
                DUN1DS();
                // The rows walked so far: the scan point stands at the next.
                TXA = 0;
                TYA = (GLL == 2 ? -1 : 1) * NLANE[static_cast<size_t>(GDUM10)];
                RedrawZoomWithCrosshair();
                // The lane's loop comes round once more, finds the lane done
                // and leaves: one more pause and turn of events.
                if (GDELAY > 1) DIGDELAY();
                MeasuringStep(MeasuringTurn::BoxLoop);
            }
            // The crosshair where the lane ended, one row past it when whole.
            CrosshairToScanPoint();
            if (EFLAG == 1 || isClosed()) return;
        }
        GBACKV4 = 0;
        RedrawZoomWithCrosshair();
    });
}

void FORMDIG2::DUN1DS() {
    helpers_.Guarded([&] {
        TESTMIN();
        const int32_t i = GDUM10, lanes = DINDEX - 1;
        GRIDCLEARS();
        Grid1()->SetSelected(i - 1, true);
        const QString name = GSQ == 2 ? QStringLiteral("Lane ") + SEQLAB(std::min(i, 10))
                                      : QStringLiteral("Lane ") + myCStr(i) + QStringLiteral(" of ") + myCStr(lanes);
        Command1()->setText(name);
        label(QStringLiteral("GTool1aL1"))->SetCaption(QStringLiteral("Digitizing ") + name);
        DPC1 = ProfileTraceColour(i);
        DPC2 = ImageTraceColour(i, GNEG == 1);
        MeasuringStep(MeasuringTurn::BoxLoop);
        NLANE[static_cast<size_t>(i)] = 0;

        // Every pixel of the box measured once, the zoom box paging through
        // it with "% Prepared".
        const GelBox box = BoxOf(i);
        const GelKernelSettings settings = BoxKernelSettings(box);
        if (settings.edgesKnown) {
            if (GCA == 3) {
                GBACKV2 = settings.topEdge;
                GBACKV3 = settings.bottomEdge;
            }
            GBACKV4 = 1;
        }
        const GelKernel kernel(settings);
        BoxPassHooks hooks;
        const SaturationWatch saturation(hooks, settings, box, SSW, SSH);
        LaneProfile lane;
        VPEXTRACT(box, hooks, [&] {
            lane = MeasureLane(*ImageControl1i()->Backdrop(), kernel, box, GLL == 2 ? 2 : 1, GLW == 2, iDepth, hooks);
        }, name);
        if (!lane.pass.complete) return;

        // The rows in scan order, traced live: the segments gather and are
        // drawn each time the window shows its progress.
        Canvas* live = canvas(QStringLiteral("Picture1"));
        TraceBatch profileTrace(live->graphics(), DPC1), imageTrace(graphics(), DPC2);
        // At a lane's end its traces are drawn; the window shows them with
        // the next frame, or now after the last lane.
        const auto show = [&](bool laneEnd) {
            const auto traces = [&] {
                profileTrace.draw();
                imageTrace.draw();
            };
            if (laneEnd) traces();
            return MeasuringStep(laneEnd && i == lanes ? MeasuringTurn::LastRowWalked : MeasuringTurn::RowWalked,
                                 traces);
        };
        const double W = live->width(), H = live->height();
        const double scale = GLW == 2 ? 255.0 : std::max(1.0f, GMRW) * 255.0;
        const int32_t height = std::abs(GBOXB(i) - GBOXT(i));
        std::vector<float>& xs = XLANE[static_cast<size_t>(i)];
        std::vector<float>& ys = YLANE[static_cast<size_t>(i)];
        for (size_t r = 0; r < lane.value.size(); ++r) {
            if (GDELAY > 1) DIGDELAY();
            const int32_t n = ++NLANE[static_cast<size_t>(i)];
            xs[static_cast<size_t>(n)] = lane.position[r];
            ys[static_cast<size_t>(n)] = lane.value[r];
            XP = static_cast<float>(W * (xs[static_cast<size_t>(n)] / std::max(1, iDepth)));
            YP = static_cast<float>(H - (H - 2) * (ys[static_cast<size_t>(n)] / scale) - 1);
            if (n >= 2 && XP2 != -99 && (XP != XP2 || YP != YP2))
                profileTrace.add(WholePixels(XP), WholePixels(YP), WholePixels(XP2), WholePixels(YP2));
            const double share = height == 0 ? 1.0 : static_cast<double>(r + 1) / height;
            TPP1 = FiveStep(share);
            if (TPP1 != TPP2) {
                PFLAG = 1;
                Command1()->setText(name + kCr + myCStr(TPP1).trimmed() + QStringLiteral("% Complete"));
            }
            TPP2 = TPP1;
            XP2 = XP;
            YP2 = YP;
            if (GLW != 2 && Shape2(i) != nullptr) {
                const int32_t row = GLL == 2 ? box.bottom - 1 - static_cast<int32_t>(r) : box.top + 1 + static_cast<int32_t>(r);
                XP = static_cast<float>(Shape2(i)->Left() + Shape2(i)->Width() * (ys[static_cast<size_t>(n)] / scale));
                YP = static_cast<float>(static_cast<double>(SSY) / std::max(1, iDepth) * (row + 0.5) - 1);
                if (n >= 2 && XP3 != -99 && (XP != XP3 || YP != YP3))
                    imageTrace.add(WholePixels(XP), WholePixels(YP), WholePixels(XP3), WholePixels(YP3));
                XP3 = XP;
                YP3 = YP;
            }
            if (!show(r + 1 == lane.value.size())) return;
        }
    });
}

// ---- Segments and dot blots ----

void FORMDIG2::DUN2D() {
    helpers_.Guarded([&] {
        control(QStringLiteral("Image4"))->setVisible(true);
        SEGAVGBACK = 0;
        const int32_t boxes = DINDEX - 1;
        for (int32_t i = 1; i <= boxes; ++i)
            if (Record* l = SLABEL2(i)) l->SetVisible(false);
        DoEventsOnce();
        // A dot blot's outline in the box colour (nothing for a segment).
        const auto outline = [&](int32_t i) {
            if (Shape2(i) != nullptr) GDRAWBLOT(i, 0, 0);
        };
        for (int32_t i = 1; i <= boxes; ++i) outline(i);
        MeasuringPace().restart();
        // Each box's loop: a pause and a turn of events, the box measured,
        // then once more a pause and a turn before the loop finds it done.
        const auto between = [&] {
            if (GDELAY > 1) DIGDELAY();
            return MeasuringStep(MeasuringTurn::BoxLoop);
        };
        for (GDUM10 = 1; GDUM10 <= boxes; ++GDUM10) {
            const int32_t i = GDUM10;
            const GelBox box = BoxOf(i);
            ShowBackgroundSampling(box);
            // The zoom box at the box's start point.
            const DotBlotEllipse ellipse(box);
            XA = GSM == 3 ? ellipse.centreX : box.left + 1;
            YA = GLL == 2 ? (GSM == 3 ? box.bottom : box.bottom - 1) : (GSM == 3 ? box.top : box.top + 1);
            RRDUM = TXA = TYA = 0;
            DPVIEW();
            if (between()) {
                if (Record* l = SLABEL2(i)) l->SetVisible(true);
                MeasuringStep(MeasuringTurn::BoxLoop);
                outline(i);
                DUN2DS();
                if (Record* l = SLABEL2(i)) l->SetVisible(false);
                MeasuringStep(MeasuringTurn::BoxLoop);
                outline(i);
                between();
            }
            // The crosshair where the walk stopped, the tile centred there.
            CrosshairToScanPoint();
            if (EFLAG == 1 || isClosed()) return;
        }
        // Each box's Y position as a short line over the middle of the box.
        const double f = static_cast<double>(SSX) / std::max(1, iWidth);
        for (int32_t i = 1; i <= boxes; ++i) {
            Record* line = Line1(i) != nullptr ? Line1(i) : NewControlElement(QStringLiteral("Line1"), i);
            if (line == nullptr) continue;
            line->SetBorderColor(LCOL);
            const double w = GBOXR(i) - GBOXL(i);
            int x1 = WholePixels(f * (GBOXL(i) + 0.5) + 0.35 * f * w);
            int x2 = WholePixels(f * (GBOXR(i) + 0.5) - 0.35 * f * w);
            if (std::abs(x2 - x1) <= 5) {
                x1 = WholePixels(f * (GBOXL(i) + 0.5));
                x2 = WholePixels(f * (GBOXR(i) + 0.5));
            }
            const double row = GLL == 2 ? iDepth - SEGCENT(i) : SEGCENT(i);
            const int y = WholePixels(static_cast<double>(SSY) / std::max(1, iDepth) * (row + 0.5));
            line->SetEndPoints(x1, y, x2, y);
            line->SetVisible(true);
        }
        RedrawZoomWithCrosshair();
    });
}

void FORMDIG2::DUN2DS() {
    helpers_.Guarded([&] {
        const int32_t i = GDUM10, boxes = DINDEX - 1;
        SEGMAX(i) = 0;
        SEGCENT(i) = 0;
        GRIDCLEARS();
        Grid1()->SetSelected(i - 1, true);
        label(QStringLiteral("GTool1aL1"))
            ->SetCaption((GSM == 3 ? QStringLiteral("Digitizing Dot Blot Segment ") : QStringLiteral("Digitizing Segment ")) +
                         myCStr(i) + QStringLiteral(" of ") + myCStr(boxes));
        const GelBox box = BoxOf(i);
        const GelKernelSettings settings = BoxKernelSettings(box);
        const GelKernel kernel(settings);
        BoxPassHooks hooks;
        const SaturationWatch saturation(hooks, settings, box, SSW, SSH);
        const int32_t direction = GLL == 2 ? 2 : 1;
        if (GSM == 3) {
            // The scan point on the first row's first column; the tile
            // follows it when that lies past its margin.
            const DotBlotEllipse ellipse(box);
            TXA = -ellipse.halfChord(direction == 2 ? box.bottom : box.top);
            DRANGE();
        }
        // The rows walked: the share done in steps of 5 on the main button,
        // at the slower speeds a pause and a turn of events after every
        // row, at the fastest a turn at a screen's pace.
        const QString name = QStringLiteral("Segment ") + myCStr(i) + QStringLiteral(" of ") + myCStr(boxes);
        const RowWalkHook rowWalked = [&](const WalkedRow& row) {
            TPP1 = CompletePercent(box, direction, row.y);
            if (TPP1 != TPP2) {
                PFLAG = 1;
                Command1()->setText(name + kCr + myCStr(TPP1).trimmed() + QStringLiteral("% Complete"));
            }
            TPP2 = TPP1;
            if (GDELAY > 1) DIGDELAY();
            return MeasuringStep(MeasuringTurn::RowWalked);
        };
        const PictureHandle picture = ImageControl1i()->Backdrop();
        BoxTotals totals;
        VPEXTRACT(box, hooks, [&] {
            totals = GSM == 3 ? MeasureDotBlot(*picture, kernel, box, direction, iDepth, hooks, rowWalked)
                              : MeasureSegment(*picture, kernel, box, direction, iDepth, hooks, rowWalked);
        }, name);
        // The scan point where the walk stopped: past the last row when whole.
        const ScanPoint end = WalkPosition(box, GSM == 3, direction, totals.rowsWalked);
        TXA = end.x - XA;
        TYA = end.y - YA;
        // The largest value and the largest row count from the rows walked,
        // also when the walk was stopped; the rest only for a whole box.
        if (totals.pass.complete || totals.rowsWalked > 0) {
            SEGMAX(i) = totals.largest > SEGAVGBACK ? TwoDecimals(totals.largest - SEGAVGBACK) : 0.0f;
            SEGCENT(i) = static_cast<float>(totals.centre);
        }
        if (!totals.pass.complete) return;
        SEGTOT(i) = static_cast<float>(totals.total);
        SEGAREA(i) = static_cast<float>(totals.area);
        SEGAVG(i) = TwoDecimals(totals.average());
    });
}

}  // namespace pq
