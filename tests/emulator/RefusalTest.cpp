// Commands out of sequence or with bad parameters: the result, the error and the status bits.
#include "tests/emulator/Printer.h"

#include <functional>

namespace emutest {
namespace {

using RefusalTest = PrinterTest;

// Leaves a coupon open holding one item (quantity 1 at 1,00 on rate "01"), the state most refusals
// below are tested against. A failing ASSERT here returns from this helper only, and the case that
// called it still runs its command.
void openWithItem() {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
}

// One row of the table: setup brings the printer into the needed state, command is the call that
// must be refused, and the five numbers are its expected answer, error code and the three status
// words read afterwards.
struct Refusal {
    const char *name;
    std::function<void()> setup;
    std::function<int32_t()> command;
    int32_t result, code, ack, st1, st2;
};

// The cases run one after another on the same printer; only the cancel at the end of each loop
// pass separates them. Across the table, st2 always carries 1, and st1 is 2 while a coupon is open
// and 0 otherwise. Parameter errors answer -2 with code 4, ack 21 and st2 128|1, and the other
// refusals answer 0 with ack 6.
TEST_F(RefusalTest, EachRefusalExplainsItselfInTheStatus) {
    const auto none = [] {};
    const Refusal cases[] = {
        {"item without coupon", none,
         [] { return Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""); }, 0, 12, 6, 0, 1},
        {"rate not programmed", openWithItem,
         [] { return Tolvo_VendeItem("1", "A", "05", "I", "1", 2, "1,00", "", ""); }, 0, 20, 6, 2, 16 | 1},
        {"fractional quantity as whole", openWithItem,
         [] { return Tolvo_VendeItem("1", "A", "01", "I", "1,5", 2, "1,00", "", ""); }, -2, 4, 21, 2,
         128 | 1},
        {"garbage unit value", openWithItem,
         [] { return Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,0x", "", ""); }, -2, 4, 21, 2, 128 | 1},
        {"cancel missing item", openWithItem, [] { return Tolvo_CancelaItemGenerico("9"); }, 0, 21, 6, 2, 1},
        {"cancel item twice",
         [] {
             // The first cancellation's answer is ignored. It only has to leave item 1 cancelled,
             // so the command meets a cancelled item (code 22) rather than a missing one (code
             // 21).
             openWithItem();
             Tolvo_CancelaItemGenerico("1");
         },
         [] { return Tolvo_CancelaItemGenerico("1"); }, 0, 22, 6, 2, 1},
        {"unknown payment method", openWithItem, [] { return Tolvo_EfetuaFormaPagamento("Cheque", "1,00"); },
         0, 26, 6, 2, 1},
        {"close before paying", openWithItem, [] { return Tolvo_TerminaFechamentoCupom(""); }, 0, 27, 6, 2,
         1},
        {"second coupon", openWithItem, [] { return Tolvo_AbreCupom(nullptr); }, 0, 10, 6, 2, 1},
        {"Z with a coupon open", openWithItem, [] { return Tolvo_ReducaoZ("", ""); }, 0, 10, 6, 2, 1},
        {"discount over the item", openWithItem,
         [] { return Tolvo_AcrescimoDescontoItemMFD("1", "D", "$", "1,00"); }, 0, 30, 6, 2, 1},
        {"programming with the day open",
         [] {
             // The coupon is opened and then cancelled, so the day has movement but no coupon is
             // open. That is why this row expects st1 0, not 2.
             openWithItem();
             Tolvo_CancelaCupom();
         },
         [] { return Tolvo_ProgramaAliquota("12,00", 0); }, 0, 43, 6, 0, 1},
        {"rounding outside intervention", none, [] { return Tolvo_ProgramaTruncamento(); }, 0, 44, 6, 0, 1},
        {"nothing to cancel", none, [] { return Tolvo_CancelaCupom(); }, 0, 56, 6, 0, 4 | 1},
        {"pay with nothing open", none, [] { return Tolvo_EfetuaFormaPagamento("01", "1,00"); }, 0, 11, 6, 0,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        // Error code, text and status are read after the command and describe it; reading them
        // before it would show the setup's answers.
        EXPECT_EQ(c.command(), c.result);
        EXPECT_EQ(errorCode(), c.code) << errorText();
        // Every error text must stay under 100 bytes.
        EXPECT_LT(errorText().size(), 100u);
        const Status st = status();
        EXPECT_EQ(st.ack, c.ack);
        EXPECT_EQ(st.st1, c.st1);
        EXPECT_EQ(st.st2, c.st2);
        // Resets for the next case. Where no coupon is open this cancel is itself refused, and its
        // answer is not checked.
        Tolvo_CancelaCupom();
    }
}

// The operator's mistakes as a new user makes them: each answer names the field and what it
// takes; the result codes stay those of a malformed parameter.
TEST_F(RefusalTest, RefusedParameterIsNamedWithItsLimit) {
    // Each text is the start of the expected answer: the field, then what it accepts.
    const struct {
        const char *name;
        std::function<int32_t()> command;
        const char *text;
    } cases[] = {
        {"letters in a price", [] { return Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "abc", "", ""); },
         "Parâmetro inválido - Valor unitário: de 0,01 a 999.999,99"},
        {"empty quantity", [] { return Tolvo_VendeItem("1", "A", "01", "I", "", 2, "1,00", "", ""); },
         "Parâmetro inválido - Quantidade: maior que zero, até 3 decimais"},
        {"13-digit quantity",
         [] { return Tolvo_VendeItem("1", "A", "01", "I", "1234567890123", 2, "1,00", "", ""); },
         "Parâmetro inválido - Quantidade: maior que zero, até 3 decimais"},
        {"36-character payment name",
         [] { return Tolvo_ProgramaFormaPagamentoMFD(std::string(36, 'P').c_str(), "1"); },
         "Parâmetro inválido - Forma de pagamento: 1 a 16 caracteres"},
        {"rate with three decimals", [] { return Tolvo_ProgramaAliquota("15,000", 0); },
         "Parâmetro inválido - Alíquota: de 0,01 a 99,99"},
        {"Z at 25:61", [] { return Tolvo_ReducaoZ("", "25:61:00"); }, "Parâmetro inválido - Hora: hhmmss"},
        {"empty report code", [] { return Tolvo_AbreRelatorioGerencialMFD(""); },
         "Parâmetro inválido - Relatório: índice de 01 a 20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // VendeItem needs an open coupon, and only the cases whose names contain "quantity" or
        // "price" get one. Renaming a case changes whether a coupon is opened for it.
        if (std::string(c.name).find("quantity") != std::string::npos ||
            std::string(c.name).find("price") != std::string::npos) {
            ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        }
        EXPECT_EQ(c.command(), -2);
        EXPECT_EQ(errorCode(), 4);
        // rfind(text, 0) == 0 holds only when the answer begins with the text. The UTF-8 form is
        // compared because the expected texts carry accented letters.
        EXPECT_EQ(errorTextUtf8().rfind(c.text, 0), 0u) << errorTextUtf8();
        EXPECT_LT(errorText().size(), 100u);
        Tolvo_CancelaCupom();
    }
}

// A command carried out with paper low says so: the operator must not print it again.
TEST_F(RefusalTest, WarningSaysTheCommandWasCarriedOut) {
    // Both switches on together: the command still runs, answers -27 with error code 0, and the
    // text lists both conditions.
    settings("PoucoPapel=1\nTampaAberta=1\n");
    EXPECT_EQ(Tolvo_ProgramaAliquota("12,00", 0), -27);
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(errorTextUtf8(), "Comando executado, com aviso: Pouco papel, Tampa aberta");
    settings("PoucoPapel=1\n");
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), -27);
    EXPECT_EQ(errorTextUtf8(), "Comando executado, com aviso: Pouco papel");
    // The query itself also answers -27 while paper is low. Its "000001" shows the coupon was
    // really opened.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM, -27), "000001") << "it was printed";
    settings("");
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(errorTextUtf8(), "Sem erro");
}

// The loop programs 15 rates from index 2 on, alternating the second argument. Together with the
// 1800 entry already there they fill all 16 places, so the 17th is refused with st2 8|1.
TEST_F(RefusalTest, RatesCapacityIsSixteen) {
    for (int i = 2; i <= 16; ++i)
        ASSERT_EQ(Tolvo_ProgramaAliquota("0500", i % 2), 1) << i;
    EXPECT_EQ(Tolvo_ProgramaAliquota("0500", 0), 0);
    EXPECT_EQ(status().st2, 8 | 1);
    EXPECT_EQ(query(Tolvo_RetornoAliquotas, TOLVO_LEN_ALIQUOTAS),
              "1800,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500,0500");
}

TEST_F(RefusalTest, FaultSwitchesAreReadAtEveryCommand) {
    settings("PoucoPapel=1\n");
    // Paper low lets the command run: -27, with st1 64 plus the 2 of the open coupon.
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), -27); // it ran
    EXPECT_EQ(status().st1, 64 | 2);
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM, -27), "000001");

    settings("FimPapel=1\n");
    // Paper out refuses the command (0, code 60) and sets st1 128. The indicators then show bits
    // 256, 1024 and 64 together.
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 60);
    EXPECT_EQ(status().st1, 128 | 2);
    int32_t ind = 0;
    EXPECT_EQ(Tolvo_LeIndicadores(&ind), -27);
    EXPECT_EQ(ind & (256 | 1024 | 64), 256 | 1024 | 64);

    settings("TampaAberta=1\n");
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 61);
    EXPECT_EQ(status().st1, 16 | 2);

    // Switched off, even the status and error queries answer 0.
    settings("Desligada=1\n");
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 0);
    int32_t a, b, c, code;
    std::string msg(2048, ' ');
    EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&a, &b, &c), 0);
    EXPECT_EQ(Tolvo_RetornoImpressora(&code, msg.data()), 0);

    // The coupon opened at the start of this test is still open, so the item sells and st1 is back
    // to 2.
    settings("");
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(status().st1, 2);
}

TEST_F(RefusalTest, PortSettingsAndClosedPort) {
    // With the port closed, commands answer 0 with code 1. An ini that only names a port opens
    // with -4, and a memory path that cannot be made opens with -5.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0);
    EXPECT_EQ(errorCode(), 1);
    dir.write("Tolvo.ini", "[Sistema]\nPorta=COM1\n");
    EXPECT_EQ(Tolvo_AbrePortaSerial(), -4);
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=no/such/\x01dir/\n");
    EXPECT_EQ(Tolvo_AbrePortaSerial(), -5);
    settings("");
    EXPECT_EQ(Tolvo_AbrePortaSerial(), 1);
}

} // namespace
} // namespace emutest
