// The JCAMP-DX header window: the user types six header values; the window
// shows the values computed from the data and writes the file on OK.
// Opening it does not wait: the opener's save ends when the window shows.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include <QRect>

#include <functional>

namespace pq {

class Label;
class MenuModel;
class TextField;

class FORMJCAMP : public Form {
    Q_OBJECT
public:
    FORMJCAMP();
    static FORMJCAMP& instance() { return Instance<FORMJCAMP>::get(); }
    static const QList<ControlRow>& Layout();

    // The file that OK writes (the opener's save dialog chose it).
    void setTargetFile(const QString& path) { targetFile_ = path; }
    // Shows the opener's menu bar, inert, above the window's controls.
    void lendMenuBar(MenuModel& menus);
    // The 16 header lines as the window shows them.
    QStringList HeaderLines() const;

    void Command1_Action();
    void Command11_Action();
    void ZAVJSAVE();

    Label* label(int n) const;
    TextField* text(int n) const;

    // Runs once when the window closes.
    std::function<void()> AfterClose;

protected:
    void EventClose() override;

private:
    void fixSize();

    WindowHelpers helpers_;
    QString targetFile_;
};

// Opens the window over the main window's rectangle `mainWindow` for a save
// to `ffile`: DHV2 = 5, the opener's menu bar lent (inert) when given, the
// computed header lines filled in. Returns once the window shows.
// `afterClose` runs once when the window closes.
void OpenJcampWindow(const QRect& mainWindow, MenuModel* openerMenus, const WindowHelpers& opener,
                     std::function<void()> afterClose = {});

}  // namespace pq
