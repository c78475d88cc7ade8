/*
 * Builds layout rows that several dialogs can append to their own tables. The rounded strip comes
 * before its buttons, which name it as their parent.
 */
#include "digitizer_setup/chooser_layout_rows.h"

namespace pq {

QList<ControlRow> ChooserCommandRows() {
    using K = ControlKind;
    QList<ControlRow> t;
    ControlRow round = MakeRow(K::RoundRectangle, QStringLiteral("RoundRectangle1"), 324, 427, 310, 41);
    round.fillColor = 0xFFFFFF;
    round.borderColor = 0x000000;
    round.borderWidth = 1;
    round.props = {{"OvalWidth", 16}, {"OvalHeight", 16}};
    t << round;
    const char* captions[3] = {"OK", "Cancel", "Help"};
    for (int i = 0; i < 3; ++i) {
        // The left edges are 333, 434 and 535, leaving 12 between buttons 89 wide; the last ends
        // at 624, inside the strip's right edge at 634.
        ControlRow b = MakeRow(K::PushButton, QStringLiteral("Command%1").arg(i + 1), 333 + 101 * i, 437, 89, 20,
                               QStringLiteral("RoundRectangle1"), QString::fromLatin1(captions[i]), 12);
        if (i == 0) b.props.insert(QStringLiteral("Default"), true);
        if (i == 1) b.props.insert(QStringLiteral("Cancel"), true);
        t << b;
    }
    ControlRow timer = MakeRow(K::Timer, QStringLiteral("Timer1"), 0, 0, 0, 0);
    timer.props = {{"Mode", 2}, {"Period", 1000}};
    t << timer;
    return t;
}

ControlRow ChooserHelpPanelRule(QPoint panel) {
    // The panel's origin is added although the row names a parent: a panel at (10, 20) puts the
    // rule at (21, 215).
    ControlRow rule = MakeRow(ControlKind::Rectangle, QStringLiteral("Line11"), panel.x() + 11, panel.y() + 195, 584, 2,
                              QStringLiteral("PanhelpR"));
    rule.fillColor = 0x000000;
    rule.borderColor = 0x000000;
    rule.borderWidth = 1;
    return rule;
}

}  // namespace pq
