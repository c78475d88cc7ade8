// The align commands: every box gets the same left, right, top or bottom
// edge, width or height, once the typed value fits every box.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

struct Align {
    const char* prompt;
    const char* small;  // refused on v alone
    const char* large;  // refused on v with a box
};
const Align kAligns[] = {
    {"Enter Left Align Value...", "Left Value Too Small...", "Left Value + Width Value Too Large..."},
    {"Enter Right Align Value...", "Right Value Too Large...", "Right Value - Width Value Too Small..."},
    {"Enter Top Align Value...", "Top Value Too Small...", "Top Value + Height Value Too Large..."},
    {"Enter Bottom Align Value...", "Bottom Value Too Large...", "Bottom Value - Height Value Too Small..."},
    {"Enter Width Align Value...", "Width Value Too Small...", "Width Value + Left Value Too Large..."},
    {"Enter Height Align Value...", "Height Value Too Small...", "Height Value + Top Value Too Large..."}};

}  // namespace

bool FORMDIG2::_MNUAL_Action(int edge) {
    helpers_.Guarded([&] {
        if (edge < 1 || edge > 6) return;
        const Align& a = kAligns[edge - 1];
        const int b = BINDEX >= 1 && BINDEX <= DINDEX - 1 ? BINDEX : 1;
        const int32_t defaults[] = {GBOXL(b), GBOXR(b), GBOXT(b), GBOXB(b), GBOXR(b) - GBOXL(b), GBOXB(b) - GBOXT(b)};
        AA = Inputbox(QString::fromLatin1(a.prompt), QStringLiteral("Align ") + GSML2, myCStr(defaults[edge - 1]));
        if (AA.isEmpty()) return;
        CVTESTA();
        if (AA == QLatin1String("EXIT")) {
            Beep();
            return;
        }
        const float typed = SVAR(AA);
        if (typed == 0 && AA != QLatin1String("0")) return;
        const double v = typed;
        auto refuse = [&](const char* text) {
            Beep();
            MBDUM = MsgBox(QString::fromLatin1(text), 64, QStringLiteral("Alignment Value"));
        };
        for (int i = 1; i <= DINDEX - 1; ++i) {
            const double w = GBOXR(i) - GBOXL(i), h = GBOXB(i) - GBOXT(i);
            const bool alone[] = {v < 0, v >= iWidth, v < 0, v >= iDepth, v < 1, v < 2};
            const bool with[] = {v + w >= iWidth,         v - w < 0, v + h >= iDepth, v - h < 0,
                                 v + GBOXL(i) >= iWidth, v + GBOXT(i) >= iDepth};
            if (alone[edge - 1]) return refuse(a.small);
            if (with[edge - 1]) return refuse(a.large);
        }
        if (edge == 5 && GSM == 1) {
            const double f = std::floor(v);
            if (GLW == 1 && f == 1) {
                MBDUM = MsgBox(QStringLiteral("The Current Lane Width Mode is Variable.  Do You Wish to Change to "
                                              "Single Pixel Lane Width Mode?"),
                               36, QStringLiteral("Lane Width Mode"));
                if (MBDUM == 6) GLW = 2;
            }
            if (GLW == 2 && f > 1) {
                MBDUM = MsgBox(QStringLiteral("The Current Lane Width Mode is Single Pixel.  Do You Wish to Change to "
                                              "Variable Lane Width Mode?"),
                               36, QStringLiteral("Lane Width Mode"));
                if (MBDUM != 6) return;
                GLW = 1;
            }
        }
        const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
        for (int i = 1; i <= DINDEX - 1; ++i) {
            const int32_t w = GBOXR(i) - GBOXL(i), h = GBOXB(i) - GBOXT(i);
            Record* box = Shape2(i);
            int column = 0;
            switch (edge) {
                case 1:
                    GBOXR(i) = WholePixels(v + w);
                    GBOXL(i) = WholePixels(v);
                    break;
                case 2:
                    GBOXL(i) = WholePixels(v - w);
                    GBOXR(i) = WholePixels(v);
                    break;
                case 3:
                    GBOXB(i) = WholePixels(v + h);
                    GBOXT(i) = WholePixels(v);
                    break;
                case 4:
                    GBOXT(i) = WholePixels(v - h);
                    GBOXB(i) = WholePixels(v);
                    break;
                case 5:
                    GBOXR(i) = WholePixels(v + GBOXL(i));
                    break;
                default:
                    GBOXB(i) = WholePixels(v + GBOXT(i));
                    break;
            }
            if (edge <= 2) {
                box->SetLeft(WholePixels(fx * (GBOXL(i) + 0.5)));
                column = 1;
            } else if (edge <= 4) {
                box->SetTop(WholePixels(fy * (GBOXT(i) + 0.5)));
                column = 2;
            } else if (edge == 5) {
                box->SetWidth(WholePixels(fx * ((GBOXR(i) - GBOXL(i)) + 0.5)));
                column = 3;
            } else {
                box->SetHeight(WholePixels(fy * ((GBOXB(i) - GBOXT(i)) + 0.5)));
                column = 4;
            }
            SHAPE2D(i);
            GDRAWLABEL1(i);
            GDRAWBLOT(i, 0, 0);
            const int32_t cells[] = {0, GBOXL(i), GBOXT(i), GBOXR(i) - GBOXL(i), GBOXB(i) - GBOXT(i)};
            if (i - 1 < Grid1()->ListCount()) Grid1()->SetCell(i - 1, column, myCStr(cells[column]));
        }
    });
    return false;
}

}  // namespace pq
