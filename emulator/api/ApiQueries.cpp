// Queries: every answer comes from the working memory, in fixed layouts.
#include "emulator/api/Guard.h"
#include "emulator/api/Layouts.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/include/tolvo.h"

using api::Kind;
using api::out;
using api::run;
using api::Session;
using ecf::digits;
using ecf::Err;

namespace {

// A query that writes one text from the state.
int32_t answer(char *buffer, size_t len, std::string (*make)(const ecf::Ecf &)) {
    // A null buffer returns noRoom at once, before run is entered, so the session is never
    // touched.
    if (!buffer)
        return api::noRoom();
    // make reads the session's Ecf inside run and out() writes its text bounded by len; the query
    // always reports Err::None, since make has no way to fail.
    return run(Kind::Query, [&](Session &s) {
        out(buffer, len, make(s.ecf));
        return Err::None;
    });
}

} // namespace

extern "C" {

// The day's change is formatted by digits to a width of 14.
TOLVO_API Tolvo_TotalDiaTroco(char *change) {
    return api::guard([&]() -> int32_t {
        return answer(change, TOLVO_LEN_TOTAL_DIA_TROCO,
                      [](const ecf::Ecf &e) { return digits(e.s.t.change, 14); });
    });
}

TOLVO_API Tolvo_VerificaTotalizadoresParciaisMFD(char *totalizers) {
    return api::guard([&]() -> int32_t {
        return answer(totalizers, TOLVO_LEN_TOTALIZADORES_PARCIAIS, api::partialTotalizers);
    });
}

// Both buffers are checked together, and one null pointer refuses the whole call; each field is
// then written with its own length bound.
TOLVO_API Tolvo_CGC_IE(char *cnpj, char *ie) {
    return api::guard([&]() -> int32_t {
        if (!api::given({cnpj, ie}))
            return api::noRoom();
        return run(Kind::Query, [&](Session &s) {
            out(cnpj, TOLVO_LEN_CGC, s.ecf.s.id.cnpj);
            out(ie, TOLVO_LEN_IE, s.ecf.s.id.ie);
            return Err::None;
        });
    });
}

TOLVO_API Tolvo_ClicheProprietario(char *cliche) {
    return api::guard([&]() -> int32_t { return answer(cliche, TOLVO_LEN_CLICHE, api::cliche); });
}

TOLVO_API Tolvo_DadosUltimaReducaoMFD(char *data) {
    return api::guard(
        [&]() -> int32_t { return answer(data, TOLVO_LEN_DADOS_ULTIMA_REDUCAO, api::lastReduction); });
}

// Date and time come from the same Ecf clock value, now, so the two answers are consistent with
// each other.
TOLVO_API Tolvo_DataHoraImpressora(char *date, char *time) {
    return api::guard([&]() -> int32_t {
        if (!api::given({date, time}))
            return api::noRoom();
        return run(Kind::Query, [&](Session &s) {
            out(date, TOLVO_LEN_DATA, s.ecf.now.dmy());
            out(time, TOLVO_LEN_HORA, s.ecf.now.hms());
            return Err::None;
        });
    });
}

// digits formats the ECF number to a width of 3; the store number below uses 4 and the COO uses 6.
TOLVO_API Tolvo_NumeroCaixa(char *number) {
    return api::guard([&]() -> int32_t {
        return answer(number, TOLVO_LEN_NUMERO_CAIXA,
                      [](const ecf::Ecf &e) { return digits(e.s.id.ecf, 3); });
    });
}

TOLVO_API Tolvo_NumeroCupom(char *coo) {
    return api::guard([&]() -> int32_t {
        return answer(coo, TOLVO_LEN_NUMERO_CUPOM, [](const ecf::Ecf &e) { return digits(e.s.c.coo, 6); });
    });
}

TOLVO_API Tolvo_NumeroLoja(char *number) {
    return api::guard([&]() -> int32_t {
        return answer(number, TOLVO_LEN_NUMERO_LOJA,
                      [](const ecf::Ecf &e) { return digits(e.s.id.store, 4); });
    });
}

// The serial is written as stored, not passed through digits.
TOLVO_API Tolvo_NumeroSerie(char *serial) {
    return api::guard([&]() -> int32_t {
        // Some callers prepare 20 characters, others 21: never write more than 20.
        return answer(serial, 20, [](const ecf::Ecf &e) { return e.s.id.serial; });
    });
}

TOLVO_API Tolvo_RetornoAliquotas(char *rates) {
    return api::guard([&]() -> int32_t { return answer(rates, TOLVO_LEN_ALIQUOTAS, api::rateList); });
}

// The subtotal is computed by subtotal() at the moment of the query rather than read from a stored
// total.
TOLVO_API Tolvo_SubTotal(char *subtotal) {
    return api::guard([&]() -> int32_t {
        return answer(subtotal, TOLVO_LEN_SUBTOTAL,
                      [](const ecf::Ecf &e) { return digits(e.subtotal(), 14); });
    });
}

TOLVO_API Tolvo_VerificaFormasPagamento(char *methods) {
    return api::guard(
        [&]() -> int32_t { return answer(methods, TOLVO_LEN_FORMAS_PAGAMENTO, api::paymentMethods); });
}

TOLVO_API Tolvo_VerificaTotalizadoresNaoFiscais(char *totalizers) {
    return api::guard([&]() -> int32_t {
        return answer(totalizers, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS, api::nonFiscalNames);
    });
}

// "1" means truncation is on and "0" means rounding, matching the two programming commands.
TOLVO_API Tolvo_VerificaTruncamento(char *flag) {
    return api::guard([&]() -> int32_t {
        return answer(flag, TOLVO_LEN_TRUNCAMENTO,
                      [](const ecf::Ecf &e) { return std::string(e.s.truncation ? "1" : "0"); });
    });
}

TOLVO_API Tolvo_DataHoraUltimoDocumentoMFD(char *dateTime) {
    return api::guard(
        [&]() -> int32_t { return answer(dateTime, TOLVO_LEN_DATA_HORA_ULTIMO_DOC, api::lastDocumentTime); });
}

// The grand total uses width 18, wider than the 14 used by the other money values here.
TOLVO_API Tolvo_GrandeTotal(char *grandTotal) {
    return api::guard([&]() -> int32_t {
        return answer(grandTotal, TOLVO_LEN_GRANDE_TOTAL,
                      [](const ecf::Ecf &e) { return digits(e.s.gt, 18); });
    });
}

TOLVO_API Tolvo_UltimoItemVendido(char *item) {
    return api::guard([&]() -> int32_t {
        return answer(item, TOLVO_LEN_ULTIMO_ITEM, [](const ecf::Ecf &e) { return digits(e.s.lastItem, 4); });
    });
}

// Reports are numbered 01 to 20 here as on paper and when they are opened and named.
TOLVO_API Tolvo_LeNomeRelatorioGerencial(const char *index, char *name) {
    // Only the name buffer must be present; a null index becomes whatever in() yields and is
    // rejected by the range check.
    return api::guard([&]() -> int32_t {
        if (!api::given({name}))
            return api::noRoom();
        const std::string i = api::in(index);
        return run(Kind::Query, [&](Session &s) {
            // The text is parsed as a count and must fall between 1 and kReports; a missing
            // number, 0 or anything above the limit gets the badParameter text.
            const auto n = ecf::parseCount(i);
            if (!n || *n < 1 || *n > ecf::kReports)
                return s.ecf.badParameter("Relatório: índice de 01 a 20");
            // Numbering starts at 1 and the array at 0, so "05" gives n = 5 and reads reports[4].
            out(name, TOLVO_LEN_NOME_RELATORIO, s.ecf.s.reports[size_t(*n - 1)].name);
            return Err::None;
        });
    });
}

TOLVO_API Tolvo_InscricaoMunicipalMFD(char *im) {
    return api::guard([&]() -> int32_t {
        return answer(im, TOLVO_LEN_INSCRICAO_MUNICIPAL, [](const ecf::Ecf &e) { return e.s.id.im; });
    });
}

TOLVO_API Tolvo_LeCodigoNacionalIdentificacaoECF(char *cni) {
    return api::guard([&]() -> int32_t {
        return answer(cni, TOLVO_LEN_CNI, [](const ecf::Ecf &e) { return e.s.id.cni; });
    });
}

TOLVO_API Tolvo_StatusEstendidoMFD(int32_t *status) {
    return api::guard([&]() -> int32_t {
        if (!api::given({status}))
            return api::noRoom();
        // The status is written straight into the caller's integer and never passes through out().
        return run(Kind::Query, [&](Session &s) {
            *status = api::extendedStatus(s.ecf);
            return Err::None;
        });
    });
}

TOLVO_API Tolvo_LeIndicadores(int32_t *indicators) {
    return api::guard([&]() -> int32_t {
        if (!api::given({indicators}))
            return api::noRoom();
        // The indicators combine the Ecf state with the session's paperEnd and intervention fault
        // flags, which are kept outside Ecf.
        return run(Kind::Query, [&](Session &s) {
            *indicators = api::indicators(s.ecf, s.faults.paperEnd, s.faults.intervention);
            return Err::None;
        });
    });
}

TOLVO_API Tolvo_FlagsFiscaisStr(char *flags) {
    return api::guard([&]() -> int32_t {
        // fiscalFlags yields an integer, and to_string turns it into decimal text with no fixed
        // width.
        return answer(flags, TOLVO_LEN_FLAGS_FISCAIS,
                      [](const ecf::Ecf &e) { return std::to_string(api::fiscalFlags(e)); });
    });
}

TOLVO_API Tolvo_MarcaModeloTipoImpressoraMFD(char *brand, char *model, char *type) {
    return api::guard([&]() -> int32_t {
        if (!api::given({brand, model, type}))
            return api::noRoom();
        // The three outputs are written only after all three pointers were found present.
        return run(Kind::Query, [&](Session &s) {
            out(brand, TOLVO_LEN_MARCA, s.ecf.s.id.brand);
            out(model, TOLVO_LEN_MODELO, s.ecf.s.id.model);
            out(type, TOLVO_LEN_TIPO, s.ecf.s.id.type);
            return Err::None;
        });
    });
}

TOLVO_API Tolvo_VersaoFirmware(char *version) {
    return api::guard([&]() -> int32_t {
        return answer(version, TOLVO_LEN_VERSAO_FIRMWARE, [](const ecf::Ecf &e) { return e.s.id.firmware; });
    });
}

TOLVO_API Tolvo_NumeroSubstituicoesProprietario(char *count) {
    return api::guard([&]() -> int32_t {
        return answer(count, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO,
                      [](const ecf::Ecf &e) { return digits(e.s.id.ownerChanges, 4); });
    });
}

TOLVO_API Tolvo_DataHoraSoftwareBasico(char *date, char *time) {
    return api::guard([&]() -> int32_t {
        if (!api::given({date, time}))
            return api::noRoom();
        // The date and time are copied as stored text, each bounded by its own length.
        return run(Kind::Query, [&](Session &s) {
            out(date, TOLVO_LEN_DATA_SB, s.ecf.s.id.sbDate);
            out(time, TOLVO_LEN_HORA_SB, s.ecf.s.id.sbTime);
            return Err::None;
        });
    });
}

} // extern "C"
