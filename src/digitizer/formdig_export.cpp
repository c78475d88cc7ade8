// Export of the digitized points: tab or comma text written at once, or the
// JCAMP-DX header window, which writes the file on its OK.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_main.h"
#include "dataset/xy_writer.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "graph/jcamp_window.h"
#include "main_window/formmain.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace pq {

QRect FORMDIG::MainWindowFrame() const {
    // The main window is hidden while the digitizer works but keeps its frame.
    if (Instance<FORMMAIN>::exists()) {
        const FORMMAIN& main = FORMMAIN::instance();
        return {main.Left(), main.Top(), main.Width(), main.Height()};
    }
    return {Left(), Top(), Width(), Height()};
}

void FORMDIG::ZAVFILESAVE() {
    const auto failed = [this] {
        MousePointer(0);
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Save Error!"), 16, QStringLiteral("ERROR (FORMDIG.ZAVFILESAVE)"));
    };
    try {
        if (FTF == 3) {
            // A header built from no points would carry leftover values.
            if (NUM <= 0) {
                MousePointer(0);
                MBDUM = MsgBox(QStringLiteral("There are No (x,y) Data Points to Save in JCAMP DX Format..."), 48,
                               QStringLiteral("Save (x,y) Data"));
                return;
            }
            OpenJcampWindow(MainWindowFrame(), &FORMDIG_menu(), helpers_);
            MousePointer(0);
            return;
        }
        MousePointer(11);
        const QStringList lines = XyFileLines(XyDelimiter(FTF));
        if (THETAT(7) == 1.0f && NUM > 0) {
            // The readouts show the last point's r and theta, as the conversion leaves them.
            THETAT(9) = XTT(NUM);
            THETAT(10) = YTT(NUM);
            DPOL1(false);
        }
        if (!WriteTextLines(ffile, lines)) {
            failed();
            return;
        }
        PEXIT = QStringLiteral("N");
        MousePointer(0);
    } catch (...) {
        failed();
    }
}

}  // namespace pq
