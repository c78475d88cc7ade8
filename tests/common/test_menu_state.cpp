#include "common/globals.h"
#include "common/menu_state.h"
#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/menus.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

// A window whose menu-enabling event works as the program's windows do:
// code 1 turns the menus on, 2 off, 3 recomputes the data commands.
class MenuWindow : public Form {
public:
    MenuWindow()
        : Form(QStringLiteral("FORMTEST")),
          menus({{QStringLiteral("MNUFILE"), QStringLiteral("&File")},
                 {QStringLiteral("MNUSAVE"), QStringLiteral("&Save"), QStringLiteral("MNUFILE")},
                 {QStringLiteral("MNUHELP"), QStringLiteral("&Help")}}),
          block(0, {QStringLiteral("MNUFILE"), QStringLiteral("MNUHELP"), QStringLiteral("MNUSAVE")}) {
        block.Invalidate();
    }
    MenuModel menus;
    MenuStateBlock block;
    bool haveData = false;

protected:
    void EventEnableMenuItems() override {
        block.Run(menus, [&] {
            if (MENUVAR == 1 || MENUVAR == 2) {
                menus.item(QStringLiteral("MNUFILE")).setEnabled(MENUVAR == 1);
                menus.item(QStringLiteral("MNUHELP")).setEnabled(MENUVAR == 1);
            }
            if (MENUVAR == 3) menus.item(QStringLiteral("MNUSAVE")).setEnabled(haveData);
        });
    }
};

TEST(MenuStateBlock, MenusOffAndOnRoundTripTheSavedStates) {
    MenuWindow w;
    WindowHelpers h(w, WindowTraits{QStringLiteral("FORMTEST"), QStringLiteral("Error..."), false, false, true, {}, {}, {}});
    h.MCHECKED();  // no data: Save off
    EXPECT_FALSE(w.menus.item(QStringLiteral("MNUSAVE")).Enabled());
    EXPECT_TRUE(MSTATE(0));

    h.MENUOFF();
    EXPECT_FALSE(w.menus.item(QStringLiteral("MNUFILE")).Enabled());
    EXPECT_FALSE(w.menus.item(QStringLiteral("MNUHELP")).Enabled());

    // Something outside the event touches an item meanwhile: the next
    // evaluation puts the saved state back.
    w.menus.item(QStringLiteral("MNUSAVE")).setEnabled(true);
    h.MENUON();
    EXPECT_TRUE(w.menus.item(QStringLiteral("MNUFILE")).Enabled());
    EXPECT_TRUE(w.menus.item(QStringLiteral("MNUHELP")).Enabled());
    EXPECT_FALSE(w.menus.item(QStringLiteral("MNUSAVE")).Enabled());
    EXPECT_EQ(MSTATE(1), true);
    EXPECT_EQ(MSTATE(3), false);

    w.haveData = true;
    h.MCHECKED();
    EXPECT_TRUE(w.menus.item(QStringLiteral("MNUSAVE")).Enabled());
}

TEST(MenuStateBlock, AnInvalidBlockRestoresNothing) {
    MenuWindow w;
    w.menus.item(QStringLiteral("MNUHELP")).setEnabled(false);
    MSTATE(2) = true;  // stale entry of an invalid block
    w.block.Restore(w.menus);
    EXPECT_FALSE(w.menus.item(QStringLiteral("MNUHELP")).Enabled());
}

}  // namespace
}  // namespace pq
