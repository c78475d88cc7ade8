// The gel window's helpers beyond the shared set: the key wait, the input
// box, and the freeing of the tool palettes from their frames.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "platform/control_geometry.h"
#include "platform/events.h"

namespace pq {

QString FORMDIG2::Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const {
    return helpers_.Inputbox(prompt, title, defaultText);
}

void FORMDIG2::DIGKEY() {
    helpers_.Guarded([] {
        KK = 0;
        WaitUntil([] { return KK == 1 || KK == 27; });
    });
}

void FORMDIG2::ZAVPARENT() {
    for (const char* name :
         {"GTool2L1", "GTool2L2", "GTool2C1a", "GTool2C1", "GTool2C2", "GTool2C3", "GTool2C4", "GTool2C5", "GTool2C6",
          "GTool2C7", "ImageTool36", "GTool3C1", "GTool3C2", "GTool3C3", "GTool3C4", "GTool3C5"})
        SetControlParent(control(QString::fromLatin1(name)), nullptr);
}

}  // namespace pq
