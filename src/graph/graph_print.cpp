// Printing the graph in black on one landscape page: the title, the canvas
// outline, the four limit labels and the data, at the window's positions
// scaled to the page, the texts at their sizes in points.
#include "common/text_signs.h"
#include "graph/engine/plot_transform.h"
#include "graph/engine/view_marks.h"
#include "graph/graph_view.h"

#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace pq {

namespace {

QString PrintQuestion() {
    const QString gap = QString(kCr) + kCr;
    return QStringLiteral("This Feature Will Print the Current Graphical Data Points.") + gap +
           QStringLiteral("If You Wish to Print the Entire Screen Image Including Buttons, Icons and Other Objects... "
                          "You Should use the Desktop's Screenshot Tool (the Screenshot Application of the Desktop's "
                          "Menu, or the 'Print Screen' Key). The Screenshot Tool can Capture the Complete Screen Image "
                          "for Printing.") +
           gap +
           QStringLiteral("Most Linux Desktops Capture the Screen Image when the 'Print Screen' Key is Pressed, and a "
                          "Selected Area with 'Shift + Print Screen'.") +
           gap + QStringLiteral("Continue Sending Graphical Data to Printer...");
}

}  // namespace

void GraphView::MNUGPRI_Action() {
    MBDUM = MsgBox(PrintQuestion(), 33, QStringLiteral("Print"));
    if (MBDUM == MsgCancel) {
        GDRAW2();
        return;
    }
    std::unique_ptr<PrintJob> job;
    try {
        job = OpenLandscapePrintJob(QStringLiteral("PLOTQUARRY Graph"));
        if (job == nullptr) {  // the choice of a PDF file closed
            GDRAW2();
            return;
        }
        const QSize pageSize = job->pageSize();
        PageScale s = PageScale::Of(pageSize.width(), pageSize.height(), c_.window->Width(), c_.window->Height());
        // Points and lines keep their window sizes against the page; text is
        // set in points.
        Graphics page(&job->painter(), pageSize, s.sx, s.sy);
        GTITLE = c_.window->windowTitle();
        helpers_.MousePointer(11);
        page.ForeColor = GraphColour(0);
        page.TextFont = SFONT;
        Canvas* canvas = c_.Picture1;
        const int frameLeft = ControlLeft(c_.Panel3D6), frameTop = ControlTop(c_.Panel3D6);
        const int gap = int(std::lround(page.PointUnits())), sheetLeft = std::min(job->sheet().left(), 0);
        // The limits left of the canvas end 1 point before its outline. Where
        // the wider of them could not, even starting at the sheet's edge (a
        // wide window leaves less room there than a long number needs), the
        // canvas's left edge moves right by what is missing, and the outline,
        // the points and every place across the canvas are pressed into the
        // narrower width; its right edge stays.
        page.TextSize = 12;
        const int widest = std::max(page.StringWidth(c_.Label3->Caption()), page.StringWidth(c_.Label4->Caption()));
        const int canvasLeft = frameLeft + 4, canvasRight = canvasLeft + c_.Panel3D6->width() - 8;
        if (s.X(canvasLeft) - gap - widest < sheetLeft)
            s.PressLeftEdge(canvasLeft, canvasRight, sheetLeft + widest + gap);
        page.TextSize = 18;
        // The title's baseline stands 20 points above the canvas, as its text
        // is in points.
        page.DrawString(GTITLE, s.X(ControlLeft(canvas)),
                        s.Y(ControlTop(canvas)) - int(std::lround(20 * page.PointUnits())));
        page.TextSize = 12;
        SetControlBounds(canvas, frameLeft + 4, frameTop + 4, c_.Panel3D6->width() - 8, c_.Panel3D6->height() - 8);
        const int outlineLeft = s.X(ControlLeft(canvas)), outlineTop = s.Y(ControlTop(canvas));
        page.DrawRect(outlineLeft, outlineTop, s.Width(canvas->width()), s.Y(canvas->height()));
        // The labels under the canvas stand below its outline, as on the
        // screen: in a tall window the scaled space under the canvas can be
        // less than the text's height in points, and the text's top then
        // goes down to 1 point under the outline.
        const int under = outlineTop + s.Y(canvas->height()) + gap + page.TextAscent();
        const struct {
            Label* label;
            int dx;
            bool below;
        } labels[] = {{c_.Label1, 0, true}, {c_.Label2, 50, true}, {c_.Label3, 25, false}, {c_.Label4, 25, false}};
        for (const auto& l : labels) {
            const QString text = l.label->Caption();
            const int baseline = s.Y(ControlTop(l.label));
            const int width = page.StringWidth(text);
            int x = s.X(ControlLeft(l.label) + l.dx);
            if (l.below) {
                // A label under the canvas ends 1 point inside the page: in
                // a wide window the scaled place of the right one leaves less
                // room than its text needs.
                x = std::min(x, page.Width() - gap - width);
            } else if (x + width > outlineLeft - gap) {
                // A label left of the canvas ends 1 point before the outline
                // where its scaled place would run it across the outline's
                // left line (a wide window leaves less room there than a long
                // number needs), but starts no further left than the sheet's
                // edge, so that no digit of it is lost.
                x = std::max(outlineLeft - gap - width, sheetLeft);
            }
            page.DrawString(text, x, l.below ? std::max(baseline, under) : baseline);
        }

        const uint32_t black = GraphColour(0);
        if (GT == 1) {
            for (I = 1; I <= NUM; ++I) {
                Transform(XTT(I), YTT(I), XP, YP);
                if (!Inside(XP, YP)) continue;
                const double x = double(XP) + ControlLeft(canvas), y = double(YP) + ControlTop(canvas);
                if (GCOL5 == 1) {
                    page.SetPixel(s.X(x), s.Y(y), black);
                } else if (GCOL5 > 1) {
                    page.ForeColor = black;
                    const QRect box = s.DiscBox(x, y, GCOL5);
                    page.FillOval(box.x(), box.y(), box.width(), box.height());
                }
            }
        } else if (GT == 2) {
            for (I = 1; I <= NUM - 1; ++I) {
                Transform(XTT(I), YTT(I), XP, YP);
                Transform(XTT(I + 1), YTT(I + 1), XP2, YP2);
                if (!Inside(XP, YP) || !Inside(XP2, YP2)) continue;
                page.ForeColor = black;
                const int left = ControlLeft(canvas), top = ControlTop(canvas);
                page.DrawLine(s.X(double(XP) + left), s.Y(double(YP) + top), s.X(double(XP2) + left),
                              s.Y(double(YP2) + top));
            }
        }
        if (!job->finish()) throw std::runtime_error("the page was not completed");
        helpers_.MousePointer(0);
    } catch (...) {
        helpers_.MousePointer(0);
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Printing Error"), 16, QStringLiteral("Printing Error"));
        job.reset();
    }
}

}  // namespace pq
