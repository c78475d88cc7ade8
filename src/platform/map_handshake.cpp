#include "platform/map_handshake.h"

namespace pq {

void MapHandshake::mapRequested(bool windowManager) {
    windowManager_ = windowManager;
    wanted_ = true;
    remaps_ = 0;
    mapPending_ = true;
}

void MapHandshake::unmapRequested(bool windowManager) {
    windowManager_ = windowManager;
    wanted_ = false;
    if (windowManager) {
        // Whatever the window manager holds of the window, or is about to
        // take on, it lets go of only after this.
        withdrawAwaitsManage_ = mapPending_ && wmState_ == WmState::Withdrawn;
        withdrawing_ = mapPending_ || wmState_ != WmState::Withdrawn;
    }
    mapPending_ = false;
}

void MapHandshake::mapNotified() {
    mapped_ = true;
    mapPending_ = false;
    withdrawAwaitsManage_ = false;
    newManager_ = false;
}

void MapHandshake::unmapNotified() { mapped_ = false; }

void MapHandshake::wmStateChanged(WmState state) {
    wmState_ = state;
    if (state != WmState::Withdrawn) {
        // The window manager has taken the window on: the map is answered.
        mapPending_ = false;
        withdrawAwaitsManage_ = false;
        newManager_ = false;
        return;
    }
    if (withdrawing_ && !withdrawAwaitsManage_) withdrawing_ = false;
    // Withdrawn while the program waited for its map: that is the answer
    // too, and needsRemap() tells that the window is lost.
    if (wanted_) mapPending_ = false;
}

void MapHandshake::windowManagerArrived() {
    windowManager_ = true;
    newManager_ = true;
    // Each window manager gets the full number of tries.
    remaps_ = 0;
    // A window on the screen (mapped before any window manager ran, or given
    // back by the one replaced) and a minimised one are taken on by the new
    // window manager as it starts.
    if (mapped_ || wmState_ == WmState::Iconic) return;
    // Off the screen, the new window manager does not know the window: what
    // an earlier one wrote of it no longer holds, a withdrawal is over, and a
    // map is answered only if the new one took it in.
    wmState_ = WmState::Withdrawn;
    withdrawing_ = false;
    withdrawAwaitsManage_ = false;
}

void MapHandshake::windowManagerStarted() {
    // A map the new window manager has left unanswered until now, sent
    // before it arrived or while it started, may never be answered:
    // needsRemap() tells to send it again, which the started window manager
    // answers.
    if (awaitsNewWindowManager()) mapPending_ = false;
}

void MapHandshake::remapped() {
    ++remaps_;
    mapPending_ = true;
}

bool MapHandshake::needsRemap() const {
    return wanted_ && windowManager_ && settled() && !mapped_ && wmState_ == WmState::Withdrawn &&
           remaps_ < kRemapLimit;
}

}  // namespace pq
