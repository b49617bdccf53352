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

// Where the panel's window frame goes, as high as the screen: beside the console's window (its
// frame), on the right if it fits there at its preferred width, else on the left; with room on
// neither side, against the screen's edge on the roomier side, as wide as leaves room for the
// console beside it (which then steps aside) but not below its minimum width. With no console
// (an empty rectangle) along the screen's right edge.
QRect placeBeside(const QRect &screen, const QRect &console, int preferredWidth, int minimumWidth);

} // namespace panel
