/*
 * Builds a help window from layout rows and a topic table, then shows one topic at a time in it.
 * Choosing a topic's menu item stores its number in the shared DHV, and HELPLABEL asks the
 * subclass's TopicRow for that number and fills the picture well and the two labels. RunOpenSteps
 * finds the labels by name, so it needs the controls that the constructor builds. An exception
 * while opening or while showing a topic ends in a message box.
 */
#include "help/help_window.h"

#include "common/globals.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/services.h"

namespace pq {

// Title and body are set even when they are empty, so showing such a view replaces both captions.
// A view that leaves one unset keeps the text of the topic before.
TopicView ViewOf(const HelpTopic& topic) { return {topic.holder, topic.title, topic.body()}; }

// With duplicate numbers the first row wins. The result points into the table, so the table must
// outlive it.
const HelpTopic* FindTopic(const QList<HelpTopic>& table, int number) {
    for (const HelpTopic& t : table)
        if (t.number == number) return &t;
    return nullptr;
}

// Each menu gives its title row first, then its entries, which carry the menu's name as their
// third field. For topic 0 the entry's own caption is ignored and "-" used.
QList<MenuRow> HelpMenuRows(const QList<HelpMenu>& menus) {
    QList<MenuRow> rows;
    for (const HelpMenu& m : menus) {
        rows.append(MenuRow{m.name, m.caption, {}, {}});
        for (const HelpMenuEntry& e : m.entries)
            rows.append(MenuRow{e.name, e.topic == 0 ? QStringLiteral("-") : e.caption, m.name, {}});
    }
    return rows;
}

// Turns "&Smooth" into "Smooth". A doubled "&&" disappears as well.
QString CaptionWithoutMarks(const QString& caption) {
    QString out = caption;
    out.remove(QLatin1Char('&'));
    return out;
}

// The shape is copied, but the menu model is kept by reference and must outlive the window.
HelpWindow::HelpWindow(const HelpWindowShape& shape, const QList<ControlRow>& layout, MenuModel& menus,
                       const QList<HelpMenu>& topicMenus)
    : Form(shape.className), shape_(shape), menus_(menus) {
    // The bar comes first, then the window's own properties, then the controls.
    setMenuBarWidget(menus_.createMenuBar(*this));
    setWindowTitle(shape.title);
    SetFrame(kDialogFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    SetSize(shape.width, shape.layoutHeight);
    HandlerTable h;
    h.insert(QStringLiteral("HELPB1_Action"), [this] { HELPB1_Action(); });
    BuildForm(*this, layout, h);

    MenuHandlers handlers;
    for (const HelpMenu& m : topicMenus)
        for (const HelpMenuEntry& e : m.entries) {
            // Separators get no handler and stay out of topicItems_, so EventEnableMenuItems never
            // touches them.
            if (e.topic == 0) continue;
            topicItems_.append(e.name);
            const int topic = e.topic;
            handlers.insert(e.name, [this, topic] {
                DHV = topic;
                HELPLABEL();
            });
        }
    menus_.setHandlers(*this, handlers);
}

// FilterMenus is virtual, so these steps belong after construction: called from the base
// constructor they would reach the empty default.
void HelpWindow::RunOpenSteps() {
    try {
        TPPX = 1.0f;
        TPPY = 1.0f;
        SetSize(shape_.width, kOpenHeight);
        control(QStringLiteral("HELPL1"))->move(shape_.labelLeft, 6);
        control(QStringLiteral("HELPL2"))->move(shape_.labelLeft, 24);
        FilterMenus();
    } catch (...) {
        ReportHelpError(QStringLiteral("Load"));
    }
}

// For class FORMHELP1 and "Load" the tag reads "ERROR (FORMHELP1.Form.Load)". Although const, the
// method writes the shared CC and MBDUM.
void HelpWindow::ReportHelpError(const QString& where) const {
    SetAppCursor(CursorShape::Arrow);
    const QString tag = QStringLiteral("ERROR (") + shape_.className + QStringLiteral(".Form.") + where + ')';
    CC = QStringLiteral("PLOTQUARRY Help Error...") + kParagraphBreak + tag;
    MBDUM = MsgBox(CC, 16, tag);
}

void HelpWindow::HELPLABEL() {
    try {
        const std::optional<TopicView> row = TopicRow(DHV);
        if (!row) return;
        auto* shown = controlAs<ImageWell>(QStringLiteral("Imagehelp"));
        if (row->holder.isEmpty()) {
            shown->setVisible(false);
        } else {
            // The picture is replaced before the well is shown, so the previous topic's picture
            // does not reappear.
            shown->SetImage(controlAs<ImageWell>(row->holder)->Image());
            shown->setVisible(true);
        }
        if (row->title) controlAs<Label>(QStringLiteral("HELPL1"))->SetCaption(*row->title);
        if (row->body) controlAs<Label>(QStringLiteral("HELPL2"))->SetCaption(*row->body);
    } catch (...) {
        ReportHelpError(QStringLiteral("Helplabel"));
    }
}

// DoEvents lets other handlers run while KK is 99, and they may change it, so KK is cleared only
// afterwards. DHV keeps the last topic.
void HelpWindow::HELPB1_Action() {
    KK = 99;
    DoEvents(100);
    KK = 0;
    DHV2 = 0;
    AfterExit();
    Close();
}

void HelpWindow::EventEnableMenuItems() {
    for (const QString& name : topicItems_) menus_.item(name).setEnabled(true);
}

const QString& HelpWindow::TitleText() const { return controlAs<Label>(QStringLiteral("HELPL1"))->Caption(); }
const QString& HelpWindow::BodyText() const { return controlAs<Label>(QStringLiteral("HELPL2"))->Caption(); }
// isHidden reports only the well's own state; isVisible would also be false whenever the window
// itself is not on screen.
bool HelpWindow::PictureShown() const { return !controlAs<ImageWell>(QStringLiteral("Imagehelp"))->isHidden(); }
PictureHandle HelpWindow::ShownPicture() const { return controlAs<ImageWell>(QStringLiteral("Imagehelp"))->Image(); }

ControlRow HelpWindow::TitleRow(int left, int top, int width) {
    ControlRow r = MakeRow(ControlKind::Label, QStringLiteral("HELPL1"), left, top, width, 17, {}, {}, 12);
    r.textColor = 0x000080;
    r.props.insert(QStringLiteral("TextAlign"), 1);
    r.props.insert(QStringLiteral("Multiline"), true);
    return r;
}

ControlRow HelpWindow::BodyRow(int left, int top, int width) {
    ControlRow r = MakeRow(ControlKind::Label, QStringLiteral("HELPL2"), left, top, width, 185, {}, {}, 11);
    r.textColor = 0x800040;
    r.props.insert(QStringLiteral("TextAlign"), 0);
    r.props.insert(QStringLiteral("Multiline"), true);
    return r;
}

// The constructor's handler key HELPB1_Action is built on this control name, so the two must
// change together.
ControlRow HelpWindow::ExitRow(int left, int top) {
    ControlRow r = MakeRow(ControlKind::PushButton, QStringLiteral("HELPB1"), left, top, 89, 20, {},
                           QStringLiteral("Exit Help"), 12);
    r.props.insert(QStringLiteral("Default"), true);
    return r;
}

ControlRow HelpWindow::WellRow(const QString& name, int left, int top, int width, int height,
                               const QString& picture, bool visible) {
    ControlRow r = MakeRow(ControlKind::ImageWell, name, left, top, width, height);
    r.picture = picture;
    r.visible = visible;
    return r;
}

}  // namespace pq
