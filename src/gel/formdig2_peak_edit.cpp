// Peak editing by hand: the add and delete prompts with their press on the
// profile graph, the renumbering of the peaks behind an added or deleted
// one, the common baseline tool and the palette's save commands.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

// Disabled while PeakPrompt waits, because its loop keeps handling events and a second command
// could otherwise start inside the first.
const char* const kPeakEditPalette[8] = {"GTool2C1", "GTool2C1a", "GTool2C2", "GTool2C3",
                                         "GTool2C4", "GTool2C5",  "GTool2C6", "GTool2C7"};
// The outline elements of one box; PeakPrompt hides and shows them for boxes 1 to DINDEX - 1.
const char* const kPeakEditOutlines[4] = {"ISHAPEL1", "ISHAPEL2", "ISHAPEL3", "ISHAPEL4"};

// The bounds of the current lane's peak arrays and of the flat peak arrays.
constexpr int32_t kPeakEditLanePeaks = 500;
constexpr int32_t kPeakEditFlatEntries = 2500;

}  // namespace

// ---- Shared pieces ----

void FORMDIG2::PaintLaneStrip() {
    // Draws the current box's part of the gel picture, stretched to fill ImageControl2. Without a
    // picture or a valid current box the strip is left as it is.
    const Picture* picture = ImageControl1i()->Backdrop().get();
    if (picture == nullptr || BINDEX < 1 || BINDEX >= DINDEX) return;
    Canvas* strip = canvas(QStringLiteral("ImageControl2"));
    const int32_t L = GBOXL(BINDEX), R = GBOXR(BINDEX), T = GBOXT(BINDEX), B = GBOXB(BINDEX);
    strip->Refresh(true);
    // A box at most one pixel wide is copied as it stands; others get a margin of one pixel on
    // every side. Edges 100 to 120 and 10 to 200 give a source at 99, 9 that is 22 wide and 192
    // high.
    if (R - L <= 1)
        strip->graphics().DrawPicture(*picture, 0, 0, strip->width(), strip->height(), L, T, R - L, B - T);
    else
        strip->graphics().DrawPicture(*picture, 0, 0, strip->width(), strip->height(), L - 1, T - 1, R - L + 2,
                                      B - T + 2);
}

void FORMDIG2::PaintThumbnail() {
    const Picture* picture = ImageControl1i()->Backdrop().get();
    // The cast gives null when Image1 is not a canvas, and nothing is drawn then.
    auto* thumb = qobject_cast<Canvas*>(control(QStringLiteral("Image1")));
    if (picture == nullptr || thumb == nullptr) return;
    thumb->Refresh(true);
    thumb->graphics().DrawPicture(*picture, 0, 0, thumb->width(), thumb->height(), 0, 0, picture->width(),
                                  picture->height());
}

// Shows the prompt and waits, handling events, until a press, Escape, EFLAG or the closing of the
// window ends it. It returns 2 or 3 for a press and 0 for every other ending; callers then read
// the place from TXA and TYA. On all endings except closing, the controls are restored before it
// returns.
int32_t FORMDIG2::PeakPrompt(const QString& prompt) {
    auto outlines = [&](bool shown) {
        for (int32_t i = 1; i <= DINDEX - 1; ++i)
            for (const char* name : kPeakEditOutlines)
                if (Record* r = element(QString::fromLatin1(name), i)) r->SetVisible(shown);
    };
    // 1 marks the prompt as waiting; the loop below runs until event handling changes it to 2 or
    // 3.
    DUMCT18 = 1;
    control(QStringLiteral("Image1"))->setVisible(false);
    control(QStringLiteral("Picture1"))->setVisible(false);
    outlines(false);
    Panel3D1()->SetCaption(prompt);
    Panel3D1()->setVisible(true);
    PANTEXT1();
    for (const char* name : kPeakEditPalette) control(QString::fromLatin1(name))->setEnabled(false);
    bevel(QStringLiteral("GTool2C1"))->SetIcon(canvas(QStringLiteral("Imagetool21a"))->Backdrop());
    // Cleared just before the wait, so an Escape pressed earlier does not cancel this prompt.
    KK = 0;
    while (DUMCT18 != 2 && DUMCT18 != 3 && EFLAG != 1 && KK != 27 && !isClosed()) DoEvents(10);
    // Kept in a local because the shared variable is reset at once, which ends the waiting state
    // before any more events run.
    const int32_t answer = DUMCT18;
    DUMCT18 = 0;
    if (isClosed()) return 0;
    for (const char* name : kPeakEditPalette) control(QString::fromLatin1(name))->setEnabled(true);
    bevel(QStringLiteral("GTool2C1"))->SetIcon(canvas(QStringLiteral("Imagetool21"))->Backdrop());
    Panel3D1()->setVisible(false);
    label(QStringLiteral("Panel3D1t"))->setVisible(false);
    control(QStringLiteral("Image1"))->setVisible(true);
    control(QStringLiteral("Picture1"))->setVisible(true);
    // Lets the restored controls repaint. The window can close during these events too, which is
    // why isClosed is asked a second time.
    DoEvents(50);
    if (isClosed()) return 0;
    if (!ControlVisible(Panel3D1())) PaintThumbnail();
    outlines(true);
    if (EFLAG == 1) return 0;
    // Tested only after the controls are back, so cancelling restores the window like an answer
    // does. KK is cleared so that the key is not seen again later.
    if (KK == 27) {
        KK = 0;
        return 0;
    }
    return answer;
}

// ---- Adding ----

void FORMDIG2::GADDPEAK() {
    helpers_.Guarded([&] {
        const int32_t answer = PeakPrompt(QStringLiteral("Click the mouse on the graph where you wish to Add a peak...") +
                                          QChar(13) + QStringLiteral("(Esc to Cancel)"));
        // PDEL is the number of the peak in front of the new one, with 0 for a place before the
        // first; -99 means that no usable place was found.
        PDEL = -99;
        if (answer == 0) return;
        // Copied at once, since the message boxes and event calls below may let another press
        // overwrite the shared values.
        const int32_t x = TXA, y = TYA;
        const int W = canvas(QStringLiteral("Picture2"))->width();
        // The marker lines' coordinates include the canvas's left edge while the press is relative
        // to the canvas, so gx is taken off before comparing.
        const int gx = ControlLeft(canvas(QStringLiteral("Picture2")));
        auto X1 = [&](int32_t i) { return element(QStringLiteral("GLINE1"), i)->X1() - gx; };
        auto X2 = [&](int32_t i) { return element(QStringLiteral("GLINE1"), i)->X2() - gx; };
        for (int32_t i = 1; i <= PCOUNT; ++i)
            if (X1(i) <= x && x <= X2(i)) {
                MBDUM = MsgBox(QStringLiteral("Peak is already present at that location."), 64,
                               QStringLiteral("Peak Location"));
                return;
            }
        if (PCOUNT == 0) {
            PDEL = 0;
        } else if (0 < x && x < X1(1)) {
            PDEL = 0;
        } else if (X2(PCOUNT) < x && x < W) {
            PDEL = PCOUNT;
        } else {
            // With peaks at 40 to 60 and 100 to 130, a press at 80 gives PDEL 1, and the new peak
            // becomes number 2.
            for (int32_t i = 1; i <= PCOUNT - 1; ++i)
                if (X2(i) < x && x < X1(i + 1)) PDEL = i;
        }
        // A press below the top of GLAB1 is outside the plot and cancels any place found above.
        if (ControlTop(label(QStringLiteral("GLAB1"))) - ControlTop(canvas(QStringLiteral("Picture2"))) < y) PDEL = -99;
        if (PDEL == -99) return;
        // Needs a gap of at least 3 pixels between the two neighbours: ends at 60 and 62 are
        // refused, 60 and 63 accepted. In front of the first peak and behind the last no such test
        // applies.
        if (0 < PDEL && PDEL < PCOUNT && std::abs(X2(PDEL) - X1(PDEL + 1)) < 3) {
            MBDUM = MsgBox(QStringLiteral("Not Enough Room Between Peaks ") + myCStr(PDEL) + QStringLiteral(" and ") +
                               myCStr(PDEL + 1),
                           64, QStringLiteral("Peak Spacing"));
            return;
        }
        // The lane's arrays, the flat arrays and the band record have fixed room.
        if (PCOUNT >= BandRoomLeft()) {
            MBDUM = MsgBox(QStringLiteral("No More Peaks can be Added: a Gel's Results Hold at Most ") +
                               myCStr(kGelBands) + QStringLiteral(" Bands."),
                           48, QStringLiteral("Band Limit"));
            return;
        }
        if (PCOUNT >= kPeakEditLanePeaks || PCOUNT + OtherLanesPeakEntries() >= kPeakEditFlatEntries) {
            MBDUM = MsgBox(PCOUNT >= kPeakEditLanePeaks
                               ? QStringLiteral("No More Peaks can be Added to this Lane: a Lane Holds at Most 500 Peaks.")
                               : QStringLiteral("No More Peaks can be Added: the Lanes Together Hold at Most 2500 Peaks."),
                           48, QStringLiteral("Peak Limit"));
            return;
        }
        // All limits are checked before this point, since from here on the arrays grow. The
        // markers of the new last number must exist before the loop below moves values into them.
        ++PCOUNT;
        GSTOREPEAKS2();
        NewPeakMarkers(PCOUNT);
        const int32_t N = PDEL + 1;
        // The peaks behind the new one move up a number; the controls keep
        // their number's colours.
        for (int32_t i = PCOUNT; i >= N + 1; --i) {
            // Runs from the top down so that each value is read before it is overwritten: with N 2
            // and PCOUNT 4, peak 3 goes to 4, then peak 2 to 3.
            GL1X1(i) = GL1X1(i - 1);
            GL1X2(i) = GL1X2(i - 1);
            GL1Y1(i) = GL1Y1(i - 1);
            GL1Y2(i) = GL1Y2(i - 1);
            GL1L(i) = GL1L(i - 1);
            GL1T(i) = GL1T(i - 1);
            ShowPeakMarkers(i);
        }
        for (int32_t i = PCOUNT; i >= N; --i) {
            element(QStringLiteral("GLABEL1"), i)->SetCaption(myCStr(i));
            element(QStringLiteral("GLABEL2"), i)->SetCaption(myCStr(i));
            LABW(11, i);
            LABW(12, i);
        }
        // The new peak: a level baseline 20 pixels long at the press, giving
        // way to its neighbours.
        GL1X1(N) = static_cast<float>(x - 10);
        GL1X2(N) = static_cast<float>(x + 10);
        GL1Y1(N) = GL1Y2(N) = static_cast<float>(y);
        // Keeps the baseline on the canvas: a press at 4 asks for -6 to 14 and gets 0 to 14.
        if (WholePixels(GL1X1(N)) < 0) GL1X1(N) = 0;
        if (WholePixels(GL1X2(N)) > W) GL1X2(N) = static_cast<float>(W);
        // Stops one pixel short of each neighbour. For a press at 80, a left neighbour ending at
        // 75 moves the start from 70 to 76, and a right one starting at 85 moves the end from 90
        // to 84.
        if (N > 1 && X2(N - 1) >= WholePixels(GL1X1(N))) GL1X1(N) = GL1X2(N - 1) + 1;
        if (N < PCOUNT && WholePixels(GL1X2(N)) >= X1(N + 1)) GL1X2(N) = GL1X1(N + 1) - 1;
        GL1L(N) = (GL1X1(N) + GL1X2(N)) / 2;
        const int labelHeight = element(QStringLiteral("GLABEL1"), N)->Height();
        // Puts the label just above the higher end of the baseline; y grows downwards, so that is
        // the smaller value.
        GL1T(N) = (WholePixels(GL1Y2(N)) < WholePixels(GL1Y1(N)) ? GL1Y2(N) : GL1Y1(N)) - labelHeight;
        ShowPeakMarkers(N);
        DoEventsOnce();
        GDRAWDATA();
    });
}

// ---- Deleting ----

void FORMDIG2::GDELPEAK() {
    helpers_.Guarded([&] {
        if (BINDEX == DINDEX) {
            Beep();
            return;
        }
        if (PCOUNT == 0) return;
        // Here 0 means that no peak was hit and -99 that all are to go, unlike in GADDPEAK, where
        // 0 is a valid place.
        PDEL = 0;
        const int32_t answer =
            PeakPrompt(QStringLiteral("Click the mouse on the Peak you wish to Delete...") + QChar(13) +
                       QStringLiteral("Click secondary mouse on Peak to Delete All... (Esc to Cancel)"));
        if (answer == 0) return;
        const int32_t x = TXA, y = TYA;
        const int gx = ControlLeft(canvas(QStringLiteral("Picture2")));
        // The loop does not stop at a hit, so where two peaks share a pixel the later one is
        // taken.
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            const Record* line = element(QStringLiteral("GLINE1"), i);
            if (line->X1() - gx <= x && x <= line->X2() - gx) PDEL = i;
        }
        if (ControlTop(label(QStringLiteral("GLAB1"))) - ControlTop(canvas(QStringLiteral("Picture2"))) < y) PDEL = 0;
        // Comes after the position tests and overrides them: the secondary button deletes all
        // peaks wherever on the graph it is pressed.
        if (answer == 3) PDEL = -99;
        if (PDEL == 0) return;
        if (PDEL == -99) {
            GDELALLPEAKS();
            GMINMAX();
            GDRAWDATA();
            return;
        }
        // Closes the gap from the front: with PDEL 2 of 4 peaks, 3 moves to 2, then 4 to 3. When
        // the last peak is deleted the loop does nothing.
        for (int32_t i = PDEL; i <= PCOUNT - 1; ++i) {
            GL1X1(i) = GL1X1(i + 1);
            GL1X2(i) = GL1X2(i + 1);
            GL1Y1(i) = GL1Y1(i + 1);
            GL1Y2(i) = GL1Y2(i + 1);
            GL1L(i) = GL1L(i + 1);
            GL1T(i) = GL1T(i + 1);
            ShowPeakMarkers(i);
        }
        // After the shift it is the last number that is spare, so its markers are closed while
        // PCOUNT still names it; the count drops afterwards.
        CLOSEALL(PCOUNT);
        --PCOUNT;
        GSTOREPEAKS3();
        DoEventsOnce();
        GDRAWDATA();
        PaintLaneStrip();
    });
}

// ---- Tool palette 2 ----

void FORMDIG2::GTool2C2_Action() {
    GADDPEAK();
    // The prompt handles events, so the window may have been closed by now and its controls must
    // not be touched.
    if (!isClosed()) control(QStringLiteral("GTool2C1"))->setFocus();
}

void FORMDIG2::GTool2C3_Action() {
    GDELPEAK();
    if (!isClosed()) control(QStringLiteral("GTool2C1"))->setFocus();
}

void FORMDIG2::GTool2C5_Action() {
    helpers_.Guarded([&] {
        CC = QStringLiteral("Enter the Desired Graphical Baseline Value for the Peaks...") + QChar(13) + QChar(13) +
             QStringLiteral("Range: 0 - ") + myCStr(YMAX);
        TEMP7 = Inputbox(CC, QStringLiteral("Baseline Value"), QStringLiteral("0"));
        CC = TEMP7;
        // CVTESTC works on the shared CC, which is why the input is copied there first and read
        // back from it afterwards.
        CVTESTC();
        if (CC == QLatin1String("EXIT") || CC.isEmpty()) return;
        TEMP6 = SVAR(CC);
        // The finite test is needed because NaN compares false with both limits and would pass
        // them.
        if (!std::isfinite(TEMP6) || TEMP6 > YMAX || TEMP6 < 0) {
            MBDUM = MsgBox(QStringLiteral("Baseline Value Must be Between 0 and") + myCStr(YMAX), 64,
                           QStringLiteral("Baseline Value"));
            return;
        }
        // Turns the value into a height on the graph, where YMIN lies at the bottom: with PSH 200,
        // YMIN 0 and YDIF 100, a value of 25 gives y 150.
        const float y = PSH - ((TEMP6 - YMIN) / YDIF) * PSH;
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            // Both ends get the same y, so every peak of the lane ends up with a level baseline,
            // including those that sloped before.
            GL1Y1(i) = y;
            GL1Y2(i) = y;
            GLINEADJ(i);
        }
        GDRAWDATA();
        control(QStringLiteral("GTool2C1"))->setFocus();
    });
}

void FORMDIG2::AddPeakEditHandlers(HandlerTable& h) {
    h.insert("GTool2C2_Action", [this] { GTool2C2_Action(); });
    h.insert("GTool2C3_Action", [this] { GTool2C3_Action(); });
    h.insert("GTool2C5_Action", [this] { GTool2C5_Action(); });
    h.insert("GTool2C6_Action", [this] { GSAVEXY(); });
    h.insert("GTool2C7_Action", [this] { ZMNUSAVEI_Click(); });
    // An enabled peak label takes the press on its canvas.
    h.insert("Picture2_MouseDown", [this](const EventArgs& e) {
        // Labels are asked first because they lie on the canvas; only a press that hits none goes
        // on to the canvas's own handler. The strip does the same below with GLABEL2.
        if (const std::optional<int> label = PeakLabelAt(QStringLiteral("GLABEL3"), e)) return GLABEL_MouseDown(QStringLiteral("GLABEL3"), *label);
        return Picture2_MouseDown(e.x, e.y);
    });
    h.insert("Picture2_MouseDrag", [this](const EventArgs& e) { Picture2_MouseDrag(e.x, e.y); });
    h.insert("Picture2_MouseUp", [this] { Picture2_MouseUp(); });
    h.insert("ImageControl2_MouseDown", [this](const EventArgs& e) {
        if (const std::optional<int> label = PeakLabelAt(QStringLiteral("GLABEL2"), e)) return GLABEL_MouseDown(QStringLiteral("GLABEL2"), *label);
        return ImageControl2_MouseDown(e.x, e.y);
    });
    h.insert("ImageControl2_MouseDrag", [this](const EventArgs& e) { ImageControl2_MouseDrag(e.x, e.y); });
    h.insert("ImageControl2_MouseUp", [this] { ImageControl2_MouseUp(); });
    // The hidden spare canvas takes no press.
    h.insert("ImageControl3_MouseDown", [] { return false; });
}

}  // namespace pq
