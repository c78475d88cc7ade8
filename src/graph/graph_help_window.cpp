/*
 * Opens the help window centred over the graph window, after setting Timer2 to mode 0.
 */
#include "graph/graph_help_window.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "platform/controls.h"

#include <cmath>

namespace pq {

void FORMGRAPH::GHELP() {
    helpers_.Guarded([&] {
        timer(QStringLiteral("Timer2"))->SetMode(0);
        DHV2 = 1;
        FORMHELP3& help = FORMHELP3::instance();
        // Half pixels round down: Left 100, width 800 and help width 501 give 249.5, so 249.
        help.SetLeftTop(static_cast<int>(std::floor(Left() + (Width() - help.Width()) / 2.0)),
                        static_cast<int>(std::floor(Top() + (Height() - help.Height()) / 2.0)));
        help.Show();
        help.update();
    });
}

}  // namespace pq
