// The peaks of the profile stage: the working copy of the lane, the
// automatic search and its markers, the peak model kept across lanes, the
// band values with their shading and labels, the lane advance, and the
// area, Undo/Backup and Auto Find tools.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/engine/peak_bands.h"
#include "gel/engine/peak_search.h"
#include "gel/engine/profile_smoothing.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// The order matters: GLINEADJ takes entries 1 to 4 as the left, right, top and bottom edges of the
// band on the strip. LOADALL and CLOSEALL walk the whole list, so a marker added here is created
// and closed with the rest.
const char* const kMarkers[13] = {"GSHAPE",  "GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4", "GLINE1", "GLINE1A",
                                  "GLINE1B", "GBOX1A",   "GBOX1B",   "GLABEL1",  "GLABEL2",  "GLABEL3"};
// One set per lane, not per peak; they are closed only when the pass leaves the lanes, past the
// last one or back to box drawing.
const char* const kOutlines[4] = {"ISHAPEL1", "ISHAPEL2", "ISHAPEL3", "ISHAPEL4"};

// The pale tint of the background share under a band, by the peak's colour
// code (the four schemes' pairs); any other code keeps the peak's colour.
uint32_t PaleTint(int32_t code) {
    static const struct {
        int32_t code;
        uint32_t rgb;
    } tints[] = {{12, 0xFFE1E1}, {13, 0xFFE1FF}, {9, 0xE1E1FF}, {11, 0xD2FFFF},
                 {10, 0xE1FFE1}, {14, 0xFFFFD2}, {0, 0xDCDCDC}, {8, 0xEBEBEB}};
    for (const auto& t : tints)
        if (t.code == code) return t.rgb;
    return static_cast<uint32_t>(QBColor(code));
}

// The flat peak arrays in one list, for the shifts.
Array<float>* const kFlat[6] = {&NPEAKX1, &NPEAKX2, &NPEAKY1, &NPEAKY2, &NPEAKL1, &NPEAKL2};

}  // namespace

// ---- Peak model ----

void FORMDIG2::GSTOREPEAKS() {
    // Positions are kept as fractions of the plotting area, so they can be restored at another
    // plot size: an x of 150 in a PSW of 600 is stored as 0.25. The caller must first set PINDEX2
    // to the number of entries before this lane, since PINDEX may already count this lane's own
    // bands.
    for (int32_t i = 1; i <= PCOUNT; ++i) {
        const int32_t p = PINDEX2 + i;
        NPEAKX1(p) = GL1X1(i) / PSW;
        NPEAKX2(p) = GL1X2(i) / PSW;
        NPEAKY1(p) = GL1Y1(i) / PSH;
        NPEAKY2(p) = GL1Y2(i) / PSH;
        NPEAKL1(p) = GL1L(i) / PSW;
        NPEAKL2(p) = GL1T(i) / PSH;
    }
    // NPEAK2 marks the lane as kept, even with no peaks at all, so that ShowLanePeaks restores it
    // on the next visit instead of searching again.
    NPEAK(BINDEX) = PCOUNT;
    NPEAK2(BINDEX) = 1;
}

int32_t FORMDIG2::OtherLanesPeakEntries() const {
    // DINDEX is one past the last lane. The current lane is left out because its live count is
    // PCOUNT, which can differ from the NPEAK stored for it until GSTOREPEAKS runs.
    int32_t t = 0;
    for (int32_t l = 1; l <= DINDEX - 1; ++l)
        if (l != BINDEX) t += NPEAK(l);
    return t;
}

void FORMDIG2::GSTOREPEAKS2(int32_t count) {
    // PCOUNT has grown by `count`: the later lanes' entries move up.
    const int32_t total = PCOUNT + OtherLanesPeakEntries();
    // The copy runs from the top down so that no entry is overwritten before it has moved. With
    // PINDEX 4, PCOUNT grown from 2 to 3 and 6 entries in other lanes, total is 9: entry 8 goes to
    // 9, then 7 to 8, which leaves 7 free for the new peak.
    for (Array<float>* a : kFlat)
        for (int32_t p = total - count; p >= PINDEX + PCOUNT - count + 1; --p) (*a)(p + count) = (*a)(p);
}

// Closes the gap after one peak is removed. PCOUNT must already be lowered, so the vacated entry
// is PINDEX + PCOUNT + 1 and the entries above it each move down by one, lowest first. With PINDEX
// 4, PCOUNT now 2 and 6 entries elsewhere, 8 goes to 7 and 9 to 8.
void FORMDIG2::GSTOREPEAKS3() {
    const int32_t total = PCOUNT + OtherLanesPeakEntries();
    for (Array<float>* a : kFlat)
        for (int32_t p = PINDEX + PCOUNT + 2; p <= total + 1; ++p) (*a)(p - 1) = (*a)(p);
}

// ---- Markers ----

void FORMDIG2::LOADALL(int32_t i) {
    // Markers that exist already are kept, so a second call for the same peak makes no duplicates.
    for (const char* name : kMarkers) {
        const QString n = QString::fromLatin1(name);
        if (element(n, i) == nullptr) NewControlElement(n, i);
    }
    for (const char* name : {"GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4"})
        if (Record* r = element(QString::fromLatin1(name), i)) {
            // The edges are made visible but parked above the window until GLINEADJ gives them
            // their place.
            r->SetTop(-100);
            r->SetVisible(true);
        }
}

void FORMDIG2::CLOSEALL(int32_t i) {
    for (const char* name : kMarkers) CloseControlElement(QString::fromLatin1(name), i);
}

// Lays out the markers of peak i from its GL1 coordinates, which count from the corner of the
// graph. The markers sit in a layer over the canvases, so the origin of the graph or of the strip
// is added to each place.
void FORMDIG2::GLINEADJ(int32_t i) {
    Canvas* graph = canvas(QStringLiteral("Picture2"));
    const int gx = ControlLeft(graph), gy = ControlTop(graph);
    Record* line = element(QStringLiteral("GLINE1"), i);
    // LOADALL creates the markers together, so the missing baseline stands for the whole set and
    // the lookups below go unchecked.
    if (line == nullptr) return;
    const int x1 = WholePixels(GL1X1(i)), y1 = WholePixels(GL1Y1(i));
    const int x2 = WholePixels(GL1X2(i)), y2 = WholePixels(GL1Y2(i));
    line->SetEndPoints(gx + x1, gy + y1, gx + x2, gy + y2);
    element(QStringLiteral("GLINE1A"), i)->SetEndPoints(gx + x1, gy, gx + x1, gy + WholePixels(PSH));
    element(QStringLiteral("GLINE1B"), i)->SetEndPoints(gx + x2, gy, gx + x2, gy + WholePixels(PSH));
    Record* a = element(QStringLiteral("GBOX1A"), i);
    // This box begins at the baseline's left end, while the one at the right end is centred on it.
    a->SetLeft(gx + x1);
    a->SetTop(gy + WholePixels(y1 - a->Height() / 2.0));
    Record* b = element(QStringLiteral("GBOX1B"), i);
    b->SetLeft(gx + WholePixels(x2 - b->Width() / 2.0));
    b->SetTop(gy + WholePixels(y2 - b->Height() / 2.0));
    Canvas* strip = canvas(QStringLiteral("ImageControl2"));
    const double sL = ControlLeft(strip), sT = ControlTop(strip), sW = strip->width(), H = strip->height() - 2;
    Record* band = element(QStringLiteral("GSHAPE"), i);
    int top = band->Top();
    // The strip shows the lane upright, so the x range of the peak becomes a range of rows. With H
    // 400, PSW 600 and a peak from 150 to 180, the band starts 100 rows down and is 20 high. For
    // GLL 2 the strip runs the other way, so the right end gives the top: 400 - 120 = 280.
    if (GLL == 1) top = WholePixels(sT + (x1 / PSW) * H);
    if (GLL == 2) top = WholePixels(sT + H - (x2 / PSW) * H);
    band->SetBounds(WholePixels(sL + 1), top, WholePixels(sW - 2), WholePixels((x2 - x1) / PSW * H));
    const int bl = band->Left(), bt = band->Top(), bw = band->Width(), bh = band->Height();
    // One-pixel rectangles inside the band's bounds, in the order left, right, top, bottom that
    // kMarkers uses.
    const QRect edges[4] = {QRect(bl, bt, 1, bh), QRect(bl + bw - 1, bt, 1, bh), QRect(bl, bt, bw, 1),
                            QRect(bl, bt + bh - 1, bw, 1)};
    for (int k = 0; k < 4; ++k) {
        Record* e = element(QString::fromLatin1(kMarkers[1 + k]), i);
        e->SetBounds(edges[k].x(), edges[k].y(), edges[k].width(), edges[k].height());
        e->SetVisible(true);
    }
    // The number is placed from the band's bounds, so it must come after they are set.
    PlaceStripNumber(i);
}

// Numbers normally stand at the left of their band. An even one that would overlap the number of
// either neighbour goes to the right end, and since the neighbours of an even number are odd and
// stay left, one test of each is enough.
void FORMDIG2::PlaceStripNumber(int32_t i) {
    Record* number = element(QStringLiteral("GLABEL2"), i);
    const Record* band = element(QStringLiteral("GSHAPE"), i);
    if (number == nullptr || band == nullptr) return;
    QRect at(band->Left() + 1, band->Top(), number->Width(), number->Height());
    if (i % 2 == 0) {
        for (const int32_t j : {i - 1, i + 1}) {
            if (j < 1 || j > PCOUNT) continue;
            // Markers are created in rising order while PCOUNT already holds the final count, so
            // the next peak may have no band yet; it is then passed over.
            const Record* other = element(QStringLiteral("GSHAPE"), j);
            const Record* beside = element(QStringLiteral("GLABEL2"), j);
            if (other == nullptr || beside == nullptr) continue;
            if (QRect(other->Left() + 1, other->Top(), beside->Width(), beside->Height()).intersects(at)) {
                at.moveLeft(band->Left() + band->Width() - 1 - number->Width());
                break;
            }
        }
    }
    number->SetBounds(at.x(), at.y(), at.width(), at.height());
}

// Moves the number to the stored label position and keeps its size. A peak without a number label
// is left alone.
void FORMDIG2::PlacePeakNumber(int32_t i) {
    Record* number = element(QStringLiteral("GLABEL1"), i);
    if (number == nullptr) return;
    const Canvas* graph = canvas(QStringLiteral("Picture2"));
    number->SetBounds(ControlLeft(graph) + WholePixels(GL1L(i)), ControlTop(graph) + WholePixels(GL1T(i)),
                      number->Width(), number->Height());
}

// Run this before the label position is worked out: GFINDPEAK centres the number by the label
// width it reads after this call.
void FORMDIG2::NewPeakMarkers(int32_t i) {
    LOADALL(i);
    element(QStringLiteral("GLABEL1"), i)->SetCaption(myCStr(i));
    element(QStringLiteral("GLABEL2"), i)->SetCaption(myCStr(i));
    LABW(11, i);
    LABW(12, i);
}

// Expects the markers to exist and the peak's GL1 fields to be filled. Odd and even peaks take the
// two colours D2COL3 and D2COL4 in turn, the same choice GFINDAREA makes for the shading, so a
// band, its number and its area match.
void FORMDIG2::ShowPeakMarkers(int32_t i) {
    GLINEADJ(i);
    const uint32_t colour = static_cast<uint32_t>(QBColor(i % 2 == 1 ? D2COL3 : D2COL4));
    element(QStringLiteral("GLINE1"), i)->SetBorderColor(colour);
    for (const char* name : {"GBOX1A", "GBOX1B"}) {
        Record* r = element(QString::fromLatin1(name), i);
        r->SetBorderColor(colour);
        r->SetFillColor(static_cast<int>(colour));
    }
    for (const char* name : {"GLABEL1", "GLABEL2", "GLABEL3"})
        element(QString::fromLatin1(name), i)->SetTextColor(colour);
    for (const char* name : {"GLINE1A", "GLINE1B"})
        element(QString::fromLatin1(name), i)->SetBorderColor(static_cast<uint32_t>(QBColor(23)));
    // The number is moved before it is shown, so it does not appear at an old place first.
    PlacePeakNumber(i);
    element(QStringLiteral("GLABEL1"), i)->SetVisible(true);
    // Only in this mode do the four band edges take the peak's colour; otherwise their fill is
    // left as it was created.
    if (GVGA == 2)
        for (const char* name : {"GSHAPEL1", "GSHAPEL2", "GSHAPEL3", "GSHAPEL4"})
            element(QString::fromLatin1(name), i)->SetFillColor(static_cast<int>(colour));
    for (const char* name : {"GLABEL2", "GLINE1", "GLINE1A", "GLINE1B", "GBOX1A", "GBOX1B"})
        element(QString::fromLatin1(name), i)->SetVisible(true);
}

// The inverse of GSTOREPEAKS, scaled by the present plot size. It reads from PINDEX, so PINDEX
// must count just the bands of the earlier lanes at this point; Backup lowers it before coming
// here.
void FORMDIG2::GRESTOREPEAKS() {
    helpers_.Guarded([&] {
        // BINDEX equal to DINDEX means that the pass is past the last lane and there is no lane to
        // work on. The other lane steps have the same guard.
        if (BINDEX == DINDEX) return;
        PCOUNT = NPEAK(BINDEX);
        for (int32_t i = 1; i <= PCOUNT; ++i) {
            const int32_t p = PINDEX + i;
            NewPeakMarkers(i);
            GL1X1(i) = NPEAKX1(p) * PSW;
            GL1X2(i) = NPEAKX2(p) * PSW;
            GL1Y1(i) = NPEAKY1(p) * PSH;
            GL1Y2(i) = NPEAKY2(p) * PSH;
            GL1L(i) = NPEAKL1(p) * PSW;
            GL1T(i) = NPEAKL2(p) * PSH;
            ShowPeakMarkers(i);
        }
        GDRAWDATA();
    });
}

// ---- Search ----

void FORMDIG2::ShowLanePeaks() {
    GMINMAX();
    GDRAWDATA();
    // A lane that has been kept gets its stored peaks back, including edits made by hand; just a
    // lane not yet kept is searched.
    if (NPEAK2(BINDEX) == 0) {
        GFINDPEAK();
    } else {
        GRESTOREPEAKS();
    }
}

// Builds the working copy that GFINDPEAK searches, in TXLANE and TYLANE; the lane's own profile is
// not altered. The lane arrays count from 1, so element 0 is skipped on the way in and left as a
// zero on the way out.
void FORMDIG2::GSMOOTH() {
    const size_t b = static_cast<size_t>(BINDEX);
    const int32_t n = NLANE[b];
    const std::vector<float> xs(XLANE[b].begin() + 1, XLANE[b].begin() + 1 + n);
    const std::vector<float> ys(YLANE[b].begin() + 1, YLANE[b].begin() + 1 + n);
    SmoothingTable table;
    const SmoothingTable* use = nullptr;
    // A lane too short to be smoothed does not need the table, so the file is not read and a
    // problem with it raises no message.
    if (n >= kShortestSmoothedLane) {
        const SmoothingFileRead read = ReadSmoothingFile(fileroot + QLatin1String(kSmoothingFileName), table);
        if (read.status == SmoothingFileRead::Read) {
            use = &table;
        } else {
            // A failed read is reported but does not stop the search: the table pointer stays null
            // and the profile is built without it.
            const SmoothingFileNotice notice = SmoothingFileProblem(read);
            MBDUM = MsgBox(notice.text, 16, notice.title);
        }
    }
    if (use != nullptr) MousePointer(11);
    const WorkingProfile work = SmoothLaneProfile(xs, ys, GTHRESH1, use);
    TNLANE = static_cast<float>(work.y.size());
    TXLANE.assign(work.x.size() + 1, 0.0f);
    TYLANE.assign(work.y.size() + 1, 0.0f);
    std::copy(work.x.begin(), work.x.end(), TXLANE.begin() + 1);
    std::copy(work.y.begin(), work.y.end(), TYLANE.begin() + 1);
    if (use != nullptr) MousePointer(0);
}

// Searches the current lane and puts the found peaks on the screen. It sets PCOUNT to zero without
// closing old markers, so a lane searched before must go through GDELALLPEAKS first.
void FORMDIG2::GFINDPEAK() {
    helpers_.Guarded([&] {
        if (BINDEX == DINDEX) return;
        // Must come before the copies below, which read the TXLANE and TYLANE it fills.
        GSMOOTH();
        const size_t b = static_cast<size_t>(BINDEX);
        const int32_t n = NLANE[b];
        const std::vector<float> xs(XLANE[b].begin() + 1, XLANE[b].begin() + 1 + n);
        const std::vector<float> ys(YLANE[b].begin() + 1, YLANE[b].begin() + 1 + n);
        WorkingProfile work;
        work.x.assign(TXLANE.begin() + 1, TXLANE.end());
        work.y.assign(TYLANE.begin() + 1, TYLANE.end());
        PCOUNT = 0;
        // The earlier lanes' bands fill the band record: this lane's would
        // have no place, and the pass ends here.
        if (BandRoomLeft() <= 0) {
            StopAtBandBound();
            return;
        }
        // A working copy of five points or fewer is not searched; the lane then has no peaks, but
        // the tools further down are still shown.
        if (work.y.size() > 5) {
            // The lane's peaks may fill what the flat arrays, the lane's own
            // arrays and the band record leave.
            PeakSearchLimits limits;
            // The flat arrays have 2500 entries for all lanes together and one lane may use at
            // most 500. With 2300 entries in other lanes, 200 are left for this one.
            const int32_t peakRoom = std::max(0, std::min<int32_t>(500, 2500 - OtherLanesPeakEntries()));
            // Remembers which bound is the tighter, so that the message after the search names the
            // right one. When the two are equal the peak limit is reported.
            const bool bandsBind = BandRoomLeft() < peakRoom;
            limits.peaks = std::min(peakRoom, BandRoomLeft());
            // Until a threshold has been chosen in GTool2C4_Action, level 5 applies, the default
            // which that prompt shows.
            const float threshold = GTHRESH2 > 0 ? GTHRESH2 : PeakThreshold(5);
            const PeakSearchResult found = FindPeaks(xs, ys, work, YDIF, threshold, limits);
            PCOUNT = static_cast<int32_t>(found.peaks.size());
            // Needs the new PCOUNT. It only opens the space among the flat entries; the positions
            // are written there by GSTOREPEAKS when the lane is measured or left.
            GSTOREPEAKS2(PCOUNT);
            for (int32_t i = 1; i <= PCOUNT; ++i) {
                const FoundPeak& p = found.peaks[static_cast<size_t>(i - 1)];
                NewPeakMarkers(i);
                Record* l1 = element(QStringLiteral("GLABEL1"), i);
                // The search works in profile units, while the GL1 arrays hold plot pixels, so
                // each end is converted first.
                const QPointF a = GraphPoint(p.x1, p.y1), c = GraphPoint(p.x2, p.y2);
                GL1X1(i) = static_cast<float>(a.x());
                GL1Y1(i) = static_cast<float>(a.y());
                GL1X2(i) = static_cast<float>(c.x());
                GL1Y2(i) = static_cast<float>(c.y());
                const QPointF top = GraphPoint(p.labelX, p.labelY);
                // The number is centred over the label point and stands just above it.
                GL1L(i) = static_cast<float>(top.x() - l1->Width() / 2.0);
                GL1T(i) = static_cast<float>(top.y() - l1->Height());
                // On a tall peak the number would start above the plotting area, so it is set
                // three pixels below the top edge instead.
                if (GL1T(i) < 0) GL1T(i) = 3;
                ShowPeakMarkers(i);
            }
            GDRAWDATA();
            // The notice comes after the markers are drawn, so the peaks that were found are
            // already on screen behind it.
            if (found.stop == PeakSearchStop::Peaks && bandsBind)
                MBDUM = MsgBox(QStringLiteral("The Automatic Peak Search Stopped at Band ") + myCStr(kGelBands) +
                                   QStringLiteral(", the Most Bands a Gel's Results Hold; Peaks Further Along this "
                                                  "Lane were not Sought."),
                               48, QStringLiteral("Band Limit"));
            else if (found.stop == PeakSearchStop::Peaks)
                MBDUM = MsgBox(QStringLiteral("The Automatic Peak Search Stopped at the Limit of Peaks that can be "
                                              "Kept; Peaks Further Along this Lane were not Sought."),
                               48, QStringLiteral("Peak Limit"));
        }
        for (const char* name : {"GTool2C1", "GTool2C1a", "GTool2C2", "GTool2C3", "GTool2C4", "GTool2C5", "GTool2C6",
                                 "GTool2C7"})
            control(QString::fromLatin1(name))->setVisible(true);
        setDefaultButton(controlAs<QAbstractButton>(QStringLiteral("GTool2C1c")));
        control(QStringLiteral("GTool2C1"))->setFocus();
        if (BandValuesShown()) bevel(QStringLiteral("GTool2C1a"))->SetCaption(QStringLiteral("Undo"));
    });
}

// Removes the peaks from the last to the first. PCOUNT goes down before each GSTOREPEAKS3 call
// because that method counts on the lowered value to find the entry to close up.
void FORMDIG2::GDELALLPEAKS() {
    for (int32_t i = PCOUNT; i >= 1; --i) {
        CLOSEALL(i);
        --PCOUNT;
        GSTOREPEAKS3();
    }
    PCOUNT = 0;
    DoEvents(50);
    PaintLaneStrip();
}

// ---- Band values and lane advance ----

void FORMDIG2::GFINDAREA() {
    helpers_.Guarded([&] {
        if (BINDEX == DINDEX) return;
        BevelButton* area = bevel(QStringLiteral("GTool2C1"));
        // The second flag can only switch GTool2C7 on; passing false leaves that button as it is.
        auto toolsEnabled = [&](bool on, bool saveImage) {
            for (const char* name : {"GTool2C2", "GTool2C3", "GTool2C4", "GTool2C5", "GTool2C6"})
                control(QString::fromLatin1(name))->setEnabled(on);
            if (saveImage) control(QStringLiteral("GTool2C7"))->setEnabled(true);
        };
        Canvas* graph = canvas(QStringLiteral("Picture2"));
        Graphics& g = graph->graphics();
        auto bottomLine = [&] {
            g.ForeColor = static_cast<uint32_t>(QBColor(7));
            g.DrawLine(0, WholePixels(PSH) + 2, graph->width(), WholePixels(PSH) + 2);
        };
        const bool shown = BandValuesShown();
        // Tested before anything changes on screen or in the record. Once the values are shown the
        // lane's bands are already counted in PINDEX, so the test would count them twice.
        if (!shown && PCOUNT > BandRoomLeft()) {
            // More peaks than the band record has room for (added by hand, or
            // kept from an earlier pass): the lane stays as it is.
            const int32_t room = std::max(0, BandRoomLeft());
            MBDUM = MsgBox(QStringLiteral("A Gel's Results Hold at Most ") + myCStr(kGelBands) +
                               QStringLiteral(" Bands: ") +
                               (room == 0 ? QStringLiteral("No More Bands") : myCStr(room) + QStringLiteral(" More Bands")) +
                               QStringLiteral(" can be Kept, and this Lane has ") + myCStr(PCOUNT) +
                               QStringLiteral(" Peaks.") + kCr2 +
                               QStringLiteral("Delete Peaks of this Lane to Measure it."),
                           48, QStringLiteral("Band Limit"));
            return;
        }
        // A lane without peaks adds no bands, but it still reaches the common end below, which
        // sets the button and the Undo caption as for a measured lane.
        if (PCOUNT == 0 && !shown) {
            NPEAK(BINDEX) = 0;
        } else {
            control(QStringLiteral("Imagedens1"))->setVisible(false);
            bottomLine();
            if (shown) {
                // Next lane.
                area->SetIcon(canvas(QStringLiteral("Imagetool21"))->Backdrop());
                bevel(QStringLiteral("GTool2C1a"))->SetCaption(QStringLiteral("Backup"));
                toolsEnabled(true, false);
                for (int32_t i = PCOUNT; i >= 1; --i) CLOSEALL(i);
                control(QStringLiteral("Imagedens1"))->setVisible(true);
                graph->Refresh(true);
                ++BINDEX;
                // Past the last lane no lane is left to show, so the lane outlines are closed and
                // the pass ends.
                if (BINDEX == DINDEX) {
                    for (int32_t i = DINDEX - 1; i >= 1; --i)
                        for (const char* name : kOutlines) CloseControlElement(QString::fromLatin1(name), i);
                    return;
                }
                toolsEnabled(true, true);
                // The old lane's markers are closed by now; a count left standing would make
                // StopAtBandBound close them again.
                PCOUNT = 0;
                if (BandRoomLeft() <= 0) {
                    StopAtBandBound();
                    return;
                }
                ShowLanePeaks();
                return;
            }
            MousePointer(11);
            for (int32_t j = 1; j <= PCOUNT; ++j) {
                // The baselines and their end boxes are hidden while the values stand; Undo shows
                // them again.
                for (const char* name : {"GLINE1", "GLINE1A", "GLINE1B", "GBOX1A", "GBOX1B"})
                    element(QString::fromLatin1(name), j)->SetVisible(false);
                element(QStringLiteral("GLABEL3"), j)->SetTop(-100);
            }
            DoEventsOnce();
            // The profile is redrawn first because the shading is painted straight onto the canvas
            // over it.
            GDRAWDATA();
            PCOUNT3 = 0;
            const size_t b = static_cast<size_t>(BINDEX);
            const int32_t n = NLANE[b];
            const std::vector<float> xs(XLANE[b].begin() + 1, XLANE[b].begin() + 1 + n);
            const std::vector<float> ys(YLANE[b].begin() + 1, YLANE[b].begin() + 1 + n);
            // The lane holds pointers to xs and ys, so both vectors must stay alive and unchanged
            // until the last ComputeBand call.
            const BandLane lane{&xs, &ys, GBOXR(BINDEX) - GBOXL(BINDEX), GLW == 2, GLL == 2 ? 2 : 1, iDepth};
            std::vector<BandValue> values;
            const int gx = ControlLeft(graph), gy = ControlTop(graph);
            for (int32_t j = 1; j <= PCOUNT; ++j) {
                GAREA = 0;
                // The baseline ends are kept in plot pixels and may have been moved, so they are
                // turned back into profile units for the measurement.
                const QPointF e1 = ProfilePoint(GL1X1(j), GL1Y1(j)), e2 = ProfilePoint(GL1X2(j), GL1Y2(j));
                const float x1 = static_cast<float>(e1.x()), y1 = static_cast<float>(e1.y());
                const float x2 = static_cast<float>(e2.x()), y2 = static_cast<float>(e2.y());
                const BandValue v = ComputeBand(lane, x1, y1, x2, y2);
                GAREA = v.total;
                // Shading: the band above the baseline, the background under it.
                const float w = x2 - x1, h = y2 - y1;
                const int32_t code = j % 2 == 1 ? D2COL3 : D2COL4;
                const uint32_t colour = static_cast<uint32_t>(QBColor(code));
                // lcp and rcp count rows from 1, while xs and ys count from 0, hence the i - 1.
                // The test against n keeps the loop inside the profile.
                for (int32_t i = v.lcp; i <= v.rcp && i <= n; ++i) {
                    const float xi = xs[static_cast<size_t>(i - 1)], yi = ys[static_cast<size_t>(i - 1)];
                    // The baseline is a straight line between the ends, measured from the first
                    // row of the band. With y1 10, a rise h of 20 over a width w of 40 and a point
                    // 10 along, base is 10 + 10 / 40 * 20 = 15. A width of zero would divide by
                    // zero, so the baseline is then flat.
                    const float base = w == 0 ? y1 : y1 + (xi - xs[static_cast<size_t>(v.lcp - 1)]) / w * h;
                    const QPointF p = GraphPoint(xi, yi), q = GraphPoint(xi, base);
                    const int px = WholePixels(p.x()), py = WholePixels(p.y()), qy = WholePixels(q.y());
                    g.ForeColor = colour;
                    g.DrawLine(px, py, px, qy);
                    // Background is drawn only where the baseline lies above the bottom line; the
                    // first and last rows get the frame colour 7, which marks off the band.
                    if (q.y() < PSH + 2) {
                        g.ForeColor = i == v.lcp || i == v.rcp ? static_cast<uint32_t>(QBColor(7)) : PaleTint(code);
                        g.DrawLine(px, qy, px, WholePixels(PSH) + 2);
                    }
                    // The column just drawn covers the profile at this point, so the point is put
                    // back on top.
                    g.SetPixel(px, py, static_cast<uint32_t>(QBColor(1)));
                }
                // PINDEX is raised before use, so the record counts from 1 and a band's entry
                // number is the count of bands so far.
                ++PINDEX;
                ++PCOUNT3;
                const int32_t k = PINDEX;
                SEGTOT(k) = v.gross;
                SEGBACK(k) = v.background;
                SEGTOTA(k) = v.total;
                SEGMW(k) = 0;
                SEGAREA(k) = v.area;
                SEGAVGB(k) = v.backgroundPerPixel;
                SEGMAX(k) = v.largest;
                SEGAVG(k) = v.average;
                SEGCENT(k) = v.centre;
                LCPP(k) = v.lowerRow;
                RCPP(k) = v.upperRow;
                values.push_back(v);
                Record* label = element(QStringLiteral("GLABEL3"), j);
                // The shown value is rounded down, 1234.9 to 1234; the record keeps the full
                // value.
                label->SetCaption(myCStr(std::floor(v.total)));
                LABW(13, j);
                Record* line = element(QStringLiteral("GLINE1"), j);
                // The end points of GLINE1 already include the graph's origin, so only the
                // vertical place needs gy added.
                label->SetBounds(WholePixels((line->X1() + line->X2() - label->Width()) / 2.0),
                                 gy + WholePixels(PSH) + 6, label->Width(), label->Height());
                label->SetVisible(true);
                // A baseline end below the plotting area brings the shading
                // into the label row: the label's place is cleared to white
                // (the label, in the layer over the canvas, shows over it).
                if (PSH < line->Y1() - gy || PSH < line->Y2() - gy) {
                    g.ForeColor = static_cast<uint32_t>(QBColor(15));
                    g.FillRect(label->Left() - gx - 1, label->Top() - gy - 1, label->Width() + 2, label->Height() + 2);
                }
            }
            NPEAK(BINDEX) = PCOUNT;
            // Where neighbouring values touch, the two are put on separate rows, odd numbers at 9
            // pixels below the plot and even ones at 2. Values with free space around them stay at
            // 6.
            for (int32_t i = 2; i <= PCOUNT3; ++i) {
                Record* before = element(QStringLiteral("GLABEL3"), i - 1);
                Record* after = element(QStringLiteral("GLABEL3"), i);
                if (before->Left() + before->Width() >= after->Left()) {
                    Record* odd = (i % 2 == 1) ? after : before;
                    Record* even = (i % 2 == 1) ? before : after;
                    odd->SetTop(gy + WholePixels(PSH) + 9);
                    even->SetTop(gy + WholePixels(PSH) + 2);
                    DoEventsOnce();
                    bottomLine();
                }
            }
            // Where even the two rows leave a value over another (a lane of
            // many narrow bands), the later one is not shown, so that those
            // shown stay legible; every band keeps its value in the results.
            // Values one row apart may stand side by side.
            constexpr int kRowStep = 7;
            std::vector<QRect> shownValues;
            for (int32_t j = 1; j <= PCOUNT3; ++j) {
                Record* label = element(QStringLiteral("GLABEL3"), j);
                const QRect r(label->Left(), label->Top(), label->Width(), label->Height());
                // The two rows are 9 - 2 = 7 pixels apart, so they do not count as overlapping. A
                // value left at 6 is only 3 or 4 from either row and does. Only values already
                // shown are compared, so a hidden one hides no other.
                const bool clear = std::none_of(shownValues.begin(), shownValues.end(), [&](const QRect& s) {
                    return s.intersects(r) && std::abs(s.top() - r.top()) < kRowStep;
                });
                label->SetVisible(clear);
                if (clear) shownValues.push_back(r);
            }
            // A percentage needs the total of the whole lane, so this waits until every band is
            // measured and the results are written in a second loop.
            LanePercentages(values);
            for (int32_t j = 1; j <= PCOUNT; ++j) {
                // PINDEX now stands at the lane's last band: with PINDEX 7 and PCOUNT 3 the lane's
                // entries are 5, 6 and 7.
                const int32_t k = PINDEX - PCOUNT + j;
                SEGTOTP(k) = values[static_cast<size_t>(j - 1)].percentTotal;
                SEGAREAP(k) = values[static_cast<size_t>(j - 1)].percentArea;
            }
            DUMTOT = 0;
            DUMTOT2 = 0;
            for (const BandValue& v : values) {
                DUMTOT += v.total;
                DUMTOT2 += v.area;
            }
        }
        MousePointer(0);
        area->SetIcon(canvas(QStringLiteral("Imagetool22"))->Backdrop());
        bevel(QStringLiteral("GTool2C1a"))->SetCaption(QStringLiteral("Undo"));
        toolsEnabled(false, false);
    });
    // The returns above leave just the guarded block, so this line also clears the busy pointer
    // after an early exit.
    MousePointer(0);
}

// PINDEX is the number of bands recorded so far, so a lane's peaks use up room only once they are
// measured.
int32_t FORMDIG2::BandRoomLeft() const { return kGelBands - PINDEX; }

// Ends the pass early when the band record is full. Setting BINDEX to DINDEX puts the form in the
// same state as after the last lane, so the lane steps that test for it do nothing more.
void FORMDIG2::StopAtBandBound() {
    // Both lane numbers are taken before BINDEX is moved to the end, as the message and the
    // clearing loop need them.
    const int32_t lane = BINDEX, last = DINDEX - 1;
    QString lanes = QStringLiteral("Lane ") + myCStr(lane);
    if (last > lane) lanes = QStringLiteral("Lanes ") + myCStr(lane) + QStringLiteral(" to ") + myCStr(last);
    MBDUM = MsgBox(QStringLiteral("A Gel's Results Hold at Most ") + myCStr(kGelBands) + QStringLiteral(" Bands, and the ") +
                       myCStr(PINDEX) + QStringLiteral(" Bands Measured Fill Them: ") + lanes +
                       QStringLiteral(" can not be Measured.") + kCr2 +
                       QStringLiteral("Every Band Measured is Kept in the Results."),
                   48, QStringLiteral("Band Limit"));
    // The lanes left unmeasured hold no bands; the pass goes on to the
    // results as past the last lane.
    for (int32_t l = lane; l <= last; ++l) NPEAK(l) = NPEAK2(l) = 0;
    for (int32_t i = PCOUNT; i >= 1; --i) CLOSEALL(i);
    PCOUNT = 0;
    BINDEX = DINDEX;
    for (int32_t i = DINDEX - 1; i >= 1; --i)
        for (const char* name : kOutlines) CloseControlElement(QString::fromLatin1(name), i);
}

// Returns the screen and the buttons to the state before measuring. It leaves PINDEX alone, so the
// caller must take the lane's bands off itself, as the Undo branch does.
void FORMDIG2::GERASEAREA() {
    helpers_.Guarded([&] {
        if (BINDEX == DINDEX) return;
        bevel(QStringLiteral("GTool2C1"))->SetIcon(canvas(QStringLiteral("Imagetool21"))->Backdrop());
        bevel(QStringLiteral("GTool2C1a"))->SetCaption(QStringLiteral("Backup"));
        for (const char* name : {"GTool2C2", "GTool2C3", "GTool2C4", "GTool2C5", "GTool2C6", "GTool2C7"})
            control(QString::fromLatin1(name))->setEnabled(true);
        GAREA = 0;
        // Redrawing the profile wipes the shading, which exists only as paint on the canvas.
        GDRAWDATA();
    });
}

// ---- Tool palette 2 ----

void FORMDIG2::GTool2C1_Action() {
    // While an add/delete prompt waits (Return reaches the default button),
    // the lane stays as it is.
    if (bevel(QStringLiteral("GTool2C1"))->Icon() == canvas(QStringLiteral("Imagetool21a"))->Backdrop()) return;
    // While the values are shown PINDEX already includes this lane's bands, so they are taken off
    // to find where the lane's entries start.
    PINDEX2 = BandValuesShown() ? PINDEX - PCOUNT : PINDEX;
    // The positions are stored before GFINDAREA because that call may close the markers and move
    // on to the next lane.
    GSTOREPEAKS();
    GFINDAREA();
    // GFINDAREA lets events run and shows messages, so the form may have been closed by the time
    // it returns.
    if (!isClosed()) control(QStringLiteral("GTool2C1"))->setFocus();
}

// The caption decides the step. Undo takes back the measurement of the current lane and stays on
// it; Backup leaves the lane for the one before, or for box drawing.
void FORMDIG2::GTool2C1a_Action() {
    helpers_.Guarded([&] {
        if (bevel(QStringLiteral("GTool2C1a"))->Caption() == QLatin1String("Undo")) {
            PINDEX2 = PINDEX - PCOUNT;
            GSTOREPEAKS();
            // The recorded bands are not cleared; lowering the count gives their places to the
            // next measurement.
            PINDEX -= PCOUNT;
            GERASEAREA();
            for (int32_t j = 1; j <= PCOUNT; ++j) {
                for (const char* name : {"GLINE1", "GLINE1A", "GLINE1B", "GBOX1A", "GBOX1B"})
                    element(QString::fromLatin1(name), j)->SetVisible(true);
                Record* label = element(QStringLiteral("GLABEL3"), j);
                label->SetVisible(false);
                label->SetTop(-100);
            }
            control(QStringLiteral("Imagedens1"))->setVisible(true);
            DoEventsOnce();
            GDRAWDATA();
            control(QStringLiteral("GTool2C1"))->setFocus();
            return;
        }
        // Backup: the previous lane, or box drawing from the first.
        PINDEX2 = PINDEX;
        // Keeps the current lane's peaks, with any edits, so that they come back when the pass
        // reaches this lane again.
        GSTOREPEAKS();
        if (BINDEX >= 1) {
            --BINDEX;
            // The earlier lane's bands come off as well, since that lane is to be measured anew.
            // With 3 and 2 bands in lanes 1 and 2, going back from lane 3 lowers PINDEX from 5 to
            // 3, and lane 2's entries are again the ones from 4 on.
            if (BINDEX >= 1) PINDEX -= NPEAK(BINDEX);
            for (int32_t i = PCOUNT; i >= 1; --i) CLOSEALL(i);
            PCOUNT = 0;
            canvas(QStringLiteral("Picture2"))->Refresh(true);
        }
        if (BINDEX >= 1) {
            ShowLanePeaks();
            control(QStringLiteral("GTool2C1"))->setFocus();
            return;
        }
        // From the first lane back to box drawing, with the lanes digitizing
        // began with; their saved copy is used up, so the next pass does not
        // offer them back.
        GCOUNT = 0;
        PCOUNT = 0;
        GFORMCAPTION();
        ShowDrawingControls();
        DPVIEW();
        control(QStringLiteral("Imagedens1"))->setVisible(false);
        // The present lanes and the saved ones can differ in number, so the larger count is used
        // to reach every outline.
        for (int32_t i = std::max(DINDEX, TDINDEX) - 1; i >= 1; --i)
            for (const char* name : kOutlines) CloseControlElement(QString::fromLatin1(name), i);
        if (TDINDEX > 1) {
            DIGDELALL();
            RestoreBoxCopy();
            DREDRAW();
        }
        DiscardBoxCopy();
        // With the boxes open to change, peaks kept by lane number would no longer fit their
        // lanes, so all counts and entries are cleared and each lane is searched afresh.
        for (int32_t l = 1; l <= 1000; ++l) NPEAK(l) = NPEAK2(l) = 0;
        for (Array<float>* a : kFlat)
            for (int32_t p = 1; p <= 2500; ++p) (*a)(p) = 0;
        ResumeDrawing();
    });
}

void FORMDIG2::GTool2C4_Action() {
    QString prompt = QStringLiteral("Enter Threshold Value for Automatic Peak Finding...") + QChar(13) + QChar(13) +
                     QStringLiteral("Method 1         /         Method 2") + QChar(13);
    const char* const lines[10] = {"    1    (least sensitive)   11", "    2                                12",
                                   "    3                                13", "    4                                14",
                                   "    5     (default)              15", "    6                                16",
                                   "    7                                17", "    8                                18",
                                   "    9                                19", "  10    (most sensitive)   20"};
    for (const char* line : lines) prompt += QChar(13) + QString::fromLatin1(line);
    const QString answer = Inputbox(prompt, QStringLiteral("Auto Find Threshold"), myCStr(GTHRESH1));
    control(QStringLiteral("GTool2C1"))->setFocus();
    // An empty answer leaves the threshold and the peaks as they are, without a beep.
    if (answer.isEmpty()) return;
    // CVTESTA takes no argument; the answer goes to it through AA, and AA is read back for the
    // word that rejects it.
    AA = answer;
    CVTESTA();
    if (AA == QLatin1String("EXIT")) {
        Beep();
        return;
    }
    // Fractions are dropped before the range test, so 5.9 counts as 5, 20.7 as 20, and 0.9 becomes
    // 0 and is refused.
    const double level = std::floor(static_cast<double>(SVAR(answer)));
    // Written as a negated range so that a value that is not a number fails it too.
    if (!(level >= 1 && level <= 20)) {
        // Out of range: the lane's peaks, found or edited, stay as they are.
        Beep();
        return;
    }
    GTHRESH1 = static_cast<int32_t>(level);
    // Both values must be set before the search: GSMOOTH uses the level itself, GFINDPEAK the
    // threshold derived from it.
    GTHRESH2 = PeakThreshold(GTHRESH1);
    // Closes the old markers and gives up their flat entries, which GFINDPEAK does not do itself.
    GDELALLPEAKS();
    GFINDPEAK();
    control(QStringLiteral("GTool2C1"))->setFocus();
}

}  // namespace pq
