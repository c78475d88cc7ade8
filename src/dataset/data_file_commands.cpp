/*
 * Carries out the load, append, save and clear commands for (x,y) and gel data. A menu command
 * sets FT (and DTYPE for a save) and calls ZAVFILE, whose dispatcher asks for the file name and
 * hands over to ZAVFILELOAD or ZAVFILESAVE. These take their request from the globals ffile, FT,
 * FTF and DTYPE, so those must be set before the call. A load parses the whole file first and
 * commits the points only when the status is Read; a refusal or failure is shown in a message box
 * instead.
 */
#include "dataset/data_file_commands.h"

#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/quoted_text.h"
#include "common/text_signs.h"
#include "common/window_helpers.h"
#include "dataset/data_set.h"
#include "dataset/gel_table_file.h"
#include "dataset/xy_reader.h"
#include "dataset/xy_writer.h"
#include "graph/jcamp_window.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/services.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace pq {

namespace {

// In the order of the FTF codes 1, 2 and 3, so SaveRequest can index it with FTF - 1.
const char* const kFormatNames[] = {"ASCII Text [Tab]", "ASCII Text [,]", "JCAMP DX"};

void MenuCheck(const MainWindowLink& main) { main.helpers.MCHECKED(); }

// The answer is also kept in the global MBDUM, which the next message overwrites.
int Message(const QString& text, int code, const QString& title) {
    MBDUM = MsgBox(text, code, title);
    return MBDUM;
}

// The save format checks before the save dialog: formats that cannot hold
// the data switch to tab text.
void CheckSaveFormat(bool gel, const MainWindowLink& main) {
    // JCAMP DX is turned down for gel data and for polar data (THETAT(7) equal to 1). The switch
    // sets FTF to 1, so the comma test below cannot fire as well and the user sees at most one of
    // the two messages.
    if (FTF == 3 && (gel || THETAT(7) == 1.0f)) {
        SwitchSaveFormatToTab(gel ? QStringLiteral("The Current Save Data Format is JCAMP DX, which is Not Compatible "
                                                   "with Gel Data.")
                                  : QStringLiteral("The Current Save Data Format is JCAMP DX, which is Not Compatible "
                                                   "with Polar Coordinate Data."));
        MenuCheck(main);
    }
    // Decimal commas inside comma-delimited text could never be read back.
    if (FTF == 2 && NUMFOR == 1) {
        SwitchSaveFormatToTab(QStringLiteral("The Current Save Data Format is ASCII Text [,], which is Not Compatible "
                                             "with the International Number Format (Decimal Commas)."));
        MenuCheck(main);
    }
}

FileDialogRequest OpenRequest(bool append) {
    FileDialogRequest r;
    r.filter = {FileType{QStringLiteral("Text Types"), QStringLiteral("????"), {}}};
    if (append) {
        r.title = QStringLiteral("Append (x,y) Data");
        r.prompt = QStringLiteral("Select the (x,y) ASCII Text File to Append to Current Data...");
    } else {
        r.title = QStringLiteral("Load (x,y) Data");
        r.prompt = QStringLiteral("Select the (x,y) ASCII Text File to Load...");
        // Only a load suggests the last loaded name; an append leaves the suggestion empty.
        r.suggestedName = DUMLOAD2;
    }
    return r;
}

FileDialogRequest SaveRequest(bool gel) {
    FileDialogRequest r;
    r.suggestedName = DUMSAVE2;
    if (gel) {
        r.title = QStringLiteral("Save Gel Data");
        r.prompt = QStringLiteral("Enter the Name of Gel File to Save...");
    } else {
        r.title = QStringLiteral("Save (x,y) Data");
        // A format code outside 1 to 3 falls back to the first name, so the array is not read out
        // of bounds.
        r.prompt = QStringLiteral("Enter the Name of (x,y) File to Save...   Format: ") +
                   QLatin1String(kFormatNames[FTF >= 1 && FTF <= 3 ? FTF - 1 : 0]);
    }
    return r;
}

// Acts on FT: "L" loads, "A" appends, "S" saves (x,y) data and "SP" saves gel data; with another
// value it does nothing beyond TESTMIN. A cancelled file dialog leaves ffile empty and ends the
// command before the reader or writer is called.
void RunDispatcher(const MainWindowLink& main) {
    main.helpers.TESTMIN();
    if (FT == QLatin1String("L") || FT == QLatin1String("A")) {
        ffile = services().openFile(OpenRequest(FT == QLatin1String("A")));
        if (ffile.isEmpty()) return;
        // LNAME must be set before the reader runs, because ZAVFILELOAD tests it for an image file
        // name. DUMLOAD2 becomes the name suggested by the next load.
        LNAME = DUMLOAD2 = QFileInfo(ffile).fileName();
        ZAVFILELOAD(main);
    } else if (FT == QLatin1String("S") || FT == QLatin1String("SP")) {
        // Nothing starts another session or changes the data until the
        // file holds the data this save was asked for.
        const CommandHold hold(main);
        const bool gel = FT == QLatin1String("SP");
        // A format not chosen yet counts as tab text. This and the check below come before
        // SaveRequest, whose prompt names the format that will really be written.
        if (FTF == 0) FTF = 1;
        CheckSaveFormat(gel, main);
        if (gel && main.chooseSaveGelColumns) {
            const bool chosen = main.chooseSaveGelColumns();
            // KK is cleared whether or not columns were chosen, so the chooser's answer is not
            // left behind for later code that reads KK.
            KK = 0;
            if (!chosen) return;
            DoEventsOnce();
        }
        const FileDialogRequest request = SaveRequest(gel);
        ffile = services().saveFile(request);
        if (ffile.isEmpty()) return;
        SNAME = DUMSAVE2 = QFileInfo(ffile).fileName();
        ZAVFILESAVE(main);
    }
}

// ---- Reader ----

// The data set is still as it was: nothing is committed before the whole file was read.
void ShowLoadFailure(const MainWindowLink& main) {
    // Clearing the name keeps a later step from taking the failed file for a loaded one;
    // ZAVFILELOAD returns early on an empty ffile.
    ffile.clear();
    main.helpers.MousePointer(0);
    Message(QStringLiteral("PLOTQUARRY Load Error!") + kCr2 +
                QStringLiteral("File Load is for Loading (x,y) ASCII Text Data Files.") + kCr2 +
                QStringLiteral("To Digitize an Image... Use the Digitize Menu."),
            16, QStringLiteral("ERROR (%1.ZAVFILELOAD)").arg(main.windowName));
}

// The last line of the refusals that say what is wrong with a file.
const QString kNotLoaded = QStringLiteral("The file was not loaded; the data is unchanged.");

// Shows the message for the statuses that name a fault in the format or in a line. It leaves the
// wait cursor alone, so the caller resets that first.
void ShowRefusal(const XyReadResult& read) {
    const XyReadStatus status = read.status;
    const QString international = QStringLiteral("The operating system is currently in international format. ");
    const QString numberFormatError = QStringLiteral("Number Format Error");
    switch (status) {
    case XyReadStatus::JcampInInternationalFormat:
        Message(international + QStringLiteral("The JCAMP file you are attempting to read is not readable. In "
                                               "international number format mode, PLOTQUARRY is unable to read comma "
                                               "delimited files."),
                48, numberFormatError);
        break;
    case XyReadStatus::BadFileType:
        Message(QStringLiteral("Bad File Type..."), 16, QStringLiteral("Load Error"));
        break;
    case XyReadStatus::DecimalPoint:
        Message(international + QStringLiteral("This file contains periods for decimal points, which are not "
                                               "compatible with the international number format."),
                48, numberFormatError);
        break;
    case XyReadStatus::NotTabDelimited:
        Message(international + QStringLiteral("The file you are attempting to read is not tab delimited. In "
                                               "international number format mode, PLOTQUARRY is unable to read comma "
                                               "delimited files."),
                48, numberFormatError);
        break;
    case XyReadStatus::MalformedLine: {
        // The line as it stands, then what is wrong with it: how many
        // numbers it holds where a point is two, or the field that is no
        // number (or one beyond the range), since the line alone may not
        // show which of its fields is meant.
        const QString why =
            read.badNumbers > 0
                ? QStringLiteral("%1, where a point is two (x and y).")
                      .arg(read.badNumbers == 1 ? QStringLiteral("one number")
                                                : QStringLiteral("%1 numbers").arg(read.badNumbers))
                : QStringLiteral("its field \"%1\" is %2")
                      .arg(QuotedExcerpt(read.badField),
                           read.badFieldOutOfRange ? QStringLiteral("a number beyond the range PLOTQUARRY keeps.")
                                                   : QStringLiteral("not a number."));
        // One pass over the placeholders: a "%3" in the line stays as it is.
        Message(QStringLiteral("Line %1 of the file holds \"%2\": %3")
                        .arg(QString::number(read.badLine), read.badText, why) +
                    kCr2 + kNotLoaded,
                16, QStringLiteral("Load Error"));
        break;
    }
    case XyReadStatus::NotJcamp:
        Message(QStringLiteral("The file is not a JCAMP-DX file: its first line is \"%1\". Only a JCAMP-DX file "
                               "may begin with \"#\".")
                        .arg(QuotedExcerpt(read.badField)) +
                    kCr2 + kNotLoaded,
                16, QStringLiteral("Load Error"));
        break;
    // ZAVFILELOAD deals with these statuses before it calls here. They are listed, with no default
    // label, so that a compiler can warn when a new status is added without a case.
    case XyReadStatus::Read:
    case XyReadStatus::Unreadable:
    case XyReadStatus::TooManyPoints:
    case XyReadStatus::JcampCut:
    case XyReadStatus::JcampOtherForm:
        break;
    }
}

// A load refused for what the file is, with the reason: said as it is, since
// the load error's own text speaks of image files.
void ShowLoadRefusal(const MainWindowLink& main, const QString& why) {
    // Same cleanup as in ShowLoadFailure: the name is dropped and the normal cursor is back before
    // the box waits for the user.
    ffile.clear();
    main.helpers.MousePointer(0);
    Message(QStringLiteral("PLOTQUARRY Load Error!") + kCr2 + why + kCr2 + kNotLoaded, 16,
            QStringLiteral("ERROR (%1.ZAVFILELOAD)").arg(main.windowName));
}

// A JCAMP-DX file that ends before the points it declares, or one of another
// writer's layout: what it holds and what is read, where the load error's
// own text would send the user to the Digitize menu.
QString JcampRefusalText(const XyReadResult& read) {
    // Declared 10 and held 0 gives "declares 10 points, and the file holds none of them". The
    // three values go in with one arg call, so a "%2" inside the quoted line is not taken for a
    // placeholder.
    if (read.status == XyReadStatus::JcampCut)
        return QStringLiteral("The JCAMP-DX file is cut short: its line 12, \"%1\", declares %2 points, and the file "
                              "holds %3 of them.")
            .arg(QuotedExcerpt(read.jcampCountLine), myCStr(read.jcampDeclared),
                 read.jcampHeld == 0 ? QStringLiteral("none") : QString::number(read.jcampHeld));
    // What the file holds, its data record quoted where it has one.
    const char* holds = "The file is a JCAMP-DX file without a record of (x,y) points.";
    // A form that matches none of these tests keeps the text set above, which says that there is
    // no record of points.
    if (read.jcampForm == JcampForm::Compressed)
        holds = "The file is a JCAMP-DX spectrum whose data, \"%1\", is stored as lines of an x value followed by a "
                "run of y values, often compressed, not as (x,y) pairs.";
    else if (read.jcampForm == JcampForm::PeakTable)
        holds = "The file is a JCAMP-DX peak table, \"%1\": a list of peaks, not the (x,y) points of a curve written "
                "by PLOTQUARRY.";
    else if (read.jcampForm == JcampForm::OtherHeader)
        holds = "The file is a JCAMP-DX file of (x,y) pairs, \"%1\", written by another program: its header lines "
                "are not the sixteen PLOTQUARRY writes.";
    QString text = QString::fromLatin1(holds);
    // The NoPoints text has no "%1", so arg is called only for the forms that quote their data
    // record.
    if (read.jcampForm != JcampForm::NoPoints) text = text.arg(QuotedExcerpt(read.jcampRecord));
    return text + kCr2 +
           QStringLiteral("PLOTQUARRY reads back the JCAMP-DX files it writes: the point count in line 12 "
                          "(\"##NPOINTS= \"), then from line 17 the points as (XY..XY) pairs, two a line "
                          "(\"x, y; x, y\").");
}

// A file of more points than the data set has room for.
void ShowTooManyPoints(const MainWindowLink& main, bool append) {
    // The append text names both the limit and the points already loaded, since the room left is
    // the difference between them: with a limit of 1000 and 900 loaded, a file of 101 points is
    // too many.
    const QString why =
        append ? QStringLiteral("The file holds more points than can be appended: a data set holds at most %1 (x,y) "
                                "points, and %2 are already loaded.")
                     .arg(MNUM)
                     .arg(NUM)
               : QStringLiteral("The file holds more than %1 (x,y) points, the most a data set can hold.").arg(MNUM);
    ShowLoadRefusal(main, why);
}

// ---- Writer ----

void ShowSaveFailure(const MainWindowLink& main) {
    main.helpers.MousePointer(0);
    Message(QStringLiteral("PLOTQUARRY Save Error!"), 16, QStringLiteral("ERROR (%1.ZAVFILESAVE)").arg(main.windowName));
}

// The header window writes the file when the user confirms it: until it
// closes, the commands stay held, so that it writes the data it was opened for.
void OpenJcamp(const MainWindowLink& main) {
    const Form& w = main.window;
    // The CommandHold in RunDispatcher lives only until that function returns, so the header
    // window needs a hold of its own. Its release is handed to the window as releaseCommands.
    // holdCommands may be unset, hence the test.
    if (main.holdCommands) main.holdCommands();
    OpenJcampWindow(QRect(w.Left(), w.Top(), w.Width(), w.Height()), main.menuBar, main.helpers,
                    main.releaseCommands);
}

}  // namespace

// Tells the user first and then sets FTF to 1. It does not touch the menu, so a caller that shows
// the format there must refresh the check marks afterwards, as CheckSaveFormat does.
void SwitchSaveFormatToTab(const QString& reason) {
    Message(reason + kCr2 + QStringLiteral("Switching Save Data Format to ASCII Text [Tab]..."), 64,
            QStringLiteral("Save Data Format"));
    FTF = 1;
}

void MNUSAVEF_Action(int format, const MainWindowLink& main) {
    // The format is stored before the menu is refreshed, so the check marks can follow the new
    // value.
    FTF = format;
    MenuCheck(main);
}

// Chooses what to save from the data present. ZAVFILESAVE later reads DTYPE to pick the lines to
// write, while the dispatcher goes by FT.
void ZMNUSAVE_Click(const MainWindowLink& main) {
    main.helpers.Guarded([&] {
        DTYPE.clear();
        if (NUM > 0) {
            DTYPE = QStringLiteral("XY");
            FT = QStringLiteral("S");
        }
        // Tested after the points, so gel data wins when both are present. The bands are numbered
        // 1 to DINDEX - 1, so a DINDEX of 1 means there are none.
        if (DINDEX > 1) {
            DTYPE = QStringLiteral("GEL2D");
            FT = QStringLiteral("SP");
        }
        ZAVFILE(main);
        MenuCheck(main);
    });
}

void ZMNULOAD_Click(const MainWindowLink& main) {
    main.helpers.Guarded([&] {
        FT = QStringLiteral("L");
        ZAVFILE(main);
        MenuCheck(main);
    });
}

void MNUAPPEND_Action(const MainWindowLink& main) {
    main.helpers.Guarded([&] {
        // FT is read twice on the way: the dispatcher picks the dialog by it, and ZAVFILELOAD uses
        // it again to add to the points instead of replacing them and to reduce the limit to the
        // room left.
        FT = QStringLiteral("A");
        ZAVFILE(main);
        MenuCheck(main);
    });
}

// Clears the kind of data that CurrentDataType reports, after asking. For any answer but 1 the
// data stays as it is; the return leaves only the lambda, so Guarded ends normally.
void MNUCLEAR_Action(const MainWindowLink& main) {
    main.helpers.Guarded([&] {
        DTYPE = CurrentDataType();
        if (DTYPE == QLatin1String("XY")) {
            const QString kind = THETAT(7) == 1.0f ? QStringLiteral("(r, ") + ThetaSign + QStringLiteral(")")
                                                   : QStringLiteral("(x,y)");
            if (Message(QStringLiteral("Clear ") + kind + QStringLiteral(" Data..."), 33, QStringLiteral("Clear")) != 1)
                return;
            main.helpers.MousePointer(11);
            // Needs the old NUM as its bound, so the count is set to 0 only after the loop. The
            // arrays are indexed from 1.
            for (int32_t i = 1; i <= NUM; ++i) {
                XTT(i) = 0.0f;
                YTT(i) = 0.0f;
            }
            NUM = 0;
            main.helpers.MousePointer(0);
            MenuCheck(main);
        } else if (DTYPE == QLatin1String("GEL2D")) {
            if (Message(QStringLiteral("Clear Gel Data..."), 33, QStringLiteral("Clear")) != 1) return;
            main.helpers.MousePointer(11);
            // The gel values themselves are not wiped: with DINDEX at 0, loops that run to DINDEX
            // - 1 find no band.
            DINDEX = 0;
            main.helpers.MousePointer(0);
            MenuCheck(main);
        }
    });
}

// Since errors stop here, the Guarded bodies of the menu commands do not see them, and they go on
// to refresh the menu after a failed or cancelled command.
void ZAVFILE(const MainWindowLink& main) {
    try {
        RunDispatcher(main);
    } catch (...) {
        // The dispatcher ends quietly; the reader and the writer report their own failures.
    }
}

// Loads the file named by ffile, with LNAME as its bare name and FT telling load from append. Each
// way out puts the normal cursor back, either here or in the function that shows the message.
void ZAVFILELOAD(const MainWindowLink& main) {
    // Taken before anything can change NUM, so it holds the point count from before this load,
    // also when the load is refused.
    NUMOLD2 = NUM;
    try {
        // Judged by the name alone, before the file is opened, so an image gets a hint to the
        // Digitize menu and not a parse error.
        if (IsImageFileName(LNAME)) {
            main.helpers.MousePointer(0);
            Message(QStringLiteral("File Load Error!") + kCr2 +
                        QStringLiteral("Load Data... is for Loading Digital (x,y) ASCII Data. Do Not use Load Data... "
                                       "to Digitize an Image File.") +
                        kCr2 +
                        QStringLiteral("To Digitize an Image File use the Digitize Menu to Load a Supported Format "
                                       "Image."),
                    48, QStringLiteral("Load Data"));
            return;
        }
        if (ffile.isEmpty()) {
            main.helpers.MousePointer(0);
            return;
        }
        main.helpers.MousePointer(11);
        const NumberedTextRead text = ReadNonEmptyTextLines(ffile);
        // A file beyond the size the reader takes is no file that cannot be
        // read: its size is said.
        if (text.tooLarge) {
            ShowLoadRefusal(main, text.error);
            return;
        }
        // Tested after tooLarge, since this failure text is general and would hide the size as the
        // reason.
        if (!text.ok()) {
            ShowLoadFailure(main);
            return;
        }
        const bool append = FT == QLatin1String("A");
        // The limit is the room left: for a plain load the full MNUM, because the old points are
        // replaced, and for an append MNUM less the points present.
        const XyReadResult read = ParseXyLines(text.text, NUMFOR, append ? MNUM - NUM : MNUM);
        if (read.status == XyReadStatus::Unreadable) {
            ShowLoadFailure(main);
            return;
        }
        if (read.status == XyReadStatus::TooManyPoints) {
            ShowTooManyPoints(main, append);
            return;
        }
        if (read.status == XyReadStatus::JcampCut || read.status == XyReadStatus::JcampOtherForm) {
            ShowLoadRefusal(main, JcampRefusalText(read));
            return;
        }
        // What remains here are the refusals that ShowRefusal words. A new status that is not
        // handled above also ends here, so nothing but Read reaches the commit.
        if (read.status != XyReadStatus::Read) {
            main.helpers.MousePointer(0);
            ShowRefusal(read);
            return;
        }
        // The first step that changes the data set; until here a refused file has cost the user
        // nothing.
        CommitXyPoints(read, append);
        main.helpers.MousePointer(0);
    } catch (...) {
        ShowLoadFailure(main);
    }
}

// Writes the data named by DTYPE in the format FTF. Text formats go to ffile at once, while JCAMP
// DX only opens the header window and returns before a file is written.
void ZAVFILESAVE(const MainWindowLink& main) {
    try {
        const bool textFormat = FTF == 1 || FTF == 2;
        if (DTYPE == QLatin1String("XY") && FTF == 3) {
            // The cursor is reset before the window opens, because the user has to work in it.
            main.helpers.MousePointer(0);
            OpenJcamp(main);
        } else if ((DTYPE == QLatin1String("XY") || DTYPE == QLatin1String("GEL2D")) && textFormat) {
            main.helpers.MousePointer(11);
            const QChar delimiter = XyDelimiter(FTF);
            // The same delimiter serves both kinds, and the lines are complete before
            // WriteTextLines is called, so an error while they are built comes before the write.
            const QStringList lines = DTYPE == QLatin1String("XY") ? XyFileLines(delimiter) : GelTableLines(delimiter);
            if (!WriteTextLines(ffile, lines)) {
                ShowSaveFailure(main);
                return;
            }
            // Reached only after the text was written; a failed write returns above and leaves
            // PEXIT as it was, and so does the JCAMP branch.
            PEXIT = QStringLiteral("N");
        }
        // Also reached when neither branch applied, such as gel data with FTF 3, a pair that
        // CheckSaveFormat has already switched to tab text when the call comes from the
        // dispatcher.
        main.helpers.MousePointer(0);
    } catch (...) {
        ShowSaveFailure(main);
    }
}

}  // namespace pq
