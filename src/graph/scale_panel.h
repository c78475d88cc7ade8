// The Scale panel of the graph window: the four plot limits typed or taken
// from the data, and the scale type with its checks for logarithmic axes.
// The window lays the panel's controls out and plugs them in.
#pragma once

#include <QString>

class QWidget;

namespace pq {

class GraphView;
class PushButton;
class RadioButton;
class TextField;

struct ScalePanelControls {
    QWidget* PANSCALE = nullptr;  // the floating panel (dragged by its frame)
    TextField* SCALET1 = nullptr;  // X min, X max, Y min, Y max
    TextField* SCALET2 = nullptr;
    TextField* SCALET3 = nullptr;
    TextField* SCALET4 = nullptr;
    RadioButton* SLOG1 = nullptr;  // Linear, Semi-Log (X Linear), Semi-Log (Y Linear), Log-Log
    RadioButton* SLOG2 = nullptr;
    RadioButton* SLOG3 = nullptr;
    RadioButton* SLOG4 = nullptr;
    PushButton* SCALEC1 = nullptr;  // OK, Full, Cancel
    PushButton* SCALEC2 = nullptr;
    PushButton* SCALEC3 = nullptr;
};

class ScalePanel {
public:
    ScalePanel(GraphView& view, ScalePanelControls controls);

    // Binds the controls' events to the handlers below.
    void Connect();

    // The Scale command: shows the panel, waits, applies.
    void GSCALE();

    bool PANSCALE_MouseDown(int x, int y);
    void PANSCALE_MouseDrag(int x, int y);
    void PANSCALE_MouseUp(int x, int y);
    void SLOG1_Action();
    void SLOG2_Action() { LogScaleAction(2); }
    void SLOG3_Action() { LogScaleAction(3); }
    void SLOG4_Action() { LogScaleAction(4); }
    void SCALEC1_Action();
    void SCALEC2_Action();
    void SCALEC3_Action();

private:
    void LogScaleAction(int type);
    RadioButton* Button(int type) const;

    GraphView& view_;
    ScalePanelControls c_;
};

}  // namespace pq
