#pragma once
// The printer's serial output, which the library leaves in "impr.txt" beside the executable,
// read back into a reading's memo in lines no wider than the printer's paper.
#include "dialogs/readings/CaptureIndex.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace dialogs {

class CaptureMemo;

// The capture's bytes as the memo's lines (see CaptureIndex), each as the bytes it holds.
std::vector<std::string> captureLines(const std::string &bytes);

// The capture file: "impr.txt" in the executable's folder.
std::string captureFile();

// Appends the capture to the memo's lines, every line, empty ones included. When the file
// cannot be opened, tells the operator and answers false; a failed read adds nothing and
// still answers true.
bool ShowSerialCapture(CaptureMemo *memo);

// The memo a reading's capture goes to: fixed pitch, so the paper's columns line up.
CaptureMemo *captureMemo(QWidget *parent, const char *name);

// The end every reading shares: CheckResult; after a serial reading that succeeded, the
// capture into the memo; MsgSucesso when both went well.
bool finishReading(int32_t result, bool serial, CaptureMemo *memo);

} // namespace dialogs
