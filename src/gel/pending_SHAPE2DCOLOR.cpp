// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "gel/formdig2.h"
#include "gel/record_layer.h"

namespace pq {

// Gives box i's edge markers the border colour of its shape.
void FORMDIG2::SHAPE2DCOLOR(int i) {
    const int colour = static_cast<int>(Shape2(i)->BorderColor());
    for (const char* name : {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"})
        if (Record* edge = element(QString::fromLatin1(name), i)) edge->SetFillColor(colour);
}

}  // namespace pq
