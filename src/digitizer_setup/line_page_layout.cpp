// The layouts of the Standard Line page (mode 1) and the Intersecting Line
// page (mode 2), which has one option frame more and a wider window.
#include "digitizer_setup/line_page.h"

#include "digitizer_setup/engine/digitizer_settings.h"

namespace pq {

namespace {

using K = ControlKind;

ControlRow Row(K kind, const QString& name, int l, int t, int w, int h, const QString& parent = {},
               const QString& caption = {}, int size = 12) {
    return MakeRow(kind, name, l, t, w, h, parent, caption, size);
}

QString Frame(int n) { return QStringLiteral("Frame3D%1").arg(n); }
QString Option(int n) { return QStringLiteral("Option3D%1").arg(n); }

// An option frame with its radio buttons, numbered from `first`, one under
// the other 18 pixels apart (or side by side `dx` apart).
void AddFrame(QList<ControlRow>& t, int frame, const QString& caption, QRect box, int mode, int first, QRect firstOption,
              int dx = 0) {
    t << Row(K::GroupBox, Frame(frame), box.x(), box.y(), box.width(), box.height(), {}, caption);
    const QStringList captions = ChoiceCaptions(caption, mode);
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

void AddPanel(QList<ControlRow>& t, int mode) {
    const bool b = mode == 2;
    const QPoint base = b ? QPoint(570, 367) : QPoint(521, 373);
    const int topics = b ? 9 : 8;
    const QString ok = QStringLiteral("HELPB%1").arg(topics + 1);
    const QString plate = QStringLiteral("PanhelpR");
    auto at = [&](K kind, const QString& name, int dx, int dy, int w, int h, const QString& parent = QStringLiteral("PanhelpR"),
                  const QString& caption = {}, int size = 12) {
        return Row(kind, name, base.x() + dx, base.y() + dy, w, h, parent, caption, size);
    };
    auto topic = [&](int n, int dx, int dy, int w = 169) {
        ControlRow r = at(K::BevelButton, QStringLiteral("HELPB%1").arg(n), dx, dy, w, 25, plate,
                          LinePageHelpTopics(mode)[n - 1].title);
        r.props.insert(QStringLiteral("CaptionAlign"), 3);
        return r;
    };
    auto holder = [&](int n, int dx, int dy, int h, const QString& parent = QStringLiteral("PanhelpR")) {
        ControlRow r = at(K::Canvas, QStringLiteral("Imageh%1").arg(n), dx, dy, 96, h, parent);
        r.picture = LinePageHelpTopics(mode)[n - 1].picture;
        r.visible = false;
        r.props.insert(QStringLiteral("AcceptFocus"), false);
        return r;
    };
    auto label = [&](int n, int dx, int dy, int w, int colour) {
        ControlRow r = at(K::Label, QStringLiteral("HELPL%1").arg(n), dx, dy, w, n == 1 ? 17 : 41, plate, {}, n == 1 ? 12 : 11);
        r.textColor = colour;
        r.props.insert(QStringLiteral("TextAlign"), n == 1 ? 1 : 0);
        r.props.insert(QStringLiteral("Multiline"), n != 1);
        return r;
    };
    const int navy = 0x000080, wine = 0x800040;

    ControlRow panel = at(K::GroupBox, QStringLiteral("Panhelp"), 0, 0, 535, 374, {}, QStringLiteral("Setup Help"));
    panel.visible = false;
    panel.fillColor = 0xF0F0F0;  // the panel covers what lies under it
    t << panel;
    ControlRow plateRow = at(K::BevelButton, plate, 3, 19, 529, 353, QStringLiteral("Panhelp"));
    plateRow.props.insert(QStringLiteral("CaptionAlign"), 0);
    t << plateRow;
    const int col2 = b ? 267 : 227;
    t << topic(1, 19, 46) << topic(4, 19, 136);
    t << (b ? topic(7, 198, 106, 150) : topic(7, 227, 106));
    t << topic(2, 19, 76) << topic(5, col2, 46);
    t << (b ? topic(8, 354, 106, 150) : topic(8, 227, 136));
    t << topic(3, 19, 106) << topic(6, col2, 76);
    t << at(K::BevelButton, ok, 474, 136, 49, 25, plate, QStringLiteral("OK"));
    ControlRow canvas = at(K::Canvas, QStringLiteral("Imagehelp"), 27, 198, 98, 169);
    canvas.props.insert(QStringLiteral("AcceptFocus"), false);
    t << canvas;
    ControlRow blank = at(K::Canvas, QStringLiteral("Imageh%1").arg(topics + 1), 11, 316, 17, 17);
    blank.visible = false;
    t << blank;
    t << label(1, 6, 179, 137, navy) << label(2, 131, 195, 393, navy);
    t << at(K::PushButton, ok + QLatin1Char('c'), 452, b ? 46 : 99, 71, 25, plate, QStringLiteral("OK Clone"), 8);
    const int hx = b ? 379 : 371;
    t << holder(1, 161, 198, 83) << holder(2, hx, b ? 135 : 142, 167);
    ControlRow rule = at(K::Rectangle, QStringLiteral("Rectangle1"), 11, 168, 512, 2);
    rule.fillColor = 0x000000;
    rule.borderColor = 0x000000;
    rule.borderWidth = 1;
    t << rule;
    const int y0 = b ? 145 : 153;
    t << holder(3, hx, y0, 167) << holder(4, hx, y0 + 10, 167) << holder(5, hx, y0 + 20, 167);
    t << holder(6, hx, y0 + 30, 84, QStringLiteral("Imageh5")) << holder(7, hx, y0 + 40, 84, QStringLiteral("Imageh5"));
    t << holder(8, hx, y0 + 50, b ? 167 : 166);
    if (b) t << holder(9, hx, y0 + 60, 125, QStringLiteral("Imageh8"));
    t << label(3, 131, 237, 393, wine) << label(4, 131, 279, 393, navy) << label(5, 131, 321, 393, wine);
    if (b) t << topic(9, 267, 136);
}

QList<ControlRow> Build(int mode) {
    const bool b = mode == 2;
    QList<ControlRow> t;
    if (b) AddFrame(t, 9, QStringLiteral("Multi-line Method"), {278, 260, 327, 73}, mode, 28, {285, 279, 250, 17});
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 262, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 82, 262, 93}, mode, 3, {15, 101, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 118, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 187, 262, 93}, mode, 7, {15, 206, 145, 17});
    AddFrame(t, 4, QStringLiteral("Line Side - Point Assignment"), {8, 294, 262, 93}, mode, 11, {15, 313, 169, 17});
    const int right = b ? 327 : 262;
    AddFrame(t, 5, QStringLiteral("Grid Line Filter"), {278, 8, right, 93}, mode, 15, {285, 27, 215, 17});
    t << Field(QStringLiteral("Text2"), 502, 80, 30, 17, Frame(5));
    AddFrame(t, 6, QStringLiteral("Line Follow Direction"), {278, 114, right, 57}, mode, 19, {285, 133, 145, 17});
    AddFrame(t, 7, QStringLiteral("Line Follow Algorithm"), {278, 188, b ? 150 : 262, 57}, mode, 21, {285, 207, 110, 17});
    if (b) {
        AddFrame(t, 8, QStringLiteral("Digitizing Speed"), {435, 188, 171, 57}, mode, 23, {442, 209, 32, 17}, 32);
        t << Row(K::Label, QStringLiteral("Label1"), 447, 226, 157, 18, Frame(8),
                 QStringLiteral("Fast") + Dots(3) + QLatin1Char(' ') + Dots(9) + QStringLiteral(" Slow"));
    } else {
        AddFrame(t, 8, QStringLiteral("Digitizing Speed"), {278, 262, 262, 72}, mode, 23, {285, 288, 35, 17}, 52);
        t << Row(K::Label, QStringLiteral("Label1"), 296, 310, 234, 18, Frame(8),
                 QStringLiteral("Fast") + Dots(22) + QStringLiteral(" Slow"));
    }
    const QStringList captions = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help"),
                                  QStringLiteral("Default")};
    const int lefts[2][4] = {{278, 346, 414, 481}, {280, 363, 446, 528}};
    for (int i = 0; i < 4; ++i) {
        ControlRow c = Row(K::PushButton, QStringLiteral("Command%1").arg(i + 1), lefts[b ? 1 : 0][i], 352, b ? 75 : 60, 20,
                           {}, captions[i], i == 3 ? 11 : 12);
        if (i == 0) c.props.insert(QStringLiteral("Default"), true);
        if (i == 1) c.props.insert(QStringLiteral("Cancel"), true);
        t << c;
    }
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    AddPanel(t, mode);
    return t;
}

}  // namespace

const QList<ControlRow>& LinePageLayout(int mode) {
    static const QList<ControlRow> standard = Build(1);
    static const QList<ControlRow> intersecting = Build(2);
    return mode == 2 ? intersecting : standard;
}

}  // namespace pq
