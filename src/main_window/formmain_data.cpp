// The File menu's data set commands, handed to the data set files.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/menus.h"

namespace pq {

void FORMMAIN::ZAVFILE() {}

void FORMMAIN::ZMNUSAVE_Click() { ffile.clear(); }

void FORMMAIN::BindDataCommands() {}

}  // namespace pq
