/*
 * Keeps a tree of menu items in a model and mirrors it in the menu bars made from that model. A
 * setter on an item reports to the model, which has its views either refresh the matching QAction
 * or, when the structure changes, rebuild their menus. A choice travels the other way: the QAction
 * hands the item's name to its view, and the model runs the handler stored for that window under
 * that name. A normal view has its window refresh the menu states just before a menu opens or a
 * shortcut is looked up. The last part tracks which Form is in front, so that its menus can be
 * refreshed from anywhere.
 */
#include "platform/menus.h"

#include "platform/form.h"
#include "platform/resets.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <stdexcept>

namespace pq {

// ---------------------------------------------------------------- items

MenuItem::MenuItem(MenuModel& model, MenuItem* parent, const QString& name, const QString& text)
    : model_(model), parent_(parent), name_(name), text_(text) {}

MenuItem::~MenuItem() = default;

void MenuItem::changed(bool withChildren) { model_.itemChanged(*this, withChildren); }

void MenuItem::setText(const QString& text) {
    if (text == text_) return;
    // Whether the item is a separator is asked before and after the text is stored. A separator's
    // QAction is made without a connection to choose(), so crossing that line takes a rebuild; any
    // other new text only needs its action updated.
    const bool wasSeparator = isSeparator();
    text_ = text;
    if (isSeparator() != wasSeparator) model_.treeChanged();
    else changed(false);
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The children go along because usable() reads the state of the menus above an item.
    changed(true);
}

void MenuItem::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(true);
}

void MenuItem::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(false);
}

void MenuItem::setKeyboardShortcut(const QString& shortcut) {
    if (shortcut == shortcut_) return;
    shortcut_ = shortcut;
    changed(false);
}

MenuItem* MenuItem::Child(const QString& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

MenuItem& MenuItem::Append(const QString& name, const QString& text, const QString& shortcut) {
    auto* item = new MenuItem(model_, this, name, text);
    // Stored directly, without setKeyboardShortcut(), because the rebuild below picks it up
    // anyway. That rebuild runs for each item appended, in each view the model has by then.
    item->shortcut_ = shortcut;
    children_.emplace_back(item);
    model_.treeChanged();
    return *item;
}

// The item's own visibility does not count here, only its enabled flag and both flags of the menus
// above it; the nameless root is left out. An enabled item in a hidden menu is therefore not
// usable, and its disabled action keeps its shortcut from firing.
bool MenuItem::usable() const {
    if (!enabled_) return false;
    for (const MenuItem* menu = parent_; menu != nullptr && menu->parent_ != nullptr; menu = menu->parent_)
        if (!menu->enabled_ || !menu->visible_) return false;
    return true;
}

// Turns a written shortcut into one Qt understands, word by word: "Cmd+Option+Del" becomes
// "Ctrl+Alt+Delete". "Del" is replaced only in last place, where the key itself stands. Empty text
// gives an empty sequence.
QKeySequence MenuShortcut(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    QStringList keys;
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        const bool last = i == parts.size() - 1;
        if (part.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("Control"), Qt::CaseInsensitive) == 0)
            keys << QStringLiteral("Ctrl");
        else if (part.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
            keys << QStringLiteral("Alt");
        else if (last && part.compare(QLatin1String("Del"), Qt::CaseInsensitive) == 0)
            keys << QStringLiteral("Delete");
        else
            keys << part;
    }
    const QKeySequence sequence = QKeySequence::fromString(keys.join(QLatin1Char('+')), QKeySequence::PortableText);
    // Only a single key press is accepted: "Ctrl+K,Ctrl+C" parses as two and yields no shortcut.
    // The event filter of the view compares one press at a time and relies on this.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return {};
    return sequence;
}

// ---------------------------------------------------------------- views

// One window's QMenuBar over a model: its own menus and actions, kept in step
// with the items. A normal view runs the window's handlers and its
// menu-enabling event; an inert one only shows.
class MenuBarView : public QObject {
public:
    // The view is a child of its bar and is destroyed with it. An inert view installs no event
    // filter, so keys pressed in the window never make it refresh.
    MenuBarView(MenuModel& model, QMenuBar& bar, Form& window, bool inert)
        : QObject(&bar), model_(&model), bar_(&bar), window_(&window), inert_(inert) {
        if (!inert_) window.installEventFilter(this);
        build();
    }

    MenuModel* model() const { return model_; }

    void build() {
        for (QMenu* menu : std::as_const(menus_)) {
            bar_->removeAction(menu->menuAction());
            // Deletion is deferred because a rebuild can be set off while one of these menus is
            // still emitting a signal, for instance from the refresh on aboutToShow. Submenus and
            // actions are children of these menus and go with them.
            menu->deleteLater();
        }
        menus_.clear();
        actions_.clear();
        if (model_ == nullptr) return;
        const MenuItem& root = model_->bar();
        for (int i = 0; i < root.Count(); ++i) {
            MenuItem& title = root.Item(i);
            auto* menu = new QMenu(bar_);
            menus_.append(menu);
            bar_->addAction(menu->menuAction());
            // Only the top-level menus refresh; by the time a submenu opens, its states have been
            // evaluated along with theirs.
            if (!inert_) connect(menu, &QMenu::aboutToShow, this, [this] { refresh(); });
            mirror(title, menu->menuAction());
            fill(title, *menu);
        }
    }

    void update(const MenuItem& item, bool withChildren) {
        // An item without an action here, such as the root, is passed over, but its children are
        // still visited if asked for.
        if (QAction* action = actions_.value(&item)) mirror(item, action);
        if (withChildren)
            for (int i = 0; i < item.Count(); ++i) update(item.Item(i), true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt asks the focused widget and then its window whether they take a
        // key before it looks the key up among the shortcuts; that is the
        // moment to evaluate the menus, so the shortcut meets fresh states.
        if (event->type() == QEvent::ShortcutOverride && watched == window_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The keypad flag is removed so that a digit typed on the keypad matches a shortcut
            // written with the plain digit.
            const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
            for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
                const QKeySequence shortcut = it.value()->shortcut();
                if (shortcut.count() == 1 && shortcut[0] == pressed) {
                    // A match counts even if the action is disabled at the moment, as the refresh
                    // may enable it. The loop must end right after: a refresh that changes the
                    // tree rebuilds actions_ and leaves the iterator invalid.
                    refresh();
                    break;
                }
            }
        }
        // The event is only observed; Qt goes on to handle the key as usual.
        return false;
    }

private:
    void fill(const MenuItem& parent, QMenu& menu) {
        for (int i = 0; i < parent.Count(); ++i) {
            const MenuItem& item = parent.Item(i);
            if (item.Count() > 0) {
                auto* submenu = new QMenu(&menu);
                menu.addAction(submenu->menuAction());
                mirror(item, submenu->menuAction());
                fill(item, *submenu);
                continue;
            }
            auto* action = new QAction(&menu);
            if (item.isSeparator()) action->setSeparator(true);
            else if (!inert_) {
                // The name is captured rather than the item, so choose() looks the item up in the
                // tree as it stands when the action fires.
                const QString name = item.Name();
                connect(action, &QAction::triggered, this, [this, name] { choose(name); });
            }
            menu.addAction(action);
            mirror(item, action);
        }
    }

    void mirror(const MenuItem& item, QAction* action) {
        // Recording the action here is what lets update() find it later; a repeated call stores
        // the same pair again.
        actions_.insert(&item, action);
        const bool isMenu = action->menu() != nullptr;
        const QKeySequence shortcut = isMenu || item.isSeparator() ? QKeySequence() : MenuShortcut(item.KeyboardShortcut());
        QString text = item.Text();
        // A menu shows what follows the tab in its shortcut column. The inert bar thus displays
        // the key without registering it with Qt.
        if (inert_ && !shortcut.isEmpty()) text += QLatin1Char('\t') + shortcut.toString(QKeySequence::NativeText);
        action->setText(item.isSeparator() ? QString() : text);  // a separator shows no caption
        if (!inert_ && !isMenu) action->setShortcut(shortcut);
        // An item is checkable only while checked, so an unchecked one shows no empty box.
        action->setCheckable(item.Checked());
        action->setChecked(item.Checked());
        // A borrowed bar only shows: its titles and items are all greyed, so
        // that nothing on it looks as if it could be chosen.
        action->setEnabled(item.usable() && !inert_);
        action->setVisible(item.Visible());
    }

    void refresh() {
        if (window_ != nullptr) window_->RefreshMenus();
    }

    void choose(const QString& name) {
        if (model_ == nullptr) return;
        // Qt toggles a checkable action when it fires; the item decides.
        if (const MenuItem* item = model_->find(name)) update(*item, false);
        model_->run(window_, name);
    }

    // Model and window are guarded pointers because the view belongs to the bar and may outlive
    // either of them.
    QPointer<MenuModel> model_;
    QMenuBar* bar_;
    QPointer<Form> window_;
    bool inert_;
    QList<QMenu*> menus_;
    QHash<const MenuItem*, QAction*> actions_;
};

// ---------------------------------------------------------------- model

MenuModel::MenuModel(QObject* parent)
    : QObject(parent), root_(new MenuItem(*this, nullptr, QString(), QString())) {}

MenuModel::MenuModel(const QList<MenuRow>& rows, QObject* parent) : MenuModel(parent) { addRows(rows); }

MenuModel::~MenuModel() = default;

// A parent's row must come before the rows that name it; an empty parent means the bar itself. On
// an unknown parent this throws, and the rows handled before it stay in the model.
void MenuModel::addRows(const QList<MenuRow>& rows) {
    for (const MenuRow& row : rows) {
        MenuItem* parent = row.parent.isEmpty() ? root_.get() : find(row.parent);
        if (parent == nullptr)
            throw std::invalid_argument("menu item " + row.name.toStdString() + ": no parent " + row.parent.toStdString());
        MenuItem& item = parent->Append(row.name, row.text, row.shortcut);
        item.setEnabled(row.enabled);
        item.setVisible(row.visible);
        item.setChecked(row.checked);
    }
}

// Searches depth first, each item before its children, so of two items with the same name the
// earlier one in menu order is found. The root itself is never a result.
MenuItem* MenuModel::find(const QString& name) const {
    std::function<MenuItem*(MenuItem&)> search = [&](MenuItem& parent) -> MenuItem* {
        for (int i = 0; i < parent.Count(); ++i) {
            MenuItem& child = parent.Item(i);
            if (child.Name() == name) return &child;
            if (MenuItem* found = search(child)) return found;
        }
        return nullptr;
    };
    return search(*root_);
}

MenuItem& MenuModel::item(const QString& name) const {
    MenuItem* found = find(name);
    if (found == nullptr) throw std::out_of_range("no menu item " + name.toStdString());
    return *found;
}

// An unknown name throws from item(); names listed before it have already been changed by then.
void MenuModel::setItemsEnabled(std::initializer_list<const char*> names, bool enabled) const {
    for (const char* name : names) item(QString::fromLatin1(name)).setEnabled(enabled);
}

void MenuModel::setItemsVisible(std::initializer_list<const char*> names, bool visible) const {
    for (const char* name : names) item(QString::fromLatin1(name)).setVisible(visible);
}

// Works on the rows alone, without a model. From File, Open under File, a "-" row, Recent under
// File and Notes under Recent, it returns Open and Notes: top-level titles, separators and rows
// that others name as parent drop out.
QStringList MenuCommandNames(const QList<MenuRow>& rows) {
    QSet<QString> parents;
    for (const MenuRow& row : rows) parents.insert(row.parent);
    QStringList commands;
    for (const MenuRow& row : rows)
        if (!row.parent.isEmpty() && row.text != QLatin1String("-") && !parents.contains(row.name))
            commands.append(row.name);
    return commands;
}

// The bar is returned without a parent, so the caller must give it an owner. It is kept inside the
// window instead of going to a system-wide menu bar.
QMenuBar* MenuModel::createMenuBar(Form& window, bool inert) {
    auto* bar = new QMenuBar();
    bar->setNativeMenuBar(false);
    // Null entries, which the loops over views_ skip, are swept out before the new view joins.
    views_.removeAll(nullptr);
    views_.append(new MenuBarView(*this, *bar, window, inert));
    return bar;
}

MenuModel* ModelOfMenuBar(const QMenuBar* bar) {
    if (bar == nullptr) return nullptr;
    // MenuBarView carries no Q_OBJECT macro, so qobject_cast cannot be used on it. The result is
    // null for a bar without such a view and for one whose model is gone.
    for (QObject* child : bar->children())
        if (auto* view = dynamic_cast<MenuBarView*>(child)) return view->model();
    return nullptr;
}

void MenuModel::setHandler(Form& window, const QString& name, std::function<void()> handler) {
    const Form* key = &window;
    // Connected once per window, when its first handler is set. Without the removal, a later
    // window at the same address would inherit these handlers; the key is used purely as an
    // address, never followed.
    if (!handlers_.contains(key))
        connect(&window, &QObject::destroyed, this, [this, key] { handlers_.remove(key); });
    handlers_[key].insert(name, std::move(handler));
}

void MenuModel::setHandlers(Form& window, const MenuHandlers& handlers) {
    for (auto it = handlers.cbegin(); it != handlers.cend(); ++it) setHandler(window, it.key(), it.value());
}

void MenuModel::itemChanged(const MenuItem& item, bool withChildren) {
    for (const auto& view : std::as_const(views_))
        if (view != nullptr) view->update(item, withChildren);
}

void MenuModel::treeChanged() {
    for (const auto& view : std::as_const(views_))
        if (view != nullptr) view->build();
}

namespace {
// Held inside a function so that it exists on first use, whatever the order in which static
// objects are initialised.
MenuChoiceProbe& ChoiceProbe() {
    static MenuChoiceProbe probe;
    return probe;
}
}  // namespace

void SetMenuChoiceProbe(MenuChoiceProbe probe) { ChoiceProbe() = std::move(probe); }
// The constant exists for its initialiser, which registers the reset as the program loads.
const bool kResetMenuChoiceProbe = RegisterReset([] { SetMenuChoiceProbe(nullptr); });

void MenuModel::run(Form* window, const QString& name) {
    // While a probe is set, a choice made in a window is only reported, with whether a callable
    // handler is bound to it; the handler does not run.
    if (ChoiceProbe() && window != nullptr) {
        const auto found = handlers_.constFind(window);
        const bool bound = found != handlers_.constEnd() && found->value(name) != nullptr;
        ChoiceProbe()(*window, name, bound);
        return;
    }
    const auto forWindow = handlers_.constFind(window);
    if (forWindow == handlers_.constEnd()) return;
    const auto handler = forWindow->constFind(name);
    if (handler == forWindow->constEnd() || !*handler) return;
    const std::function<void()> call = *handler;  // the handler may replace itself
    call();
}

// ---------------------------------------------------------------- front window

namespace {

// Remembers the order in which Forms were activated or shown, so the window
// in front is known also where the platform reports no active window.
class FrontTracker : public QObject {
public:
    static FrontTracker& instance() {
        // Created on first use and never deleted, so no destructor runs for it during static
        // teardown at exit.
        static auto* tracker = new FrontTracker();
        return *tracker;
    }

    void install() {
        // Without an application object nothing happens, and a later call tries again. Once
        // installed, further calls do nothing.
        if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr && !installed_) {
            app->installEventFilter(this);
            installed_ = true;
        }
    }

    Form* front() {
        // When the active window is not a Form, such as a message box, the search falls back to
        // the Form shown or activated last that is still visible.
        if (auto* active = qobject_cast<Form*>(QApplication::activeWindow())) return active;
        for (qsizetype i = recent_.size() - 1; i >= 0; --i)
            if (recent_[i] != nullptr && recent_[i]->isVisible()) return recent_[i];
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            if (auto* form = qobject_cast<Form*>(watched)) {
                // Removing the form before appending it keeps one entry per form, newest last:
                // with A, B in the list, activating A gives B, A.
                recent_.removeAll(form);
                recent_.removeAll(nullptr);
                recent_.append(form);
            }
        }
        return false;
    }

private:
    QList<QPointer<Form>> recent_;
    bool installed_ = false;
};

void InstallFrontTracker() { FrontTracker::instance().install(); }

}  // namespace

// Runs when the application object is constructed, so the order is recorded from the first window
// on.
Q_COREAPP_STARTUP_FUNCTION(InstallFrontTracker)

Form* FrontForm() {
    InstallFrontTracker();
    return FrontTracker::instance().front();
}

void RefreshFrontMenus() {
    if (Form* form = FrontForm()) form->RefreshMenus();
}

}  // namespace pq
