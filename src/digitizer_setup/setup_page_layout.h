// Building blocks of the set-up pages' layout tables: option frames with
// their radio buttons, number fields, the command buttons and the movable
// set-up help panel, each page giving only its own sizes and places.
#pragma once

#include "digitizer_setup/engine/setup_help_texts.h"
#include "platform/form_builder.h"

#include <QRect>

namespace pq {

namespace setup_layout {

QString Frame(int n);
QString Option(int n);
ControlRow Row(ControlKind kind, const QString& name, int l, int t, int w, int h, const QString& parent = {},
               const QString& caption = {}, int size = 12);
// An option frame captioned `caption` with the radio buttons of the setting it
// shows on the page of `mode`, numbered from `first`, one under the other 18
// pixels apart (or side by side `dx` apart).
void AddFrame(QList<ControlRow>& t, int frame, const QString& caption, QRect box, int mode, int first,
              QRect firstOption, int dx = 0);
// A number field holding "0".
ControlRow Field(const QString& name, int l, int t, int w, int h, const QString& parent);
// `n` times a blank and a point.
QString Dots(int n);
// "OK", "Cancel", "Help" and "Default" at `lefts`, OK the default and Cancel the cancel button.
void AddCommands(QList<ControlRow>& t, const std::array<int, 4>& lefts, int top, int width);

// The set-up help panel: the group box at `at` (window coordinates), one
// topic button and one hidden picture holder per topic (offsets within the
// panel), the panel's OK and its "OK Clone".
struct HelpHolder {
    int x, y, height;
    int parent = 0;  // 0: the panel's face; else the holder it lies in
};
struct HelpPanelShape {
    QPoint at;
    QList<SetupHelpTopic> topics;
    QList<QRect> buttons;
    QList<HelpHolder> holders;
    int okCloneTop = 99;
    // The smaller panels of the raster and tablet pages.
    int height = 374;
    int bodyShift = 0;  // the picture, title and text labels stand this much higher
    int ruleTop = 168;
    QRect ok{474, 136, 49, 25};
    QRect okClone;  // none: 71 wide at (452, okCloneTop)
    QString okName;  // none: HELPB<topics + 1>
};
void AddHelpPanel(QList<ControlRow>& t, const HelpPanelShape& shape);

}  // namespace setup_layout

}  // namespace pq
