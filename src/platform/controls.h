// The small controls the windows use: buttons, labels, fields, timers and
// the mouse and key events every control can report.
#pragma once

#include "platform/picture/picture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pq {

// The program's fonts: "System", "SmallSystem", "SystemSmall" and the empty
// name are the program's sans font (ProgramSansFamily); sizes are pixels (0
// keeps the default size).
QFont ProgramFont(const QString& family, int pixelSize, bool bold = false);

// The family the system draws for the font `name`: the name itself where it
// is installed, or the family put in its place where that one has the same
// character widths (Liberation Sans for Arial); empty otherwise.
QString MetricCompatibleFamily(const QString& name);

// The installed family named `wanted` (compared in upper case), as `installed`
// spells it; where none is, the installed metric-compatible family the system
// draws instead; empty when neither is there.
QString InstalledFontFamily(const QStringList& installed, const QString& wanted);

// The program's sans font: Arial or its metric-compatible stand-in, for the
// windows were laid out for Arial's widths; the application's default font
// where neither is installed.
QString ProgramSansFamily();

// Captions use CR (or CR LF) between lines; Qt draws LF.
QString DisplayText(const QString& caption);

// Whether the lines of `text` fit `room` in `font` ("&" marks a mnemonic). The
// last line's descent may reach past the bottom, as it does in the layouts'
// labels as tall as their text.
bool TextFits(const QFont& font, const QString& text, QSize room, bool mnemonic = false);

// The font a text set while the program runs is drawn in: `font` where the
// text fits, else the same family up to kMostShrink pixels smaller, as large
// as fits; `font` again where none does.
inline constexpr int kMostShrink = 3;
QFont ShrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits);

// A one-line caption too wide for `room` broken at its spaces into lines that
// fit, where those lines fit the room's height; otherwise the caption as it is.
QString CaptionInRoom(const QFont& font, const QString& caption, QSize room);

// Mouse events of a control, positions in the control's own pixels.
// MouseDown returns whether the control takes the press: only then do the
// MouseDrag and MouseUp events of that press follow. MouseMove reports
// moves with no button held.
struct MouseHandlers {
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
};

// Delivers one control's mouse events to its handlers. Each call returns
// whether the event was taken (the control's own handling is then skipped).
class MouseRouter : public MouseHandlers {
public:
    virtual ~MouseRouter() = default;
    bool routePress(QPoint p);
    bool routeMove(QPoint p, Qt::MouseButtons buttons);
    bool routeRelease(QPoint p);
    bool hasCapture() const { return captured_; }
    // A window's surface also reports moves with a button held but no press
    // taken; a control's does not.
    bool movesWhileHeld = false;

private:
    bool captured_ = false;
};

// The mouse handlers of any control (canvases and list boxes route their
// own; other controls get an event hook on first use).
MouseRouter& MouseEventsOf(QWidget* control);

// KeyDown(key, text) of a control with the keyboard focus; true takes the
// key, false lets it go on to the control and then the window.
using KeyHandler = std::function<bool(int key, const QString& text)>;
void SetKeyDownHandler(QWidget* control, KeyHandler handler);

// A push button whose Action runs on a click. Return and Escape belong to
// the window's default and cancel roles, never to Qt's own default flags.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);
    std::function<void()> Action;
    // The caption is drawn with its CR (or CR LF) as a line break, as every
    // caption is, in this font (ShrunkToFit of the button's own).
    QFont CaptionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A raised button or panel with a caption and an icon picture.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);
    std::function<void()> Action;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The icon, compared by identity ("is this the picture of ...").
    const PictureHandle& Icon() const { return icon_; }
    void SetIcon(PictureHandle icon);
    // Horizontal shift of the caption; a value of the button's width puts it
    // out of view.
    int CaptionDelta() const { return captionDelta_; }
    void SetCaptionDelta(int dx);
    // 0 left, 1 right, anything else centred.
    void SetCaptionAlign(int align);
    void SetIconOffset(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    PictureHandle icon_;
    int captionDelta_ = 0;
    int captionAlign_ = 3;
    int iconDx_ = 0;
    int iconDy_ = 0;
};

// Shows one picture, centred.
class ImageWell : public QWidget {
    Q_OBJECT
public:
    explicit ImageWell(QWidget* parent = nullptr);
    const PictureHandle& Image() const { return image_; }
    void SetImage(PictureHandle image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureHandle image_;
};

// A label with a transparent background, so that it can lie over panels.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetTextColor(uint32_t rgb);
    // 0 left, 1 centre, 2 right.
    void SetTextAlign(int align);

private:
    QString caption_;
};

// A radio button; the radio buttons of one container form one group.
// Selecting one from code clears the others and runs its Action exactly
// as a click does, also when it was selected already.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr);
    std::function<void()> Action;
    bool Value() const { return isChecked(); }
    void SetValue(bool on);
    // The caption as drawn: on two lines where one is too wide and two fit.
    QString DrawnCaption() const;
    // Opt-in: Action runs only when the button becomes selected, so selecting
    // the button already selected (by a click or from code) runs nothing.
    // Off by default: a click or SetValue(true) runs Action every time.
    void SetActOnChangeOnly(bool on) { actOnChangeOnly_ = on; }
    bool ActOnChangeOnly() const { return actOnChangeOnly_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool actOnChangeOnly_ = false;
};

// A check box whose Action runs on every change of its value, by a click
// or from code.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    std::function<void()> Action;
    bool Value() const { return isChecked(); }
    void SetValue(bool on) { setChecked(on); }
    // The caption as drawn: on two lines where one is too wide and two fit.
    QString DrawnCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line text field; TextChange runs on every change of its text. A text
// too wide for the field is drawn in ShrunkToFit of the field's font.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    std::function<void()> TextChange;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();
    QFont givenFont_;
    bool fitting_ = false;
};

// A progress bar; a maximum of 0 shows an empty bar (no busy animation).
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Value() const { return value_; }
    void SetValue(int value);
    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum);

private:
    void apply();
    int value_ = 0;
    int maximum_ = 100;
};

// A timer control (never shown). Mode 0 off, 1 one tick, 2 repeating;
// Period in milliseconds. It ticks only while its mode is not 0 and it is
// enabled; its Action runs from the event loop, also inside nested waits.
class Timer : public QWidget {
    Q_OBJECT
public:
    explicit Timer(QWidget* parent = nullptr);
    std::function<void()> Action;
    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Period() const { return period_; }
    void SetPeriod(int ms);
    void setVisible(bool) override { QWidget::setVisible(false); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restart();
    void tick();
    QTimer timer_;
    int mode_ = 0;
    int period_ = 1000;
    bool inAction_ = false;
};

}  // namespace pq
