/*
 * Builds the control rows of the set-up pages and appends them to a list owned by the caller.
 * AddFrame, AddCommands and AddHelpPanel make their rows through Row, which passes its arguments
 * to MakeRow, and then set what a particular control needs beyond that. Rows refer to their parent
 * by name, so the numbered names are what ties a button to its frame or a picture to its holder. A
 * frame is appended before its buttons, and the help panel's box and plate before what lies on
 * them.
 */
#include "digitizer_setup/setup_page_layout.h"

#include "digitizer_setup/engine/digitizer_settings.h"

namespace pq {

namespace setup_layout {

using K = ControlKind;

QString Frame(int n) { return QStringLiteral("Frame3D%1").arg(n); }
QString Option(int n) { return QStringLiteral("Option3D%1").arg(n); }

ControlRow Row(K kind, const QString& name, int l, int t, int w, int h, const QString& parent, const QString& caption,
               int size) {
    return MakeRow(kind, name, l, t, w, h, parent, caption, size);
}

// The caption is also the key handed to ChoiceCaptions with the mode, so rewording it can change
// which buttons appear. The length of the returned list sets the number of buttons; an empty list
// leaves a bare frame.
void AddFrame(QList<ControlRow>& t, int frame, const QString& caption, QRect box, int mode, int first, QRect firstOption,
              int dx) {
    t << Row(K::GroupBox, Frame(frame), box.x(), box.y(), box.width(), box.height(), {}, caption);
    const QStringList captions = ChoiceCaptions(caption, mode);
    // With dx 0 the buttons step down: a first button at y 20 puts the third at 20 + 18 * 2 = 56.
    // With dx 60 they keep their y and the third stands 120 further right.
    for (int i = 0; i < captions.size(); ++i)
        t << Row(K::RadioButton, Option(first + i), firstOption.x() + dx * i, firstOption.y() + (dx == 0 ? 18 * i : 0),
                 firstOption.width(), firstOption.height(), Frame(frame), captions[i]);
}

ControlRow Field(const QString& name, int l, int t, int w, int h, const QString& parent) {
    ControlRow f = Row(K::TextField, name, l, t, w, h, parent, QStringLiteral("0"));
    f.textColor = 0x000000;
    f.fillColor = 0xFFFFFF;
    return f;
}

QString Dots(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QStringLiteral(" .");
    return s;
}

void AddCommands(QList<ControlRow>& t, const std::array<int, 4>& lefts, int top, int width) {
    const QStringList captions = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help"),
                                  QStringLiteral("Default")};
    for (int i = 0; i < 4; ++i) {
        ControlRow c = Row(K::PushButton, QStringLiteral("Command%1").arg(i + 1), lefts[static_cast<size_t>(i)], top, width,
                           20, {}, captions[i], i == 3 ? 11 : 12);
        // These properties belong to OK and Cancel; the fourth button, although captioned
        // "Default", gets neither.
        if (i == 0) c.props.insert(QStringLiteral("Default"), true);
        if (i == 1) c.props.insert(QStringLiteral("Cancel"), true);
        t << c;
    }
}

// The shape must hold at least two topics and two holders, because holders 1 and 2 are added
// without a test, and one button rectangle and one holder for each topic.
void AddHelpPanel(QList<ControlRow>& t, const HelpPanelShape& shape) {
    const qsizetype topics = shape.topics.size();
    // With eight topics HELPB1 to HELPB8 are taken, so the panel's OK becomes HELPB9 and its clone
    // HELPB9c.
    const QString ok = shape.okName.isEmpty() ? QStringLiteral("HELPB%1").arg(topics + 1) : shape.okName;
    const QString plate = QStringLiteral("PanhelpR");
    // Turns offsets within the panel into window coordinates. This holds for nested controls too:
    // a holder lying in another holder is still measured from the panel's corner.
    auto at = [&](K kind, const QString& name, int dx, int dy, int w, int h, const QString& parent = QStringLiteral("PanhelpR"),
                  const QString& caption = {}, int size = 12) {
        return Row(kind, name, shape.at.x() + dx, shape.at.y() + dy, w, h, parent, caption, size);
    };
    auto topic = [&](int n) {
        const QRect r = shape.buttons[n - 1];
        ControlRow row = at(K::BevelButton, QStringLiteral("HELPB%1").arg(n), r.x(), r.y(), r.width(), r.height(), plate,
                            shape.topics[n - 1].title);
        row.props.insert(QStringLiteral("CaptionAlign"), 3);
        return row;
    };
    auto holder = [&](int n) {
        const HelpHolder& h = shape.holders[n - 1];
        ControlRow r = at(K::Canvas, QStringLiteral("Imageh%1").arg(n), h.x, h.y, 96, h.height,
                          h.parent == 0 ? plate : QStringLiteral("Imageh%1").arg(h.parent));
        r.picture = shape.topics[n - 1].picture;
        r.visible = false;
        r.props.insert(QStringLiteral("AcceptFocus"), false);
        return r;
    };
    // Label 1 is the one-line title; the others are taller, multi-line and one size smaller.
    // Labels 2 to 5 start 42 apart and are 41 high, so they stack without overlapping.
    auto label = [&](int n, int dx, int dy, int w, int colour) {
        ControlRow r = at(K::Label, QStringLiteral("HELPL%1").arg(n), dx, dy, w, n == 1 ? 17 : 41, plate, {}, n == 1 ? 12 : 11);
        r.textColor = colour;
        r.props.insert(QStringLiteral("TextAlign"), n == 1 ? 1 : 0);
        r.props.insert(QStringLiteral("Multiline"), n != 1);
        return r;
    };
    const int navy = 0x000080, wine = 0x800040;

    const int b = shape.bodyShift;
    ControlRow panel = at(K::GroupBox, QStringLiteral("Panhelp"), 0, 0, 535, shape.height, {}, QStringLiteral("Setup Help"));
    panel.visible = false;
    panel.fillColor = 0xF0F0F0;  // the panel covers what lies under it
    t << panel;
    ControlRow plateRow = at(K::BevelButton, plate, 3, 19, 529, shape.height - 21, QStringLiteral("Panhelp"));
    plateRow.props.insert(QStringLiteral("CaptionAlign"), 0);
    t << plateRow;
    // Topic buttons column by column, row by row, as the frames stand on the page.
    for (int n : {1, 4, 7, 2, 5, 8, 3, 6})
        if (n <= topics) t << topic(n);
    t << at(K::BevelButton, ok, shape.ok.x(), shape.ok.y(), shape.ok.width(), shape.ok.height(), plate, QStringLiteral("OK"));
    ControlRow canvas = at(K::Canvas, QStringLiteral("Imagehelp"), 27, 198 - b, 98, 169);
    canvas.props.insert(QStringLiteral("AcceptFocus"), false);
    t << canvas;
    // Takes the number after the last topic, so its name cannot clash with a topic's holder.
    ControlRow blank = at(K::Canvas, QStringLiteral("Imageh%1").arg(topics + 1), 11, 316 - b, 17, 17);
    blank.visible = false;
    t << blank;
    t << label(1, 6, 179 - b, 137, navy) << label(2, 131, 195 - b, 393, navy);
    const QRect clone = shape.okClone.isNull() ? QRect(452, shape.okCloneTop, 71, 25) : shape.okClone;
    t << at(K::PushButton, ok + QLatin1Char('c'), clone.x(), clone.y(), clone.width(), clone.height(), plate,
            QStringLiteral("OK Clone"), 8);
    t << holder(1) << holder(2);
    ControlRow rule = at(K::Rectangle, QStringLiteral("Rectangle1"), 11, shape.ruleTop, 512, 2);
    rule.fillColor = 0x000000;
    rule.borderColor = 0x000000;
    rule.borderWidth = 1;
    t << rule;
    for (int n = 3; n <= topics; ++n) t << holder(n);
    t << label(3, 131, 237 - b, 393, wine) << label(4, 131, 279 - b, 393, navy) << label(5, 131, 321 - b, 393, wine);
    // The fixed order above stops at topic 8, so further topics are added here.
    for (int n = 9; n <= topics; ++n) t << topic(n);
}

}  // namespace setup_layout

}  // namespace pq
