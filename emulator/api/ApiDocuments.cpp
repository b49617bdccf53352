// Fiscal coupon, non-fiscal and linked receipts, management reports, cash drawer.
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/include/tolvo.h"

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

extern "C" {

// Passes empty name and address, so this and AbreCupomMFD both open the coupon through openCoupon.
TOLVO_API Tolvo_AbreCupom(const char *customer) {
    return api::guard([&]() -> int32_t {
        // The text is copied before run, so the lambda, which captures by reference, works on
        // owned strings.
        const std::string id = in(customer);
        return run(Kind::Print, [&](Session &s) { return s.ecf.openCoupon(id, "", ""); });
    });
}

TOLVO_API Tolvo_AbreCupomMFD(const char *cnpjCpf, const char *name, const char *address) {
    return api::guard([&]() -> int32_t {
        const std::string id = in(cnpjCpf), n = in(name), a = in(address);
        return run(Kind::Print, [&](Session &s) { return s.ecf.openCoupon(id, n, a); });
    });
}

// The decimal count is passed as an integer unchanged, and every other field goes through in() as
// text.
TOLVO_API Tolvo_VendeItem(const char *code, const char *description, const char *taxRate,
                          const char *quantityType, const char *quantity, int32_t decimals,
                          const char *unitValue, const char *discountType, const char *discount) {
    return api::guard([&]() -> int32_t {
        const std::string c = in(code), d = in(description), r = in(taxRate), qt = in(quantityType),
                          q = in(quantity), u = in(unitValue), dt = in(discountType), dv = in(discount);
        // Like every document command here, this runs as Kind::Print. Only AcionaGaveta uses
        // Kind::Control.
        return run(Kind::Print,
                   [&](Session &s) { return s.ecf.sellItem(c, d, r, qt, q, decimals, u, dt, dv); });
    });
}

TOLVO_API Tolvo_CancelaItemGenerico(const char *item) {
    return api::guard([&]() -> int32_t {
        const std::string i = in(item);
        // The true flag selects the fiscal item path. The non-fiscal cancel below uses the same
        // method with false.
        return run(Kind::Print, [&](Session &s) { return s.ecf.cancelItem(i, true); });
    });
}

TOLVO_API Tolvo_AcrescimoDescontoItemMFD(const char *item, const char *kind, const char *mode,
                                         const char *value) {
    return api::guard([&]() -> int32_t {
        const std::string i = in(item), k = in(kind), m = in(mode), v = in(value);
        // Item, kind, mode and value go to adjustItem as text, with no checks here.
        return run(Kind::Print, [&](Session &s) { return s.ecf.adjustItem(i, k, m, v); });
    });
}

TOLVO_API Tolvo_AcrescimoDescontoSubtotalMFD(const char *kind, const char *mode, const char *value) {
    return api::guard([&]() -> int32_t {
        const std::string k = in(kind), m = in(mode), v = in(value);
        // The subtotal form takes no item number, and CancelaAcrescimoDescontoSubtotalMFD below
        // undoes it by kind alone.
        return run(Kind::Print, [&](Session &s) { return s.ecf.adjustSubtotal(k, m, v); });
    });
}

TOLVO_API Tolvo_CancelaAcrescimoDescontoSubtotalMFD(const char *kind) {
    return api::guard([&]() -> int32_t {
        const std::string k = in(kind);
        return run(Kind::Print, [&](Session &s) { return s.ecf.cancelSubtotalAdjustment(k); });
    });
}

TOLVO_API Tolvo_EfetuaFormaPagamento(const char *method, const char *amount) {
    return api::guard([&]() -> int32_t {
        const std::string m = in(method), a = in(amount);
        // The amount stays text, and s.ecf.pay parses it.
        return run(Kind::Print, [&](Session &s) { return s.ecf.pay(m, a); });
    });
}

TOLVO_API Tolvo_TerminaFechamentoCupom(const char *message) {
    return api::guard([&]() -> int32_t {
        const std::string m = in(message);
        // The closing message is the only input.
        return run(Kind::Print, [&](Session &s) { return s.ecf.finish(m); });
    });
}

TOLVO_API Tolvo_FechaCupomResumido(const char *method, const char *message) {
    return api::guard([&]() -> int32_t {
        const std::string m = in(method), t = in(message);
        // Method and message go to quickClose in one call, where EfetuaFormaPagamento and
        // TerminaFechamentoCupom take them separately.
        return run(Kind::Print, [&](Session &s) { return s.ecf.quickClose(m, t); });
    });
}

TOLVO_API Tolvo_CancelaCupom(void) {
    // With no arguments the inner lambda captures nothing.
    return api::guard(
        [&]() -> int32_t { return run(Kind::Print, [](Session &s) { return s.ecf.cancel(); }); });
}

TOLVO_API Tolvo_AbreRecebimentoNaoFiscalMFD(const char *cnpjCpf, const char *name, const char *address) {
    return api::guard([&]() -> int32_t {
        const std::string id = in(cnpjCpf), n = in(name), a = in(address);
        // Takes the same three customer fields as AbreCupomMFD, handed to openNonFiscal.
        return run(Kind::Print, [&](Session &s) { return s.ecf.openNonFiscal(id, n, a); });
    });
}

TOLVO_API Tolvo_EfetuaRecebimentoNaoFiscalMFD(const char *totalizer, const char *amount) {
    return api::guard([&]() -> int32_t {
        const std::string t = in(totalizer), a = in(amount);
        // The totalizer is passed as given, with no checks at this layer.
        return run(Kind::Print, [&](Session &s) { return s.ecf.nonFiscalEntry(t, a); });
    });
}

TOLVO_API Tolvo_CancelaItemNaoFiscalMFD(const char *item) {
    return api::guard([&]() -> int32_t {
        const std::string i = in(item);
        // Same cancelItem as the fiscal item, with false for the non-fiscal receipt.
        return run(Kind::Print, [&](Session &s) { return s.ecf.cancelItem(i, false); });
    });
}

TOLVO_API Tolvo_AbreComprovanteNaoFiscalVinculado(const char *method, const char *amount, const char *coo) {
    return api::guard([&]() -> int32_t {
        const std::string m = in(method), a = in(amount), c = in(coo);
        // The COO of the coupon to link goes to openLinked as text, together with method and
        // amount.
        return run(Kind::Print, [&](Session &s) { return s.ecf.openLinked(m, a, c); });
    });
}

TOLVO_API Tolvo_UsaComprovanteNaoFiscalVinculado(const char *text) {
    return api::guard([&]() -> int32_t {
        const std::string t = in(text);
        // Each call passes one piece of text to linkedText.
        return run(Kind::Print, [&](Session &s) { return s.ecf.linkedText(t); });
    });
}

TOLVO_API Tolvo_SegundaViaNaoFiscalVinculadoMFD(void) {
    return api::guard(
        [&]() -> int32_t { return run(Kind::Print, [](Session &s) { return s.ecf.linkedCopy(); }); });
}

TOLVO_API Tolvo_EstornoNaoFiscalVinculadoMFD(const char *cnpjCpf, const char *name, const char *address) {
    return api::guard([&]() -> int32_t {
        const std::string id = in(cnpjCpf), n = in(name), a = in(address);
        // The reversal takes the customer fields, as opening a non-fiscal receipt does.
        return run(Kind::Print, [&](Session &s) { return s.ecf.linkedReversal(id, n, a); });
    });
}

TOLVO_API Tolvo_AbreRelatorioGerencialMFD(const char *index) {
    return api::guard([&]() -> int32_t {
        const std::string i = in(index);
        // The report index is passed as text, so "01" and "1" both reach openReport as given.
        return run(Kind::Print, [&](Session &s) { return s.ecf.openReport(i); });
    });
}

TOLVO_API Tolvo_RelatorioGerencial(const char *text) {
    return api::guard([&]() -> int32_t {
        const std::string t = in(text);
        // Each call passes one piece of text to reportText.
        return run(Kind::Print, [&](Session &s) { return s.ecf.reportText(t); });
    });
}

TOLVO_API Tolvo_FechaRelatorioGerencial(void) {
    // Takes no arguments, like the other close and cancel calls here.
    return api::guard(
        [&]() -> int32_t { return run(Kind::Print, [](Session &s) { return s.ecf.closeReport(); }); });
}

TOLVO_API Tolvo_AcionaGaveta(void) {
    return api::guard([&]() -> int32_t {
        // The drawer's sensor lives in the memory, so every program on it sees the drawer open.
        return run(Kind::Control, [](Session &s) {
            // A failed write to the store answers MemoryFault. Otherwise the switch stays set in
            // the shared memory.
            return s.store->setSwitch(memory::kDrawer, true) ? Err::None : Err::MemoryFault;
        });
    });
}

} // extern "C"
