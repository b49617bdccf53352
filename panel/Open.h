#pragma once
// Which memory the panel watches and opening it as the library does.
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

} // namespace panel
