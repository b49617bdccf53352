#pragma once
// State the dialogs share with the main window.

// Set by the main window before it opens the item discount and item cancellation dialogs:
// true from the fiscal menu, false from the non-fiscal one.
extern bool ItemFiscal;
