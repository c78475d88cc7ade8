// Smooth and Derivative of the graph window: the panel, the coefficient file,
// the dispatch, and the preview-and-replace step of every method.
#pragma once

namespace pq {

class FORMGRAPH;

void Command8_Action(FORMGRAPH& w);  // Smooth
void Command9_Action(FORMGRAPH& w);  // Derivative
void GSMOOTH(FORMGRAPH& w);

// The computations; each previews its result, asks, and on Yes replaces the
// data set. They refuse, with the data unchanged, a data set too small for
// the window and results that are not finite.
void GSMOOTA(FORMGRAPH& w);  // smoothing and second derivative
void GSMOOTB(FORMGRAPH& w);  // weighted first derivatives
void GSMOOTD(FORMGRAPH& w);  // standard first derivative

}  // namespace pq
