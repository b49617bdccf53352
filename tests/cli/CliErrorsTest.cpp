// What tolvo refuses: bad usage (status 2) and memories it cannot use (status 1), each with a
// message naming what was wrong, and nothing changed.
#include "tests/cli/CliFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace clitest {
namespace {

// One invocation: its arguments, the expected exit status and a piece of text it must print.
struct Case {
    std::vector<std::string> args;
    int exit;
    std::string message; // part of what it says
};

// Runs each case as a separate tolvo process.
void expectAll(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        std::string line;
        // Joins the arguments only to label a failure.
        for (const auto &a : c.args)
            line += a + " ";
        const Result r = tolvo(c.args);
        EXPECT_EQ(r.exit, c.exit) << line << "\n" << r.out << r.err;
        // Searches stderr and stdout together, so a message passes wherever it is printed.
        EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << line << "\n" << r.out << r.err;
    }
}

TEST_F(CliTest, BadUsageExitsTwoNamingTheFault) {
    expectAll({
        {{}, 2, "falta o comando"},
        {{"imprime"}, 2, "comando desconhecido: imprime"},
        {{"--ini", "Tolvo.ini", "--memoria", "mem.sqlite", "estado"}, 2, "não os dois"},
        {{"--memoria"}, 2, "--memoria sem arquivo"},
        {{"--ini", "outro.ini", "estado"}, 2, "arquivo não encontrado: " + dir.path() + "/outro.ini"},
        {{"estado", "agora"}, 2, "estado: argumento a mais: agora"},
        {{"nova", "--talvez"}, 2, "nova: opção desconhecida: --talvez"},
        {{"verificar", "--rapido"}, 2, "opção desconhecida: --rapido"},
        {{"--json", "papel"}, 2, "--json só vale para estado, chave, verificar e falha"},
        {{"papel", "--json"}, 2, "papel: opção desconhecida: --json"},
        {{"--ajuda"}, 0, "uso: tolvo"},
    });
}

TEST_F(CliTest, ChaveRefusesWhatIsNotASwitchOrAState) {
    expectAll({
        {{"chave", "Papel", "liga"}, 2, "chave desconhecida: Papel (chaves: PoucoPapel, FimPapel"},
        {{"chave", "FimPapel", "talvez"}, 2, "use liga ou desliga, não \"talvez\""},
        {{"chave", "FimPapel", "liga", "agora"}, 2, "argumento a mais: agora"},
    });
    // After the refused chave commands, no switch may read true.
    const Result r = tolvo({"chave", "--json"});
    EXPECT_EQ(r.out.find("true"), std::string::npos) << "a refused command changed a switch: " << r.out;
}

TEST_F(CliTest, PapelAndFitaRefuseABadCountOrRange) {
    // Gives the memory COO 1, so that the later 900-901 case is a valid range with no lines in it
    // (exit 1) rather than a usage error (exit 2).
    sellCoupon();
    expectAll({
        {{"papel", "--linhas", "0"}, 2, "--linhas precisa de um número"},
        {{"papel", "--linhas", "dez"}, 2, "não \"dez\""},
        {{"papel", "--linhas", "-3"}, 2, "não \"-3\""},
        {{"papel", "--linhas"}, 2, "--linhas sem valor"},
        {{"fita"}, 2, "diga a faixa com --coo A-B ou com --data"},
        {{"fita", "--coo", "5-2"}, 2, "faixa de COO inválida \"5-2\""},
        {{"fita", "--coo", "x-3"}, 2, "faixa de COO inválida"},
        {{"fita", "--coo", "1-1000000"}, 2, "faixa de COO inválida"},
        {{"fita", "--coo", "1-1", "--data", "01/01/2026"}, 2, "diga a faixa"},
        {{"fita", "--data", "31/02/2026"}, 2, "faixa de datas inválida \"31/02/2026\""},
        {{"fita", "--data", "02/01/2026-01/01/2026"}, 2, "faixa de datas inválida"},
        {{"fita", "--data", "1/1/26"}, 2, "faixa de datas inválida"},
        {{"fita", "--coo", "900-901"}, 1, "nenhuma linha da fita-detalhe nessa faixa"},
    });
}

// Every command on a memory that is not there, or that does not open: status 1, the file named,
// no memory made, nothing written.
TEST_F(CliTest, EveryCommandRefusesAMissingOrDamagedMemory) {
    // A sale first, so the copy has content to damage.
    sellCoupon();
    const std::string damaged = copyMemory("danificada.sqlite");
    {
        // Overwrites bytes 100 to 3999 with 'x'. This leaves SQLite's 100-byte header whole but
        // wrecks the rest of page 1, where the schema lives.
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f << std::string(3900, 'x'); // the schema's page
    }
    // A zero-length file at the memory's name.
    dir.write("vazia.sqlite", "");
    const std::vector<std::vector<std::string>> commands = {
        {"estado"},   {"chave"}, {"chave", "FimPapel", "liga"}, {"papel"}, {"fita", "--coo", "1-1"},
        {"verificar"}};
    struct Memory {
        std::string file, message;
    };
    const Memory memories[] = {
        {dir.path() + "/nenhuma.sqlite", "memória não encontrada: " + dir.path() + "/nenhuma.sqlite"},
        {damaged, "memória recusada: " + damaged + ": memória danificada"},
        {dir.path() + "/vazia.sqlite", "memória recusada: " + dir.path() + "/vazia.sqlite: arquivo vazio"},
    };
    for (const Memory &m : memories) {
        // Each file's bytes are read before all six commands run and compared after them.
        const auto before = dir.read(std::filesystem::path(m.file).filename().string());
        for (auto args : commands) {
            // Puts --memoria first, ahead of each command.
            args.insert(args.begin(), {"--memoria", m.file});
            expectAll({{args, 1, m.message}});
        }
        EXPECT_EQ(dir.read(std::filesystem::path(m.file).filename().string()), before) << m.file;
    }
    // Checks that the missing name was not created as a new memory.
    EXPECT_FALSE(std::filesystem::exists("nenhuma.sqlite"));
}

} // namespace
} // namespace clitest
