// The program's side of the window manager's handshake for its top-level
// windows (see map_handshake.h). Where windows are X windows, the X events
// of every window the program has shown are followed; a window the program
// wants shown that the window manager nevertheless withdrew is mapped again
// once the withdrawal is over, and so is one that a window manager arriving
// (one starting with the program, or replacing another) has left unanswered
// once that one has started. Elsewhere (the offscreen platform of the
// tests) there is no window manager and every answer is at once.
#pragma once

class QWidget;

namespace pq {

class MapHandshake;

// Whether the handshake is followed here (X windows).
bool FollowsWindowManager();

// Called as the program maps or unmaps a top-level window.
void NoteMapRequest(QWidget* window);
void NoteUnmapRequest(QWidget* window);

// The window's handshake; null when it is not followed (never shown, or no
// X windows).
const MapHandshake* HandshakeOf(const QWidget* window);

// Called just before the program maps a top-level window: the window's
// picture as the program paints it becomes the X window's background until
// the window's first expose, so that the X server shows the finished window
// the moment it comes on the screen. Otherwise the screen would show what
// lay under the window (or nothing) until the program has answered that
// expose and painted, which a loaded machine takes a while to do. Does
// nothing where windows are not X windows or the screen's pixel format is
// not one the picture can be written in.
void PaintBeforeMap(QWidget* window);

}  // namespace pq
