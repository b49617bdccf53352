#include "dialogs/readings/SerialCapture.h"

#include "base/ExeDir.h"
#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "gateway/ResultCheck.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <fstream>

namespace dialogs {

namespace {
constexpr char kLineFeed = 10, kEsc = 27;
}

std::string captureText(const std::string &bytes, size_t &lineCount) {
    std::string text, line;
    text.reserve(bytes.size() + bytes.size() / kCaptureWidth);
    lineCount = 0;
    const auto lineOut = [&] {
        if (lineCount++ > 0)
            text += '\n';
        text += line;
        line.clear();
    };
    int column = 1;
    size_t i = 0;
    while (i < bytes.size()) {
        while (column <= kCaptureWidth && i < bytes.size()) {
            const char c = bytes[i];
            if (c == kLineFeed) {
                column = kCaptureWidth + 1; // forces the line out
                ++i;
            } else if (c == kEsc) {
                i += 2; // the code and its argument take no column
            } else {
                line += c;
                ++column;
                ++i;
            }
        }
        if (column > kCaptureWidth) {
            lineOut();
            column = 1;
        }
    }
    // The tail after the last line feed would otherwise be lost.
    if (!line.empty())
        lineOut();
    return text;
}

std::vector<std::string> captureLines(const std::string &bytes) {
    size_t count = 0;
    const std::string text = captureText(bytes, count);
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t n = 0; n < count; ++n) {
        const size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::string captureFile() {
    return base::exeDir() + "/impr.txt";
}

bool ShowSerialCapture(QPlainTextEdit *memo) {
    std::ifstream file(captureFile(), std::ios::binary);
    if (!file) {
        forms::showMessage(tr8("O arquivo de retorno não pôde ser aberto"));
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    std::string bytes(size > 0 ? size_t(size) : 0, '\0');
    if (size < 0 || !file.read(bytes.data(), std::streamsize(bytes.size())))
        return true; // nothing read, nothing added
    size_t count = 0;
    std::string text = captureText(bytes, count);
    if (count == 0)
        return true;
    // The memo would take a carriage return for a line break of its own; in the capture it only
    // took its column, so the lines stay as they were cut.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // A long capture as one undo step costs a third of the insertion; the memo's own edits
    // are not worth that.
    const bool undo = memo->isUndoRedoEnabled();
    memo->setUndoRedoEnabled(false);
    memo->appendPlainText(forms::fromAnsi(text));
    memo->setUndoRedoEnabled(undo);
    return true;
}

QPlainTextEdit *captureMemo(QWidget *parent, const char *name) {
    QPlainTextEdit *m = memo(parent, name, "");
    QFont font("Lucida Console", 8);
    font.setStyleHint(QFont::Monospace); // where that face is missing, another fixed one
    m->setFont(font);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

bool finishReading(int32_t result, bool serial, QPlainTextEdit *memo) {
    bool ok = gateway::CheckResult(result);
    if (serial && ok && !ShowSerialCapture(memo))
        ok = false;
    if (ok)
        forms::showMessage(forms::fromAnsi(gateway::MsgSucesso));
    return ok;
}

} // namespace dialogs
