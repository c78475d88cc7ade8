// The gel help, opened centred over the gel window with the box blinking off.
#include "common/globals.h"
#include "gel/formdig2.h"
#include "help/formhelp2.h"
#include "platform/controls.h"

#include <cmath>

namespace pq {

void FORMDIG2::DIGHELP() {
    helpers_.Guarded([&] {
        Timer2()->setEnabled(false);
        DHV2 = 13;
        FORMHELP2& help = FORMHELP2::instance();
        help.SetLeftTop(static_cast<int>(std::floor(Left() + (Width() - help.Width()) / 2.0)),
                        static_cast<int>(std::floor(Top() + (Height() - help.Height()) / 2.0)));
        help.Show();
        help.update();
    });
}

}  // namespace pq
