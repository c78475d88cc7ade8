/*
 * Turns a table of control rows into live widgets on a form. Each row passes through
 * CreateControl, which finds the row's container, makes the widget inside it, registers it under
 * its name and index, applies the row's properties and then connects handlers looked up by the key
 * "name_event". Rows are built in table order, so a container has to stand above its contents.
 * BuildForm also leaves the form a factory for each control array and links the tab order once all
 * widgets exist. Pictures are found through one program-wide lookup function that can be replaced.
 */
#include "platform/form_builder.h"

#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/picture/window_pictures.h"
#include "platform/resets.h"
#include "platform/shapes.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollBar>

#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

namespace pq {

namespace {

// Holds the lookup in a function-local static, so it is ready on first use whatever the order of
// static initialisation. It is returned by reference because SetPictureLookup() assigns through
// it.
PictureLookup& pictureLookup() {
    static PictureLookup lookup = WindowPicture;
    return lookup;
}

// An empty parent means the client area. Otherwise a plain control of that name is tried first,
// then the lowest-numbered element of an array: with Box registered at 0 and 1, a row whose parent
// is Box goes into element 0.
QWidget* containerFor(Form& form, const ControlRow& design) {
    if (design.parent.isEmpty()) return form.client();
    QWidget* parent = form.control(design.parent);
    if (parent == nullptr) {
        const QList<int> indices = form.controlIndices(design.parent);
        if (!indices.isEmpty()) parent = form.control(design.parent, indices.first());
    }
    // Reached when the container's row comes later in the table or is not there at all. It throws
    // before the row's widget is made, so nothing is half built for this row.
    if (parent == nullptr)
        throw std::invalid_argument(
            QStringLiteral("%1: no container %2").arg(design.name, design.parent).toStdString());
    return parent;
}

QWidget* construct(ControlKind kind, QWidget* parent) {
    switch (kind) {
    case ControlKind::Canvas: return new Canvas(parent);
    case ControlKind::Rectangle: return new ShapeControl(ShapeKind::Rectangle, parent);
    case ControlKind::RoundRectangle: return new ShapeControl(ShapeKind::RoundRectangle, parent);
    case ControlKind::Oval: return new ShapeControl(ShapeKind::Oval, parent);
    case ControlKind::Line: return new LineControl(parent);
    case ControlKind::PushButton: return new PushButton(parent);
    case ControlKind::BevelButton: return new BevelButton(parent);
    case ControlKind::ImageWell: return new ImageWell(parent);
    case ControlKind::Label: return new Label(parent);
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::RadioButton: return new RadioButton(parent);
    case ControlKind::CheckBox: return new CheckBox(parent);
    case ControlKind::TextField: return new TextField(parent);
    case ControlKind::ScrollBar: return new QScrollBar(parent);
    case ControlKind::ProgressBar: return new ProgressBar(parent);
    case ControlKind::Timer: return new Timer(parent);
    case ControlKind::ListBox: return new ListBox(parent);
    }
    // A kind that matches no case gets a bare widget, so callers need no null check.
    return new QWidget(parent);
}

// The fallback stands in for an absent key alone. A value that is present but cannot be read as a
// number gives 0, not the fallback.
int prop(const ControlRow& design, const char* key, int fallback) {
    const QVariant v = design.props.value(QLatin1String(key));
    return v.isValid() ? v.toInt() : fallback;
}

bool flag(const ControlRow& design, const char* key, bool fallback = false) {
    const QVariant v = design.props.value(QLatin1String(key));
    return v.isValid() ? v.toBool() : fallback;
}

// Takes 0xRRGGBB; fromRgb ignores the top byte, so the colour comes out opaque although the table
// gives no alpha.
void setPaletteColor(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, int rgb) {
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : roles) pal.setColor(role, QColor::fromRgb(static_cast<QRgb>(rgb)));
    w->setPalette(pal);
}

void applyText(QWidget* w, const ControlRow& design) {
    QFont font = ProgramFont(design.props.value(QStringLiteral("TextFont")).toString(), design.fontSize, design.bold);
    font.setUnderline(flag(design, "Underline"));
    w->setFont(font);
    // Different kinds of widget draw their text with different palette roles, so all three are
    // set. A negative colour means none was given and leaves the inherited palette alone.
    if (design.textColor >= 0)
        setPaletteColor(w, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, design.textColor);
}

void applyShape(ShapeControl* shape, const ControlRow& design) {
    if (design.fillColor >= 0) shape->SetFillColor(design.fillColor);
    // The second border colour falls back to the first, which gives a plain one-coloured border:
    // 0x808080 without BottomRightColor yields 0x808080 twice, and with neither given both are 0.
    const int border = design.borderColor >= 0 ? design.borderColor : 0;
    shape->SetBorderColors(static_cast<uint32_t>(border),
                           static_cast<uint32_t>(prop(design, "BottomRightColor", border)));
    if (design.borderWidth >= 0) shape->SetBorderWidth(design.borderWidth);
    shape->SetCornerSize(prop(design, "OvalWidth", 16), prop(design, "OvalHeight", 16));
}

void applyListBox(ListBox* list, const ControlRow& design) {
    list->SetColumnCount(prop(design, "ColumnCount", 1));
    list->SetHasHeading(flag(design, "HasHeading"));
    list->SetSelectionType(prop(design, "SelectionType", 0));
    if (!flag(design, "ScrollBarVertical", true)) list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!flag(design, "ScrollBarHorizontal", true)) list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->SetColumnWidths(design.props.value(QStringLiteral("ColumnWidths")).toString());
    // Accepts the three line-end styles and drops empty lines, so neither a trailing line end nor
    // a blank line becomes a row.
    QStringList rows = design.props.value(QStringLiteral("InitialValue"))
                           .toString()
                           .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    // The first non-empty line supplies the headings and is taken out of the rows. With HasHeading
    // set, "Name\tSize\r\nA\t1" gives the headings Name and Size and one row, A and 1.
    if (list->HasHeading() && !rows.isEmpty()) {
        const QStringList headings = rows.takeFirst().split(QLatin1Char('\t'));
        for (int c = 0; c < headings.size(); ++c) list->SetHeading(c, headings[c]);
    }
    for (const QString& line : rows) list->AddRow(line.split(QLatin1Char('\t')));
}

// Applies what the table says of the control, by kind.
void applyProperties(Form& form, QWidget* w, const ControlRow& design) {
    // Without a picture name, or with an empty lookup function, the handle stays
    // default-constructed and is still passed to the setters below.
    const PictureHandle picture =
        design.picture.isEmpty() || !pictureLookup() ? PictureHandle() : pictureLookup()(design.picture);

    // A line is placed by its end points instead of its bounds. Without X1 to Y2 it runs from the
    // top left to the bottom right: left 10, top 20, width 30, height 40 gives (10,20) to (40,60).
    if (design.kind == ControlKind::Line) {
        auto* line = static_cast<LineControl*>(w);
        if (design.borderWidth >= 0) line->SetBorderWidth(design.borderWidth);
        if (design.borderColor >= 0) line->SetLineColor(static_cast<uint32_t>(design.borderColor));
        line->SetEndPoints(prop(design, "X1", design.left), prop(design, "Y1", design.top),
                           prop(design, "X2", design.left + design.width), prop(design, "Y2", design.top + design.height));
    } else {
        SetControlBounds(w, design.left, design.top, design.width, design.height);
    }

    switch (design.kind) {
    case ControlKind::Canvas: {
        auto* canvas = static_cast<Canvas*>(w);
        canvas->SetBackdrop(picture);
        // Unlike for the other kinds, a negative colour is passed on here too; the palette step
        // further down leaves canvases out.
        canvas->SetBackColor(design.fillColor);
        break;
    }
    case ControlKind::Rectangle:
    case ControlKind::RoundRectangle:
    case ControlKind::Oval:
        applyShape(static_cast<ShapeControl*>(w), design);
        break;
    case ControlKind::PushButton: {
        auto* button = static_cast<PushButton*>(w);
        button->setText(DisplayText(design.caption));
        // The form keeps one button for each role, so the last one built with the flag holds it.
        // That includes an array element made later from a design that carries the flag.
        if (flag(design, "Default")) form.setDefaultButton(button);
        if (flag(design, "Cancel")) form.setCancelButton(button);
        break;
    }
    case ControlKind::BevelButton: {
        auto* bevel = static_cast<BevelButton*>(w);
        bevel->SetCaption(design.caption);
        bevel->SetIcon(picture);
        bevel->SetCaptionAlign(prop(design, "CaptionAlign", 3));
        bevel->SetCaptionDelta(prop(design, "CaptionDelta", 0));
        bevel->SetIconOffset(prop(design, "IconDX", 0), prop(design, "IconDY", 0));
        break;
    }
    case ControlKind::ImageWell:
        static_cast<ImageWell*>(w)->SetImage(picture);
        break;
    case ControlKind::Label: {
        auto* label = static_cast<Label*>(w);
        label->SetCaption(design.caption);
        label->SetTextAlign(prop(design, "TextAlign", 0));
        label->setWordWrap(flag(design, "Multiline"));
        break;
    }
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(w)->setTitle(design.caption);
        break;
    case ControlKind::RadioButton: {
        auto* radio = static_cast<RadioButton*>(w);
        radio->setText(design.caption);
        if (flag(design, "Value")) radio->setChecked(true);
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = static_cast<CheckBox*>(w);
        box->setText(design.caption);
        box->setChecked(flag(design, "Value"));
        break;
    }
    case ControlKind::TextField: {
        auto* field = static_cast<TextField*>(w);
        field->setText(design.caption);
        const int align = prop(design, "TextAlign", 0);
        // 1 centres and 2 aligns right; any other value, the default 0 included, aligns left.
        field->setAlignment((align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        field->setReadOnly(flag(design, "ReadOnly"));
        break;
    }
    case ControlKind::ScrollBar: {
        auto* bar = static_cast<QScrollBar*>(w);
        // A square bar counts as vertical.
        bar->setOrientation(design.width > design.height ? Qt::Horizontal : Qt::Vertical);
        // The range has to come before the value, because Qt clamps a value to the range in force.
        // With Maximum 200 and Value 150, setting the value first would cut it to Qt's initial
        // maximum of 99.
        bar->setRange(prop(design, "Minimum", 0), prop(design, "Maximum", 100));
        bar->setSingleStep(prop(design, "LineStep", 1));
        bar->setPageStep(prop(design, "PageStep", 20));
        bar->setValue(prop(design, "Value", 0));
        break;
    }
    case ControlKind::ProgressBar: {
        auto* bar = static_cast<ProgressBar*>(w);
        bar->SetMaximum(prop(design, "Maximum", 100));
        bar->SetValue(prop(design, "Value", 0));
        break;
    }
    case ControlKind::Timer: {
        auto* timer = static_cast<Timer*>(w);
        timer->SetPeriod(prop(design, "Period", 1000));
        timer->SetMode(prop(design, "Mode", 2));
        break;
    }
    case ControlKind::ListBox:
        applyListBox(static_cast<ListBox*>(w), design);
        break;
    case ControlKind::Line:
        break;
    }

    // Shapes and lines take their colours through their own setters above, so the font and palette
    // steps pass them by.
    const bool shape = design.kind == ControlKind::Rectangle || design.kind == ControlKind::RoundRectangle ||
                       design.kind == ControlKind::Oval || design.kind == ControlKind::Line;
    if (!shape && design.kind != ControlKind::Timer) applyText(w, design);
    if (design.fillColor >= 0 && !shape && design.kind != ControlKind::Canvas) {
        // Qt's automatic fill uses the widget's own background role, which differs between kinds,
        // hence several roles for one colour. Text fields and lists get the colour in their
        // palette but have the automatic fill switched off.
        setPaletteColor(w, {QPalette::Window, QPalette::Base, QPalette::Button}, design.fillColor);
        w->setAutoFillBackground(design.kind != ControlKind::TextField && design.kind != ControlKind::ListBox);
    }
    // Without the key the widget keeps the focus policy of its kind. NoFocus also takes it out of
    // the chain that setTabOrder() builds.
    if (design.props.contains(QStringLiteral("AcceptFocus")))
        w->setFocusPolicy(flag(design, "AcceptFocus") ? Qt::StrongFocus : Qt::NoFocus);
    // The explicit call matters for array elements added to a form already on the screen: Qt does
    // not show a new child of a visible parent by itself. It comes after the bounds and colours,
    // so the control appears finished.
    w->setVisible(design.visible);
    w->setEnabled(design.enabled);
}

// Elements of an array share their handlers and are told apart by the index in the arguments:
// element 3 of Slot calls "Slot_Action" with index 3. A missing key yields an empty handler, and
// its slot is then left as it was. The stored lambdas hold copies of the handler and index, so the
// table may go away after the call.
void bindHandlers(QWidget* w, const ControlRow& design, const HandlerTable& handlers) {
    auto find = [&](const char* event) -> Handler {
        return handlers.value(design.name + QLatin1Char('_') + QLatin1String(event));
    };
    const int index = design.index;
    // Builds fresh arguments for each call, so nothing a handler changes in them carries over to
    // the next event.
    auto args = [w, index] {
        EventArgs e;
        e.control = w;
        e.index = index;
        return e;
    };
    auto action = [&](std::function<void()>& slot) {
        if (Handler h = find("Action")) slot = [h, args] { h(args()); };
    };

    switch (design.kind) {
    case ControlKind::PushButton: action(static_cast<PushButton*>(w)->Action); break;
    case ControlKind::BevelButton: action(static_cast<BevelButton*>(w)->Action); break;
    case ControlKind::RadioButton: action(static_cast<RadioButton*>(w)->Action); break;
    case ControlKind::CheckBox: action(static_cast<CheckBox*>(w)->Action); break;
    // Timers and lines return here and so get no mouse or key handlers.
    case ControlKind::Timer: action(static_cast<Timer*>(w)->Action); return;
    case ControlKind::Line: return;
    case ControlKind::TextField:
        if (Handler h = find("TextChange")) static_cast<TextField*>(w)->TextChange = [h, args] { h(args()); };
        break;
    case ControlKind::Canvas:
        if (Handler h = find("Paint"))
            static_cast<Canvas*>(w)->Paint = [h, args](Graphics& g) {
                EventArgs e = args();
                e.graphics = &g;
                h(e);
            };
        break;
    case ControlKind::ListBox: {
        auto* list = static_cast<ListBox*>(w);
        // The handler's result goes back to the list for a cell click, whereas for a double click
        // it is dropped.
        if (Handler h = find("CellClick"))
            list->CellClick = [h, args](int row, int column, int x, int y) {
                EventArgs e = args();
                e.row = row, e.column = column, e.x = x, e.y = y;
                return h(e);
            };
        if (Handler h = find("DoubleClick"))
            list->DoubleClick = [h, args](int row, int column) {
                EventArgs e = args();
                e.row = row, e.column = column;
                h(e);
            };
        // Both header events have the same signature, so one loop binds them. The pairs hold
        // pointers to the list's slots, so that the assignment reaches the list itself and not a
        // copy.
        for (auto [event, slot] : {std::pair{"HeaderPressed", &list->HeaderPressed},
                                   std::pair{"SortColumn", &list->SortColumn}}) {
            if (Handler h = find(event))
                *slot = [h, args](int column) {
                    EventArgs e = args();
                    e.column = column;
                    return h(e);
                };
        }
        break;
    }
    default:
        break;
    }

    // Mouse and key events, for every control that shows.
    auto at = [args](int x, int y) {
        EventArgs e = args();
        e.x = x, e.y = y;
        return e;
    };
    const Handler down = find("MouseDown"), drag = find("MouseDrag"), up = find("MouseUp"), move = find("MouseMove");
    if (down || drag || up || move) {
        // A shape is told to take the mouse when at least one mouse handler exists for it; for
        // other kinds the cast gives null.
        if (auto* shape = qobject_cast<ShapeControl*>(w)) shape->SetTakesMouse(true);
        MouseRouter& mouse = MouseEventsOf(w);
        // The press handler's result is returned to the router; the other three return nothing.
        if (down) mouse.MouseDown = [down, at](int x, int y) { return down(at(x, y)); };
        if (drag) mouse.MouseDrag = [drag, at](int x, int y) { drag(at(x, y)); };
        if (up) mouse.MouseUp = [up, at](int x, int y) { up(at(x, y)); };
        if (move) mouse.MouseMove = [move, at](int x, int y) { move(at(x, y)); };
    }
    if (Handler h = find("KeyDown"))
        SetKeyDownHandler(w, [h, args](int key, const QString& text) {
            EventArgs e = args();
            e.key = key, e.text = text;
            return h(e);
        });
}

// Tab order: within each container by tab index (table order for equal
// ones), each container's contents right after the container.
void setTabOrder(const QList<ControlRow>& table, const QList<QWidget*>& widgets) {
    // Sorts row numbers instead of rows, because a number serves for both the table and the
    // parallel widget list.
    QList<int> order(table.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // A negative tab index sorts last. Three rows of one container with indices -1, 2 and 0
        // are visited as third, second, first.
        const int ta = table[a].tabIndex < 0 ? INT_MAX : table[a].tabIndex;
        const int tb = table[b].tabIndex < 0 ? INT_MAX : table[b].tabIndex;
        return ta < tb;
    });
    QList<QWidget*> chain;
    // Walks depth first, starting from the rows without a parent. With A, Box and B in the client
    // area and C inside Box, the chain becomes A, Box, C, B.
    std::function<void(const QString&)> visit = [&](const QString& container) {
        for (int i : order) {
            if (table[i].parent != container) continue;
            chain.append(widgets[i]);
            visit(table[i].name);
        }
    };
    visit(QString());
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Widgets that Tab cannot reach are skipped without moving `previous`, so the stops on
        // either side of a skipped label are linked to each other.
        if ((w->focusPolicy() & Qt::TabFocus) == 0) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace

// Affects controls created from now on; those already built keep the picture they were given. An
// empty function turns pictures off.
void SetPictureLookup(PictureLookup lookup) { pictureLookup() = std::move(lookup); }
// The initialiser does the work: it registers, at program start, a reset that puts the standard
// lookup back.
const bool kResetPictureLookup = RegisterReset([] { SetPictureLookup(WindowPicture); });

// The widget belongs to its container through Qt's parent link, so the caller must not delete it
// as its owner. Properties are applied before handlers are bound, so setting the initial text,
// check mark or value cannot call the row's own handlers. A name and index already in use are
// re-registered to the new widget.
QWidget* CreateControl(Form& form, const ControlRow& design, const HandlerTable& handlers) {
    QWidget* w = construct(design.kind, containerFor(form, design));
    w->setObjectName(design.name);
    // Array elements share one object name, so the index is kept on the widget as well.
    w->setProperty("pqIndex", design.index);
    form.registerControl(design.name, design.index, w);
    applyProperties(form, w, design);
    bindHandlers(w, design, handlers);
    return w;
}

// Fields without a parameter here, such as the index, the colours and the tab index, keep the
// defaults of ControlRow.
ControlRow MakeRow(ControlKind kind, const QString& name, int left, int top, int width, int height,
                   const QString& parent, const QString& caption, int fontSize) {
    ControlRow r;
    r.kind = kind;
    r.name = name;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    r.parent = parent;
    r.caption = caption;
    r.fontSize = fontSize;
    return r;
}

// The bounds lose the line's direction, so the end points are stored as well. From (50,10) to
// (20,40) the box is left 20, top 10, 30 by 30; drawn from the box alone, the line would follow
// the other diagonal, (20,10) to (50,40).
LayoutRow LineRow(const QString& name, int x1, int y1, int x2, int y2, int rgb) {
    LayoutRow r(ControlKind::Line, name, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    r.border(1, rgb).set(QStringLiteral("X1"), x1).set(QStringLiteral("Y1"), y1).set(QStringLiteral("X2"), x2).set(
        QStringLiteral("Y2"), y2);
    return r;
}

// If a row throws, the controls built before it stay on the form, and the tab order is not set.
void BuildForm(Form& form, const QList<ControlRow>& table, const HandlerTable& handlers) {
    QList<QWidget*> widgets;
    widgets.reserve(table.size());
    QSet<QString> arrays;
    for (const ControlRow& design : table) {
        widgets.append(CreateControl(form, design, handlers));
        // Plain controls have a negative index and need no factory. For an array, the first row in
        // table order becomes the pattern, whatever its index.
        if (design.index < 0 || arrays.contains(design.name)) continue;
        arrays.insert(design.name);
        // New elements of an array are made from its first designed element.
        HandlerTable own;
        // The underscore keeps the handlers of Box2 out of the set for Box. The matching entries
        // are copied because the factory can be called long after `handlers` has gone.
        const QString prefix = design.name + QLatin1Char('_');
        for (auto it = handlers.constBegin(); it != handlers.constEnd(); ++it)
            if (it.key().startsWith(prefix)) own.insert(it.key(), it.value());
        // The form stores this function itself, so the reference to it stays valid. A new element
        // starts with the pattern's position, size and caption, and the caller has to move it. It
        // gets no place by tab index, as setTabOrder() runs just once, below.
        form.setElementFactory(design.name, [&form, design, own](int index) {
            ControlRow element = design;
            element.index = index;
            return CreateControl(form, element, own);
        });
    }
    setTabOrder(table, widgets);
}

}  // namespace pq
