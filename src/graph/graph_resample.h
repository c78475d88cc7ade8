// The graph window's Sort, Transform Resolution, Least Squares and Area
// commands.
#pragma once

namespace pq {

class FORMGRAPH;

void GSORT(FORMGRAPH& w);
void GTRANS(FORMGRAPH& w);
void GLEAST(FORMGRAPH& w);
void GAREA(FORMGRAPH& w);

// The end of a command that drew over the plot with the cursor lines hidden:
// "Messages:" again, the cursor lines shown, the normal pointer, the plot
// measured and drawn anew, the buttons and menus back on.
void EndPlotCommand(FORMGRAPH& w);

}  // namespace pq
