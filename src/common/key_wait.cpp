/*
 * Polls the shared KK between turns of the event loop; a code stored before KeyWait begins is
 * wiped, except a kept guard.
 */
#include "common/key_wait.h"

#include "common/globals.h"
#include "platform/events.h"

namespace pq {

bool KKIsOneOf(std::initializer_list<int> codes) {
    for (int c : codes)
        if (KK == static_cast<float>(c)) return true;
    return false;
}

void KeyWait(std::initializer_list<int> endCodes, bool keepGuard) {
    if (!(keepGuard && KK == static_cast<float>(KK_GUARD))) KK = 0;
    while (!KKIsOneOf(endCodes)) DoEvents(10);
}

}  // namespace pq
