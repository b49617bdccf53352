// Every entry point comes with the printer model; nothing here yet.
#include "emulator/include/tolvo.h"
