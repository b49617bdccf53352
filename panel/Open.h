#pragma once
// Which memory the panel watches and opening it as the library does.
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace panel {

class PrinterWatch;

// The path given on the command line, else the memory Tolvo.ini names, as the library finds it.
std::string chooseMemory(const QStringList &arguments, const std::string &ini);
// nullptr with the reason in Portuguese when the memory is refused.
std::unique_ptr<PrinterWatch> openWatch(const std::string &memoryPath, const std::string &ini,
                                        QString &error);

// Where the panel's window goes, as high as the screen: beside the console's window (its frame),
// on the right if it fits there, else on the left; with room on neither side, against the
// screen's edge on the roomier side, covering as little of the console as it can. With no
// console (an empty rectangle) along the screen's right edge.
QRect placeBeside(const QRect &screen, const QRect &console, int panelWidth);

} // namespace panel
