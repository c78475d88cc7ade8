// The digitizing help, opened centred over the digitizer window.
#include "common/globals.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/formdig.h"
#include "help/formhelp1.h"

namespace pq {

void FORMDIG::DIGHELP() {
    helpers_.Guarded([&] {
        DHV2 = 13;
        FORMHELP1& help = FORMHELP1::instance();
        help.SetLeftTop(WholePixels((Width() - help.Width()) / 2.0 + Left()),
                        WholePixels((Height() - help.Height()) / 2.0 + Top()));
        help.Show();
        help.update();
    });
}

void FORMDIG::MNUHHELP_Action() { DIGHELP(); }

}  // namespace pq
