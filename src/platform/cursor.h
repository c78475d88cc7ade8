// The application-wide mouse cursor, chosen by shape. Any shape but the arrow
// is one override cursor over the whole program; the arrow removes it.
#pragma once

namespace pq {

enum class CursorShape {
    Arrow,
    Wait,
    MoveAll,   // arrows in all four directions
    SizeNS,    // north to south
    SizeWE,    // east to west
    SizeNESW,  // north-east to south-west
    SizeNWSE,  // north-west to south-east
};

void SetAppCursor(CursorShape shape);
CursorShape AppCursorShape();

}  // namespace pq
