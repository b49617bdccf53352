/*
 * Defines ItemFiscal, starting false; the item cancellation dialog reads it at click time.
 */
#include "dialogs/DialogGlobals.h"

bool ItemFiscal = false;
