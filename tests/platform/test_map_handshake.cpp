/*
 * Replays scripted sequences of requests and reports on a window's map handshake and checks the
 * six flags it ends with. A table pairs each sequence with the flags expected, and one loop sends
 * the steps through a dispatcher to a handshake built anew for that row. Order is the substance of
 * a row: the same reports in another order may leave the window shown, lost or still waiting. The
 * last test leaves the table and drives a real form where no window manager is followed, so that
 * showing it has to succeed without a handshake.
 */
#include "platform/form.h"
#include "platform/map_handshake.h"
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq {
namespace {

// One step of a window's handshake: the program's requests, what the X
// server and the window manager report, a window manager's arrival and
// start, and the program's remap.
enum class Step { Map, MapNoWm, Unmap, UnmapNoWm, Mapped, Unmapped, Normal, Iconic, Withdrawn, Arrived, Started, Remap };

// Turns a step into the one call that reports it. The boolean of the map and unmap requests tells
// whether a window manager is there to answer: in the rows that pass false, the server's report
// alone settles a map and an unmap is over at once. A step without a case here would change
// nothing, and its row would test less than it says.
void Apply(MapHandshake& h, Step step) {
    switch (step) {
    case Step::Map: h.mapRequested(true); break;
    case Step::MapNoWm: h.mapRequested(false); break;
    case Step::Unmap: h.unmapRequested(true); break;
    case Step::UnmapNoWm: h.unmapRequested(false); break;
    case Step::Mapped: h.mapNotified(); break;
    case Step::Unmapped: h.unmapNotified(); break;
    case Step::Normal: h.wmStateChanged(MapHandshake::WmState::Normal); break;
    case Step::Iconic: h.wmStateChanged(MapHandshake::WmState::Iconic); break;
    case Step::Withdrawn: h.wmStateChanged(MapHandshake::WmState::Withdrawn); break;
    // Arrival and start are two reports because a waiting map fares differently after each: Map,
    // Arrived leaves it pending, and only Started makes it due to be sent again.
    case Step::Arrived: h.windowManagerArrived(); break;
    case Step::Started: h.windowManagerStarted(); break;
    // Tells the handshake that the program has done the remap it asked for. These count towards
    // the limit: after three of them a further Withdrawn gives the window up.
    case Step::Remap: h.remapped(); break;
    }
}

// The flags in the order in which the rows' braces fill them. As an aggregate it is filled by
// position, so moving a member would change the meaning of every row without a compile error.
struct Standing {
    // A map still without an answer. Under a window manager its state report settles it, as in
    // Map, Iconic. When the map falls due to be sent again, this goes false and needsRemap takes
    // over.
    bool mapPending;
    // Lasts from the unmap request until the window manager reports Withdrawn; the server's
    // Unmapped alone does not end it. The arrival of a new window manager does.
    bool withdrawing;
    // True for a minimised window too, even after the server has reported it unmapped, so it does
    // not mean that the window can be seen.
    bool shown;
    // The window is wanted but its map was lost or went unanswered, and tries are left.
    bool needsRemap;
    // Set only when the window is lost again after the last try. A map that merely stays
    // unanswered through all tries is left pending instead, and a new window manager's arrival
    // clears this flag and starts the tries afresh.
    bool givenUp;
    // True while a map hangs on a window manager that has just arrived. It stays true beside
    // needsRemap after Started, and is false again once the map is answered or the last try has
    // been sent and left waiting.
    bool awaitsNewWindowManager;
};

// Only the flags after the last step are compared, so a state on the way needs a row of its own
// that stops there. This is why some rows are the beginnings of others.
struct HandshakeCase {
    std::string name;
    std::vector<Step> steps;
    Standing expected;
};

using S = Step;

// Each case ends where the program has to decide: map or unmap now, wait,
// map again, or give up.
const std::vector<HandshakeCase> kCases = {
    {"a map waits for the window manager's answer", {S::Map}, {true, false, false, false, false, false}},
    {"the window manager took the window on and mapped it", {S::Map, S::Normal, S::Mapped},
     {false, false, true, false, false, false}},
    {"minimised as asked counts as shown", {S::Map, S::Iconic}, {false, false, true, false, false, false}},
    {"an unmap of a managed window waits for the withdrawal", {S::Map, S::Normal, S::Mapped, S::Unmap, S::Unmapped},
     {false, true, false, false, false, false}},
    {"the withdrawal is over once the window manager let go", {S::Map, S::Normal, S::Mapped, S::Unmap, S::Unmapped,
      S::Withdrawn}, {false, false, false, false, false, false}},
    {"an unmap before the window manager answered the map waits until it took the window on and let go",
     {S::Map, S::Unmap, S::Normal, S::Mapped, S::Unmapped}, {false, true, false, false, false, false}},
    {"... and is over after that", {S::Map, S::Unmap, S::Normal, S::Mapped, S::Unmapped, S::Withdrawn},
     {false, false, false, false, false, false}},
    // The fault: shown, hidden and shown again before the window manager
    // had finished the withdrawal; it then withdraws the window that the
    // program wants shown.
    {"a map lost to a withdrawal still going on is seen, once it is over",
     {S::Map, S::Normal, S::Mapped, S::Unmap, S::Map, S::Unmapped, S::Withdrawn}, {false, false, false, true, false, false}},
    {"the window mapped again shows", {S::Map, S::Normal, S::Mapped, S::Unmap, S::Map, S::Unmapped, S::Withdrawn,
      S::Remap, S::Normal, S::Mapped}, {false, false, true, false, false, false}},
    {"a window lost at every remap is given up after the last",
     {S::Map, S::Withdrawn, S::Remap, S::Withdrawn, S::Remap, S::Withdrawn, S::Remap, S::Withdrawn},
     {false, false, false, false, true, false}},
    {"without a window manager a map is answered by the server", {S::MapNoWm, S::Mapped},
     {false, false, true, false, false, false}},
    {"without a window manager an unmap is over at once", {S::MapNoWm, S::Mapped, S::UnmapNoWm},
     {false, false, false, false, false, false}},
    {"without a window manager nothing is mapped again", {S::MapNoWm, S::Mapped, S::Unmapped},
     {false, false, false, false, false, false}},
    // A window manager starting with the program: a map it received in its
    // first moments may stay unanswered until something else reaches it.
    {"a window manager that arrives while a map waits is waited for", {S::Map, S::Arrived},
     {true, false, false, false, false, true}},
    {"... and once it has started, the unanswered map is sent again", {S::Map, S::Arrived, S::Started},
     {false, false, false, true, false, true}},
    {"... and the window mapped again shows", {S::Map, S::Arrived, S::Started, S::Remap, S::Normal, S::Mapped},
     {false, false, true, false, false, false}},
    {"a map the arriving window manager answers before it has started is not sent again",
     {S::Map, S::Arrived, S::Normal, S::Mapped, S::Started}, {false, false, true, false, false, false}},
    {"a window first mapped while a window manager starts is sent again too", {S::Arrived, S::Map, S::Started},
     {false, false, false, true, false, true}},
    {"a window manager that never answers is given the limit of maps, and the last one still waits",
     {S::Map, S::Arrived, S::Started, S::Remap, S::Started, S::Remap, S::Started, S::Remap, S::Started},
     {true, false, false, false, false, false}},
    {"a window manager arriving while no map waits leaves a window on the screen as it is",
     {S::MapNoWm, S::Mapped, S::Arrived, S::Started}, {false, false, true, false, false, false}},
    {"... and a minimised one", {S::Map, S::Normal, S::Mapped, S::Iconic, S::Unmapped, S::Arrived, S::Started},
     {false, false, true, false, false, false}},
    {"... and ends a withdrawal the window manager it replaced left unfinished",
     {S::Map, S::Normal, S::Mapped, S::Unmap, S::Unmapped, S::Arrived}, {false, false, false, false, false, false}},
    {"... and maps again at once a window lost before and given up",
     {S::Map, S::Withdrawn, S::Remap, S::Withdrawn, S::Remap, S::Withdrawn, S::Remap, S::Withdrawn, S::Arrived},
     {false, false, false, true, false, true}},
    {"a window manager that arrives twice while the map waits gets it again after each start",
     {S::Map, S::Arrived, S::Started, S::Remap, S::Arrived, S::Started}, {false, false, false, true, false, true}},
    {"... each one with the full number of tries",
     {S::Map, S::Arrived, S::Started, S::Remap, S::Started, S::Remap, S::Started, S::Remap, S::Arrived, S::Started},
     {false, false, false, true, false, true}},
    {"a window manager replacing one that showed the window leaves it shown",
     {S::Map, S::Arrived, S::Started, S::Remap, S::Normal, S::Mapped, S::Arrived, S::Started},
     {false, false, true, false, false, false}},
};

TEST(MapHandshake, TellsWhatIsOutstandingAndWhatIsLost) {
    for (const HandshakeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new handshake for each row, or used-up tries and an earlier arrival would carry over
        // into the next.
        MapHandshake h;
        for (Step step : c.steps) Apply(h, step);
        EXPECT_EQ(h.mapPending(), c.expected.mapPending);
        EXPECT_EQ(h.withdrawing(), c.expected.withdrawing);
        EXPECT_EQ(h.shown(), c.expected.shown);
        EXPECT_EQ(h.needsRemap(), c.expected.needsRemap);
        EXPECT_EQ(h.givenUp(), c.expected.givenUp);
        EXPECT_EQ(h.awaitsNewWindowManager(), c.expected.awaitsNewWindowManager);
    }
}

// Offscreen there is no window manager: a window is on the screen once it is
// made visible, and nothing waits.
TEST(MapHandshake, WithoutAWindowManagerAWindowShowsAtOnce) {
    // Everything below holds only without a window manager, so the test stops here if one is
    // followed.
    ASSERT_FALSE(FollowsWindowManager());
    Form w(QStringLiteral("FORMTEST"));
    w.SetSize(200, 100);
    // Before any showing there is nothing to wait for, and the answer is false.
    EXPECT_FALSE(w.WaitShown());
    w.SetShown(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.WaitShown());
    // No handshake is attached here even after a showing, so callers have to allow for null.
    EXPECT_EQ(HandshakeOf(&w), nullptr);
    w.SetShown(false);
    EXPECT_FALSE(w.isVisible());
    // A second showing succeeds as the first did: the hide leaves nothing outstanding.
    w.SetShown(true);
    EXPECT_TRUE(w.WaitShown());
}

}  // namespace
}  // namespace pq
