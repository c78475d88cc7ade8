// The results to the clipboard: the column chooser, then the gel clipboard
// window that the main window's copy command opens too, so both copy the
// same table.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "dataset/formclip2.h"
#include "dataset/table_window_support.h"

namespace pq {

void FORMDIG2::ZMNUSAVEPC_Click() {
    helpers_.Guarded([&] {
        TESTMIN();
        // The clipboard table always has its heading row: no titles choice.
        // The box comes back for the file chooser afterwards.
        QWidget* titles = control(QStringLiteral("Check3D11"));
        titles->setVisible(false);
        if (DINDEX > 1) {
            const bool chosen = RunColumnChooser(QStringLiteral("Clipboard Gel Columns"));
            titles->setVisible(true);
            DTYPE = QStringLiteral("GEL2D");
            FT = QStringLiteral("SP");
            KK = 0;
            if (!chosen) return;
        }
        titles->setVisible(true);
        if (DTYPE != QLatin1String("GEL2D")) return;
        DHV2 = 2;
        Form* main = FindForm(QStringLiteral("FORMMAIN"));
        ShowCentredOver(FORMCLIP2::instance(), ClientRect(main != nullptr ? *main : static_cast<Form&>(*this)));
    });
}

}  // namespace pq
