// The graph window's help window "Graph Help": buttons topics with their
// pictures and options topics without.
#pragma once

#include "help/help_window.h"

namespace pq {

const QList<HelpMenu>& FormHelp3Menus();
MenuModel& FORMHELP3_menu();
const QList<HelpTopic>& FormHelp3Topics();

class FORMHELP3 : public HelpWindow {
    Q_OBJECT
public:
    FORMHELP3();
    static FORMHELP3& instance() { return Instance<FORMHELP3>::get(); }
    static bool exists() { return Instance<FORMHELP3>::exists(); }

protected:
    std::optional<TopicView> TopicRow(int number) const override;
    // The graph window's cursor blinks again.
    void AfterExit() override;
};

}  // namespace pq
