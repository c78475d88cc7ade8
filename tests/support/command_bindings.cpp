/*
 * Finds menu items and buttons with nothing wired to them. The menu walk triggers each visible
 * leaf action while a probe records what was reached, then pairs the two by list growth. The
 * button check only reads each Action.
 */
#include "support/command_bindings.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pq::test {

namespace {

void ChooseAll(const QList<QAction*>& actions, QList<MenuChoice>& reached, QList<MenuChoice>& out) {
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        if (action->menu() != nullptr) {
            ChooseAll(action->menu()->actions(), reached, out);
            continue;
        }
        // The probe must report during trigger(): growth from 4 to 5 entries takes the fifth,
        // while no growth leaves an empty name and bound false.
        const qsizetype before = reached.size();
        // A disabled action ignores trigger().
        action->setEnabled(true);
        action->trigger();
        MenuChoice choice = reached.size() > before ? reached.last() : MenuChoice{};
        choice.caption = action->text();
        out.append(choice);
    }
}

}  // namespace

QList<MenuChoice> ChooseEveryMenuItem(Form& window) {
    QList<MenuChoice> reached, out;
    SetMenuChoiceProbe([&reached](const Form&, const QString& name, bool bound) {
        reached.append({QString(), name, bound});
    });
    if (QMenuBar* bar = window.menuBarWidget()) ChooseAll(bar->actions(), reached, out);
    // The probe refers to the local list, so it must not outlive this call.
    SetMenuChoiceProbe(nullptr);
    // The bar's own states come back from the model.
    window.RefreshMenus();
    return out;
}

// A choice that reached no item shows empty parentheses, as in "Open ()".
QStringList UnboundChoices(const QList<MenuChoice>& choices) {
    QStringList out;
    for (const MenuChoice& c : choices)
        if (!c.bound) out << c.caption + QStringLiteral(" (") + c.name + QLatin1Char(')');
    return out;
}

QStringList ButtonsWithoutAction(const Form& window) {
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        bool missing = false;
        if (auto* b = qobject_cast<PushButton*>(w)) missing = !b->Action;
        else if (auto* b = qobject_cast<BevelButton*>(w)) missing = !b->Action;
        else if (auto* r = qobject_cast<RadioButton*>(w)) missing = !r->Action;
        // Other widget classes leave missing false.
        if (missing) out << w->objectName();
    }
    return out;
}

}  // namespace pq::test
