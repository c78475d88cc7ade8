// How a message panel's caption is laid over the panel: the number of lines
// and how far down the overlay label starts.
#pragma once

#include <QString>

namespace pq {

class BevelButton;

// One more than the carriage returns (character 13) in the caption; a line
// feed counts as nothing.
int CaptionLineCount(const QString& caption);

// The share of the panel's height by which the overlay label starts below
// the panel's top: 0.35 for one line (0.1 for a one-line value prompt of the
// instruction panel), 0.18 for two, 0.04 for three or more.
double OverlayTopShare(int lines, bool valuePrompt);

// The caption alignment of a panel, kept readable: the instruction panel's
// alignment 1 marks a one-line value prompt above the value field.
void SetPanelCaptionAlign(BevelButton* panel, int align);
int PanelCaptionAlign(const BevelButton* panel);

}  // namespace pq
