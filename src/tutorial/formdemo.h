// The demonstration window of the start-up: two trace lines sweep over a
// graph and a gel, two small pictures grow and fall back and two grids fill
// with results; then a closing picture waits for Continue, and the window
// hands over to the main window. It plays inside its own opening.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"

#include <functional>

namespace pq {

class Canvas;
class LineControl;
class ListBox;

class FORMDEMO : public Form {
    Q_OBJECT
public:
    FORMDEMO();
    static FORMDEMO& instance() { return Instance<FORMDEMO>::get(); }
    static bool exists() { return Instance<FORMDEMO>::exists(); }

    // Runs the demonstration, then shows and focuses the main window.
    void ZFORM_Activate();
    // The demonstration: the frames, the closing picture and its wait.
    void SHOWDEMO();

    void Command1_Action();
    void Command1c_Action();
    bool Grid1_MouseDown() { return true; }
    bool Grid2_MouseDown() { return true; }
    bool Grid1_HeaderPressed() { return HeaderPressed(QStringLiteral("Grid1")); }
    bool Grid2_HeaderPressed() { return HeaderPressed(QStringLiteral("Grid2")); }

    void MousePointer(int code) const { helpers_.MousePointer(code); }

    Canvas* canvas(const QString& name) const;
    LineControl* line(int k) const;
    ListBox* grid(int k) const;

    // How long each frame waits before it is drawn; tests shorten it.
    static inline double FrameSeconds = 0.2;
    // Runs as each frame's wait begins, with the frame's number: a test's way
    // to act at a chosen frame, as a user would while the frame waits.
    static inline std::function<void(int frame)> OnFrameWait;
    // How many times the demonstration has started in this run of the program.
    static int ScriptRuns();

protected:
    void EventOpen() override;
    void EventActivate() override;

private:
    void FrameWait();
    void DrawSmallPicture(Canvas* image);
    void PointRowStep();
    void GelRowStep();
    bool HeaderPressed(const QString& grid);
    void Report(const QString& where);

    WindowHelpers helpers_;
    bool scriptStarted_ = false;
};

}  // namespace pq
