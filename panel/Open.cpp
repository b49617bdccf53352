/*
 * Picks which memory file to watch, opens it as a Store and wraps it in a PrinterWatch, turning
 * any refusal into a Portuguese message. It also computes where the panel's window goes beside the
 * console's window.
 */
#include "panel/Open.h"

#include "emulator/memory/Settings.h"
#include "emulator/memory/Store.h"
#include "panel/PrinterWatch.h"

#include <algorithm>
#include <filesystem>

namespace panel {

// Only the first argument is used, made absolute; with no arguments the path comes from
// memory::memoryPath(ini).
std::string chooseMemory(const QStringList &arguments, const std::string &ini) {
    if (!arguments.isEmpty())
        return std::filesystem::absolute(arguments.front().toStdString()).string();
    return memory::memoryPath(ini);
}

std::unique_ptr<PrinterWatch> openWatch(const std::string &memoryPath, const std::string &ini,
                                        QString &error) {
    // Both are filled by Store::open when it refuses the file.
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    // A new file gets the same factory-fresh printer the library would give it.
    auto store = memory::Store::open(memoryPath, ecf::factoryState(), memory::Sync::Full, refusal, why);
    if (!store) {
        using memory::Refusal;
        // Any refusal not listed falls to "memória ilegível".
        const char *reason = refusal == Refusal::Damaged          ? "memória danificada"
                             : refusal == Refusal::NotDatabase    ? "o arquivo não é um banco de dados"
                             : refusal == Refusal::UnknownVersion ? "memória de versão desconhecida"
                             : refusal == Refusal::ReadOnly       ? "memória somente para leitura"
                             : refusal == Refusal::FolderReadOnly ? "pasta sem permissão de escrita"
                             : refusal == Refusal::NoAccess ? "sem permissão de acesso à pasta ou ao arquivo"
                             : refusal == Refusal::PathTooLong ? "caminho longo demais"
                             : refusal == Refusal::Empty       ? "arquivo vazio"
                             : refusal == Refusal::OtherName   ? "aberta por outro programa com outro nome"
                             : refusal == Refusal::Updating    ? "sendo atualizada por outro programa"
                                                               : "memória ilegível";
        error = QString("Não foi possível abrir %1: %2 (%3).")
                    .arg(QString::fromStdString(memoryPath), reason, QString::fromStdString(why));
        return nullptr;
    }
    return std::make_unique<PrinterWatch>(std::move(store), ini);
}

// For example, with a screen from x=0 to 1919, preferred width 800 and minimum 400: a console from
// 0 to 999 leaves 920 on the right, so the panel goes at x=1000. A console from 500 to 1499 leaves
// 420 on the right and 500 on the left. The width is then clamp(1920-1000, 400, 800) = 800, placed
// at x=0 because the left side has more room.
QRect placeBeside(const QRect &screen, const QRect &console, int preferredWidth, int minimumWidth) {
    int width = std::min(preferredWidth, screen.width());
    const auto at = [&](int x) { return QRect(x, screen.top(), width, screen.height()); };
    // Only the part of the console on this screen counts.
    const QRect shown = console.intersected(screen);
    if (shown.isEmpty())
        return at(screen.right() - width + 1);
    const int right = screen.right() - shown.right(), left = shown.left() - screen.left();
    if (right >= width)
        return at(shown.right() + 1);
    if (left >= width)
        return at(shown.left() - width);
    // The lower bound uses min(minimumWidth, width), so it never exceeds the upper bound that
    // std::clamp requires.
    width = std::clamp(screen.width() - shown.width(), std::min(minimumWidth, width), width);
    return right >= left ? at(screen.right() - width + 1) : at(screen.left());
}

} // namespace panel
