// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"

namespace pq {

// Sizes box i's label to its caption and places it by the label position
// setting from the box's shape.
void FORMDIG2::GDRAWLABEL1(int i) {
    Record* box = Shape2(i);
    Record* label = SLABEL2(i);
    if (box == nullptr || label == nullptr) throw OutOfBoundsError("SLABEL2: no such element");
    LABW(31, i);
    switch (PGLP) {
        case 0: label->SetBounds(box->Left() + 1, box->Top() + 1, label->Width(), label->Height()); break;
        case 1: label->SetBounds(box->Left() - label->Width(), box->Top(), label->Width(), label->Height()); break;
        case 2: label->SetBounds(box->Left() + box->Width(), box->Top(), label->Width(), label->Height()); break;
        default: break;
    }
}

}  // namespace pq
