// Checks that nothing a window offers does nothing: every item of its menu
// bar reaches a bound handler when chosen, and every button it shows has an
// Action.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pq {
class Form;
}

namespace pq::test {

struct MenuChoice {
    QString caption;  // as the menu shows it
    QString name;     // the item reached; empty when the choice reached no item
    bool bound = false;
};

// Chooses every item of the window's own menu bar that shows (enabled or
// not), through its QAction as a click on it does, with the handlers held
// back so that nothing runs; gives what each choice reached.
QList<MenuChoice> ChooseEveryMenuItem(Form& window);

// The choices above that reached no bound handler, as "caption (name)".
QStringList UnboundChoices(const QList<MenuChoice>& choices);

// The push, bevel and radio buttons of the window (shown or in its panels)
// that have no Action, by name. Check boxes hold a value that their panel
// reads when it closes; they need none.
QStringList ButtonsWithoutAction(const Form& window);

}  // namespace pq::test
