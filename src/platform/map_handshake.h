// One top-level window's standing with the window manager, as the X window
// system reports it. A window manager maps a window in answer to the
// program's map request and withdraws it in answer to an unmap; both take it
// a while. A map sent while the window manager is still withdrawing the
// window, or an unmap sent before it has answered the map, can be lost: the
// window manager finishes the withdrawal after the new map and the window
// stays off the screen. This record tells when either answer is still
// outstanding, so that the program waits for it, and tells when a window the
// program wants shown has nevertheless been withdrawn, so that it is mapped
// again.
//
// A window manager that starts while the program opens its first windows (a
// desktop session starting both at once) can leave a map unanswered: one it
// received before it had finished starting may wait until something else
// reaches it, or be dropped. So a window manager's arrival (the first, or one
// replacing another) counts too: a window the program wants shown that is
// off the screen and not yet taken on by the new window manager is mapped
// again once that one has started, and again after each later sign that it
// has started, until it answers or the remap limit is reached.
#pragma once

namespace pq {

class MapHandshake {
public:
    // The window manager's word on the window (its WM_STATE property):
    // absent or withdrawn, normal (on screen) or iconic (minimised).
    enum class WmState { Withdrawn, Normal, Iconic };

    // How often a window the program wants shown is mapped again after the
    // window manager withdrew it or left it unanswered, per show and window
    // manager: more does not help.
    static constexpr int kRemapLimit = 3;

    // The program's requests. `windowManager`: whether a window manager runs.
    void mapRequested(bool windowManager);
    void unmapRequested(bool windowManager);
    // What the X server and the window manager report.
    void mapNotified();
    void unmapNotified();
    void wmStateChanged(WmState state);
    // A window manager has taken the screen on (it named itself), and one
    // that arrived has started: it has left the screen alone for a while,
    // so what reaches it now is answered.
    void windowManagerArrived();
    void windowManagerStarted();
    // The program mapped the window again after a loss (see needsRemap).
    void remapped();

    bool wanted() const { return wanted_; }
    bool mapped() const { return mapped_; }
    WmState wmState() const { return wmState_; }
    // The window manager has not yet answered the last map request.
    bool mapPending() const { return mapPending_; }
    // The window manager has not yet finished the last withdrawal.
    bool withdrawing() const { return withdrawing_; }
    // Nothing outstanding: a map or an unmap sent now cannot be lost.
    bool settled() const { return !mapPending_ && !withdrawing_; }
    // Shown as asked: mapped, or minimised by the window manager.
    bool shown() const { return wanted_ && (mapped_ || wmState_ == WmState::Iconic); }
    // The program wants the window shown, the window manager has answered
    // everything and the window is nevertheless withdrawn.
    bool needsRemap() const;
    // No more remaps are tried for this show.
    bool givenUp() const { return wanted_ && settled() && !shown() && remaps_ >= kRemapLimit; }
    // The program wants the window shown, it is off the screen, and a window
    // manager that arrived since it was last answered has not taken it on:
    // the next sign that this one has started may tell to map it again.
    bool awaitsNewWindowManager() const { return newManager_ && wanted_ && !shown() && remaps_ < kRemapLimit; }

private:
    bool wanted_ = false;
    bool mapped_ = false;
    WmState wmState_ = WmState::Withdrawn;
    bool mapPending_ = false;
    bool withdrawing_ = false;
    // The withdrawal began before the window manager took the window on:
    // it ends only once the window manager has taken it on and let it go.
    bool withdrawAwaitsManage_ = false;
    bool windowManager_ = false;
    // A window manager arrived that has not answered for the window yet.
    bool newManager_ = false;
    int remaps_ = 0;
};

}  // namespace pq
