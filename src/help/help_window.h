// The help windows share one build: a title label, a body label, a picture
// well beside them fed from hidden holder wells, an "Exit Help" button that
// is the window's default button, a menu bar of topic menus built once per
// run from a table, and a topic table of number, title, picture and
// paragraphs. Nothing waits for a help window: its opener shows it and goes
// on, and only "Exit Help" closes it.
#pragma once

#include "platform/form.h"
#include "platform/form_builder.h"
#include "platform/menus.h"

#include <QList>
#include <QString>
#include "platform/resets.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace pq {

// The help topic last chosen in a help window (each window numbers its own).
inline int32_t DHV = 0;
inline const bool kResetHelpTopic = RegisterReset([] { DHV = 0; });

// Paragraphs are joined by an empty line; list lines by one line break.
inline const QString kParagraphBreak = QStringLiteral("\r\r");
inline const QString kLineBreak = QStringLiteral("\r");

// One fixed row of a help topic table.
struct HelpTopic {
    int number = 0;
    QString title{};
    QString holder{};  // hidden well that holds the picture; empty: none
    QStringList paragraphs{};
    QString join = kParagraphBreak;

    QString body() const { return paragraphs.join(join); }
};

// What showing a topic does to the window: the picture (a holder well or
// none), and the title and body when the topic sets them.
struct TopicView {
    QString holder{};
    std::optional<QString> title{};
    std::optional<QString> body{};
};

TopicView ViewOf(const HelpTopic& topic);

// The topic of `number` in a fixed table, or nullptr.
const HelpTopic* FindTopic(const QList<HelpTopic>& table, int number);

// A topic menu as data: the title item, then its entries in order. An entry
// with topic 0 is a separator (caption "-").
struct HelpMenuEntry {
    QString name{};
    QString caption{};
    int topic = 0;
};
struct HelpMenu {
    QString name{};
    QString caption{};
    QList<HelpMenuEntry> entries{};
};

// The menu bar rows of the menus, in order, without keyboard shortcuts.
QList<MenuRow> HelpMenuRows(const QList<HelpMenu>& menus);

// The caption without its "&" access marks.
QString CaptionWithoutMarks(const QString& caption);

// The geometry in which the help windows differ.
struct HelpWindowShape {
    QString className{};  // "FORMHELP1"
    QString title{};      // window title
    int width = 504;
    int layoutHeight = 437;
    int labelLeft = 144;  // HELPL1 and HELPL2 once open
    int labelWidth = 345;
};

class HelpWindow : public Form {
    Q_OBJECT
public:
    // The height the open handler gives every help window.
    static constexpr int kOpenHeight = 220;

    // Shows the topic whose number is in DHV; a number without a row
    // changes nothing.
    void HELPLABEL();
    // "Exit Help": KK 99 while pending events run for 100 ms, then KK and
    // DHV2 0, the work window's timer back on, and the window closes.
    void HELPB1_Action();

    const QString& TitleText() const;
    const QString& BodyText() const;
    bool PictureShown() const;
    PictureHandle ShownPicture() const;

    // Layout rows shared by the help windows.
    static ControlRow TitleRow(int left, int top, int width);
    static ControlRow BodyRow(int left, int top, int width);
    static ControlRow ExitRow(int left, int top);
    static ControlRow WellRow(const QString& name, int left, int top, int width, int height, const QString& picture,
                              bool visible);

protected:
    // `layout` holds every control in creation order; `menus` is the run's
    // one menu bar and `topicMenus` its table, whose topic items get their
    // handlers here.
    HelpWindow(const HelpWindowShape& shape, const QList<ControlRow>& layout, MenuModel& menus,
               const QList<HelpMenu>& topicMenus);

    // The open handler's steps: height 220, labels placed, then
    // FilterMenus(). Errors are reported with the window's Form.Load tag.
    void RunOpenSteps();
    // The row of a topic number, read from the settings of this moment.
    virtual std::optional<TopicView> TopicRow(int number) const = 0;
    // Shows and hides menu items at opening; the default leaves them.
    virtual void FilterMenus() {}
    // Runs after KK and DHV2 are back at 0, before the window closes.
    virtual void AfterExit() {}

    void EventOpen() override {}
    void EventEnableMenuItems() override;

    MenuModel& menus() const { return menus_; }


private:
    void ReportHelpError(const QString& where) const;

    HelpWindowShape shape_;
    MenuModel& menus_;
    QStringList topicItems_;
};

}  // namespace pq
