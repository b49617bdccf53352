/*
 * Reads the printer's serial capture file back into a memo and closes every reading with one
 * shared check. finishReading checks the library result. After a serial reading that passed,
 * ShowSerialCapture streams the file into the memo. The success message appears only when both
 * steps went well.
 */
#include "dialogs/readings/SerialCapture.h"

#include "base/ExeDir.h"
#include "dialogs/DialogKit.h"
#include "dialogs/readings/CaptureMemo.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "gateway/ResultCheck.h"

#include <fstream>

namespace dialogs {

std::vector<std::string> captureLines(const std::string &bytes) {
    // A temporary CaptureIndex does the cut, so these lines match the ones the memo would show for
    // the same bytes.
    CaptureIndex index;
    index.append(bytes);
    std::vector<std::string> lines;
    for (size_t i = 0; i < index.lineCount(); ++i)
        lines.emplace_back(index.line(i));
    return lines;
}

std::string captureFile() {
    return base::exeDir() + "/impr.txt";
}

bool ShowSerialCapture(CaptureMemo *memo) {
    std::ifstream file(captureFile(), std::ios::binary);
    if (!file) {
        forms::showMessage(tr8("O arquivo de retorno não pôde ser aberto"));
        return false;
    }
    // Seeking to the end and reading the position gives the size. tellg answers -1 on failure, so
    // the check below treats that case like an empty file.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size <= 0)
        return true; // nothing read, nothing added
    // Read straight into the memo's own store, which cuts it into lines as it takes it.
    memo->appendCapture(
        size_t(size), [&file](char *bytes, size_t n) { return bool(file.read(bytes, std::streamsize(n))); });
    return true;
}

CaptureMemo *captureMemo(QWidget *parent, const char *name) {
    auto *m = new CaptureMemo(parent);
    m->setObjectName(name);
    QFont font("Lucida Console", 8);
    font.setStyleHint(QFont::Monospace); // where that face is missing, another fixed one
    m->setFont(font);
    return m;
}

bool finishReading(int32_t result, bool serial, CaptureMemo *memo) {
    // The && order matters: the capture is read only for a serial reading whose result already
    // passed. A file that cannot be opened turns ok false, so the success message is skipped.
    bool ok = gateway::CheckResult(result);
    if (serial && ok && !ShowSerialCapture(memo))
        ok = false;
    if (ok)
        forms::showMessage(forms::fromAnsi(gateway::MsgSucesso));
    return ok;
}

} // namespace dialogs
