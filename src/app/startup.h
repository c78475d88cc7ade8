// The program's start: settles the program folder and opens the main window.
#pragma once

namespace pq {

void StartProgram();

}  // namespace pq
