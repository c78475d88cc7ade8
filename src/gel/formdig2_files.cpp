// The gel window's files and commands: the file dispatcher with the column
// chooser, the positions, calibration, results and profile files, the
// settings and image summary and the printout.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/quoted_text.h"
#include "common/text_signs.h"
#include "dataset/data_file_commands.h"
#include "dataset/gel_table_file.h"
#include "gel/engine/results_files.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pq {

namespace {

// `where`, when given, is one more line that names what was wrong.
void FileError(bool save, const char* routine, const QString& where = {}) {
    // CC gets the heading, then the tag with its closing bracket, then `where` on a line of its
    // own when it is not empty. The tag alone is the title of the box, so the name of the failing
    // routine shows in both places.
    const QString tag = QStringLiteral("ERROR (FORMDIG2.%1").arg(QLatin1String(routine));
    CC = (save ? QStringLiteral("PLOTQUARRY Save Error...") : QStringLiteral("PLOTQUARRY Load Error...")) + kCr2 + tag +
         QStringLiteral(")");
    if (!where.isEmpty()) CC += kCr + where;
    MBDUM = MsgBox(CC, 16, tag);
}

// The line of a damaged file and what it holds.
QString BadLine(int line, const QString& text, int lineCount) {
    if (line <= 0) return {};
    if (line > lineCount) return QStringLiteral("The file ends at line %1, before all it must hold.").arg(lineCount);
    return QStringLiteral("Line %1 of the file holds \"%2\".").arg(line).arg(QuotedExcerpt(text));
}

// A damaged file, reported after the catch that shows the message.
struct DamagedFile : std::runtime_error {
    // The base class gets a fixed text that the handlers do not show; what they pass on to
    // FileError is `where`, built by BadLine at the throw.
    explicit DamagedFile(QString where) : std::runtime_error("invalid"), where(std::move(where)) {}
    QString where;
};

}  // namespace

// ---- Dispatcher ----

bool FORMDIG2::RunColumnChooser(const QString& caption) {
    QWidget* panel = control(QStringLiteral("PANGELCOL"));
    // Both tables point at the same eleven variables, the first for reading and the second for
    // writing. Entry k - 1 belongs to the check box Check3Dk, so SPV4 goes with Check3D4, and the
    // order of the entries must stay as it is.
    const int32_t* flags[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10, &SPV11};
    int32_t* out[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10, &SPV11};
    auto box = [&](int k) { return controlAs<CheckBox>(QStringLiteral("Check3D%1").arg(k)); };
    MENUOFF();
    static_cast<QGroupBox*>(panel)->setTitle(caption);
    for (int k = 1; k <= 11; ++k)
        if (*flags[k - 1] == 1) box(k)->SetValue(true);
    bool accepted = false;
    // When ChooseGelColumns is set, it gives the answer in place of the panel, which is then
    // neither shown nor waited for. Its choice is still taken from the check boxes below, so it
    // must leave its result there.
    if (ChooseGelColumns) {
        accepted = ChooseGelColumns();
    } else {
        MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
        panel->setVisible(true);
        panel->raise();
        setDefaultButton(controlAs<PushButton>(QStringLiteral("PANGELB1")));
        setCancelButton(controlAs<PushButton>(QStringLiteral("PANGELB2")));
        PanelWaiting = true;
        // KK is cleared before the wait, as a 1 or 27 left from earlier would end the wait at once
        // and be taken for an answer to this panel.
        KK = 0;
        // A close request during the wait counts as Cancel.
        WaitUntil([] { return KK == 1 || KK == 27 || EFLAG == 1; });
        PanelWaiting = false;
        // Both tests are needed: if KK is 1 and a close request has also come in, the close
        // request wins and the choice is dropped.
        accepted = KK == 1 && EFLAG != 1;
        panel->setVisible(false);
        setDefaultButton(nullptr);
        setCancelButton(nullptr);
        if (KK == 1 || KK == 27) KK = 0;
    }
    // The menus come back before the answer is looked at, so a cancelled choice restores them too.
    MENUON();
    if (!accepted) return false;
    // The flags are written after acceptance and not while the boxes are being ticked, so a cancel
    // leaves all eleven SPV values as they were.
    for (int k = 1; k <= 11; ++k) *out[k - 1] = box(k)->Value() ? 1 : 0;
    return true;
}

// The caller puts a code in FT before the call and clears it afterwards. The code picks the
// wording of the dialog and, once a path is in ffile, the routine that reads or writes that path.
// Nothing is returned, so a caller cannot tell a cancelled dialog from a finished one.
void FORMDIG2::ZAVFILE() {
    try {
        TESTMIN();
        // The code is copied because dialogs and DoEventsOnce let other handlers run before the
        // routine is picked at the end; a change of FT in between cannot send the chosen path to
        // another routine.
        const QString code = FT;
        FileDialogRequest request;
        if (code == QLatin1String("LS") || code == QLatin1String("LL")) {
            request.filter = {FileType{QStringLiteral("Text Types"), QStringLiteral("????"), {}}};
            // The calibration stays as it is until a file replaces it or the
            // dialog is cancelled: a refused file leaves it as it was.
            request.title = code == QLatin1String("LS") ? QStringLiteral("Load ") + GSML + QStringLiteral(" Positions")
                                                        : QStringLiteral("Load Intensity Calibration Data");
            request.prompt = code == QLatin1String("LS")
                                 ? QStringLiteral("Select the Previously Saved ") + GSML +
                                       QStringLiteral(" Position File to Load...")
                                 : QStringLiteral("Select the Previously Saved ") + GSML +
                                       QStringLiteral(" Intensity Calibration File to Load...");
            request.suggestedName = DUMLOAD2;
            ffile = services().openFile(request);
            if (ffile.isEmpty()) {
                if (code == QLatin1String("LL")) {
                    LSQA = LSQB = LSQC = 0.0f;
                    GCA = 1;
                }
                return;
            }
            // The bare file name, without its folder, becomes the name suggested at the next load.
            // Loads keep it in DUMLOAD2 and saves in DUMSAVE2, so neither changes the other's
            // suggestion.
            LNAME = QFileInfo(ffile).fileName();
            DUMLOAD2 = LNAME;
        } else if (code == QLatin1String("SP") || code == QLatin1String("SS") || code == QLatin1String("SGX") ||
                   code == QLatin1String("SL")) {
            // Saving the gel table takes two steps more than the other saves: a JCAMP DX format is
            // first changed to tabs, then the columns are chosen. A cancel in the chooser returns
            // before a file name is asked for, but the change of format stays.
            if (code == QLatin1String("SP")) {
                if (FTF == 3) {
                    SwitchSaveFormatToTab(QStringLiteral("The Current Save Data Format is JCAMP DX, which is Not "
                                                         "Compatible with Gel Data."));
                    MCHECKED();
                }
                if (!RunColumnChooser(QStringLiteral("Save Gel Columns"))) return;
            }
            if (code == QLatin1String("SP")) {
                request.title = QStringLiteral("Save Gel Data");
                request.prompt = QStringLiteral("Enter the Name of Gel File to Save...");
            } else if (code == QLatin1String("SS")) {
                request.title = QStringLiteral("Save ") + GSML + QStringLiteral(" Positions");
                request.prompt = QStringLiteral("Enter the Name of Gel Position File to Save...");
            } else if (code == QLatin1String("SGX")) {
                request.title = QStringLiteral("Save Density Profile (x,y) Data");
                request.prompt = QStringLiteral("Enter the Name of (x,y) Density File to Save...");
            } else {
                request.title = QStringLiteral("Save Intensity Calibration Data");
                request.prompt = QStringLiteral("Enter the Name of Intensity Calibration File to Save...");
            }
            request.suggestedName = DUMSAVE2;
            ffile = services().saveFile(request);
            if (ffile.isEmpty()) return;
            SNAME = QFileInfo(ffile).fileName();
            DUMSAVE2 = SNAME;
        }
        // A code that matches none of the branches above gets this far without a dialog; the
        // window is redrawn and no file routine runs.
        DoEventsOnce();
        REDRAW();
        if (code == QLatin1String("LS")) ZAVFILELS();
        else if (code == QLatin1String("LL")) ZAVFILELL();
        else if (code == QLatin1String("SP")) ZAVFILESAVE();
        else if (code == QLatin1String("SS")) ZAVFILESS();
        else if (code == QLatin1String("SGX")) ZAVFILESGX();
        else if (code == QLatin1String("SL")) ZAVFILESL();
    } catch (...) {
        // An exception during a calibration load, while ffile is still empty, is treated like a
        // cancelled dialog: the three coefficients go to zero. Other exceptions that reach this
        // point end here without a message.
        if (FT == QLatin1String("LL") && ffile.isEmpty()) {
            LSQA = LSQB = LSQC = 0.0f;
            GCA = 1;
        }
    }
}

// ---- Positions ----

void FORMDIG2::ZAVFILESS() {
    try {
        MousePointer(11);
        std::vector<PositionsBox> boxes;
        // Boxes count from 1 and DINDEX is one past the last, so DINDEX 4 means boxes 1 to 3. A
        // box without a label record is saved under its number, which keeps one entry per box in
        // the file.
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            Record* label = SLABEL2(i);
            boxes.push_back({label != nullptr ? label->Caption() : QString::number(i), GBOXL(i), GBOXR(i), GBOXT(i),
                             GBOXB(i), GBOXV1(i), GBOXV2(i)});
        }
        // A failed write is turned into an exception, so that one handler both restores the
        // pointer and shows the error.
        if (!WriteTextLines(ffile, PositionsFileLines(boxes))) throw std::runtime_error("write");
        MousePointer(0);
    } catch (...) {
        MousePointer(0);
        FileError(true, "ZAVFILESS");
    }
}

void FORMDIG2::ZAVFILELS() {
    try {
        MousePointer(11);
        const TextRead text = ReadTextLines(ffile);
        if (!text.ok()) throw std::runtime_error("read");
        // The whole file is read and checked before the boxes change.
        const PositionsRead read = ParsePositionsFile(text.lines, MAXSEGS);
        // A file of another type gets a plain notice, while one of the right type with bad content
        // goes through DamagedFile, which names the line. Both leave before the boxes are touched.
        if (read.status == PositionsStatus::WrongType) {
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("Wrong File Type..."), 48, QStringLiteral("Load Positions"));
            return;
        }
        if (read.status != PositionsStatus::Read)
            throw DamagedFile(BadLine(read.badLine, read.badText, int(text.lines.size())));
        const bool letters = GSM == 1 && GSQ == 2;
        // Sequence lanes are four, one a letter, as a fifth drawn lane is
        // refused: a file of more lanes is refused too, and the lanes drawn
        // stay as they are.
        if (letters && read.boxes.size() > 4) {
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("This Positions File holds ") + myCStr(int32_t(read.boxes.size())) +
                               QStringLiteral(" Lanes: the Maximum Number of Sequence Lanes is 4 (A-C-G-T)...") + kCr2 +
                               QStringLiteral("The File was not Loaded; the Lanes Drawn are Kept."),
                           64, QStringLiteral("Sequence Lane Limit"));
            return;
        }
        // The old boxes are deleted after the last check that can refuse the file. Moving this
        // call up would lose the drawn boxes whenever a file is turned down.
        DIGDELALL();
        for (size_t k = 0; k < read.boxes.size(); ++k) {
            const int32_t i = int32_t(k) + 1;
            const PositionsBox& b = read.boxes[k];
            // The labels in the file are used for sequence lanes alone; in the other modes the
            // positions are taken and the saved label is passed over.
            if (letters && i <= 4) SEQLAB(i) = b.label;
            GBOXL(i) = b.left;
            GBOXR(i) = b.right;
            GBOXT(i) = b.top;
            GBOXB(i) = b.bottom;
            GBOXV1(i) = b.column;
            GBOXV2(i) = b.row;
        }
        // DINDEX must again be one past the last box: a file of 3 boxes gives 4, and loops that
        // run to DINDEX - 1 then cover boxes 1 to 3.
        DINDEX = int32_t(read.boxes.size()) + 1;
        DREDRAW();
        MCHECKED();
        MousePointer(0);
    } catch (const DamagedFile& damaged) {
        // This handler has to stand before the general one, which would also catch a DamagedFile
        // but would lose the text that names the line. The pointer is restored first, so it is
        // normal while the message is open.
        MousePointer(0);
        FileError(false, "ZAVFILELS", damaged.where);
    } catch (...) {
        MousePointer(0);
        FileError(false, "ZAVFILELS");
    }
}

// ---- Intensity calibration ----

void FORMDIG2::ZAVFILESL() {
    try {
        MousePointer(11);
        if (!WriteTextLines(ffile, CalibrationFileLines(LSQA, LSQB, LSQC))) throw std::runtime_error("write");
        DCLS();
        MousePointer(0);
    } catch (...) {
        MousePointer(0);
        FileError(true, "ZAVFILESL");
    }
}

void FORMDIG2::ZAVFILELL() {
    // The flag starts as false and turns true on each way a file can fail here: wrong type,
    // damaged content or a failed read. After the call it tells a refused file from one whose
    // coefficients were taken.
    calibrationRefused_ = false;
    try {
        MousePointer(11);
        const TextRead text = ReadTextLines(ffile);
        if (!text.ok()) throw std::runtime_error("read");
        const CalibrationRead read = ParseCalibrationFile(text.lines);
        if (read.status == CalibrationStatus::WrongType) {
            calibrationRefused_ = true;
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("Wrong File Type..."), 48, QStringLiteral("Load Intensity Calibration"));
            return;
        }
        if (read.status != CalibrationStatus::Read)
            throw DamagedFile(BadLine(read.badLine, read.badText, int(text.lines.size())));
        // The three coefficients are replaced together once the whole file has been accepted, so
        // values from two calibrations never mix.
        LSQA = read.a;
        LSQB = read.b;
        LSQC = read.c;
        MousePointer(0);
    } catch (const DamagedFile& damaged) {
        calibrationRefused_ = true;
        MousePointer(0);
        FileError(false, "ZAVFILELL", damaged.where);
    } catch (...) {
        calibrationRefused_ = true;
        MousePointer(0);
        FileError(false, "ZAVFILELL");
    }
}

// ---- Results table ----

void FORMDIG2::ZAVFILESAVE() {
    try {
        // Format 0 is the tab text it stands for; the comma format cannot
        // hold decimal commas, so it gives way to tabs with the main
        // window's message.
        if (FTF == 0) FTF = 1;
        // With decimal commas the values 3,5 and 4,25 would be written as 3,5,4,25, which reads
        // back as four fields and not two.
        if (FTF == 2 && NUMFOR == 1) {
            SwitchSaveFormatToTab(QStringLiteral("The Current Save Data Format is ASCII Text [,], which is Not "
                                                 "Compatible with the International Number Format (Decimal Commas)."));
            MCHECKED();
        }
        // Any format other than tab or comma text ends the save here, before the pointer changes
        // and before the file is opened for writing.
        if (FTF != 1 && FTF != 2) return;
        MousePointer(11);
        if (!WriteTextLines(ffile, GelTableLines(FTF == 2 ? QLatin1Char(',') : QLatin1Char('\t'))))
            throw std::runtime_error("write");
        // PEXIT is set after the write has succeeded; a failed write jumps to the handler and
        // leaves it unchanged.
        PEXIT = QStringLiteral("N");
        MousePointer(0);
    } catch (...) {
        MousePointer(0);
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Save Error!"), 16, QStringLiteral("ERROR (FORMDIG2.ZAVFILESAVE)"));
    }
}

// ---- Lane profile ----

void FORMDIG2::GSAVEXY() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("SGX");
        GSaveX.clear();
        GSaveY.clear();
        // The cast turns a negative BINDEX into a very large number, so the one test against the
        // three sizes refuses it as well. The lists then stay empty.
        const size_t lane = size_t(BINDEX);
        if (lane < NLANE.size() && lane < XLANE.size() && lane < YLANE.size()) {
            for (int32_t i = 1; i <= NLANE[lane]; ++i) {
                // Points count from 1, and the copy stops at the first one missing from either
                // list, so GSaveX and GSaveY stay equally long. If NLANE says 500 but XLANE has
                // 401 entries, indexes 0 to 400, then 400 points are copied.
                if (size_t(i) >= XLANE[lane].size() || size_t(i) >= YLANE[lane].size()) break;
                GSaveX.push_back(XLANE[lane][size_t(i)]);
                GSaveY.push_back(YLANE[lane][size_t(i)]);
            }
        }
        // The points are copied before the dialog opens, so ZAVFILESGX writes the profile as it
        // was at the command, even if the lane data change while events run.
        ZAVFILE();
        FT.clear();
    });
}

void FORMDIG2::ZAVFILESGX() {
    try {
        MousePointer(11);
        if (!WriteTextLines(ffile, ProfileFileLines(GSaveX, GSaveY, FTF))) throw std::runtime_error("write");
        MousePointer(0);
    } catch (...) {
        MousePointer(0);
        FileError(true, "ZAVFILESGX");
    }
}

// ---- Commands ----

void FORMDIG2::ZMNUSAVES_Click() {
    helpers_.Guarded([&] {
        // With DINDEX at 1 there are no boxes, so the command ends without asking for a file name.
        if (DINDEX <= 1) return;
        FT = QStringLiteral("SS");
        ZAVFILE();
        FT.clear();
        JJ = 2;
    });
}

void FORMDIG2::ZMNULOADS_Click() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("LS");
        ZAVFILE();
        FT.clear();
        JJ = 2;
    });
}

void FORMDIG2::_MNUSAVEC_Action() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("SL");
        ZAVFILE();
        FT.clear();
    });
}

void FORMDIG2::ZMNUSAVEPF_Click() {
    helpers_.Guarded([&] {
        // Both timers rest while the column chooser and the dialog wait for the user. ZAVFILE
        // catches its own exceptions, so control comes back here and the timers are started again
        // after a cancel or a failure too.
        Timer2()->setEnabled(false);
        Timer3()->setEnabled(false);
        FT = QStringLiteral("SP");
        ZAVFILE();
        FT.clear();
        Timer2()->setEnabled(true);
        Timer3()->setEnabled(true);
    });
}

void FORMDIG2::ZMNUSAVEI_Click() {
    MBDUM = MsgBox(QStringLiteral("If You Wish to Save the Screen Image, Including Segment Boxes and Other Objects... "
                                  "You Should use the Desktop's Screenshot Tool (the Screenshot Application of the "
                                  "Desktop's Menu, or the 'Print Screen' Key).") +
                       kCr2 +
                       QStringLiteral("Most Linux Desktops Capture the Screen Image when the 'Print Screen' Key is "
                                      "Pressed, and a Selected Area with 'Shift + Print Screen'."),
                   32, QStringLiteral("Save Screen Image"));
}

void FORMDIG2::_MNUINFO_Action() {
    helpers_.Guarded([&] {
        const PictureHandle& picture = canvas(QStringLiteral("ImageControl1i"))->Backdrop();
        // Depth and resolution come from the picture itself, so without one the summary is given
        // up before any of it is built.
        if (picture == nullptr) throw std::runtime_error("no picture");
        GelSummaryInput in;
        in.GSM = GSM, in.GNEG = GNEG, in.GCT = GCT, in.GCA = GCA, in.GBEER = GBEER, in.GLL = GLL, in.GLDM = GLDM;
        in.GLW = GLW, in.GSC = GSC, in.GSQ = GSQ, in.GRS = GRS;
        in.GSML = GSML;
        in.GSML3 = GSML3;
        in.imagePath = PCXNAME;
        in.GIMAGE = GIMAGE;
        in.width = iWidth;
        in.depth = iDepth;
        in.bitDepth = picture->depth();
        // Images store dots per metre and an inch is 0.0254 m. Rounding matters: 11811 dots per
        // metre gives 299.9994, which must read as 300 and would be cut to 299 by a plain cast.
        in.dpiX = int32_t(std::lround(picture->image().dotsPerMeterX() * 0.0254));
        in.dpiY = int32_t(std::lround(picture->image().dotsPerMeterY() * 0.0254));
        MM = GelSummaryLines(in).join(kCr);
        MBDUM = MsgBox(MM, 64, QStringLiteral("Current Settings and Image Info"));
    });
}

void FORMDIG2::ZMNUPRINT_Click() {
    const QString gap = kCr2;
    MBDUM = MsgBox(QStringLiteral("This Feature Will Print the Gel Image and Current ") + GSML3 +
                       QStringLiteral(" Boxes.") + gap +
                       QStringLiteral("If You Wish to Print the Entire Screen Image Including Icons and Other Objects, "
                                      "You Should use the Desktop's Screenshot Tool (the Screenshot Application of the "
                                      "Desktop's Menu, or the 'Print Screen' Key). The Screenshot Tool can Capture the "
                                      "Complete Screen Image for Printing.") +
                       gap +
                       QStringLiteral("Most Linux Desktops Capture the Screen Image when the 'Print Screen' Key is "
                                      "Pressed, and a Selected Area with 'Shift + Print Screen'.") +
                       gap + QStringLiteral("Continue Sending Gel Image and Current ") + GSML3 +
                       QStringLiteral(" Boxes to Printer..."),
                   33, QStringLiteral("Print"));
    if (MBDUM == MsgCancel) return;
    // The job is declared outside the try block so that it outlives `page`, which draws through
    // the job's painter.
    std::unique_ptr<PrintJob> job;
    try {
        job = OpenLandscapePrintJob(QStringLiteral("PLOTQUARRY Gel"));
        if (job == nullptr) return;  // the choice of a PDF file closed
        // All four sizes are divisors further down; a zero would give endless scales, and the
        // casts to int would then have no defined result.
        if (SSX <= 0 || SSY <= 0 || iWidth <= 0 || iDepth <= 0) throw std::runtime_error("printer");
        const PictureHandle& picture = canvas(QStringLiteral("ImageControl1i"))->Backdrop();
        if (picture == nullptr) throw std::runtime_error("no picture");
        const QSize pageSize = job->pageSize();
        const float sx = float(double(pageSize.width()) / SSX);
        const float sy = float(double(pageSize.height()) / SSY);
        // The pen keeps one width in points whatever the window's size, as it
        // is never changed here; the labels are set in points, and the
        // spaces between a label and its box with them.
        Graphics page(&job->painter(), pageSize, sx, sy);
        page.PensInPoints = true;
        const double pt = page.PointUnits();
        page.DrawPicture(*picture, 0, 0, int(double(sx) * SSX), int(double(sy) * SSY), 0, 0, picture->width(),
                         picture->height());
        // Boxes are kept in image pixels and reach the page in two steps: fx and fy turn pixels
        // into window units, and sx and sy turn those into page units.
        const double fx = double(SSX) / iWidth, fy = double(SSY) / iDepth;
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            // Here a1 and b1 are the left and top edges, while a2 and b2 are a width and a height.
            // With fx 0.5 and sx 3, a box from 400 to 700 has a1 = 200 (from 200.25) and a2 = 150
            // (from 150.25), so it prints at 600 with a width of 450.
            const float a1 = float(std::lround(fx * (GBOXL(i) + 0.5)));
            const float b1 = float(std::lround(fy * (GBOXT(i) + 0.5)));
            const float a2 = float(std::lround(fx * (GBOXR(i) - GBOXL(i) + 0.5)));
            const float b2 = float(std::lround(fy * (GBOXB(i) - GBOXT(i) + 0.5)));
            const int left = int(sx * a1), top = int(sy * b1), width = int(sx * a2), height = int(sy * b2);
            if (GSM == 3) {
                // The rectangle around the oval is drawn first, so the oval lies on top where the
                // two touch.
                page.ForeColor = SCOLA;
                page.DrawRect(left, top, width, height);
                page.ForeColor = SCOL;
                page.DrawOval(left, top, width, height);
            } else {
                page.ForeColor = SCOL;
                page.DrawRect(left, top, width, height);
            }
            Record* label = SLABEL2(i);
            if (label != nullptr) {
                // Font, weight and size are set before StringWidth is called, as a label left of
                // its box is placed by its measured width.
                page.TextFont = SFONT;
                page.Bold = true;
                page.TextSize = 10;
                // The baseline 11 points into the box, a label inside or right of
                // its box 1 point from the edge; a label left of it ends 1 point
                // before the edge, measured as it is printed.
                const int baseline = int(double(sy * b1) + 11 * pt);
                const QString caption = label->Caption();
                if (PGLP == 0) page.DrawString(caption, int(double(sx * a1) + pt), baseline);
                if (PGLP == 1) page.DrawString(caption, int(double(sx * a1) - pt) - page.StringWidth(caption), baseline);
                // The right edge is a1 + a2, as a2 is a width: 200 + 150 gives 350 window units,
                // or 1050 on the page at sx 3.
                if (PGLP == 2) page.DrawString(caption, int(double(sx * (a1 + a2)) + pt), baseline);
            }
            if (GCOUNT == 3) {
                const double w = GBOXR(i) - GBOXL(i);
                // The line is drawn in the middle 30 percent of the box, 35 percent in from either
                // side. For the box from 400 to 700 with fx 0.5, the ends are 253 (from 252.75)
                // and 298 (from 297.75).
                float x1 = float(std::lround(fx * (GBOXL(i) + 0.5) + 0.35 * fx * w));
                float x2 = float(std::lround(fx * (GBOXR(i) + 0.5) - 0.35 * fx * w));
                Record* yline = Line1(i);
                // When the line in the window is at most 5 units long, the printed one spans the
                // full width of the box instead, here 200 to 350.
                if (yline != nullptr && std::abs(yline->X2() - yline->X1()) <= 5) {
                    x1 = float(std::lround(fx * (GBOXL(i) + 0.5)));
                    x2 = float(std::lround(fx * (GBOXR(i) + 0.5)));
                }
                // With GLL at 2 the centre counts up from the bottom edge and is turned over for
                // the page: in an image 1000 rows deep, a centre of 250 gives row 750.5, otherwise
                // 250.5.
                const double row = GLL == 2 ? double(iDepth) - SEGCENT(i) + 0.5 : double(SEGCENT(i)) + 0.5;
                const float y = float(std::lround(fy * row));
                page.ForeColor = LCOL;
                page.DrawLine(int(sx * x1), int(sy * y), int(sx * x2), int(sy * y));
            }
            DoEventsOnce();
        }
        // Drawing without an error is not enough: the result of finish() decides whether the print
        // succeeded, and a false one leads to the same message as any other failure.
        if (!job->finish()) throw std::runtime_error("the page was not completed");
        DoEvents(20);
        REDRAW();
    } catch (...) {
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Printing Error"), 16, QStringLiteral("Printing Error"));
    }
}

}  // namespace pq
