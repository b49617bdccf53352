#pragma once
// The printer's serial output, which the library leaves in "impr.txt" beside the executable,
// read back into a memo in lines no wider than the printer's paper.
#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace dialogs {

// Columns of the printer's paper; no line of the capture is shown wider.
constexpr int kCaptureWidth = 48;

// The capture's bytes as memo lines: a line feed ends a line, a line is cut at 48 columns,
// ESC and the byte after it (the printer's emphasis codes) are dropped, a carriage return
// stays in the line as one column. Text after the last line feed becomes a last line.
std::vector<std::string> captureLines(const std::string &bytes);
// The same lines joined by line feeds, built in one piece; lineCount tells no line from
// one empty line.
std::string captureText(const std::string &bytes, size_t &lineCount);

// The capture file: "impr.txt" in the executable's folder.
std::string captureFile();

// Appends the capture to the memo's lines (one insertion, however long the capture). When
// the file cannot be opened, tells the operator and answers false; a failed read adds
// nothing and still answers true.
bool ShowSerialCapture(QPlainTextEdit *memo);

// The memo a reading's capture goes to: fixed pitch, so the paper's columns line up.
QPlainTextEdit *captureMemo(QWidget *parent, const char *name);

// The end every reading shares: CheckResult; after a serial reading that succeeded, the
// capture into the memo; MsgSucesso when both went well.
bool finishReading(int32_t result, bool serial, QPlainTextEdit *memo);

} // namespace dialogs
