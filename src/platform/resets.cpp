#include "platform/resets.h"

#include <vector>

namespace pq {

namespace {

std::vector<Reset>& Registered() {
    static std::vector<Reset> resets;
    return resets;
}

}  // namespace

bool RegisterReset(Reset reset) {
    if (reset != nullptr) Registered().push_back(reset);
    return true;
}

void RunResets() {
    for (const Reset reset : Registered()) reset();
}

}  // namespace pq
