// The core operations: port, the main window's direct commands, error text, status bytes
// and the generic reading.
#include "gateway/CallLog.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"

using namespace gateway;

namespace DeviceGateway {

namespace {
// Operations without parameters log "Tolvo_Name();".
int32_t plain(int32_t result, const char *function) {
    // An empty argument list gives "Tolvo_Name();" and an empty data text, so the record has no
    // data line.
    LogCall(callText(function, {}), "", result);
    return result;
}
} // namespace

int32_t AbrePortaSerial() {
    return plain(api().Tolvo_AbrePortaSerial(), "Tolvo_AbrePortaSerial");
}
int32_t FechaPortaSerial() {
    return plain(api().Tolvo_FechaPortaSerial(), "Tolvo_FechaPortaSerial");
}
int32_t CancelaCupom() {
    return plain(api().Tolvo_CancelaCupom(), "Tolvo_CancelaCupom");
}
int32_t SegundaViaNaoFiscalVinculadoMFD() {
    return plain(api().Tolvo_SegundaViaNaoFiscalVinculadoMFD(), "Tolvo_SegundaViaNaoFiscalVinculadoMFD");
}
int32_t AcionaGaveta() {
    return plain(api().Tolvo_AcionaGaveta(), "Tolvo_AcionaGaveta");
}

int32_t VerificaEstadoImpressora(int32_t &ack, int32_t &st1, int32_t &st2) {
    // The library fills the three values through pointers. They are logged after the call, so the
    // record shows what came back.
    const int32_t r = api().Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2);
    LogCall("Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);",
            dataText({{"nACK", N(ack)}, {"nST1", N(st1)}, {"nST2", N(st2)}}), r);
    return r;
}

int32_t RetornoImpressora(int32_t &errorCode, std::string &message) {
    // prepare resets message to TOLVO_LEN_RETORNO_IMPRESSORA spaces before the call, so an earlier
    // answer never shows through. message returns as the whole buffer, zero and padding included.
    const int32_t r =
        api().Tolvo_RetornoImpressora(&errorCode, prepare(message, TOLVO_LEN_RETORNO_IMPRESSORA));
    // Uses its own record, written whatever r is, holding the code and the message as the library
    // left them.
    LogRetornoImpressora(errorCode, message);
    return r;
}

int32_t ExecutaLeitura(const std::string &command, const std::string &parameters, std::string &reply) {
    // cstr sends an empty command or empty parameters as null pointers.
    const int32_t r = api().Tolvo_ExecutaLeitura(cstr(command), cstr(parameters),
                                                 prepare(reply, TOLVO_LEN_EXECUTA_LEITURA));
    // Trailing blanks, the zero and controls are cut. Unlike the other operations, no record is
    // written.
    reply = cutTrailingControls(reply);
    return r;
}

} // namespace DeviceGateway
