#pragma once
// A document of the roll drawn as the paper shows it: 48 columns of a monospace font,
// emphasised lines in bold, torn edges above and below.
#include "emulator/memory/Store.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

namespace panel {

// The paper's font: the system's fixed-pitch one.
QFont paperFont();
QImage receiptImage(const std::vector<memory::TapeLine> &lines, const QFont &font = paperFont());
// Writes the image as a PNG; false when the file cannot be written.
bool saveReceipt(const std::vector<memory::TapeLine> &lines, const QString &path);

} // namespace panel
