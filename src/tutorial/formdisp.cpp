/*
 * Shows a welcome window with three choices and leaves the one taken in DISP. Moving the pointer
 * over a button or its label marks a choice by showing its frame and highlight pictures. Buttons,
 * labels, Return, Escape and the check box all end in DUNLOAD, which settles the final DISP,
 * closes the window and runs the AfterClose callback. TEMP1 carries the Escape key's request to
 * DUNLOAD, and ZAVKEY selects the title and, for "X", a different set of pictures.
 */
#include "tutorial/formdisp.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"
#include "tutorial/tutorial_pictures.h"


namespace pq {

namespace {

QList<ControlRow> WelcomeLayout() {
    using K = ControlKind;
    // Picture rows are not marked as shown, so they start hidden. Image2c, Imagecom2 and Imagecom3
    // stay that way and serve as stores from which EventOpen takes other pictures.
    auto picture = [](const char* name, int l, int t, int w, int h, const char* file) {
        return LayoutRow(K::Canvas, QString::fromLatin1(name), l, t, w, h).pic(QString::fromLatin1(file));
    };
    auto choice = [](int k, int top) {
        return LayoutRow(K::BevelButton, QStringLiteral("Command3D%1").arg(k), 24, top, 95, 70)
            .pic(QStringLiteral("mxdispc%1.bmp").arg(k))
            .set(QStringLiteral("IconDY"), 3)
            .noFocus()
            .shown();
    };
    return {
        picture("Image2c", 136, 93, 213, 28, "mxdispi2c.bmp"),
        picture("Image1", 8, 6, 129, 104, "mxdispi1.bmp"),
        choice(1, 22),
        picture("Image2", 8, 118, 126, 100, "mxdispi2.bmp"),
        choice(2, 133),
        picture("Image3", 12, 230, 121, 97, "mxdispi3.bmp"),
        choice(3, 243),
        LayoutRow(K::CheckBox, QStringLiteral("Check1"), 170, 318, 18, 18).shown(),
        picture("Image1a", 148, 42, 174, 30, "mxdispi1a.bmp"),
        picture("Image2b", 148, 153, 215, 27, "mxdispi2b.bmp"),
        picture("Image2a", 149, 152, 146, 29, "mxdispi2a.bmp"),
        picture("Image3a", 151, 261, 121, 26, "mxdispi3a.bmp"),
        picture("Image5", 312, 302, 81, 17, "mxdispi5.bmp").disabled(),
        picture("Imagecom2", 246, 187, 87, 62, "mxdispicom2.bmp"),
        picture("Imagecom3", 147, 187, 87, 62, "mxdispicom3.bmp"),
    };
}

WindowTraits WelcomeTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMDISP");
    t.errorTitle = QStringLiteral("PLOTQUARRY Disp Error...");
    return t;
}

// The frame and the highlight picture of each choice.
const char* const kFrames[3] = {"Image1", "Image2", "Image3"};
const char* const kHighlights[3] = {"Image1a", "Image2a", "Image3a"};

}  // namespace

FORMDISP::FORMDISP() : Form(QStringLiteral("FORMDISP")), helpers_(*this, WelcomeTraits()) {
    RegisterTutorialPictures();
    setWindowTitle(QStringLiteral("PLOTQUARRY Display"));
    SetSize(404, 340);
    SetFrame(kDialogFrame);
    auto* ground = static_cast<Canvas*>(client());
    ground->SetBackColor(0x004080);
    ground->SetBackdrop(WindowPicture(QStringLiteral("mxdispback.bmp")));
    HandlerTable h;
    for (int k = 1; k <= 3; ++k) {
        // The number is captured by value, so each handler keeps its own k after the loop has
        // moved on.
        h.insert(QStringLiteral("Command3D%1_Action").arg(k), [this, k] { Command3D_Action(k); });
        h.insert(QStringLiteral("Command3D%1_MouseMove").arg(k), [this, k] { Command3D_MouseMove(k); });
    }
    h.insert(QStringLiteral("Check1_Action"), [this] { Check1_Action(); });
    h.insert(QStringLiteral("Image5_MouseDown"), [this] { return Image5_MouseDown(); });
    // The label pictures lie over the labels drawn on the backdrop: the
    // pointer over them is the pointer over the window.
    for (const char* name : {"Image1a", "Image2a", "Image2b", "Image3a"}) {
        // Turns a point within the label picture into one in the client area, where ChoiceAt
        // works. Image1a stands at 148, 42, so its point 5, 6 becomes 153, 48. The handlers below
        // copy this helper because they outlive the loop pass that makes it.
        auto window = [this](const EventArgs& e) { return e.control->mapTo(client(), QPoint(e.x, e.y)); };
        const QString n = QString::fromLatin1(name);
        h.insert(n + "_MouseDown", [this, window](const EventArgs& e) {
            const QPoint p = window(e);
            return EventMouseDown(p.x(), p.y());
        });
        h.insert(n + "_MouseUp", [this, window](const EventArgs& e) {
            const QPoint p = window(e);
            EventMouseUp(p.x(), p.y());
        });
        h.insert(n + "_MouseMove", [this, window](const EventArgs& e) {
            const QPoint p = window(e);
            EventMouseMove(p.x(), p.y());
        });
    }
    BuildForm(*this, WelcomeLayout(), h);
}

Canvas* FORMDISP::canvas(const QString& name) const { return controlAs<Canvas>(name); }

void FORMDISP::Report(const QString& tag) {
    MousePointer(0);
    const QString full = QStringLiteral("ERROR (FORMDISP.") + tag;
    MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Disp Error...") + QChar(13) + QChar(13) + full + QLatin1Char(')'), 16,
                   full);
}

void FORMDISP::EventOpen() {
    try {
        TPPX = TPPY = 1;
        // Clears an Escape request left from an earlier showing, which would make DUNLOAD force
        // choice 3.
        TEMP1 = 0;
        if (ZAVKEY == QLatin1String("X")) {
            setWindowTitle(QStringLiteral("Welcome to PLOTQUARRY - Version 5.2"));
            controlAs<BevelButton>(QStringLiteral("Command3D2"))->SetIcon(canvas(QStringLiteral("Imagecom2"))->Backdrop());
            controlAs<BevelButton>(QStringLiteral("Command3D3"))->SetIcon(canvas(QStringLiteral("Imagecom3"))->Backdrop());
            canvas(QStringLiteral("Image2b"))->setVisible(true);
            Canvas* image2a = canvas(QStringLiteral("Image2a"));
            const Canvas* image2c = canvas(QStringLiteral("Image2c"));
            image2a->SetBackdrop(image2c->Backdrop());
            // The width comes from Image2c, 213 instead of 146, while the place and the height of
            // 29 remain Image2a's own.
            SetControlBounds(image2a, ControlLeft(image2a), ControlTop(image2a), image2c->width(), image2a->height());
            Canvas* image5 = canvas(QStringLiteral("Image5"));
            // The layout creates this picture disabled and hidden; it becomes usable just for this
            // key.
            image5->setEnabled(true);
            image5->setVisible(true);
        }
        if (ZAVKEY == QLatin1String("G")) setWindowTitle(QStringLiteral("Welcome to PLOTQUARRY gel - Version 5.3"));
        if (DISP == 0) DISP = 1;
        // Keeps the table index within 0 to 2. DUNLOAD can leave 11 to 13 when the box is ticked,
        // and with such a value no choice is marked at opening.
        if (DISP >= 1 && DISP <= 3) {
            canvas(QLatin1String(kFrames[DISP - 1]))->setVisible(true);
            canvas(QLatin1String(kHighlights[DISP - 1]))->setVisible(true);
        }
    } catch (...) {
        Report(QStringLiteral("OPEN"));
    }
}

void FORMDISP::Command3D_MouseMove(int k) {
    DISP = k;
    // Pointer moves arrive in quick succession; when this choice's frame already shows, there is
    // nothing to switch. DISP is set before the test, so it follows the pointer in either case.
    if (ControlVisible(canvas(QLatin1String(kFrames[k - 1])))) return;
    for (int i = 1; i <= 3; ++i) {
        canvas(QLatin1String(kFrames[i - 1]))->setVisible(i == k);
        canvas(QLatin1String(kHighlights[i - 1]))->setVisible(i == k);
    }
}

int FORMDISP::ChoiceAt(int x, int y) {
    // The first area containing the point wins; 0 means that no label was hit, which the mouse
    // handlers rely on as "no choice".
    for (int k = 1; k <= 3; ++k)
        if (WelcomeChoiceLabelArea(k).contains(x, y)) return k;
    return 0;
}

// A press on a label takes the pointer; the release over the same label
// makes the choice, as a button's click does.
bool FORMDISP::EventMouseDown(int x, int y) {
    pressedChoice_ = ChoiceAt(x, y);
    return pressedChoice_ != 0;
}

void FORMDISP::EventMouseUp(int x, int y) {
    const int k = pressedChoice_;
    // The press is forgotten before the choice is made, since making it closes the window.
    // Pressing on label 2 and releasing over label 3, or beside the labels, does nothing.
    pressedChoice_ = 0;
    if (k != 0 && ChoiceAt(x, y) == k) Command3D_Action(k);
}

void FORMDISP::EventMouseMove(int x, int y) {
    if (const int k = ChoiceAt(x, y)) Command3D_MouseMove(k);
}

void FORMDISP::Command3D_Action(int k) {
    DISP = k;
    DUNLOAD();
}

void FORMDISP::Check1_Action() {
    // Run as a window handler, so that a close meanwhile keeps the window
    // (and the box being clicked) alive until this returns.
    RunAsActivation([this] {
        // The tick stays on screen a moment before the window closes.
        DoEvents(500);
        // A click, Return or Escape may have closed the window meanwhile
        // with the user's own choice: it stands.
        if (isClosed()) return;
        // If the box is still ticked, DUNLOAD raises this 3 to 13.
        DISP = 3;
        DUNLOAD();
    });
}

bool FORMDISP::Image5_MouseDown() {
    MBDUM = MsgBox(QStringLiteral("The makers of PLOTQUARRY offer further programs for scientific images and "
                                  "data.") +
                       QChar(13) + QChar(13) +
                       QStringLiteral("Ask Customer Support (Help menu) for the current list."),
                   64, QStringLiteral("Other Products"));
    return false;
}

bool FORMDISP::EventKeyDown(int key, const QString& text) {
    try {
        const bool escape = key == Qt::Key_Escape;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Escape gives 27 and both Enter keys give 13. Other keys give the first UTF-16 unit of
        // their text, 97 for "a", or 0 when the key has no text.
        Keycode = escape ? 27 : enter ? 13 : text.isEmpty() ? 0 : text.at(0).unicode();
        // Escape takes choice 3 by way of Return.
        if (escape) {
            // With this frame shown, the loop below ends on 3 even if another frame shows too,
            // because a later visible frame replaces an earlier one. TEMP1 makes DUNLOAD settle on
            // 3 as well.
            canvas(QStringLiteral("Image3"))->setVisible(true);
            TEMP1 = 1;
        }
        if (escape || enter) {
            if (DISP == 0) DISP = 1;
            // The visible frame outranks the number in DISP, which stands only when no frame
            // shows.
            for (int i = 1; i <= 3; ++i)
                if (ControlVisible(canvas(QLatin1String(kFrames[i - 1])))) DISP = i;
            DUNLOAD();
        }
    } catch (...) {
        Report(QStringLiteral("KEYDOWN"));
    }
    return false;
}

void FORMDISP::DUNLOAD() {
    try {
        // Escape's choice has to be set before the box is counted: with the box ticked it then
        // gives 3 + 10 = 13, whereas the other order would lose the 10. The tens thus tell of the
        // tick and the units of the choice.
        if (TEMP1 == 1) DISP = 3;
        if (controlAs<CheckBox>(QStringLiteral("Check1"))->Value()) DISP = DISP + 10;
        UNSTART = 88;
        DHV2 = 0;
        // Copied to a local first, so the call after Close does not depend on the window's own
        // member still being there. An empty callback is skipped.
        const std::function<void()> after = AfterClose;
        Close();
        if (after) after();
    } catch (...) {
        Report(QStringLiteral("DUNLOAD"));
    }
}

}  // namespace pq
