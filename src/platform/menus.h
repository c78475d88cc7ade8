// Menu bars: one model of items per menu bar, shared by every window that
// shows it. Each window gets its own QMenuBar whose menus and actions mirror
// the model; a change to an item (caption, enabled, visible, checked) shows
// in every window at once. A chosen item runs the handler that the window
// showing the bar registered under the item's name.
//
// Before a menu of a bar opens, and before a keyboard shortcut of one of its
// items is carried out, the window's menu-enabling event runs, so an item's
// state always reflects the latest evaluation. Shortcuts are window-scoped:
// one window's Ctrl+C never fires in another, and a focused text field keeps
// its own editing keys.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QMenuBar;

namespace pq {

class Form;
class MenuModel;
class MenuBarView;

// One row of a menu bar's table. `parent` names the item the row is
// appended to; empty puts it on the bar as a menu title.
struct MenuRow {
    QString name{};
    QString text{};      // caption with "&" mnemonics; "-" is a separator
    QString parent{};
    QString shortcut{};  // "Cmd+O", "Ctrl+Shift+S", "F1", "Del"; empty: none
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};

// The names of the rows that run a command: every row but the menu titles,
// the submenus and the separators.
QStringList MenuCommandNames(const QList<MenuRow>& rows);

// An item of a menu bar: a menu title, a submenu, a command or a separator.
// An item with children shows as a menu; items on the bar always do.
class MenuItem {
public:
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    ~MenuItem();

    const QString& Name() const { return name_; }
    const QString& Text() const { return text_; }
    void setText(const QString& text);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    // A check mark shows while the item is checked.
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    const QString& KeyboardShortcut() const { return shortcut_; }
    void setKeyboardShortcut(const QString& shortcut);
    // Kept as set; the window's menu-enabling event decides the states.
    bool AutoEnable() const { return autoEnable_; }
    void setAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
    bool isSeparator() const { return text_ == QLatin1String("-"); }

    MenuItem* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    MenuItem& Item(int index) const { return *children_.at(static_cast<size_t>(index)); }
    // The direct child of that name, or nullptr.
    MenuItem* Child(const QString& name) const;
    // Adds an item as the last child and returns it.
    MenuItem& Append(const QString& name, const QString& text, const QString& shortcut = QString());

    // Whether the item can be chosen: it and every menu above it are
    // enabled, and the menus above it are visible.
    bool usable() const;

private:
    friend class MenuModel;
    MenuItem(MenuModel& model, MenuItem* parent, const QString& name, const QString& text);
    void changed(bool withChildren);

    MenuModel& model_;
    MenuItem* parent_;
    std::vector<std::unique_ptr<MenuItem>> children_;
    QString name_;
    QString text_;
    QString shortcut_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool autoEnable_ = true;
};

// Handlers of one window, by item name.
using MenuHandlers = QHash<QString, std::function<void()>>;

class MenuModel : public QObject {
public:
    explicit MenuModel(QObject* parent = nullptr);
    explicit MenuModel(const QList<MenuRow>& rows, QObject* parent = nullptr);
    ~MenuModel() override;

    // The bar itself: its children are the menu titles.
    MenuItem& bar() { return *root_; }
    // Appends the rows in order; a row's parent must exist already.
    void addRows(const QList<MenuRow>& rows);
    // Any item of the tree by name (depth first), or nullptr.
    MenuItem* find(const QString& name) const;
    // Any item of the tree by name; throws std::out_of_range when missing.
    MenuItem& item(const QString& name) const;
    // Enables or disables, shows or hides, the items named, in order.
    void setItemsEnabled(std::initializer_list<const char*> names, bool enabled) const;
    void setItemsVisible(std::initializer_list<const char*> names, bool visible) const;

    // A new QMenuBar for `window` over this model; install it with
    // window.setMenuBarWidget(). An inert bar shows the same captions,
    // shortcuts and states, but nothing on it fires and it runs no
    // menu-enabling event.
    QMenuBar* createMenuBar(Form& window, bool inert = false);

    // The handler that runs when the item `name` is chosen in `window`.
    // Handlers are dropped when the window is destroyed.
    void setHandler(Form& window, const QString& name, std::function<void()> handler);
    void setHandlers(Form& window, const MenuHandlers& handlers);

private:
    friend class MenuItem;
    friend class MenuBarView;
    void itemChanged(const MenuItem& item, bool withChildren);
    void treeChanged();
    void run(Form* window, const QString& name);

    std::unique_ptr<MenuItem> root_;
    QList<QPointer<MenuBarView>> views_;
    QHash<const Form*, MenuHandlers> handlers_;
};

// While set, an item chosen in a window's bar is handed here with whether
// that window bound a handler to it, instead of running: a check that
// every item a user can choose has its command. Empty runs the items.
using MenuChoiceProbe = std::function<void(const Form& window, const QString& name, bool bound)>;
void SetMenuChoiceProbe(MenuChoiceProbe probe);

// The model that a bar made by createMenuBar() shows; nullptr for any other bar.
MenuModel* ModelOfMenuBar(const QMenuBar* bar);

// The key sequence of a shortcut text: "Cmd" is Ctrl, "Option" is Alt,
// "Del" is the Delete key. Empty when the text names no key.
QKeySequence MenuShortcut(const QString& text);

// The window in front: the active window if it is a Form, else the Form
// most recently activated or shown that is still visible; nullptr if none.
Form* FrontForm();

// Runs the menu-enabling event of the window in front.
void RefreshFrontMenus();

}  // namespace pq
