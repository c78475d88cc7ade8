/*
 * Collects the header of a JCAMP-DX file in a modal window and writes header and data to disk on
 * OK. OpenJcampWindow prepares the one shared window, shows it and fills in the computed captions;
 * from then on the button handlers drive it. OK joins captions and typed values into the header
 * lines and saves them, while Cancel just closes. Both paths end in EventClose, which hands
 * control back through AfterClose. DHV2 is 5 while the window is in use and 0 once it closes.
 */
#include "graph/jcamp_window.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/modal_dialog.h"
#include "graph/jcamp_file.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace pq {

namespace {

using K = ControlKind;

WindowTraits JcampTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMJCAMP");
    t.errorTitle = QStringLiteral("PLOTQUARRY Save Error...");
    return t;
}

ControlRow HeaderLabel(int n, int top, int width, const char* caption, int fontSize = 12) {
    return {.name = QStringLiteral("Label%1").arg(n), .kind = K::Label, .left = 8, .top = top, .width = width,
            .height = 17, .caption = QString::fromLatin1(caption), .fontSize = fontSize, .textColor = 0x000000};
}

// The number n is what HeaderLines uses to find the field, so renumbering a field means changing
// its table kFieldOfLine as well.
ControlRow TypedField(int n, int left, int top, int width) {
    return {.name = QStringLiteral("Text%1").arg(n), .kind = K::TextField, .left = left, .top = top, .width = width,
            .height = 15, .fontSize = 10, .textColor = 0x000000, .fillColor = 0xFFFFFF};
}

}  // namespace

// The table is built once and shared. Labels 10 to 15 start empty because their captions come from
// the data each time the window opens.
const QList<ControlRow>& FORMJCAMP::Layout() {
    static const QList<ControlRow> table = {
        HeaderLabel(1, 8, 89, "##TITLE="),
        HeaderLabel(2, 24, 145, "##JCAMP-DX= 4.24"),
        HeaderLabel(3, 40, 113, "##DATA TYPE="),
        HeaderLabel(4, 56, 89, "##ORIGIN="),
        HeaderLabel(5, 72, 89, "##OWNER="),
        HeaderLabel(6, 88, 97, "##XUNITS="),
        HeaderLabel(7, 104, 97, "##YUNITS="),
        HeaderLabel(8, 120, 105, "##XFACTOR=1"),
        HeaderLabel(9, 136, 105, "##YFACTOR=1"),
        HeaderLabel(10, 152, 233, "", 0),
        HeaderLabel(11, 168, 233, "", 0),
        HeaderLabel(12, 184, 233, "", 0),
        HeaderLabel(13, 200, 233, "", 0),
        HeaderLabel(14, 216, 233, "", 0),
        HeaderLabel(15, 232, 233, "", 0),
        HeaderLabel(16, 248, 145, "##XYPOINTS= (XY..XY)"),
        {.name = "Command1", .kind = K::PushButton, .left = 248, .top = 200, .width = 81, .height = 20,
         .caption = "OK", .fontSize = 12, .props = {{"Default", true}}},
        {.name = "Command11", .kind = K::PushButton, .left = 248, .top = 233, .width = 81, .height = 20,
         .caption = "Cancel", .fontSize = 12, .props = {{"Cancel", true}}},
        TypedField(1, 70, 8, 259),
        TypedField(2, 103, 40, 226),
        TypedField(3, 80, 56, 249),
        TypedField(4, 80, 72, 249),
        TypedField(5, 80, 88, 249),
        TypedField(6, 80, 104, 249),
    };
    return table;
}

FORMJCAMP::FORMJCAMP() : Form(QStringLiteral("FORMJCAMP")), helpers_(*this, JcampTraits()) {
    setWindowTitle(QStringLiteral("JCAMP DX Format"));
    SetFrame(kDialogFrame);
    setWindowModality(Qt::ApplicationModal);
    static_cast<Canvas*>(client())->SetBackColor(0xFFFFFF);
    BuildForm(*this, Layout(),
              {{QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
               {QStringLiteral("Command11_Action"), [this] { Command11_Action(); }}});
    fixSize();
}

void FORMJCAMP::fixSize() {
    SetSize(345, 275);
}

// Adding the menu bar is followed by setting the size again, so the window ends at its fixed size
// with or without a lent bar.
void FORMJCAMP::lendMenuBar(MenuModel& menus) {
    setMenuBarWidget(menus.createMenuBar(*this, true));
    fixSize();
}

Label* FORMJCAMP::label(int n) const { return controlAs<Label>(QStringLiteral("Label%1").arg(n)); }
TextField* FORMJCAMP::text(int n) const { return controlAs<TextField>(QStringLiteral("Text%1").arg(n)); }

QStringList FORMJCAMP::HeaderLines() const {
    // Lines 1 and 3 to 7 carry a typed value after their record label.
    static const int kFieldOfLine[17] = {0, 1, 0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QStringList lines;
    for (int n = 1; n <= 16; ++n) {
        QString line = label(n)->Caption();
        if (kFieldOfLine[n] != 0) line += text(kFieldOfLine[n])->text();
        lines.append(line);
    }
    return lines;
}

// The window closes whether or not the write succeeds; a failure is reported first and leaves
// PEXIT as it was.
void FORMJCAMP::ZAVJSAVE() {
    bool written = false;
    try {
        helpers_.MousePointer(11);
        // An exception while the lines are gathered or written is treated like a false result, so
        // both kinds of failure reach the same message.
        written = WriteTextLines(targetFile_, JcampFileLines(HeaderLines()));
    } catch (...) {
        written = false;
    }
    if (written) {
        PEXIT = QStringLiteral("N");
        helpers_.MousePointer(0);
    } else {
        helpers_.MousePointer(0);
        CC = QStringLiteral("PLOTQUARRY Save Error...") + QChar(13) + QChar(13) + QStringLiteral("ERROR (FORMJCAMP.ZAVJSAVE)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMJCAMP.ZAVJSAVE"));
    }
    DHV2 = 0;
    Close();
}

void FORMJCAMP::Command1_Action() { ZAVJSAVE(); }

void FORMJCAMP::Command11_Action() {
    DHV2 = 0;
    Close();
}

// The callback is moved out and the member cleared before the call. The callback may therefore
// open the window again and set a new AfterClose without it being wiped afterwards, and a second
// close does not run the old one again.
void FORMJCAMP::EventClose() {
    DHV2 = 0;
    if (AfterClose) {
        auto after = std::move(AfterClose);
        AfterClose = nullptr;
        after();
    }
}

void OpenJcampWindow(const QRect& mainWindow, MenuModel* openerMenus, const WindowHelpers& opener,
                     std::function<void()> afterClose) {
    opener.MousePointer(0);
    DHV2 = 5;
    FORMJCAMP& w = FORMJCAMP::instance();
    // A window still open for an earlier save hands its own ending on first.
    if (w.AfterClose) {
        auto earlier = std::move(w.AfterClose);
        w.AfterClose = nullptr;
        earlier();
    }
    w.AfterClose = std::move(afterClose);
    // The window keeps its own copy of the path, so a later change to ffile does not redirect this
    // save.
    w.setTargetFile(ffile);
    const QPoint at = CentredPosition(mainWindow, QSize(w.Width(), w.Height()), false);
    if (openerMenus != nullptr) w.lendMenuBar(*openerMenus);
    w.SetLeftTop(at.x(), at.y());
    w.Show();
    w.update();
    opener.MousePointer(11);
    const QStringList computed = JcampComputedHeader();
    opener.MousePointer(0);
    // The six computed lines go to labels 10 to 15 by position, so the order returned by
    // JcampComputedHeader fixes the order of these records in the file.
    for (int k = 0; k < 6; ++k) w.label(10 + k)->SetCaption(computed[k]);
}

}  // namespace pq
