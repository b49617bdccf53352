// The binary memory copy comes later: until then they refuse honestly.
#include "emulator/api/Session.h"
#include "emulator/include/tolvo.h"

extern "C" {

TOLVO_API Tolvo_LeMemoriasBinario(const char *, const char *, int32_t) {
    return api::notYetAvailable();
}

TOLVO_API Tolvo_LeStatusGeraBinario(int32_t *, int32_t *, int32_t *, int32_t *, char *) {
    return api::notYetAvailable();
}

TOLVO_API Tolvo_GeraArquivoATO17Binario(const char *, const char *, const char *, const char *, char,
                                        const char *, const char *) {
    return api::notYetAvailable();
}

} // extern "C"
