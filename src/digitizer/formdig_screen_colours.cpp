// The screen colours panel's opener: the panel shows the current choices,
// waits for its OK, and the points are drawn again in the new colours.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "platform/controls.h"
#include "platform/events.h"

#include <QAbstractButton>

#include <utility>

namespace pq {

namespace {

// The button of a group whose value is `code`, none when no button offers it.
QString ButtonOf(std::initializer_list<std::pair<int, int>> values, int code) {
    for (const auto& [value, number] : values)
        if (value == code) return QStringLiteral("Option3D%1").arg(number);
    return {};
}

}  // namespace

void FORMDIG::MNUSCREEN_Action() {
    helpers_.Guarded([&] {
        auto* ok = controlAs<QAbstractButton>(QStringLiteral("Command2"));
        openFloatingPanel(control(QStringLiteral("Panel3D2")), [&] {
            setDefaultButton(ok);
            for (const QString& name : {ButtonOf({{12, 4}, {0, 5}, {13, 6}, {9, 7}, {10, 8}}, D1COL1),
                                        ButtonOf({{12, 12}, {13, 13}, {9, 14}, {10, 15}, {14, 16}}, D1COL2),
                                        ButtonOf({{1, 17}, {2, 18}, {3, 19}, {4, 20}, {5, 21}}, D1COL3)})
                if (!name.isEmpty()) radio(name)->SetValue(true);
        });
        setDefaultButton(ok);
        // A code left over from an earlier wait must not end this one.
        KK = 0;
        WaitUntil([] { return KK == 99.0f; });
        closeFloatingPanel();
        DREDRAW();
        drawZoomRegion(VX - SSW2, VY - SSH2);
        LINEONOFF();
    });
}

}  // namespace pq
