// The key wait protocol: a step that waits for the user clears the command
// code KK and lets the event loop run 10 ms at a time until a handler stores
// one of the step's ending codes. Handlers only store codes.
#pragma once

#include <initializer_list>

namespace pq {

// Command codes of KK.
enum KeyCode : int {
    KK_NONE = 0,
    KK_OK = 1,        // OK, Digitize, go on
    KK_CANCEL = 2,    // Cancel, second choice
    KK_CHOICE3 = 3,
    KK_CHOICE4 = 4,
    KK_ESCAPE = 27,   // Esc, back up, refuse
    KK_GUARD = 98,    // guard of the set-up pages; ends no wait
    KK_DONE = 99,     // done, panel closed
    KK_SPACE = 999,   // space bar: multi-line pause
    KK_REDRAW = 1000, // set-up changed: redraw
};

// Clears KK (a guard code 98 stays when keepGuard is set) and waits until KK
// holds one of `endCodes`. No time-out: a session that must end stores 1 in
// KK together with EFLAG = 1.
void KeyWait(std::initializer_list<int> endCodes, bool keepGuard = false);

// Whether KK holds one of `codes`.
bool KKIsOneOf(std::initializer_list<int> codes);

}  // namespace pq
