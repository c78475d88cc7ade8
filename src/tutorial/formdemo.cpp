#include "tutorial/formdemo.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "main_window/formmain.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/picture/window_pictures.h"
#include "platform/listbox.h"
#include "platform/resets.h"
#include "platform/services.h"
#include "platform/shapes.h"
#include "tutorial/demo_script.h"
#include "tutorial/tutorial_pictures.h"

#include <QHeaderView>

#include <stdexcept>

namespace pq {

// The demonstration's pace as the program starts; a test shortens the frames
// or acts at one of them.
const double kStartFrameSeconds = FORMDEMO::FrameSeconds;
// Puts back the pace saved above and drops the frame hook, so neither carries over past a reset.
// The count of script runs is not part of it.
const bool kResetDemonstrationPace = RegisterReset([] {
    FORMDEMO::FrameSeconds = kStartFrameSeconds;
    FORMDEMO::OnFrameWait = nullptr;
});

namespace {

int gScriptRuns = 0;

QList<ControlRow> DemoLayout() {
    using K = ControlKind;
    auto line = [](int k, int x1, int y1, int x2, int y2, int rgb) {
        return LineRow(QStringLiteral("Line%1").arg(k), x1, y1, x2, y2, rgb).shown();
    };
    auto grid = [](const QString& name, int left, int width, int columns) {
        return LayoutRow(K::ListBox, name, left, 341, width, 52)
            .shown()
            .font(10)
            .set(QStringLiteral("ColumnCount"), columns)
            .set(QStringLiteral("HasHeading"), true)
            .set(QStringLiteral("ScrollBarVertical"), false)
            .set(QStringLiteral("ScrollBarHorizontal"), false)
            .set(QStringLiteral("SelectionType"), 0);
    };
    return {
        LayoutRow(K::BevelButton, QStringLiteral("Command1"), 538, 402, 73, 33)
            .text(QStringLiteral("Continue"))
            .font(12)
            .shown()
            .noFocus()
            .set(QStringLiteral("CaptionAlign"), 3),
        LayoutRow(K::PushButton, QStringLiteral("Command1c"), 516, 7, 95, 25)
            .text(QStringLiteral("Command1 Clone"))
            .font(8)
            .shown()
            .noFocus()
            .set(QStringLiteral("Default"), true)
            .set(QStringLiteral("Cancel"), true),
        // The closing picture, then what plays over it; each stands directly
        // on the window, so hiding the closing picture hides nothing else.
        LayoutRow(K::Canvas, QStringLiteral("Image1"), 0, 140, 618, 248).pic(QStringLiteral("mxdemoi1.bmp")),
        LayoutRow(K::Canvas, QStringLiteral("Image4"), 216, 272, 32, 32).pic(QStringLiteral("mxdemoi4.bmp")).shown(),
        LayoutRow(K::Canvas, QStringLiteral("Image5"), 544, 272, 32, 32).pic(QStringLiteral("mxdemoi5.bmp")).shown(),
        line(1, 37, 176, 135, 139, 0xFF6FCF),
        line(2, 36, 175, 134, 138, 0xFFFFFF),
        line(3, 38, 177, 136, 140, 0xFFFFFF),
        line(4, 367, 176, 465, 139, 0x6666FF),
        line(5, 368, 177, 466, 140, 0xFFFFFF),
        line(6, 366, 175, 464, 138, 0xFFFFFF),
        grid(QStringLiteral("Grid1"), 48, 204, 3),
        grid(QStringLiteral("Grid2"), 368, 217, 4),
    };
}

WindowTraits DemoTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMDEMO");
    t.errorTitle = QStringLiteral("PLOTQUARRY Demo Error...");
    return t;
}

}  // namespace

int FORMDEMO::ScriptRuns() { return gScriptRuns; }

FORMDEMO::FORMDEMO() : Form(QStringLiteral("FORMDEMO")), helpers_(*this, DemoTraits()) {
    RegisterTutorialPictures();
    setWindowTitle(QStringLiteral("PLOTQUARRY / PLOTQUARRY gel Demo"));
    SetFrame(kDialogFrame);
    SetSize(620, 460);
    auto* ground = static_cast<Canvas*>(client());
    ground->SetBackColor(0xFFFFFF);
    ground->SetBackdrop(WindowPicture(QStringLiteral("mxdemoback.bmp")));
    BuildForm(*this, DemoLayout(),
              {
                  {QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
                  {QStringLiteral("Command1c_Action"), [this] { Command1c_Action(); }},
                  {QStringLiteral("Grid1_MouseDown"), [this] { return Grid1_MouseDown(); }},
                  {QStringLiteral("Grid2_MouseDown"), [this] { return Grid2_MouseDown(); }},
                  {QStringLiteral("Grid1_HeaderPressed"), [this] { return Grid1_HeaderPressed(); }},
                  {QStringLiteral("Grid2_HeaderPressed"), [this] { return Grid2_HeaderPressed(); }},
              });
    // Small rows: the heading and three rows fill each grid.
    for (int k = 1; k <= 2; ++k) {
        ListBox* g = grid(k);
        g->verticalHeader()->setMinimumSectionSize(11);
        // The minimum of 11 leaves room for rows of 12 pixels: a heading of 14 and three such rows
        // take 50 of the grid's 52 pixels.
        g->verticalHeader()->setDefaultSectionSize(12);
        g->horizontalHeader()->setFixedHeight(14);
        g->setShowGrid(true);
    }
}

Canvas* FORMDEMO::canvas(const QString& name) const { return controlAs<Canvas>(name); }
LineControl* FORMDEMO::line(int k) const { return controlAs<LineControl>(QStringLiteral("Line%1").arg(k)); }
ListBox* FORMDEMO::grid(int k) const { return controlAs<ListBox>(QStringLiteral("Grid%1").arg(k)); }

void FORMDEMO::Report(const QString& where) {
    MousePointer(0);
    CC = QStringLiteral("PLOTQUARRY Demo Error...") + QChar(13) + QChar(13) + QStringLiteral("ERROR (FORMDEMO.") +
         where + QLatin1Char(')');
    MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMDEMO.") + where);
}

void FORMDEMO::EventOpen() {
    try {
        VARACTIVE = 0;
        QWidget* clone = control(QStringLiteral("Command1c"));
        // Moved away rather than hidden: at top -100 with a height of 25 the button ends 75 pixels
        // above the client area, yet stays a shown control with its Default and Cancel settings.
        SetControlBounds(clone, 516, -100, 95, 25);
        ListBox* grid1 = grid(1);
        ListBox* grid2 = grid(2);
        if (grid1 == nullptr || grid2 == nullptr) throw std::runtime_error("grids missing");
        // Gives each grid its four rows up front; the frame steps then only overwrite cells in
        // rows 0 to 2, and the fourth row stays empty.
        for (I = 1; I <= 4; ++I) {
            grid1->AddRow({QString()});
            grid2->AddRow({QString()});
        }
        TPPX = TPPY = 1;
        // A stored position counts only when both values are non-zero, so a window left at an edge
        // with coordinate 0 opens at the default place. At 15 twips to the pixel that default is
        // 72, 65.
        if (FV1 != 0 && FV2 != 0) SetLeftTop(FV1, FV2);
        else SetLeftTop(1080 / TwipsPerPixelX, 975 / TwipsPerPixelY);
        grid1->SetColumnWidths(QStringLiteral("20%,41%,41%"));
        const QStringList pointHeadings = {QStringLiteral("N:"), QStringLiteral("X:"), QStringLiteral("Y:")};
        for (int c = 0; c < 3; ++c) {
            grid1->SetHeading(c, pointHeadings[c]);
            grid1->SetColumnAlignment(c, 1);
        }
        grid2->SetColumnWidths(QStringLiteral("16%,29%,29%,29%"));
        const QStringList bandHeadings = {QStringLiteral("Seg"), QStringLiteral("Pixel Total"),
                                          QStringLiteral("Band Center"), QStringLiteral("Mol Weight")};
        for (int c = 0; c < 4; ++c) grid2->SetHeading(c, bandHeadings[c]);
        SetShown(true);
        raise();
        activateWindow();
        // The first activation may come in this pass and play the
        // demonstration; otherwise the opening plays it.
        DoEventsOnce();
        if (!scriptStarted_) ZFORM_Activate();
    } catch (...) {
        Report(QStringLiteral("SHOWDEMO"));
    }
}

void FORMDEMO::EventActivate() {
    // The demonstration plays once, inside the opening: an activation after
    // it has started, or once the opening has returned, plays nothing.
    if (!isOpenRunning() || scriptStarted_) return;
    ZFORM_Activate();
}

void FORMDEMO::ZFORM_Activate() {
    try {
        VARACTIVE = 1;
        // Set before SHOWDEMO, which handles events while it waits: an activation arriving then
        // finds the flag and does not start a second run inside the first.
        scriptStarted_ = true;
        SHOWDEMO();
        // Reached also when the demonstration was closed early or failed, since SHOWDEMO reports
        // its own exceptions and returns normally.
        FORMMAIN& main = FORMMAIN::instance();
        main.SetShown(true);
        main.activateWindow();
        main.setFocus();
    } catch (...) {
        Report(QStringLiteral("ACTIVATE"));
    }
}

// The flag's effect depends on the moment: during the frames it ends the loop once the current
// frame is complete, and under the closing picture it ends the wait.
void FORMDEMO::Command1_Action() { EFLAG = 1; }
void FORMDEMO::Command1c_Action() { EFLAG = 1; }

bool FORMDEMO::HeaderPressed(const QString& name) {
    if (auto* g = controlAs<ListBox>(name)) {
        g->SetHasHeading(false);
        g->SetHasHeading(true);
    }
    return true;
}

void FORMDEMO::FrameWait() {
    // The clock starts before the hook runs, so time spent in the hook counts towards the frame.
    // The loop below reads FrameSeconds on each pass, so a pace changed by the hook applies to
    // this very frame, and a close ends the wait at once.
    TV3 = static_cast<float>(Microseconds() / 1000000.0);
    if (OnFrameWait) OnFrameWait(I);
    while (Microseconds() / 1000000.0 - TV3 <= FrameSeconds && !isClosed()) DoEvents(1);
}

// Stretches the whole backdrop picture over the control's current size, so the new bounds must be
// set before the call. A missing picture throws, which ends the demonstration through SHOWDEMO's
// error report.
void FORMDEMO::DrawSmallPicture(Canvas* image) {
    const PictureHandle& picture = image->Backdrop();
    if (picture == nullptr || picture->isNull()) throw std::runtime_error("picture missing");
    Graphics& g = image->graphics();
    g.ClearRect(0, 0, image->width(), image->height());
    g.DrawPicture(*picture, 0, 0, image->width(), image->height(), 0, 0, picture->width(), picture->height());
}

void FORMDEMO::PointRowStep() {
    ListBox* g = grid(1);
    // The rows move down, each number read back from its cell.
    auto move = [g](int from, int to) {
        for (int c = 0; c < 3; ++c) g->SetCell(to, c, myCStr(demo::ReadOwnNumber(g->Cell(from, c))));
    };
    // The lower row moves first, or row 1 would be overwritten before it was saved. In frame 1 the
    // empty top row moves down and reads as zeros; in frame 2 those zeros go on to row 2 and point
    // 1 takes row 1; in frame 3 point 1 replaces them.
    if (I >= 2) move(1, 2);
    move(0, 1);
    const demo::Point p = demo::PointAt(I);
    g->SetCell(0, 0, myCStr(I));
    g->SetCell(0, 1, myCStr(p.x));
    g->SetCell(0, 2, myCStr(p.y));
}

void FORMDEMO::GelRowStep() {
    ListBox* g = grid(2);
    // The script gives the full set of rows for a band frame, so nothing is shifted here. Frame 9
    // writes one row, frame 11 two, and frame 39 three, with totals 9845, 10114 and 10217 from the
    // top. Other frames without a band give an empty list and leave the grid as it is.
    const QList<QStringList> rows = demo::GelRowsWritten(I);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c) g->SetCell(r, c, rows[r][c]);
}

void FORMDEMO::SHOWDEMO() {
    ++gScriptRuns;
    try {
        Canvas* image1 = canvas(QStringLiteral("Image1"));
        Canvas* image4 = canvas(QStringLiteral("Image4"));
        Canvas* image5 = canvas(QStringLiteral("Image5"));
        if (image1 == nullptr || image4 == nullptr || image5 == nullptr || grid(1) == nullptr ||
            grid(2) == nullptr)
            throw std::runtime_error("controls missing");
        for (I = 1; I <= demo::kFrames; I = I + 1) {
            FrameWait();
            // The window may have been closed during the wait; returning here skips the drawing
            // and the closing picture.
            if (isClosed()) return;
            const auto lines = demo::LinesAt(I);
            for (int k = 0; k < 6; ++k) {
                LineControl* l = line(k + 1);
                l->SetEndPoints(lines[k].x1, lines[k].y1, lines[k].x2, lines[k].y2);
            }
            // One height, worked out from Image4, goes to both pictures and keeps them equal. From
            // 32 it reaches 64 in frame 8, drops to 12 in frame 9 and is back at 64 in frame 22.
            const int height = demo::NextPictureHeight(image4->height());
            SetControlBounds(image4, ControlLeft(image4), ControlTop(image4), image4->width(), height);
            SetControlBounds(image5, ControlLeft(image5), ControlTop(image5), image5->width(), height);
            DoEventsOnce();
            DrawSmallPicture(image4);
            DrawSmallPicture(image5);
            PointRowStep();
            GelRowStep();
            // Ends the loop by pushing the counter past the last frame: the increment makes it
            // 1001, above 140. The frame in hand has been drawn in full by then.
            if (EFLAG == 1) I = 1000;
        }
        for (QWidget* w : {static_cast<QWidget*>(grid(1)), static_cast<QWidget*>(grid(2)),
                           static_cast<QWidget*>(image4), static_cast<QWidget*>(image5)})
            w->setVisible(false);
        for (int k = 1; k <= 6; ++k) line(k)->setVisible(false);
        image1->setVisible(true);
        // Clears the press that may have cut the frames short; without this the closing picture
        // would vanish at once instead of waiting for a press of its own.
        EFLAG = 0;
        while (EFLAG != 1 && !isClosed()) DoEvents(10);
    } catch (...) {
        Report(QStringLiteral("SHOWDEMO"));
    }
}

}  // namespace pq
