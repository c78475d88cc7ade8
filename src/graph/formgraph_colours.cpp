// The screen colour panel: background, data point, cursor and highlight
// colours and the point size, with one warning per opening for a clash.
#include "graph/formgraph_colours.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "graph/graph_view.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

namespace {

// Codes in one list get consecutive button numbers from `first`: in the list that starts at 12,
// the third code, 3, belongs to Option3D14. The order in a list must therefore match the captions
// of the layout table, where Option3D14 is "Teal".
QList<ColourChoice> BuildChoices() {
    QList<ColourChoice> choices;
    auto frame = [&](int first, std::initializer_list<int32_t> codes, int32_t* global) {
        int n = first;
        for (int32_t code : codes) choices.append({n++, code, global});
    };
    frame(1, {1, 0, 15, 3, 4, 8, 7, 9, 11, 12, 14}, &GCOL1);
    frame(12, {15, 0, 3, 1, 4, 8, 7, 9, 11, 12, 14}, &GCOL2);
    frame(23, {12, 0, 15, 9, 14}, &GCOL3);
    frame(28, {12, 0, 15, 9, 14}, &GCOL4);
    frame(33, {1, 2, 3, 4, 5}, &GCOL5);
    return choices;
}

}  // namespace

// Built on the first call. The rows hold the addresses of the settings, not their values, so the
// table stays right when a setting changes.
const QList<ColourChoice>& ColourChoices() {
    static const QList<ColourChoice> choices = BuildChoices();
    return choices;
}

void FORMGRAPH::ApplyFrameColours() {
    Panel3D6()->SetFillColor(QBColor(GCOL1));
    const auto cursor = static_cast<uint32_t>(QBColor(GCOL3));
    line(QStringLiteral("Line1"))->SetLineColor(cursor);
    line(QStringLiteral("Line2"))->SetLineColor(cursor);
}

// Colour 14 would vanish on a background of 14, so 11 takes its place there.
void FORMGRAPH::ApplyEraserOutlineColour() {
    const auto colour = static_cast<uint32_t>(QBColor(GCOL1 == 14 ? 11 : 14));
    for (int i = 1; i <= 4; ++i) line(QStringLiteral("ShapeL%1").arg(i))->SetLineColor(colour);
}

void FORMGRAPH::MNUSCREEN_Action() {
    helpers_.Guarded([&] {
        TESTMIN();
        BUTOFF();
        MENUOFF();
        // Lets this opening warn once more. The loop below compares the setting's address as well
        // as the code, because codes repeat between frames: 12 belongs to Option3D10, 21, 23 and
        // 28.
        GCOL6 = 0;
        // The button of each setting's value; a value no button stands for
        // leaves its frame as it is.
        for (int32_t* setting : {&GCOL1, &GCOL2, &GCOL3, &GCOL4, &GCOL5})
            for (const ColourChoice& c : ColourChoices())
                if (c.global == setting && c.code == *setting) radio(QStringLiteral("Option3D%1").arg(c.number))->SetValue(true);
        QWidget* colours = panel(QStringLiteral("Panel3D7"));
        PlacePanel(colours);
        colours->setVisible(true);
        setDefaultButton(push(QStringLiteral("Command20")));
    });
}

void FORMGRAPH::Command20_Action() {
    // Guarded here too: a colour code from a damaged settings file that the
    // colour table does not hold ends the session with the error report.
    helpers_.Guarded([&] {
        // Runs ahead of the clash test, so the outline changes even when a warning keeps the panel
        // open.
        ApplyEraserOutlineColour();
        if (GCOL6 == 0) {
            struct Clash {
                int32_t a, b;
                const char* text;
            };
            const Clash clashes[] = {
                {GCOL1, GCOL2, "Warning! Selected Background and Data Point Colors are the Same..."},
                {GCOL1, GCOL3, "Warning! Selected Background and Cursor Colors are the Same..."},
                {GCOL1, GCOL4, "Warning! Selected Background and Highlight Colors are the Same..."},
                {GCOL2, GCOL3, "Warning! Selected Data Point Color and Cursor Colors are the Same..."},
                {GCOL2, GCOL4, "Warning! Selected Data Point Color and Highlight Colors are the Same..."},
            };
            // Reports the first clash found and leaves the panel open. With 1 for both background
            // and data points, the first OK shows the message; a second OK finds GCOL6 at 1, skips
            // the test and accepts the colours.
            for (const Clash& c : clashes) {
                if (c.a != c.b) continue;
                MBDUM = MsgBox(QString::fromLatin1(c.text), 48, QStringLiteral("Color Warning"));
                GCOL6 = 1;
                return;
            }
        }
        PushButton* ok = push(QStringLiteral("Command20"));
        if (defaultButton() == ok) setDefaultButton(nullptr);
        panel(QStringLiteral("Panel3D7"))->setVisible(false);
        ApplyFrameColours();
        view_->GDRAW();
        BUTON();
        MENUON();
    });
}

// Stores the defaults and presses the first button of each frame to match. The panel stays open,
// and the graph is not redrawn from here; that waits for OK.
void FORMGRAPH::Command21_Action() {
    const std::pair<int32_t*, int> defaults[] = {{&GCOL1, 1}, {&GCOL2, 12}, {&GCOL3, 23}, {&GCOL4, 28}, {&GCOL5, 33}};
    const int32_t values[] = {1, 15, 12, 12, 1};
    for (int i = 0; i < 5; ++i) {
        *defaults[i].first = values[i];
        radio(QStringLiteral("Option3D%1").arg(defaults[i].second))->SetValue(true);
    }
}

}  // namespace pq
