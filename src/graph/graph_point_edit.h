// Point editing in the graph window: edit and insert by typed values or by a
// click, delete, and the undo of the last delete. Points are placed by index;
// nothing is sorted.
#pragma once

namespace pq {

class FORMGRAPH;

void Command3_Action(FORMGRAPH& w);  // Edit Point
void Command4_Action(FORMGRAPH& w);  // Insert Point
void Command5_Action(FORMGRAPH& w);  // Delete Point
void MNUUNDEL_Action(FORMGRAPH& w);  // Undo Most Recent Point Delete

void GEDITK(FORMGRAPH& w);
void GEDITM(FORMGRAPH& w);
void GINSERTK(FORMGRAPH& w);
// Insert by a click, or, with DUMCT17 = 1 on entry, put the last deleted
// point back.
void GINSERTM(FORMGRAPH& w);
void GDEL(FORMGRAPH& w);
// The point held for undo goes, and the undo item with it: it has been put
// back, or the data set it belonged to has been replaced (the window opened
// on data, or the data loaded, smoothed, differentiated, transformed).
void ForgetDeletedPoint(FORMGRAPH& w);

}  // namespace pq
