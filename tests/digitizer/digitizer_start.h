// The digitizer tests start as the program starts: the globals at their
// start values and the digitizer's menu bar as its table builds it (the
// bar is one model for the whole run, so the captions, states and check
// marks a session set would otherwise stay).
#pragma once

#include "digitizer/formdig_menu.h"
#include "support/program_start_globals.h"

namespace pq::test {

inline void ResetDigitizerMenu() {
    MenuModel& menus = FORMDIG_menu();
    for (const MenuRow& row : FormDigMenuRows()) {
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

class DigitizerStartTest : public ProgramStartTest {
protected:
    DigitizerStartTest() { ResetDigitizerMenu(); }
};

}  // namespace pq::test
