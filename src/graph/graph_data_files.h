// The graph window's data files: Load and Save of the (x,y) data through the
// main window's reader, writers and format rules, and the temporary point
// list with its file Zavtemp.dat.
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

class FORMGRAPH;

// Load (x,y) Data: the open dialog, the reader, then the graph drawn afresh.
void MNUGLOA_Action(FORMGRAPH& w);
// Save (x,y) Data: the save dialog, then the writer (or the JCAMP-DX window).
void MNUGSAV_Action(FORMGRAPH& w);

// The temporary point list: Add the point under the active cursor, Clear, Save.
void MNUTEMPA_Action(FORMGRAPH& w);
void MNUTEMPC_Action(FORMGRAPH& w);
void MNUTEMPS_Action(FORMGRAPH& w);

// The lines of the temporary point file for the list as it stands and the save format FTF.
QStringList TemporaryFileLines();
// The file's path: the program folder and "Zavtemp.dat".
QString TemporaryFilePath();

}  // namespace pq
