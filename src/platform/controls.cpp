/*
 * Fits and draws captions, routes mouse and key events to handlers, and gives Qt's small widgets
 * plain callbacks. TextFits is the shared measure: push buttons shrink their font by it, radio
 * buttons and check boxes wrap by it, so a change there moves what all three draw. Mouse input
 * reaches the handlers through a MouseRouter, which is either the control itself or an event
 * filter attached on first use. Callbacks are tested before they are called, so an unset one is
 * skipped.
 */
#include "platform/controls.h"

#include "platform/events.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace pq {

QFont ProgramFont(const QString& family, int pixelSize, bool bold) {
    QFont font = QApplication::font();
    const bool system = family.isEmpty() || family == QLatin1String("System") ||
                        family == QLatin1String("SmallSystem") || family == QLatin1String("SystemSmall");
    font.setFamily(system ? ProgramSansFamily() : family);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Asks Qt which family it really draws for the name and accepts that only if it is the name itself
// or a listed equal-width family. "Arial" drawn as Liberation Sans gives "Liberation Sans"; drawn
// as any unlisted family it gives an empty string.
QString MetricCompatibleFamily(const QString& name) {
    // Families drawn with the same advance widths as the one named.
    static const QHash<QString, QStringList> sameWidths{
        {QStringLiteral("ARIAL"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("TIMES NEW ROMAN"), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
        {QStringLiteral("COURIER NEW"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
    };
    const QString drawn = QFontInfo(QFont(name)).family();
    if (drawn.compare(name, Qt::CaseInsensitive) == 0) return drawn;
    // The table's keys are upper case, hence toUpper. A name without an entry yields an empty
    // list, so the loop is passed over.
    for (const QString& family : sameWidths.value(name.toUpper()))
        if (drawn.compare(family, Qt::CaseInsensitive) == 0) return drawn;
    return QString();
}

QString InstalledFontFamily(const QStringList& installed, const QString& wanted) {
    for (const QString& family : installed)
        if (family.toUpper() == wanted.toUpper()) return family;
    const QString standIn = MetricCompatibleFamily(wanted);
    if (standIn.isEmpty()) return QString();
    for (const QString& family : installed)
        if (family.compare(standIn, Qt::CaseInsensitive) == 0) return family;
    return QString();
}

QString ProgramSansFamily() {
    // Worked out once, on the first call, which therefore must come after the QApplication exists.
    // A later change of the application font does not alter it.
    static const QString family = [] {
        const QString arial = MetricCompatibleFamily(QStringLiteral("Arial"));
        return arial.isEmpty() ? QApplication::font().family() : arial;
    }();
    return family;
}

QString DisplayText(const QString& caption) {
    QString text = caption;
    // CR LF has to go first: with the lone CR replaced before it, "a\r\nb" would become two line
    // breaks and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool TextFits(const QFont& font, const QString& text, QSize room, bool mnemonic) {
    const QFontMetrics fm(font);
    const QStringList lines = DisplayText(text).split(QLatin1Char('\n'));
    int width = 0;
    for (QString line : lines) {
        // A doubled "&&" stands for one drawn ampersand, so it is swapped for a single placeholder
        // character before the lone mnemonic marks, which take no width, are removed.
        if (mnemonic) line.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        width = std::max(width, fm.horizontalAdvance(line));
    }
    // With a line height of 16 and a descent of 4, two lines need 28 pixels. An empty text still
    // counts as one line and needs 12.
    const int height = static_cast<int>(lines.size()) * fm.height() - fm.descent();
    return width <= room.width() && height <= room.height();
}

QString CaptionInRoom(const QFont& font, const QString& caption, QSize room) {
    if (caption.contains(QLatin1Char('\n')) || TextFits(font, caption, room, true)) return caption;
    const QFontMetrics fm(font);
    QStringList lines;
    QString line;
    // Fills each line greedily. In a room 60 wide, two words of 30 with a space of 5 make 65, so
    // the second starts a new line. A word wider than the room gets a line of its own, and the
    // final TextFits then rejects the wrapping and the caption comes back unbroken.
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room.width()) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    const QString wrapped = lines.join(QLatin1Char('\n'));
    return TextFits(font, wrapped, room, true) ? wrapped : caption;
}

namespace {

// A radio button's or check box's caption as drawn, and its drawing.
template <class Button>
QString DrawnCaptionOf(const Button& button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The style gives the area left for the caption beside the indicator, so the indicator's width
    // is already taken off the room.
    const QSize room = button.style()->subElementRect(contents, &option, &button).size();
    return CaptionInRoom(button.font(), button.text(), room);
}

// Returns false without painting when the caption needs no wrapping; the caller then has to run
// the Qt class's own paintEvent.
template <class Button>
bool PaintWrapped(Button& button, QStyle::ControlElement element, const QString& drawn) {
    if (drawn == button.text()) return false;
    QStylePainter painter(&button);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = drawn;
    // initFrom knows only what every QWidget has. The checked and pressed states must be added
    // here, or a wrapped button would look unchecked and never pressed.
    option.state |= button.isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (button.isDown()) option.state |= QStyle::State_Sunken;
    painter.drawControl(element, option);
    return true;
}

}  // namespace

QFont ShrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
    // pixelSize() is -1 for a font sized in points; such a font is returned unchanged. Otherwise a
    // 12 pixel font is tried at 12, 11, 10 and 9, and if none fits the full size is kept rather
    // than the smallest.
    const int size = font.pixelSize();
    if (size <= 0 || fits(font)) return font;
    QFont smaller = font;
    for (int pixels = size - 1; pixels >= size - kMostShrink && pixels > 0; --pixels) {
        smaller.setPixelSize(pixels);
        if (fits(smaller)) return smaller;
    }
    return font;
}

// ---- mouse and key events ----

bool MouseRouter::routePress(QPoint p) {
    // Without a MouseDown handler, or when it declines, the capture is cleared, and that keeps
    // MouseDrag and MouseUp silent until a later press is taken.
    captured_ = MouseDown && MouseDown(p.x(), p.y());
    return captured_;
}

// Only a drag of a captured press is reported as taken, even with no MouseDrag set. Plain moves
// return false, so the control still gets them for its own hover handling.
bool MouseRouter::routeMove(QPoint p, Qt::MouseButtons buttons) {
    if (buttons != Qt::NoButton) {
        if (captured_) {
            if (MouseDrag) MouseDrag(p.x(), p.y());
            return true;
        }
        if (!movesWhileHeld) return false;
    }
    if (MouseMove) MouseMove(p.x(), p.y());
    return false;
}

bool MouseRouter::routeRelease(QPoint p) {
    if (!captured_) return false;
    // Cleared before MouseUp runs, so the handler already sees hasCapture() as false, also if it
    // waits in a nested event loop.
    captured_ = false;
    if (MouseUp) MouseUp(p.x(), p.y());
    return true;
}

namespace {

// Watches one control and hands its mouse and key events to the handlers
// before the control sees them.
class EventHook : public QObject, public MouseRouter {
public:
    // The control is the hook's parent and so deletes it, and the object name is what HookOf finds
    // it by. Without mouse tracking Qt sends moves only while a button is held, and MouseMove
    // would never run.
    explicit EventHook(QWidget* control) : QObject(control), control_(control) {
        setObjectName(QStringLiteral("pq.eventHook"));
        control->installEventFilter(this);
        control->setMouseTracking(true);
    }
    KeyHandler keyDown;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a double click as this event in place of a press, so both
        // are routed alike; otherwise every second quick click would be lost.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Mouse events of a disabled control pass by the handlers and go on to Qt's own
            // treatment.
            if (!control_->isEnabled()) return false;
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            if (event->type() == QEvent::MouseMove) return routeMove(p, e->buttons());
            if (event->type() == QEvent::MouseButtonRelease) return routeRelease(p);
            // Must stay a named local: it marks the press as secondary or not for as long as
            // MouseDown runs, and its destructor puts the former mark back.
            const SecondaryPress secondary(e->button(), e->modifiers());
            return routePress(p);
        }
        case QEvent::KeyPress: {
            if (!keyDown) return false;
            auto* e = static_cast<QKeyEvent*>(event);
            return keyDown(e->key(), e->text());
        }
        default:
            return false;
        }
    }

private:
    QWidget* control_;
};

EventHook& HookOf(QWidget* control) {
    // Looks at direct children only, so the hook of a control nested inside this one is not picked
    // up. The cast below relies on no other child bearing this name.
    auto* hook = control->findChild<QObject*>(QStringLiteral("pq.eventHook"), Qt::FindDirectChildrenOnly);
    if (hook != nullptr) return *static_cast<EventHook*>(hook);
    return *new EventHook(control);
}

}  // namespace

MouseRouter& MouseEventsOf(QWidget* control) {
    // A control that is itself a MouseRouter feeds its own handlers, so no hook is made for it
    // here.
    if (auto* own = dynamic_cast<MouseRouter*>(control)) return *own;
    return HookOf(control);
}

// Always uses the hook, even for a control that routes its own mouse events. The hook's mouse
// handlers are then unset, so it takes no presses and those events go on to the control.
void SetKeyDownHandler(QWidget* control, KeyHandler handler) { HookOf(control).keyDown = std::move(handler); }

// ---- buttons ----

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action) Action();
    });
}

// Worked out afresh at each paint, so a new text, font or size needs no stored result to be
// renewed.
QFont PushButton::CaptionFont() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size();
    return ShrunkToFit(font(), [&](const QFont& f) { return TextFits(f, text(), room, true); });
}

void PushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = DisplayText(option.text);
    const QFont font = CaptionFont();
    // The style may lay the caption out by the option's metrics, so they have to match the font
    // set on the painter.
    option.fontMetrics = QFontMetrics(font);
    painter.setFont(font);
    painter.drawControl(QStyle::CE_PushButton, option);
}

BevelButton::BevelButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    // A click leaves the keyboard focus where it was, for example in a text field.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action) Action();
    });
}

// The caption is held here and not in Qt's text property, because paintEvent places it by hand.
void BevelButton::SetCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void BevelButton::SetIcon(PictureHandle icon) {
    if (icon_ == icon) return;
    icon_ = std::move(icon);
    update();
}

void BevelButton::SetCaptionDelta(int dx) {
    if (captionDelta_ == dx) return;
    captionDelta_ = dx;
    update();
}

void BevelButton::SetCaptionAlign(int align) {
    if (captionAlign_ == align) return;
    captionAlign_ = align;
    update();
}

void BevelButton::SetIconOffset(int dx, int dy) {
    if (iconDx_ == dx && iconDy_ == dy) return;
    iconDx_ = dx;
    iconDy_ = dy;
    update();
}

void BevelButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Emptied so that the style draws the bare button; icon and caption follow on top at their own
    // offsets.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = rect().adjusted(3, 2, -3, -2);
    const QString text = DisplayText(caption_);
    const bool hasIcon = icon_ != nullptr && !icon_->isNull();
    if (hasIcon) {
        const QImage& image = icon_->image();
        const int textHeight = text.isEmpty() ? 0 : fontMetrics().height();
        const int x = (width() - image.width()) / 2 + iconDx_;
        // Icon and caption are centred as one stack. On a button 40 high with a 20 pixel image and
        // 14 pixel text, the image takes rows 3 to 22 and the text band starts at 23. The icon
        // offsets move the image alone.
        const int y = (height() - textHeight - image.height()) / 2 + iconDy_;
        painter.drawImage(x, y, image);
        if (!text.isEmpty()) area.setTop(area.bottom() - textHeight);
    }
    if (text.isEmpty()) return;
    int align = captionAlign_ == 0 ? Qt::AlignLeft : captionAlign_ == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // "&" marks the mnemonic letter and is not drawn.
    painter.drawText(area.translated(captionDelta_, 0), align | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
}

// ---- pictures and text ----

ImageWell::ImageWell(QWidget* parent) : QWidget(parent) {}

void ImageWell::SetImage(PictureHandle image) {
    if (image_ == image) return;
    image_ = std::move(image);
    update();
}

void ImageWell::paintEvent(QPaintEvent*) {
    if (image_ == nullptr || image_->isNull()) return;
    QPainter painter(this);
    // Drawn at its own size, never scaled. A picture wider than the well gets a negative x, 30 in
    // 20 gives -5, and loses the same amount on both sides.
    painter.drawImage((width() - image_->width()) / 2, (height() - image_->height()) / 2, image_->image());
}

Label::Label(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetCaption(const QString& caption) {
    // Caption() returns the text as given, with its CR, while QLabel holds the LF form. The second
    // test notices a text put in through setText directly.
    if (caption_ == caption && text() == DisplayText(caption)) return;
    caption_ = caption;
    setText(DisplayText(caption));
}

void Label::SetTextColor(uint32_t rgb) {
    if (palette().color(QPalette::WindowText) == QColor::fromRgb(rgb)) return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    setPalette(pal);
}

// The numbers differ from BevelButton::SetCaptionAlign, where 1 is right and not centre.
void Label::SetTextAlign(int align) {
    const Qt::Alignment h = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(h | Qt::AlignTop);
}

// ---- choices and fields ----

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    // Qt emits clicked for a user's click even on the selected button, but toggled only on a
    // change, also one from code. The mode flag lets just one of the two connections act, so a
    // click runs Action once at most.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (!actOnChangeOnly_ && Action) Action();
    });
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (actOnChangeOnly_ && on && Action) Action();
    });
}

void RadioButton::SetValue(bool on) {
    if (!on) {
        // An exclusive group never clears its checked button by itself.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
        return;
    }
    setChecked(true);
    // setChecked emits no clicked, so Action is called by hand here. In change-only mode the
    // toggled connection has already run it if the state changed.
    if (!actOnChangeOnly_ && Action) Action();
}

QString RadioButton::DrawnCaption() const { return DrawnCaptionOf(*this, QStyle::SE_RadioButtonContents); }

void RadioButton::paintEvent(QPaintEvent* event) {
    if (!PaintWrapped(*this, QStyle::CE_RadioButton, DrawnCaption())) QRadioButton::paintEvent(event);
}

QString CheckBox::DrawnCaption() const { return DrawnCaptionOf(*this, QStyle::SE_CheckBoxContents); }

void CheckBox::paintEvent(QPaintEvent* event) {
    if (!PaintWrapped(*this, QStyle::CE_CheckBox, DrawnCaption())) QCheckBox::paintEvent(event);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    // Setting the value the box already has emits no toggled, so Action does not run.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (Action) Action();
    });
}

TextField::TextField(QWidget* parent) : QLineEdit(parent), givenFont_(font()) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // The font is fitted before TextChange, so the handler sees the field as it will be drawn.
        fitText();
        if (TextChange) TextChange();
    });
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // fitText's own setFont also arrives here. Without the flag the shrunken font would be taken
    // for the given one, and the text could not grow back when shortened.
    if (event->type() != QEvent::FontChange || fitting_) return;
    givenFont_ = font();
    fitText();
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

void TextField::fitText() {
    if (fitting_) return;
    // The room inside the frame and the field's own margins of 2 pixels.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const QMargins margins = textMargins();
    // A field 100 wide with a frame of 2 and no text margins leaves 92 pixels.
    const int room = width() - 2 * frame - 4 - margins.left() - margins.right();
    // Starts from the given font each time, not from the current one, so shrinking does not add
    // up.
    const QFont fitted =
        ShrunkToFit(givenFont_, [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text()) <= room; });
    if (fitted == font()) return;
    fitting_ = true;
    setFont(fitted);
    fitting_ = false;
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    apply();
}

// The value is stored unclamped. With a maximum of 100, SetValue(150) shows a full bar, and a
// later SetMaximum(200) brings out the 150.
void ProgressBar::SetValue(int value) {
    if (value_ == value) return;
    value_ = value;
    apply();
}

void ProgressBar::SetMaximum(int maximum) {
    if (maximum_ == maximum) return;
    maximum_ = maximum;
    apply();
}

void ProgressBar::apply() {
    // Qt animates a 0..0 range as "busy"; keep at least 0..1.
    setRange(0, std::max(maximum_, 1));
    // Follows setRange because QProgressBar ignores a value outside its current range.
    setValue(std::clamp(value_, 0, std::max(maximum_, 1)));
}

// ---- timer ----

Timer::Timer(QWidget* parent) : QWidget(parent) {
    QWidget::setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

// Setting the same mode again does not restart the wait; a change of mode or period starts a full
// period anew.
void Timer::SetMode(int mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    restart();
}

void Timer::SetPeriod(int ms) {
    if (period_ == ms) return;
    period_ = ms;
    restart();
}

void Timer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) restart();
    QWidget::changeEvent(event);
}

void Timer::restart() {
    // Only the timer's own enabled state counts, not its window's.
    const bool run = mode_ != 0 && !testAttribute(Qt::WA_ForceDisabled);
    if (!run) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode_ == 1);
    // A period of 0 or less becomes 1 ms, since a QTimer of 0 would fire on every pass of the
    // event loop.
    timer_.start(std::max(period_, 1));
}

void Timer::tick() {
    // Falls back to off before Action runs, so that Action can call SetMode(1) for another tick;
    // with the mode still 1 that call would be ignored as no change.
    if (mode_ == 1) mode_ = 0;
    // A tick that comes while the action still runs (inside a nested wait)
    // is dropped.
    if (inAction_ || !Action) return;
    inAction_ = true;
    // Clears the flag on leaving the function, also when Action throws; otherwise every later tick
    // would be dropped.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inAction_};
    Action();
}

}  // namespace pq
