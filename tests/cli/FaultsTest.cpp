// Field faults armed with tolvo (another process) and met through the C API, as a POS program's
// test suite would use them.
#include "tests/cli/CliFixture.h"

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using clitest::CliTest;
using clitest::tolvo;

using FaultsTest = CliTest;

std::string coo() {
    char buf[TOLVO_LEN_NUMERO_CUPOM + 1] = {};
    Tolvo_NumeroCupom(buf);
    return buf;
}

// Answers of n calls of NumeroCupom: 1 answered, 0 not.
std::string answers(int n) {
    std::string got;
    char buf[TOLVO_LEN_NUMERO_CUPOM + 1];
    for (int i = 0; i < n; ++i)
        got += Tolvo_NumeroCupom(buf) == 1 ? '1' : '0';
    return got;
}

// The same, in a child process of its own on the same memory.
std::string answersElsewhere(int n) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Tolvo_FechaPortaSerial();
        const std::string got = Tolvo_AbrePortaSerial() == 1 ? answers(n) : "port";
        Tolvo_FechaPortaSerial();
        const ssize_t w = write(fds[1], got.data(), got.size());
        _exit(w == ssize_t(got.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string got;
    char b[256];
    for (ssize_t r; (r = read(fds[0], b, sizeof b)) > 0;)
        got.append(b, size_t(r));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return got;
}

// The answer is lost after the printer closed the coupon: the caller gets 0 and the time-out,
// and the printer, asked, tells the truth: the coupon is closed, its COO used, its total in the GT.
TEST_F(FaultsTest, AnswerLostAfterTheCloseLeavesTheSaleDone) {
    ASSERT_EQ(tolvo({"falha", "arma", "resposta-perdida", "--funcao", "FechaCupomResumido"}).exit, 0);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 1);
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(errorTextUtf8(),
              "Tempo esgotado: a impressora não respondeu (o comando pode ter sido executado)");
    // The next calls answer: the coupon is closed and in the books.
    EXPECT_EQ(coo(), "000001");
    EXPECT_EQ(status().st1 & 2, 0);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000250");
    const auto listed = tolvo({"falha", "--json"});
    EXPECT_TRUE(has(listed.out, "\"falhas\": []")) << listed.out; // spent
    sellCoupon();
    EXPECT_EQ(coo(), "000002");
    EXPECT_EQ(tolvo({"verificar"}).exit, 0);
}

// No answer: nothing is done, the same answer as a lost one.
TEST_F(FaultsTest, NoAnswerDoesNothing) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta"}).exit, 0);
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000000");
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000250");
    EXPECT_EQ(tolvo({"verificar"}).exit, 0);
}

// A refused command whose answer is lost is still refused in the printer; the count is spent.
TEST_F(FaultsTest, AnswerLostOnARefusalKeepsTheRefusal) {
    ASSERT_EQ(tolvo({"falha", "arma", "resposta-perdida"}).exit, 0);
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 0); // no coupon open
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 0);
    EXPECT_EQ(errorCode(), 12); // the real refusal, now that the answer comes
    EXPECT_TRUE(has(tolvo({"falha"}).out, "nenhuma falha armada"));
}

// Triggers: which of six calls of NumeroCupom (1 answered, 0 lost) each arming strikes.
TEST_F(FaultsTest, TriggersStrikeTheCallsTheySay) {
    const struct {
        std::vector<std::string> args;
        std::string pattern;
    } cases[] = {
        {{}, "011111"},
        {{"--vezes", "2"}, "001111"},
        {{"--depois", "2"}, "110111"},
        {{"--depois", "1", "--vezes", "3"}, "100011"},
        {{"--funcao", "NumeroCupom"}, "011111"},
        {{"--funcao", "Tolvo_numerocupom", "--vezes", "2"}, "001111"},
        {{"--funcao", "SubTotal"}, "111111"}, // only SubTotal's calls count
    };
    for (const auto &c : cases) {
        std::string joined;
        for (const auto &a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        std::vector<std::string> args = {"falha", "arma", "resposta-perdida"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(tolvo(args).exit, 0);
        EXPECT_EQ(answers(6), c.pattern);
        ASSERT_EQ(tolvo({"falha", "desarma"}).exit, 0);
    }
}

// At random: the draws follow the seed and the count kept in the memory, so arming the same seed
// again repeats the run, whichever process makes the calls.
TEST_F(FaultsTest, RandomFaultsRepeatFromTheirSeed) {
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta", "--acaso", "25%", "--semente", "42"}).exit, 0);
    const std::string first = answers(80);
    EXPECT_TRUE(has(tolvo({"falha", "--json"}).out, "\"sorteios\": 80"));
    const auto lost = std::count(first.begin(), first.end(), '0');
    EXPECT_GT(lost, 8);
    EXPECT_LT(lost, 32);
    ASSERT_EQ(tolvo({"falha", "desarma"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta", "--acaso", "0,25", "--semente", "42"}).exit, 0);
    std::string again = answers(30);
    again += answersElsewhere(30);
    again += answers(20);
    EXPECT_EQ(again, first);
    ASSERT_EQ(tolvo({"falha", "desarma"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta", "--acaso", "0,25", "--semente", "43"}).exit, 0);
    EXPECT_NE(answers(80), first);
}

// One command undoes it all: faults, roll and speed set in the memory.
TEST_F(FaultsTest, DisarmUndoesEverything) {
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta", "--vezes", "5"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "arma", "resposta-perdida", "--acaso", "0,5"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "bobina", "100"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "velocidade", "1000", "--latencia", "1"}).exit, 0);
    const auto listed = tolvo({"falha"});
    EXPECT_TRUE(has(listed.out, "sem-resposta      5 vezes")) << listed.out;
    EXPECT_TRUE(has(listed.out, "bobina: 100 linhas, 0 usadas")) << listed.out;
    EXPECT_TRUE(has(listed.out, "velocidade: 1000 linhas por segundo, latência 1 ms")) << listed.out;
    const auto undone = tolvo({"falha", "desarma"});
    EXPECT_EQ(undone.exit, 0);
    EXPECT_EQ(undone.out, "nenhuma falha armada\nbobina: sem fim\nvelocidade: instantânea\n");
    EXPECT_EQ(coo(), "000000");
}

TEST_F(FaultsTest, UsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {"falha", "arma"},
        {"falha", "arma", "fumaça"},
        {"falha", "arma", "sem-resposta", "--acaso", "2"},
        {"falha", "arma", "sem-resposta", "--acaso", "0"},
        {"falha", "arma", "sem-resposta", "--semente", "3"},
        {"falha", "arma", "sem-resposta", "--vezes", "0"},
        {"falha", "arma", "sem-resposta", "--depois", "-1"},
        {"falha", "arma", "sem-resposta", "--latencia", "5"},
        {"falha", "desarma", "--vezes", "1"},
        {"falha", "bobina"},
        {"falha", "bobina", "muito"},
        {"falha", "velocidade", "10", "--vezes", "2"},
        {"falha", "apaga"},
    };
    for (const auto &args : wrong) {
        SCOPED_TRACE(args.back());
        const auto r = tolvo(args);
        EXPECT_EQ(r.exit, 2) << r.err;
        EXPECT_TRUE(has(r.err, "tolvo: falha")) << r.err;
    }
    EXPECT_TRUE(has(tolvo({"falha"}).out, "nenhuma falha armada"));
}

// A roll of 30 lines: paper low near its end, paper end at it (in the middle of a coupon, which
// stays open), and a new roll lets the coupon go on.
TEST_F(FaultsTest, RollEndsMidCouponAndANewOneGoesOn) {
    ASSERT_EQ(tolvo({"falha", "bobina", "30"}).exit, 0);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    int32_t r = 1;
    int sold = 0, low = 0;
    while (r == 1 || (r == -27 && !(status().st1 & 128))) {
        r = Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", "");
        ASSERT_NE(r, 0) << errorTextUtf8();
        ++sold;
        if (r == -27 && (status().st1 & 64) && !low)
            low = sold;
    }
    EXPECT_GT(low, 0);
    EXPECT_EQ(status().st1 & (128 | 2), 128 | 2); // paper end, the coupon open
    EXPECT_TRUE(has(errorTextUtf8(), "Fim do papel"));
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 60);
    ASSERT_EQ(tolvo({"falha", "troca-bobina"}).exit, 0);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL),
              "0000000000000" + std::to_string(100000 + (sold + 1) * 100).substr(1));
    EXPECT_EQ(tolvo({"verificar"}).exit, 0);
}

// Power lost while an item prints: the item did not happen (the coupon stays open with what it
// had, the COO unchanged), the caller gets the time-out; what reached the paper before the cut is
// on the paper only, never on the detail tape the fiscal files come from.
TEST_F(FaultsTest, PowerCutOnAnItemLeavesTheCouponAsItWas) {
    ASSERT_EQ(tolvo({"falha", "arma", "queda-de-energia"}).exit, 0);
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000000") << "a query prints nothing";
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 0) << "the opening prints: struck";
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(status().st1 & 2, 0) << "no coupon opened";
    ASSERT_EQ(tolvo({"falha", "arma", "queda-de-energia", "--funcao", "VendeItem", "--depois", "1"}).exit, 0);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "PRIMEIRO", "01", "I", "1", 2, "2,50", "", ""), 1);
    const std::string open = coo();
    const std::string longName(120, 'C'); // an item of several lines, cut part way
    EXPECT_EQ(Tolvo_VendeItem("8", longName.c_str(), "01", "I", "1", 2, "4,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(coo(), open);
    EXPECT_EQ(status().st1 & 2, 2) << "the coupon stays open";
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000250") << "without the struck item";
    ASSERT_EQ(Tolvo_VendeItem("9", "TERCEIRO", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000350");
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000350");

    const std::string paper = tolvo({"papel"}).out;
    // Two cuts on the paper: the opening's and the item's, each after the lines it had printed.
    const size_t first = paper.find("*** QUEDA DE ENERGIA ***"), sold = paper.find("PRIMEIRO"),
                 cut = paper.find("*** QUEDA DE ENERGIA ***", sold);
    ASSERT_LT(first, sold) << paper;
    ASSERT_NE(cut, std::string::npos) << paper;
    EXPECT_LT(sold, paper.find("CCCCCCCCCC")) << "the item's first lines before the mark";
    EXPECT_LT(paper.find("CCCCCCCCCC"), cut);
    EXPECT_GT(paper.find("TERCEIRO"), cut);
    const auto tape = tolvo({"fita", "--coo", open});
    ASSERT_EQ(tape.exit, 0) << tape.err;
    EXPECT_TRUE(has(tape.out, "TERCEIRO")) << tape.out;
    EXPECT_FALSE(has(tape.out, "QUEDA DE ENERGIA"));
    EXPECT_FALSE(has(tape.out, "CCCCCCCCCC"));
    const auto check = tolvo({"verificar"});
    EXPECT_EQ(check.exit, 0) << check.out << check.err;
}

// Power lost on the close: the coupon stays open and unpaid; closed again, it is sold once.
TEST_F(FaultsTest, PowerCutOnTheCloseLeavesTheCouponOpen) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "2,50", "", ""), 1);
    ASSERT_EQ(tolvo({"falha", "arma", "queda-de-energia"}).exit, 0);
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(status().st1 & 2, 2);
    EXPECT_EQ(coo(), "000001");
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000000");
    EXPECT_TRUE(has(tolvo({"papel"}).out, "*** QUEDA DE ENERGIA ***"));
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000250");
    EXPECT_EQ(tolvo({"verificar"}).exit, 0);
}

// The roll and the speed from Tolvo.ini; the caller waits at least the latency set.
TEST_F(FaultsTest, IniSetsTheRollAndTheSpeed) {
    settings("Bobina=500\nLatencia=40\nLinhasPorSegundo=1000\n");
    const auto listed = tolvo({"falha"});
    EXPECT_TRUE(has(listed.out, "bobina: 500 linhas, 0 usadas  (pelo Tolvo.ini)")) << listed.out;
    EXPECT_TRUE(has(listed.out, "latência 40 ms  (pelo Tolvo.ini)")) << listed.out;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_TRUE(has(tolvo({"falha"}).out, "bobina: 500 linhas, ")) << "lines counted";
    EXPECT_FALSE(has(tolvo({"falha"}).out, " 0 usadas"));
}

} // namespace
