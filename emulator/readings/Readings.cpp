/*
 * Turns the emulator's state into fiscal readings. makeZ copies counters, totals and per-slot
 * tables into a ZRecord. dayPosition and fiscalMemory lay records out as 48-column paper lines,
 * and serialText turns any such lines into the bytes for the serial port. The figures printed come
 * from the records, while names and slot labels come from the live state, so the names shown are
 * always the current ones. Both printing functions append to the Lines they are given and never
 * clear it.
 */
#include "emulator/readings/Readings.h"

#include "emulator/model/Limits.h"

using ecf::Cents;
using ecf::counterDigits;
using ecf::digits;
using ecf::money;
using printout::spread;
using printout::t;

namespace readings {

ecf::ZRecord makeZ(const ecf::State &s, const ecf::DateTime &now, int32_t movementDate) {
    ecf::ZRecord z;
    z.crz = s.c.crz;
    z.coo = s.c.coo;
    z.cro = s.c.cro;
    z.gnf = s.c.gnf;
    z.ccf = s.c.ccf;
    z.grg = s.c.grg;
    z.cfd = s.c.cfd;
    z.nfc = s.c.nfc;
    z.cfc = s.c.cfc;
    z.cdc = s.c.cdc;
    z.ccdc = s.c.ccdc;
    z.movementDate = movementDate;
    z.emitted = now.iso();
    z.gt = s.gt;
    // The day's gross sale is how far the GT grew since the day began: a GT of 150000 with 100000
    // at the day's start records 50000.
    z.grossSale = s.gt - s.gtDayStart;
    z.totals = s.t;
    for (int i = 0; i < ecf::kRates; ++i) {
        // An unprogrammed rate is stored as 0 percent, and both readings below treat a zero
        // percent as an absent rate and skip it.
        z.ratePct[i] = s.rates[i].programmed ? s.rates[i].pct : 0;
        z.rateIss[i] = s.rates[i].iss;
    }
    for (int i = 0; i < ecf::kNonFiscal; ++i) {
        z.nf[i] = s.nonFiscal[i].day;
        z.con[i] = s.nonFiscal[i].count;
    }
    for (int i = 0; i < ecf::kReports; ++i)
        z.cer[i] = s.reports[i].count;
    for (int i = 0; i < ecf::kMethods; ++i)
        z.methods[i] = s.methods[i].day;
    return z;
}

void dayPosition(printout::Lines &out, const ecf::State &s, const ecf::ZRecord &z) {
    auto line = [&](const std::string &l, const std::string &r) { out.push_back({spread(l, r), false}); };
    auto title = [&](const char *utf8) { out.push_back({printout::centre(t(utf8)), true}); };
    out.push_back({t("MOVIMENTO DO DIA: ") + ecf::dmy(z.movementDate), false});
    title("CONTADORES");
    line(t("Geral de Operação Não-Fiscal:"), counterDigits(z.gnf, 6));
    line(t("Contador de Reinício de Operação:"), counterDigits(z.cro, 4));
    line(t("Contador de Reduções Z:"), digits(z.crz, 4));
    line("Contador de Cupom Fiscal:", counterDigits(z.ccf, 6));
    line("Contador de Fita-Detalhe:", counterDigits(z.cfd, 6));
    line(t("Comprovante de Crédito ou Débito:"), counterDigits(z.cdc, 4));
    line(t("Geral de Relatório Gerencial:"), counterDigits(z.grg, 6));
    line(t("Geral Oper. Não-Fiscal Canc.:"), counterDigits(z.nfc, 4));
    line("Cupom Fiscal Cancelado:", counterDigits(z.cfc, 4));
    title("TOTALIZADORES");
    const auto &tt = z.totals;
    Cents iss = 0;
    // The ISSQN total adds the slots of rates marked ISS to every slot at index kFS or above.
    for (int i = 0; i < ecf::kSlots; ++i)
        if ((i < ecf::kRates && z.rateIss[i]) || i >= ecf::kFS)
            iss += tt.slot[i];
    line("TOTALIZADOR GERAL:", money(z.gt));
    line(t("VENDA BRUTA DIÁRIA:"), money(z.grossSale));
    line("CANCELAMENTO ICMS:", money(tt.canc[0]));
    line("DESCONTO ICMS:", money(tt.disc[0]));
    line("Total de ISSQN:", money(iss));
    line("CANCELAMENTO ISSQN:", money(tt.canc[1]));
    line("DESCONTO ISSQN:", money(tt.disc[1]));
    out.push_back({printout::rule(), false});
    // Net sale subtracts both cancellations and both discounts from the gross sale, and the
    // surcharges listed after it are not added. A gross of 10000 with an ICMS cancellation of 500
    // and an ISSQN discount of 200 gives 9300.
    line(t("VENDA LÍQUIDA:"), money(z.grossSale - tt.canc[0] - tt.canc[1] - tt.disc[0] - tt.disc[1]));
    line(t("ACRÉSCIMO ICMS:"), money(tt.surch[0]));
    line(t("ACRÉSCIMO ISSQN:"), money(tt.surch[1]));
    title("ICMS");
    line(t("Totalizador  Base Cálculo(R$)"), "Imposto(R$)");
    Cents icmsTax = 0;
    for (int i = 0; i < ecf::kRates; ++i) {
        // Only programmed ICMS rates get a line here and add to Total ICMS. ISS rates are listed
        // under ISSQN instead, and that section prints no tax total.
        if (!z.ratePct[i] || z.rateIss[i])
            continue;
        const Cents tax = ecf::percentOf(tt.slot[i], z.ratePct[i], false);
        icmsTax += tax;
        out.push_back(
            {spread(digits(i + 1, 2) + printout::slotLabel(s, i) + "  " + money(tt.slot[i]), money(tax)),
             false});
    }
    line("Total ICMS:", money(icmsTax));
    line("F1 =", money(tt.slot[ecf::kF]));
    line("I1 =", money(tt.slot[ecf::kI]));
    line("N1 =", money(tt.slot[ecf::kN]));
    title("ISSQN");
    for (int i = 0; i < ecf::kRates; ++i)
        if (z.ratePct[i] && z.rateIss[i])
            out.push_back({spread(digits(i + 1, 2) + printout::slotLabel(s, i) + "  " + money(tt.slot[i]),
                                  money(ecf::percentOf(tt.slot[i], z.ratePct[i], false))),
                           false});
    line("FS1 =", money(tt.slot[ecf::kFS]));
    line("IS1 =", money(tt.slot[ecf::kIS]));
    line("NS1 =", money(tt.slot[ecf::kNS]));
    title("TOTALIZADORES NÃO FISCAIS");
    Cents nf = 0;
    for (int i = 0; i < ecf::kNonFiscal; ++i) {
        // Unnamed non-fiscal totalizers are neither printed nor summed, even when they hold a
        // value, so the total covers only the lines listed.
        if (s.nonFiscal[i].name.empty())
            continue;
        nf += z.nf[i];
        line(digits(i + 1, 2) + " " + s.nonFiscal[i].name + " " + counterDigits(z.con[i], 4), money(z.nf[i]));
    }
    line(t("Total Oper Não-Fiscais"), money(nf));
    line(t("ACRE NÃO-FISC"), money(tt.nfSurch));
    line(t("DESC NÃO-FISC"), money(tt.nfDisc));
    line(t("CANC NÃO-FISC"), money(tt.nfCanc));
    title("RELATÓRIO GERENCIAL");
    for (int i = 0; i < ecf::kReports; ++i)
        if (!s.reports[i].name.empty())
            line(digits(i + 1, 2) + " " + s.reports[i].name, counterDigits(z.cer[i], 4));
    title("MEIOS DE PAGAMENTO");
    for (int i = 0; i < ecf::kMethods; ++i)
        if (!s.methods[i].name.empty())
            line(digits(i + 1, 2) + " " + s.methods[i].name + (s.methods[i].linked ? " (V)" : ""),
                 money(z.methods[i]));
    line("TROCO", money(tt.change));
}

// Records print in the order given, and the period total sums their gross sales. With no records,
// only the heading, the identification, the rules, a zero total and a count of 0 appear.
void fiscalMemory(printout::Lines &out, const ecf::State &s, const std::vector<ecf::ZRecord> &records,
                  const std::string &range, bool complete) {
    auto line = [&](const std::string &l, const std::string &r) { out.push_back({spread(l, r), false}); };
    out.push_back({printout::centre(t("LEITURA DA MEMÓRIA FISCAL")), true});
    out.push_back({printout::centre(complete ? "COMPLETA" : "SIMPLIFICADA"), false});
    out.push_back({printout::centre(range), false});
    line(t("Nº de fabricação:"), s.id.serial);
    line("CNPJ:", s.id.cnpj);
    line("IE:", s.id.ie);
    line(t("Município:"), s.id.city);
    line(t("Código IBGE:"), s.id.cityCode);
    line(t("Usuário:"), digits(s.id.user, 2));
    out.push_back({printout::rule(), false});
    Cents total = 0;
    for (const auto &z : records) {
        total += z.grossSale;
        line("DATA " + ecf::dmy(z.movementDate), "CRZ:" + digits(z.crz, 4));
        line("COO:" + digits(z.coo, 6), "CRO:" + digits(z.cro, 4));
        line("VENDA BRUTA", money(z.grossSale));
        if (complete) {
            // A complete reading adds one line per programmed rate: its number, S for ISS or T for
            // ICMS, and its percentage in four digits, then its base. After those it lists only
            // the ICMS cancellation and discount.
            for (int i = 0; i < ecf::kRates; ++i)
                if (z.ratePct[i])
                    line("  " + digits(i + 1, 2) + (z.rateIss[i] ? "S" : "T") + digits(z.ratePct[i], 4),
                         money(z.totals.slot[i]));
            line("  F1", money(z.totals.slot[ecf::kF]));
            line("  I1", money(z.totals.slot[ecf::kI]));
            line("  N1", money(z.totals.slot[ecf::kN]));
            line("  Can-T", money(z.totals.canc[0]));
            line("  DT", money(z.totals.disc[0]));
            line("  GT", money(z.gt));
        }
    }
    out.push_back({printout::rule(), false});
    line(t("TOTAL DO PERÍODO"), money(total));
    line(t("Reduções no período:"), std::to_string(records.size()));
}

// Bold only wraps the text in escapes, and the width test below looks at the text alone, so the
// escape bytes never push a line past 48. A 48-character rule goes out with no line feed, while a
// 47-character line or an empty one ends in LF.
std::string serialText(const printout::Lines &lines) {
    std::string out;
    for (const auto &l : lines) {
        if (l.bold)
            out += "\x1b"
                   "E";
        out += l.text;
        if (l.bold)
            out += "\x1b"
                   "F";
        // The receiving side ends a line at the 48th column by itself; a line feed after a
        // full line would show as an empty line there.
        if (l.text.size() < size_t(printout::kWidth))
            out += '\n';
    }
    return out;
}

} // namespace readings
