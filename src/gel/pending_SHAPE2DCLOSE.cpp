// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "gel/formdig2.h"

namespace pq {

// Closes box i's four edge markers.
void FORMDIG2::SHAPE2DCLOSE(int i) {
    for (const char* name : {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"})
        CloseControlElement(QString::fromLatin1(name), i);
}

}  // namespace pq
