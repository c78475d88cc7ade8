#include "support/program_start_globals.h"

#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/globals_tutorial.h"
// PQ_START_GLOBALS(X): every global of those headers, listed from them as
// the tests are built.
#include "start_globals_list.h"

#include <type_traits>

namespace pq::test {
namespace {

// The values as the program started: this is initialised after the globals,
// whose definitions come first in this file.
struct StartValues {
#define PQ_KEEP(name) std::remove_cvref_t<decltype(pq::name)> name = pq::name;
    PQ_START_GLOBALS(PQ_KEEP)
#undef PQ_KEEP
};

const StartValues& Start() {
    static const StartValues start;
    return start;
}

// Taken while the program starts, before any test runs.
[[maybe_unused]] const StartValues& kTakenAtStart = Start();

}  // namespace

void RestoreProgramStartGlobals() {
    const StartValues& start = Start();
#define PQ_RESTORE(name) pq::name = start.name;
    PQ_START_GLOBALS(PQ_RESTORE)
#undef PQ_RESTORE
}

void RestoreMenuItems(MenuModel& menus, const QList<MenuRow>& rows) {
    for (const MenuRow& row : rows) {
        MenuItem* item = menus.find(row.name);
        if (item == nullptr) continue;
        item->setText(row.text);
        item->setKeyboardShortcut(row.shortcut);
        item->setEnabled(row.enabled);
        item->setVisible(row.visible);
        item->setChecked(row.checked);
        item->setAutoEnable(true);
    }
}

}  // namespace pq::test
