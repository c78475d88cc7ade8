// The digitizer's help window "Digitize (x,y) Help": set-up, digitizing and
// options topics; at opening its menus offer only the topics that fit the
// scan mode and the digitizer settings of that moment.
#pragma once

#include "help/help_window.h"

namespace pq {

// The topic menus of the digitizer help, in building order.
const QList<HelpMenu>& FormHelp1Menus();
// The run's one menu bar of the digitizer help, built on first use.
MenuModel& FORMHELP1_menu();

// The topic items that the opening filter shows for the given settings;
// items it does not govern are not listed. Also whether SEP2 shows.
struct HelpFilterSettings {
    int sm2 = 0, sm = 0, setm = 0, grem = 0, pa = 0, mlm = 0;
};
bool FormHelp1ItemShown(const QString& item, const HelpFilterSettings& s);
// The items that the filter governs: every set-up topic, MNUHOPT1..17, SEP2.
const QStringList& FormHelp1FilteredItems();

// The digitizer help topic rows, read from the settings of this moment
// (SETM, CT, SM2); std::nullopt for a number without a row.
std::optional<TopicView> FormHelp1Topic(int number);

class FORMHELP1 : public HelpWindow {
    Q_OBJECT
public:
    FORMHELP1();
    static FORMHELP1& instance() { return Instance<FORMHELP1>::get(); }
    static bool exists() { return Instance<FORMHELP1>::exists(); }

protected:
    std::optional<TopicView> TopicRow(int number) const override { return FormHelp1Topic(number); }
    void FilterMenus() override;
};

}  // namespace pq
