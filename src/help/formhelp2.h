// The gel window's help window "Digitize Gel Help": four topic menus, of
// which the opening shows those of the current gel stage.
#pragma once

#include "help/help_window.h"

#include <array>

namespace pq {

const QList<HelpMenu>& FormHelp2Menus();
MenuModel& FORMHELP2_menu();
const QList<HelpTopic>& FormHelp2Topics();

// Which of the four menus (lane and segment, density profile, options,
// results) the opening shows at a gel stage; std::nullopt leaves them.
std::optional<std::array<bool, 4>> GelHelpMenusOfStage(int stage);

class FORMHELP2 : public HelpWindow {
    Q_OBJECT
public:
    FORMHELP2();
    static FORMHELP2& instance() { return Instance<FORMHELP2>::get(); }
    static bool exists() { return Instance<FORMHELP2>::exists(); }

protected:
    std::optional<TopicView> TopicRow(int number) const override;
    void FilterMenus() override;
    // The gel window's timer runs again.
    void AfterExit() override;
};

}  // namespace pq
