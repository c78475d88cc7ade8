// The help windows' pictures, drawn by our own code at their well sizes.
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

// Registers every help picture once; call before a help window is built.
void RegisterHelpPictures();
// The names of the registered help pictures.
QStringList HelpPictureNames();

}  // namespace pq
