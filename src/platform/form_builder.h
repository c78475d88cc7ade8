// A window's controls given as data: one row per control, in creation order,
// built by one generic builder.
#pragma once

#include "platform/picture/picture.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <concepts>
#include <functional>

class QWidget;

namespace pq {

class Form;
class Graphics;

enum class ControlKind {
    Canvas,
    Rectangle,
    RoundRectangle,
    Oval,
    Line,
    PushButton,
    BevelButton,
    ImageWell,
    Label,
    GroupBox,
    RadioButton,
    CheckBox,
    TextField,
    ScrollBar,
    ProgressBar,
    Timer,
    ListBox,
};

// One control of a window's layout table. Positions are window pixels, also
// inside containers. Colours are 0xRRGGBB, -1 where the table gives none.
struct ControlRow {
    QString name{};
    int index = -1;  // element of a control array; -1 a plain control
    ControlKind kind = ControlKind::Canvas;
    int left = 0, top = 0, width = 0, height = 0;
    QString parent{};  // container's name; empty: the window
    QString caption{};  // caption or text
    bool visible = true;
    bool enabled = true;
    int fontSize = 0;  // pixels; 0 the default size
    bool bold = false;
    int textColor = -1;
    int fillColor = -1;    // fill of shapes, back colour of the others
    int borderColor = -1;  // border of shapes (TopLeftColor), colour of lines
    int borderWidth = -1;  // -1 the kind's default (1)
    int tabIndex = -1;     // order within the container; -1 table order
    QString picture{};     // backdrop of a canvas, icon of a bevel button, image of a well
    // The rest, by kind:
    //   any:          TextFont, Underline, AcceptFocus
    //   shapes:       BottomRightColor, OvalWidth, OvalHeight
    //   Line:         X1, Y1, X2, Y2 (else left, top to left+width, top+height)
    //   Label:        TextAlign (0 left, 1 centre, 2 right), Multiline
    //   TextField:    TextAlign, ReadOnly
    //   PushButton:   Default, Cancel (the window's Return and Escape roles)
    //   BevelButton:  CaptionAlign, CaptionDelta, IconDX, IconDY
    //   RadioButton, CheckBox: Value
    //   ListBox:      ColumnCount, ColumnWidths, HasHeading, InitialValue
    //                 (TAB between cells, CR or LF between rows; the first
    //                 row holds the headings when there is a heading row),
    //                 SelectionType, ScrollBarVertical, ScrollBarHorizontal
    //   Timer:        Mode, Period
    //   ScrollBar:    Minimum, Maximum, Value, LineStep, PageStep
    //   ProgressBar:  Value, Maximum
    QVariantMap props{};
};

// A row with the fields every table gives; the rest keep their defaults.
ControlRow MakeRow(ControlKind kind, const QString& name, int left, int top, int width, int height,
                   const QString& parent = {}, const QString& caption = {}, int fontSize = 0);

// A table row written fluently, hidden unless shown:
//   LayoutRow(ControlKind::Label, "Label1", 8, 176, 113, 14).text("Title").shown()
struct LayoutRow : ControlRow {
    LayoutRow(ControlKind k, const QString& n, int l, int t, int w, int h) {
        kind = k;
        name = n;
        left = l, top = t, width = w, height = h;
        visible = false;
    }
    LayoutRow& in(const QString& p) { parent = p; return *this; }
    LayoutRow& shown() { visible = true; return *this; }
    LayoutRow& disabled() { enabled = false; return *this; }
    LayoutRow& text(const QString& c) { caption = c; return *this; }
    LayoutRow& tab(int i) { tabIndex = i; return *this; }
    LayoutRow& pic(const QString& p) { picture = p; return *this; }
    LayoutRow& at(int i) { index = i; return *this; }
    LayoutRow& fill(int rgb) { fillColor = rgb; return *this; }
    LayoutRow& border(int w, int rgb = 0) { borderWidth = w; borderColor = rgb; return *this; }
    LayoutRow& font(int size, const QString& family = {}) {
        fontSize = size;
        if (!family.isEmpty()) props.insert(QStringLiteral("TextFont"), family);
        return *this;
    }
    LayoutRow& heavy() { bold = true; return *this; }
    LayoutRow& set(const QString& key, const QVariant& value) { props.insert(key, value); return *this; }
    LayoutRow& noFocus() { return set(QStringLiteral("AcceptFocus"), false); }
};

// A line row from (x1, y1) to (x2, y2), 1 pixel wide.
LayoutRow LineRow(const QString& name, int x1, int y1, int x2, int y2, int rgb = 0);

// What a control's event hands to its handler.
struct EventArgs {
    QWidget* control = nullptr;  // the control that raised it
    int index = -1;              // its element index (-1 a plain control)
    int x = 0, y = 0;            // mouse position in the control (CellClick: in the cell)
    int row = -1, column = -1;   // list box events
    int key = 0;                 // KeyDown
    QString text{};              // KeyDown
    Graphics* graphics = nullptr;  // Paint
};

// A handler of one event. It may take the EventArgs or nothing, and return
// bool (the event's answer, e.g. MouseDown taking the press) or nothing.
class Handler {
public:
    Handler() = default;
    template <class F>
        requires(!std::same_as<std::decay_t<F>, Handler> && (std::invocable<F, const EventArgs&> || std::invocable<F>))
    Handler(F f) {  // implicit, so that tables read as {"name", lambda}
        fn_ = [f = std::move(f)](const EventArgs& e) -> bool {
            if constexpr (std::invocable<F, const EventArgs&>) {
                if constexpr (std::same_as<std::invoke_result_t<F, const EventArgs&>, void>) {
                    f(e);
                    return false;
                } else {
                    return static_cast<bool>(f(e));
                }
            } else {
                if constexpr (std::same_as<std::invoke_result_t<F>, void>) {
                    f();
                    return false;
                } else {
                    return static_cast<bool>(f());
                }
            }
        };
    }
    bool operator()(const EventArgs& e) const { return fn_ ? fn_(e) : false; }
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    std::function<bool(const EventArgs&)> fn_;
};

// Handlers by "<control>_<event>": Action, MouseDown, MouseDrag, MouseUp,
// MouseMove, KeyDown, TextChange, Paint, CellClick, DoubleClick,
// HeaderPressed, SortColumn. One handler serves every element of an array.
using HandlerTable = QHash<QString, Handler>;

// Where pictures named in the tables come from: the window pictures
// (WindowPicture) unless another lookup is set.
using PictureLookup = std::function<PictureHandle(const QString& name)>;
void SetPictureLookup(PictureLookup lookup);

// Creates the controls in table order (later ones above earlier ones),
// registers each under its name and index, applies its properties, binds
// its handlers and sets the tab order by tab index within each container.
void BuildForm(Form& form, const QList<ControlRow>& table, const HandlerTable& handlers);

// Creates one control as BuildForm does (used for new elements of control
// arrays). Throws std::invalid_argument when its container does not exist.
QWidget* CreateControl(Form& form, const ControlRow& row, const HandlerTable& handlers);

}  // namespace pq
