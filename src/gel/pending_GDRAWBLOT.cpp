// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "gel/formdig2.h"

namespace pq {

// The dot-blot outlines; drawn by the box model.
void FORMDIG2::GDRAWBLOT(int, int, int) {}

}  // namespace pq
