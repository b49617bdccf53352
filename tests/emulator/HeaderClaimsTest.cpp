// What tolvo.h promises a caller, one row per claim: the call, its result, the error code and a
// word the error text must hold. A change to either the header or the library that breaks a
// promise fails here. (Out-buffers, each at its documented length with guard bytes after it and
// as a null pointer, are walked in BuffersTest.)
#include "tests/emulator/HeaderClaims.h"
#include "base/Cp1252.h"

namespace emutest {
namespace {

// Setup for a row: opens a coupon with no customer data (a null pointer) and stops the test if it
// does not open.
void openCoupon() {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
}

// Setup with one item of quantity 1 at 10,00 on rate 01, of type I, for rows that act on an item
// or on the subtotal.
void oneItem() {
    openCoupon();
    ASSERT_EQ(Tolvo_VendeItem("1", "ITEM", "01", "I", "1", 2, "10,00", "", ""), 1);
}

void bigItem() {
    openCoupon();
    ASSERT_EQ(Tolvo_VendeItem("1", "ITEM", "01", "F", "1000", 2, "999999,99", "", ""), 1);
}

// Sells one fractional (F) item with two decimals. Rows pick only the quantity, the unit value and
// the optional discount.
int32_t sell(const char *qty, const char *unit, const char *discType = "", const char *disc = "") {
    return Tolvo_VendeItem("1", "ITEM", "01", "F", qty, 2, unit, discType, disc);
}

// Programming first, on the fresh memory's closed day.
TEST_F(HeaderClaimsTest, Programming) {
    // The library takes CP1252 bytes, so the accented names are converted from this file's UTF-8.
    // The capitals version also carries a trailing blank, to check that case and blanks are both
    // ignored for accented letters.
    const std::string creditoUpper = base::utf8ToCp1252("CRÉDITO "), credito = base::utf8ToCp1252("Crédito");
    // The rows build on each other in order. Crédito, PIX and department 1 (Padaria) are
    // programmed before the rows that repeat them, so reordering breaks the duplicate checks. Byte
    // 0xA0 is the CP1252 no-break space, counted as a blank when names are compared. The pattern
    // throughout: -2 with code 4 for a malformed argument, and 0 with a printer code (47 for a
    // duplicate name) for a refusal.
    check({
        {"a method named again with a blank after it", none,
         [] { return Tolvo_ProgramaFormaPagamentoMFD("Dinheiro ", "0"); }, 0, 47,
         "Nome já programado - Forma de pagamento 01"},
        {"a method named again in capitals", none,
         [] { return Tolvo_ProgramaFormaPagamentoMFD("CARTAO", "1"); }, 0, 47, "Forma de pagamento 02"},
        {"a new method", none, [&] { return Tolvo_ProgramaFormaPagamentoMFD(credito.c_str(), "0"); }, 1, 0,
         "Sem erro"},
        {"accented capitals are the same letters", none,
         [&] { return Tolvo_ProgramaFormaPagamentoMFD(creditoUpper.c_str(), "0"); }, 0, 47,
         "Forma de pagamento 03"},
        {"PIX", none, [] { return Tolvo_ProgramaFormaPagamentoMFD("PIX", "0"); }, 1, 0, "Sem erro"},
        {"PIX with a no-break space after it", none,
         [] { return Tolvo_ProgramaFormaPagamentoMFD("PIX\xa0", "0"); }, 0, 47, "Forma de pagamento 04"},
        {"PIX with a no-break space before it", none,
         [] { return Tolvo_ProgramaFormaPagamentoMFD("\xa0PIX", "0"); }, 0, 47, "Forma de pagamento 04"},
        {"a name of no-break spaces", none, [] { return Tolvo_ProgramaFormaPagamentoMFD("\xa0 \xa0", "0"); },
         -2, 4, "Forma de pagamento: 1 a 16"},
        {"a name of blanks", none, [] { return Tolvo_ProgramaFormaPagamentoMFD("   ", "0"); }, -2, 4,
         "Forma de pagamento: 1 a 16"},
        {"a totalizer named again", none, [] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(5, " sangria"); },
         0, 47, "Totalizador 01"},
        {"a named totalizer named again", none,
         [] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(2, "Troco"); }, 0, 47,
         "Nome já programado - Totalizador 02 já tem nome"},
        {"a totalizer named again with a no-break space before it", none,
         [] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(5, "\xa0Sangria"); }, 0, 47,
         "Nome já programado - Totalizador 01"},
        {"report 01 comes named Geral", none, [] { return Tolvo_NomeiaRelatorioGerencialMFD("01", "Outro"); },
         0, 47, "Relatório 01 já tem nome"},
        {"a report named as another with a no-break space after it", none,
         [] { return Tolvo_NomeiaRelatorioGerencialMFD("05", "Geral\xa0"); }, 0, 47,
         "Nome já programado - Relatório 01"},
        {"a report named as another", none, [] { return Tolvo_NomeiaRelatorioGerencialMFD("05", "GERAL"); },
         0, 47, "Relatório 01"},
        {"a department", none, [] { return Tolvo_NomeiaDepartamento(1, "Padaria"); }, 1, 0, "Sem erro"},
        {"a department is named once", none, [] { return Tolvo_NomeiaDepartamento(1, "Bebidas"); }, 0, 47,
         "Nome já programado - Departamento 01 já tem nome"},
        {"a department named as another with no-break spaces", none,
         [] { return Tolvo_NomeiaDepartamento(3, "\xa0PADARIA\xa0"); }, 0, 47,
         "Nome já programado - Departamento 01"},
        {"a department named as another", none, [] { return Tolvo_NomeiaDepartamento(2, "PADARIA "); }, 0, 47,
         "Departamento 01"},
        {"a rate at its limit", none, [] { return Tolvo_ProgramaAliquota("99,99", 0); }, 1, 0, "Sem erro"},
        {"a rate past its field", none, [] { return Tolvo_ProgramaAliquota("100,00", 0); }, 0, 29,
         "Alíquota: até 99,99"},
        {"a rate that is no number", none, [] { return Tolvo_ProgramaAliquota("12,5%", 0); }, -2, 4,
         "Alíquota"},
        {"rounding needs technical intervention", none, [] { return Tolvo_ProgramaArredondamento(); }, 0, 44,
         "intervenção técnica"},
        {"truncation too", none, [] { return Tolvo_ProgramaTruncamento(); }, 0, 44, "intervenção técnica"},
        {"ExecutaLeitura knows LeData", none,
         [] {
             // A writable reply of the documented length, filled with blanks. LeData is accepted
             // but finds no data on fresh memory.
             std::string reply(TOLVO_LEN_EXECUTA_LEITURA, ' ');
             return Tolvo_ExecutaLeitura("LeData", "NomeData=\"DataReducao[1]\"", reply.data());
         },
         0, 64, "Não há dados"},
        {"and nothing else", none,
         [] {
             std::string reply(TOLVO_LEN_EXECUTA_LEITURA, ' ');
             return Tolvo_ExecutaLeitura("LeHora", "", reply.data());
         },
         -2, 4, "LeData"},
    });
    // Report 01 keeps the name Geral after the refused renames above.
    EXPECT_EQ(
        query([](char *b) { return Tolvo_LeNomeRelatorioGerencial("01", b); }, TOLVO_LEN_NOME_RELATORIO),
        "Geral");
    // Each name once in the list, as programmed.
    const std::string methods = query(Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO);
    // find equal to rfind means Dinheiro appears once in the list, so the refused "Dinheiro " left
    // no second entry.
    EXPECT_EQ(methods.find("Dinheiro"), methods.rfind("Dinheiro"));
    EXPECT_NE(methods.find(credito), std::string::npos);
    // With technical intervention set, truncation that was refused with code 44 now succeeds, and
    // the truncation query reports "1".
    settings("IntervencaoTecnica=1\n");
    EXPECT_EQ(Tolvo_ProgramaTruncamento(), 1);
    EXPECT_EQ(query(Tolvo_VerificaTruncamento, TOLVO_LEN_TRUNCAMENTO), "1");
}

// Each row's setup opens a fresh coupon, and check() cancels it afterwards. Limits are tried at
// their edge: 9999,999 passes and 10000 is refused with 29. "1O" holds a letter O, not a zero.
TEST_F(HeaderClaimsTest, ValuesOfDocuments) {
    check({
        {"quantity at its limit", openCoupon, [] { return sell("9999,999", "0,01"); }, 1, 0, "Sem erro"},
        {"quantity past its field", openCoupon, [] { return sell("10000", "0,01"); }, 0, 29,
         "Quantidade: até 9.999,999"},
        {"quantity that is no number", openCoupon, [] { return sell("1O", "0,01"); }, -2, 4, "Quantidade"},
        {"zero quantity", openCoupon, [] { return sell("0", "0,01"); }, -2, 4, "Quantidade"},
        {"unit value past its field", openCoupon, [] { return sell("1", "1000000,00"); }, 0, 29,
         "Valor unitário: até 999.999,99"},
        {"a % discount up to 99,99", openCoupon, [] { return sell("1", "100,00", "%", "99,99"); }, 1, 0,
         "Sem erro"},
        {"a % discount of 100", openCoupon, [] { return sell("1", "10,00", "%", "100,00"); }, 0, 29,
         "Percentual de desconto: até 99,99"},
        {"a % discount of 999,99", openCoupon, [] { return sell("1", "10,00", "%", "999,99"); }, 0, 29,
         "Percentual de desconto: até 99,99"},
        {"a zero % discount of four digits is none", openCoupon,
         [] { return sell("1", "10,00", "%", "0000"); }, 1, 0, "Sem erro"},
        {"a zero % discount", openCoupon, [] { return sell("1", "10,00", "%", "0"); }, 1, 0, "Sem erro"},
        {"a zero $ discount", openCoupon, [] { return sell("1", "10,00", "$", "0,00"); }, 1, 0, "Sem erro"},
        {"a discount that is no number", openCoupon, [] { return sell("1", "10,00", "%", "dez"); }, -2, 4,
         "Percentual"},
        {"item surcharge % up to 999,99", oneItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "A", "%", "999,99"); }, 1, 0, "Sem erro"},
        {"item surcharge % past 999,99", oneItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "A", "%", "1000,00"); }, 0, 29,
         "Percentual de acréscimo: até 999,99"},
        {"item discount % of 100", oneItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "D", "%", "100"); }, 0, 29,
         "Percentual de desconto: até 99,99"},
        {"subtotal discount % of 100", oneItem,
         [] { return Tolvo_AcrescimoDescontoSubtotalMFD("D", "%", "100,00"); }, 0, 29,
         "Percentual de desconto: até 99,99"},
        {"item adjustment past its field", oneItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "A", "$", "1000000,00"); }, 0, 29,
         "Acréscimo no item: até 999.999,99"},
        {"an item of 999.999,99 takes a surcharge",
         [] {
             // 999999,99 is the largest unit value allowed. A surcharge of 0,01 is still accepted
             // because it is judged against the item's total ceiling of 999.999.999,99, not the
             // unit ceiling.
             openCoupon();
             ASSERT_EQ(sell("1", "999999,99"), 1);
         },
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "A", "$", "0,01"); }, 1, 0, "Sem erro"},
        {"the item after its surcharge past its field", bigItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "A", "$", "999999,99"); }, 0, 29,
         "Valor do item: até 999.999.999,99"},
        {"a payment past its field", oneItem,
         [] { return Tolvo_EfetuaFormaPagamento("Dinheiro", "1000000000,00"); }, 0, 29,
         "Valor do pagamento: até 999.999.999,99"},
        {"a payment with three decimals", oneItem,
         [] { return Tolvo_EfetuaFormaPagamento("Dinheiro", "1,001"); }, -2, 4, "Valor"},
        {"a method by its name in another case, with blanks", oneItem,
         [] { return Tolvo_EfetuaFormaPagamento(" DINHEIRO ", "10,00"); }, 1, 0, "Sem erro"},
        {"a non-fiscal entry past its field",
         [] { ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1); },
         [] { return Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "1000000000,00"); }, 0, 29,
         "Valor do recebimento: até 999.999.999,99"},
        {"a totalizer by its name in capitals",
         [] { ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1); },
         [] { return Tolvo_EfetuaRecebimentoNaoFiscalMFD("SUPRIMENTO", "1,00"); }, 1, 0, "Sem erro"},
    });
}

// Every length and format the header gives, at its limit and one past it.
TEST_F(HeaderClaimsTest, LengthsAndFormats) {
    // Builds n copies of one character. The one-past rows use B, so their names never equal the A
    // names accepted in the row before.
    const auto text = [](size_t n, char c = 'A') { return std::string(n, c); };
    // Setup that leaves the coupon fully paid (10,00 by method 01), so the next step is
    // TerminaFechamentoCupom.
    const auto paid = [] {
        oneItem();
        ASSERT_EQ(Tolvo_EfetuaFormaPagamento("01", "10,00"), 1);
    };
    // Setup that opens report 01, the one named Geral on fresh memory, so RelatorioGerencial has a
    // report to write into.
    const auto report = [] { ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1); };
    // Names need the day closed: they come first.
    check({
        {"method name of 16", none, [&] { return Tolvo_ProgramaFormaPagamentoMFD(text(16).c_str(), "0"); }, 1,
         0, "Sem erro"},
        {"method name of 17", none,
         [&] { return Tolvo_ProgramaFormaPagamentoMFD(text(17, 'B').c_str(), "0"); }, -2, 4,
         "Forma de pagamento: 1 a 16"},
        {"method name of digits", none, [] { return Tolvo_ProgramaFormaPagamentoMFD("123", "0"); }, -2, 4,
         "não só dígitos"},
        {"method name with a comma", none, [] { return Tolvo_ProgramaFormaPagamentoMFD("Vale, troca", "0"); },
         -2, 4, "sem vírgula"},
        {"totalizer name of 19", none,
         [&] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(3, text(19).c_str()); }, 1, 0, "Sem erro"},
        {"totalizer name of 20", none,
         [&] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(4, text(20, 'B').c_str()); }, -2, 4,
         "Nome: 1 a 19"},
        {"totalizer 31", none, [] { return Tolvo_NomeiaTotalizadorNaoSujeitoIcms(31, "Troco"); }, -2, 4,
         "Totalizador: índice de 1 a 30"},
        {"report name of 30", none, [&] { return Tolvo_NomeiaRelatorioGerencialMFD("03", text(30).c_str()); },
         1, 0, "Sem erro"},
        {"report name of 31", none,
         [&] { return Tolvo_NomeiaRelatorioGerencialMFD("04", text(31, 'B').c_str()); }, -2, 4,
         "Nome: 1 a 30"},
        {"report 21", none, [] { return Tolvo_NomeiaRelatorioGerencialMFD("21", "Vendas"); }, -2, 4,
         "Relatório: índice de 01 a 20"},
        {"department name of 10", none, [&] { return Tolvo_NomeiaDepartamento(3, text(10).c_str()); }, 1, 0,
         "Sem erro"},
        {"department name of 11", none, [&] { return Tolvo_NomeiaDepartamento(4, text(11, 'B').c_str()); },
         -2, 4, "Nome: 1 a 10"},
        {"department 21", none, [] { return Tolvo_NomeiaDepartamento(21, "Bebidas"); }, -2, 4,
         "Departamento: índice de 1 a 20"},
        {"rate kind 2", none, [] { return Tolvo_ProgramaAliquota("12,00", 2); }, -2, 4,
         "Tipo: 0 (ICMS) ou 1"},
        {"rate of four digits", none, [] { return Tolvo_ProgramaAliquota("0700", 1); }, 1, 0, "Sem erro"},
    });
    // Document rows come after the name rows because names need the day closed. Worked limits: 16
    // dashes + 14 digits is a 30-character customer id, and 17 + 14 = 31 is refused.
    // Authentication text may be 50 minus the lines, so 10 lines allow 40 characters and refuse
    // 41. After 50 lines it may reach 618.
    check({
        {"customer id of 30 with 14 digits", none,
         [&] { return Tolvo_AbreCupomMFD((text(16, '-') + "11222333000181").c_str(), "", ""); }, 1, 0,
         "Sem erro"},
        {"customer id of 31", none,
         [&] { return Tolvo_AbreCupomMFD((text(17, '-') + "11222333000181").c_str(), "", ""); }, -2, 4,
         "CNPJ/CPF"},
        {"customer id of 15 digits", none, [] { return Tolvo_AbreCupomMFD("112223330001810", "", ""); }, -2,
         4, "até 14 dígitos"},
        {"customer name of 40", none, [&] { return Tolvo_AbreCupomMFD("", text(40).c_str(), ""); }, 1, 0,
         "Sem erro"},
        {"customer name of 41", none, [&] { return Tolvo_AbreCupomMFD("", text(41).c_str(), ""); }, -2, 4,
         "Nome: até 40"},
        {"address of 80", none, [&] { return Tolvo_AbreCupomMFD("", "", text(80).c_str()); }, 1, 0,
         "Sem erro"},
        {"address of 81", none, [&] { return Tolvo_AbreCupomMFD("", "", text(81).c_str()); }, -2, 4,
         "Endereço: até 80"},
        {"item code of 14", openCoupon,
         [&] { return Tolvo_VendeItem(text(14, '7').c_str(), "A", "01", "I", "1", 2, "1,00", "", ""); }, 1, 0,
         "Sem erro"},
        {"item code of 15", openCoupon,
         [&] { return Tolvo_VendeItem(text(15, '7').c_str(), "A", "01", "I", "1", 2, "1,00", "", ""); }, -2,
         4, "Código: até 14"},
        {"description of 200", openCoupon,
         [&] { return Tolvo_VendeItem("1", text(200).c_str(), "01", "I", "1", 2, "1,00", "", ""); }, 1, 0,
         "Sem erro"},
        {"description of 201", openCoupon,
         [&] { return Tolvo_VendeItem("1", text(201).c_str(), "01", "I", "1", 2, "1,00", "", ""); }, -2, 4,
         "Descrição: de 1 a 200"},
        {"no description", openCoupon,
         [] { return Tolvo_VendeItem("1", "", "01", "I", "1", 2, "1,00", "", ""); }, -2, 4, "Descrição"},
        {"a rate code past 16", openCoupon,
         [] { return Tolvo_VendeItem("1", "A", "17", "I", "1", 2, "1,00", "", ""); }, -2, 4,
         "Alíquota: 01 a 16"},
        {"a rate not programmed", openCoupon,
         [] { return Tolvo_VendeItem("1", "A", "05", "I", "1", 2, "1,00", "", ""); }, 0, 20,
         "Alíquota não programada"},
        {"ISSQN exempt", openCoupon,
         [] { return Tolvo_VendeItem("1", "A", "IS", "I", "1", 2, "1,00", "", ""); }, 1, 0, "Sem erro"},
        {"a fraction with I", openCoupon,
         [] { return Tolvo_VendeItem("1", "A", "01", "I", "1,5", 2, "1,00", "", ""); }, -2, 4,
         "sem decimais com o tipo I"},
        {"an item that is not there", oneItem, [] { return Tolvo_CancelaItemGenerico("2"); }, 0, 21,
         "Item inexistente"},
        {"a method not programmed", oneItem, [] { return Tolvo_EfetuaFormaPagamento("20", "1,00"); }, 0, 26,
         "Forma de pagamento não programada"},
        {"closing message of 492", paid, [&] { return Tolvo_TerminaFechamentoCupom(text(492).c_str()); }, 1,
         0, "Sem erro"},
        {"closing message of 493", paid, [&] { return Tolvo_TerminaFechamentoCupom(text(493).c_str()); }, -2,
         4, "Mensagem: até 492"},
        {"report text of 618", report, [&] { return Tolvo_RelatorioGerencial(text(618).c_str()); }, 1, 0,
         "Sem erro"},
        {"report text of 619", report, [&] { return Tolvo_RelatorioGerencial(text(619).c_str()); }, -2, 4,
         "Texto: até 618"},
        {"a report not named", none, [] { return Tolvo_AbreRelatorioGerencialMFD("05"); }, 0, 50,
         "Relatório gerencial não programado"},
        {"authentication of 50 - lines", none, [&] { return Tolvo_AutenticacaoMFD("10", text(40).c_str()); },
         1, 0, "Sem erro"},
        {"authentication one past", none, [&] { return Tolvo_AutenticacaoMFD("10", text(41).c_str()); }, -2,
         4, "Texto: até 50 menos as linhas"},
        {"authentication of 618 after 50 lines", none,
         [&] { return Tolvo_AutenticacaoMFD("50", text(618).c_str()); }, 1, 0, "Sem erro"},
        {"authentication past 50 lines", none, [] { return Tolvo_AutenticacaoMFD("51", "A"); }, -2, 4,
         "Linhas: de 00 a 50"},
        {"a cut of kind 2", none, [] { return Tolvo_AcionaGuilhotinaMFD(2); }, -2, 4,
         "Corte: 0 (total) ou 1"},
        {"no cut through a document", openCoupon, [] { return Tolvo_AcionaGuilhotinaMFD(0); }, 0, 10,
         "documento aberto"},
        {"a Z at 24:00:00", none, [] { return Tolvo_ReducaoZ("", "24:00:00"); }, -2, 4, "Hora: hhmmss"},
        {"a Z on the 32nd", none, [] { return Tolvo_ReducaoZ("32/01/24", ""); }, -2, 4, "Data: ddmmaa"},
        {"a reading from after its end", none,
         [] { return Tolvo_LeituraMemoriaFiscalData("02/01/2024", "01/01/2024", "c"); }, -2, 4, "Datas:"},
        {"a reading of no kind", none, [] { return Tolvo_LeituraMemoriaFiscalReducao("1", "2", "x"); }, -2, 4,
         "Tipo da leitura"},
        {"RFD of Z 0", none, [] { return RFD_ConvertedaMFD("0"); }, -2, 4, "CRZ"},
        {"a tape range of kind 3", none, [] { return Tolvo_DownloadMFD("fita.txt", "3", "", "", ""); }, -2, 4,
         "Intervalo"},
    });
    // Report 3 holds the 30 A's from the "report name of 30" row. Asking with "3" rather than "03"
    // finds it too.
    EXPECT_EQ(query([](char *b) { return Tolvo_LeNomeRelatorioGerencial("3", b); }, TOLVO_LEN_NOME_RELATORIO),
              std::string(30, 'A'));
}

// A null pointer for an answer is refused before the printer is asked, port open or not.
TEST_F(HeaderClaimsTest, NullAnswerIsRefusedWithThePortClosedToo) {
    // The port is closed first, to show the null check comes before any use of the port.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    EXPECT_EQ(Tolvo_NumeroCupom(nullptr), -2);
    EXPECT_EQ(errorCode(), 4);
    EXPECT_NE(errorTextUtf8().find("ponteiro nulo"), std::string::npos) << errorTextUtf8();
}

// A zero discount leaves the item at its value: the subtotal shows no discount.
TEST_F(HeaderClaimsTest, ZeroDiscountIsNoDiscount) {
    // Four items of 10,00, each with a different zero discount.
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    for (const auto &[type, value] : {std::pair{"%", "0000"}, {"%", "0"}, {"$", "0,00"}, {"$", "0"}})
        ASSERT_EQ(sell("1", "10,00", type, value), 1) << type << value;
    // Four items of 10,00 make 40,00, shown as 14 digits with two implied decimals. Any discount
    // applied would make it lower.
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000004000");
    // The coupon is closed and its tape downloaded and converted to UTF-8, so the search below
    // looks through the printed tape's text.
    const std::string tape = [&] {
        EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        EXPECT_EQ(Tolvo_DownloadMFD("fita.txt", "0", "", "", ""), 1);
        return base::cp1252ToUtf8(dir.read("fita.txt"));
    }();
    EXPECT_EQ(tape.find("desconto sobre item"), std::string::npos);
}

TEST_F(HeaderClaimsTest, CheckFieldThatDoesNotFitIsNamed) {
    // Layout 001 is 4 lines by 30 columns. Favorecido gets 10 columns, shorter than the 13
    // characters of "Fulano de Tal", and Cidade gets 6, shorter than the 8 of "Salvador". There is
    // no Mensagem entry, and Valor's 10 columns are fewer than the 12 characters of 999999999,99.
    // Fields that do not fit answer 0 with code 74, and figures that do not fit answer code 73,
    // each naming the field.
    dir.write("Cheques.ini", "[001]\r\nLinhas=4\r\nColunas=30\r\nValor=1,21,10\r\nExtenso1=2,1,30\r\n"
                             "Extenso2=3,1,30\r\nFavorecido=4,1,10\r\nCidade=4,12,6\r\n");
    check({
        {"a payee longer than its field", none,
         [] { return Tolvo_ImprimeChequeMFD("001", "1,00", "Fulano de Tal", "", "", "", "", ""); }, 0, 74,
         "Favorecido"},
        {"a city longer than its field", none,
         [] { return Tolvo_ImprimeChequeMFD("001", "1,00", "", "Salvador", "", "", "", ""); }, 0, 74,
         "Cidade"},
        {"a message where the layout has none", none,
         [] { return Tolvo_ImprimeChequeMFD("001", "1,00", "", "", "", "Obrigado", "", ""); }, 0, 74,
         "Mensagem"},
        {"an amount whose figures do not fit", none,
         [] { return Tolvo_ImprimeChequeMFD("001", "999999999,99", "", "", "", "", "", ""); }, 0, 73,
         "Valor em algarismos"},
    });
}

} // namespace
} // namespace emutest
