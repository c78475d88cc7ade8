// Keys held back while a wait ends (see HoldKeys in form.h).
#include "platform/form.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace pq {

namespace {

struct HeldKey {
    QPointer<QWidget> receiver;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
};

// The menu bar item of the receiver's window that `press` is the shortcut
// of, when it can be chosen now (the menus evaluated first, as before any
// shortcut).
QAction* ShortcutAction(QWidget* receiver, const HeldKey& press) {
    auto* form = qobject_cast<Form*>(receiver->window());
    if (form == nullptr || form->menuBarWidget() == nullptr) return nullptr;
    form->RefreshMenus();
    const QKeyCombination pressed(press.modifiers & ~Qt::KeypadModifier, Qt::Key(press.key));
    for (QAction* action : form->menuBarWidget()->findChildren<QAction*>()) {
        const QKeySequence shortcut = action->shortcut();
        if (action->menu() == nullptr && shortcut.count() == 1 && shortcut[0] == pressed && action->isEnabled() &&
            action->isVisible())
            return action;
    }
    return nullptr;
}

class KeyHold final : public QObject {
public:
    void hold() {
        if (holding_) return;
        holding_ = true;
        qApp->installEventFilter(this);
    }

    void releaseSoon() {
        if (!holding_ || releasePending_) return;
        releasePending_ = true;
        QTimer::singleShot(0, this, [this] { release(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!holding_ || !watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken: no shortcut is looked up now, the key comes as a press.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            held_.append({static_cast<QWidget*>(watched), event->type(), key->key(), key->modifiers(), key->text(),
                          key->isAutoRepeat()});
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The held keys in their order, as they would have come had they come
    // now: a press that is a menu item's shortcut chooses the item, any
    // other key goes to the widget it came to.
    void release() {
        releasePending_ = false;
        holding_ = false;
        qApp->removeEventFilter(this);
        const QList<HeldKey> keys = std::exchange(held_, {});
        for (const HeldKey& k : keys) {
            if (k.receiver.isNull()) continue;
            if (k.type == QEvent::KeyPress) {
                if (QAction* action = ShortcutAction(k.receiver, k)) {
                    action->trigger();
                    continue;
                }
                if (k.receiver.isNull()) continue;
            }
            QKeyEvent event(k.type, k.key, k.modifiers, k.text, k.autoRepeat);
            QCoreApplication::sendEvent(k.receiver, &event);
        }
    }

    bool holding_ = false;
    bool releasePending_ = false;
    QList<HeldKey> held_;
};

KeyHold& TheKeyHold() {
    static KeyHold* hold = new KeyHold;  // lives as long as the program
    return *hold;
}

}  // namespace

void HoldKeys() { TheKeyHold().hold(); }

void ReleaseHeldKeys() { TheKeyHold().releaseSoon(); }

}  // namespace pq
