// The eraser of the graph window: erase mode, the box that follows the
// pointer, its sizes, and the erase pass of a canvas click.
#pragma once

namespace pq {

class FORMGRAPH;

void Command6_Action(FORMGRAPH& w);   // Erase Data / Stop Erase
void SHAPE1D(FORMGRAPH& w);           // the edge lines on the box
void Event_MouseMove(FORMGRAPH& w);   // the box follows the pointer
void SetEraserSize(FORMGRAPH& w, int item);  // MNUE1..MNUE5
void GERASE(FORMGRAPH& w);

}  // namespace pq
