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
}

void MapHandshake::unmapNotified() { mapped_ = false; }

void MapHandshake::wmStateChanged(WmState state) {
    wmState_ = state;
    if (state != WmState::Withdrawn) {
        // The window manager has taken the window on: the map is answered.
        mapPending_ = false;
        withdrawAwaitsManage_ = false;
        return;
    }
    if (withdrawing_ && !withdrawAwaitsManage_) withdrawing_ = false;
    // Withdrawn while the program waited for its map: that is the answer
    // too, and needsRemap() tells that the window is lost.
    if (wanted_) mapPending_ = false;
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
