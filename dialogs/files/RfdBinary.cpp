/*
 * Drives the binary path of the RFD dialog against the library. startCopy begins the memory copy,
 * pollCopy reads its status once, and followCopy keeps polling until endsCopy sees the end.
 * generateFile then builds a file from the copy named kMemoryCopy. The expected order is start,
 * follow until success, then generate.
 */
#include "dialogs/files/RfdBinary.h"

#include "forms/AnsiText.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"

namespace rfd {

bool endsCopy(const BinaryStatus &s) {
    // The copy is over when the ended flag is set or the code is one of the four final codes,
    // whichever comes first.
    return s.ended != 0 || s.code == 256 || s.code == 512 || s.code == 768 || s.code == 1024;
}

bool followCopy(const std::function<BinaryStatus()> &poll,
                const std::function<void(const BinaryStatus &, bool stageChanged)> &show, int32_t &refused) {
    int32_t last = -1;
    // refused stays 1 unless a poll is refused. A copy that ends normally, whether it succeeded or
    // failed, therefore leaves 1 in refused.
    refused = 1;
    for (;;) {
        const BinaryStatus s = poll();
        if (s.answer != 1) {
            refused = s.answer;
            return false;
        }
        const bool changed = s.code != last;
        last = s.code;
        show(s, changed);
        if (endsCopy(s))
            return last == 256;
    }
}

void startCopy() {
    std::string serial(TOLVO_LEN_NUMERO_SERIE, ' ');
    gateway::api().Tolvo_NumeroSerie(serial.data());
    gateway::api().Tolvo_LeMemoriasBinario(kMemoryCopy, serial.c_str(), 0);
}

BinaryStatus pollCopy(std::string &textBuffer) {
    BinaryStatus s;
    gateway::ensure(textBuffer, TOLVO_LEN_STATUS_BINARIO);
    s.answer =
        gateway::api().Tolvo_LeStatusGeraBinario(&s.code, &s.ended, &s.total, &s.current, textBuffer.data());
    s.text = forms::fromAnsi(gateway::untilZero(textBuffer));
    return s;
}

int32_t generateFile(const FileJob &job, char type) {
    const std::string target = forms::toAnsi(job.target), start = forms::toAnsi(job.start),
                      end = forms::toAnsi(job.end);
    return gateway::api().Tolvo_GeraArquivoATO17Binario(
        kMemoryCopy, gateway::cstr(target), gateway::cstr(start), gateway::cstr(end), type, "01", "TDM");
}

} // namespace rfd
