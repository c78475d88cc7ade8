// The graph window opens its help window, "Graph Help", through GHELP.
#pragma once

#include "help/formhelp3.h"
