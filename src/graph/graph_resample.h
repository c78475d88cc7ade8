// The graph window's Sort, Transform Resolution, Least Squares and Area
// commands.
#pragma once

namespace pq {

class FORMGRAPH;

void GSORT(FORMGRAPH& w);
void GTRANS(FORMGRAPH& w);
void GLEAST(FORMGRAPH& w);
void GAREA(FORMGRAPH& w);

}  // namespace pq
