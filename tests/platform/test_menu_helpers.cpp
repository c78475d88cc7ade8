/*
 * Checks two conveniences over a menu table: listing the rows that are commands, and setting the
 * state of several items in one call.
 */
#include "platform/menus.h"

#include <gtest/gtest.h>

namespace {

using pq::MenuModel;
using pq::MenuRow;

// Titles, a submenu with its items, separators and commands on two menus.
const QList<MenuRow> kHelperRows = {
    {"MNUOPT", "&Options"},
    {"MNUCOPY", "&Copy", "MNUOPT"},
    {"SEP1", "-", "MNUOPT"},
    {"MNUSPEED", "&Speed", "MNUOPT"},
    {"MNUD0", "&1", "MNUSPEED"},
    {"MNUD1", "&2", "MNUSPEED"},
    {"MNUSAVE", "&Save", "MNUOPT"},
    {"MNUHELP", "&Help"},
    {"MNUHHELP", "&Help...", "MNUHELP", "F1"},
    {"MNUEMPTY", "&Empty"},
};

TEST(MenuHelpers, CommandNamesLeaveOutTitlesSubmenusAndSeparators) {
    // MNUSPEED is left out because other rows name it as their parent, and MNUEMPTY because it
    // stands at the top level, though it has no items. The names keep the order of the table.
    EXPECT_EQ(pq::MenuCommandNames(kHelperRows),
              QStringList({"MNUCOPY", "MNUD0", "MNUD1", "MNUSAVE", "MNUHHELP"}));
    EXPECT_TRUE(pq::MenuCommandNames({}).isEmpty());
}

TEST(MenuHelpers, SetsSeveralItemsAtOnce) {
    MenuModel model(kHelperRows);
    model.setItemsEnabled({"MNUCOPY", "MNUSPEED", "MNUHELP"}, false);
    model.setItemsVisible({"MNUD1", "SEP1"}, false);
    for (const char* name : {"MNUCOPY", "MNUSPEED", "MNUHELP"}) EXPECT_FALSE(model.item(name).Enabled()) << name;
    for (const char* name : {"MNUD1", "SEP1"}) EXPECT_FALSE(model.item(name).Visible()) << name;
    // Items not named keep their own state: MNUD0 still reads as enabled although its parent
    // MNUSPEED is off.
    for (const char* name : {"MNUOPT", "MNUD0", "MNUSAVE", "MNUHHELP"}) {
        EXPECT_TRUE(model.item(name).Enabled()) << name;
        EXPECT_TRUE(model.item(name).Visible()) << name;
    }
    model.setItemsEnabled({"MNUSPEED"}, true);
    EXPECT_TRUE(model.item("MNUSPEED").Enabled());
    // An unknown name throws instead of being passed over.
    EXPECT_THROW(model.setItemsVisible({"NOSUCH"}, true), std::out_of_range);
}

}  // namespace
