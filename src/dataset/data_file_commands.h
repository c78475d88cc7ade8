// The main window's data set file commands: choosing the save format,
// Save Data, Load, Append and Clear, the file dialog dispatcher ZAVFILE,
// the reader ZAVFILELOAD and the writer ZAVFILESAVE.
#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace pq {

class Form;
class MenuModel;
class WindowHelpers;

// What the commands use of the main window.
struct MainWindowLink {
    MainWindowLink(const WindowHelpers& helpers, Form& window, MenuModel* menuBar = nullptr,
                   std::function<bool()> chooseSaveGelColumns = {})
        : helpers(helpers), window(window), menuBar(menuBar), chooseSaveGelColumns(std::move(chooseSaveGelColumns)) {}

    // The main window's helper set: TESTMIN, MousePointer, DERROR, MENUON,
    // MENUOFF and MCHECKED (the menu refresh with code 3).
    const WindowHelpers& helpers;
    // The main window: the JCAMP-DX window is centred over it.
    Form& window;
    // The main menu bar, lent to the JCAMP-DX window; nullptr lends none.
    MenuModel* menuBar;
    // The gel column panel for a save (caption "Save Gel Columns", menus
    // off while it waits): true on OK with SPV1..SPV11 set, false on Cancel.
    // When empty, the current choice is used.
    std::function<bool()> chooseSaveGelColumns;
    // The gel column panel for the copy, view and print commands, by the
    // command's caption ("Clipboard Gel Columns", "View Gel Columns",
    // "Print Gel Columns"). labelGelColumns only sets the caption (the copy
    // and view captions also hide the titles box); chooseGelColumns shows
    // the panel and waits: true on OK with SPV1..SPV11 set, false on Cancel.
    // When empty, the current choice is used.
    std::function<void(const QString& caption)> labelGelColumns;
    std::function<bool(const QString& caption)> chooseGelColumns;
    // The window named in the titles of the load and save error messages.
    QString windowName = QStringLiteral("FORMMAIN");
    // Put the window's commands out of use while a save or a window that
    // works on the current data waits, and back; empty: nothing is held.
    std::function<void()> holdCommands;
    std::function<void()> releaseCommands;
};

// Holds the window's commands for its lifetime.
class CommandHold {
public:
    explicit CommandHold(const MainWindowLink& main) : release_(main.releaseCommands) {
        if (main.holdCommands) main.holdCommands();
    }
    ~CommandHold() {
        if (release_) release_();
    }
    CommandHold(const CommandHold&) = delete;
    CommandHold& operator=(const CommandHold&) = delete;

private:
    std::function<void()> release_;
};

// Format items: FTF = format (1 tab, 2 comma, 3 JCAMP-DX), then the menu refresh.
void MNUSAVEF_Action(int format, const MainWindowLink& main);
// Save Data (also the quit prompt's save): DTYPE and FT from the data, ZAVFILE, menu refresh.
void ZMNUSAVE_Click(const MainWindowLink& main);
// Load: FT = "L", ZAVFILE, menu refresh.
void ZMNULOAD_Click(const MainWindowLink& main);
// Append: FT = "A", ZAVFILE, menu refresh.
void MNUAPPEND_Action(const MainWindowLink& main);
// Clear: asks, then clears the xy data set or the gel results.
void MNUCLEAR_Action(const MainWindowLink& main);

// The dispatcher: the open or save dialog that FT asks for, then the reader
// or the writer. An error in it ends it silently.
void ZAVFILE(const MainWindowLink& main);
// Reads ffile (named LNAME) into the xy data set for FT "L" or "A"; the data
// change only when the whole file was read.
void ZAVFILELOAD(const MainWindowLink& main);
// Writes the data of DTYPE to ffile in format FTF, or opens the JCAMP-DX window.
void ZAVFILESAVE(const MainWindowLink& main);

// Shows why the save format changes to "ASCII Text [Tab]" and sets FTF = 1;
// `reason` is the message's first sentence. The caller refreshes its menus.
void SwitchSaveFormatToTab(const QString& reason);

}  // namespace pq
