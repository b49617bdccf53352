// The commands' main paths: what they show and what they change, seen from the library too.
#include "base/Cp1252.h"
#include "emulator/memory/Store.h"
#include "emulator/model/Clock.h"
#include "emulator/model/Errors.h"
#include "tests/cli/CliFixture.h"
#include "tests/emulator/OutsideSql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace clitest {
namespace {

// One coupon sold and a second left open make COO and CCF 000002, while the grand total holds only
// the closed sale's R$ 1,00, so the check tells a sold coupon from an open one. The ST1 value 66
// is 64 for low paper plus 2 for an open coupon, the same bits the fault tests read from the
// library's status.
TEST_F(CliTest, EstadoShowsThePrinterAsAProgramFindsIt) {
    sellCoupon();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    const std::string ours = serial();
    // The switch comes from Tolvo.ini, not from the memory, which the text marks with "pelo
    // Tolvo.ini".
    settings("PoucoPapel=1\n");

    const Result text = tolvo({"estado"});
    ASSERT_EQ(text.exit, 0) << text.err;
    for (const std::string &part :
         {ours, std::string("Dia:          aberto (movimento de ") + ecf::localNow(0).dmy(),
          std::string("cupom fiscal aberto (COO 000002)"), std::string("COO: 000002  CCF: 000002"),
          std::string("Grande total: R$ 1,00"),
          std::string("ST1:          66 (pouco papel, cupom fiscal aberto)"),
          std::string("Chaves:       PoucoPapel (pelo Tolvo.ini)"), std::string("LOJA EXEMPLO")})
        EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;

    // The JSON is matched by fragments that include commas and a newline with two spaces of
    // indent, so a change to the layout of keys, and not just to values, fails here.
    const Result json = tolvo({"estado", "--json"});
    ASSERT_EQ(json.exit, 0) << json.err;
    for (const std::string &part :
         {"\"serie\": \"" + ours + "\"", std::string("\"dia\": \"aberto\""), std::string("\"coo\": 2,"),
          std::string("\"documento_coo\": 2,"), std::string("\"st1\": 66,"),
          std::string("\"st1_significado\": [\"pouco papel\", \"cupom fiscal aberto\"],"),
          std::string("\"st2\": 0,\n  \"st2_significado\": [],"), std::string("\"gt_centavos\": 100,"),
          std::string("\"PoucoPapel\": true"), std::string("\"FimPapel\": false")})
        EXPECT_TRUE(has(json.out, part)) << part << "\n" << json.out;
}

TEST_F(CliTest, EstadoTellsAPendingZAndAPrinterThatDoesNotAnswer) {
    sellCoupon();
    // The movement date is taken before the clock moves a day (86400 seconds) forward, so the
    // expected text names the day the coupon was sold, which is now past and owes its Z reduction.
    const std::string movement = ecf::localNow(clockShift).dmy();
    clockShift += 86400;
    // With Desligada on, estado still exits 0: it reports the printer as silent rather than
    // failing.
    settings("Desligada=1\n");
    const Result text = tolvo({"estado"});
    ASSERT_EQ(text.exit, 0) << text.err;
    EXPECT_TRUE(has(text.out, "Redução Z pendente (movimento de " + movement + ")")) << text.out;
    EXPECT_TRUE(has(text.out, "a impressora não responde (chave Desligada)")) << text.out;
    // --json before the command name is accepted as well as after it.
    const Result json = tolvo({"--json", "estado"});
    EXPECT_TRUE(has(json.out, "\"dia\": \"reducao_z_pendente\"")) << json.out;
    EXPECT_TRUE(has(json.out, "\"responde\": false")) << json.out;
    EXPECT_TRUE(has(json.out, "redução Z pendente")) << json.out;
}

// The switch set by the command is stored in the memory ("memoria": true, "ini": false), and the
// library's very next AbreCupom is refused with the paper-end error without the port being
// reopened.
TEST_F(CliTest, ChaveSetsASwitchTheLibrarySeesAtItsNextCall) {
    Result r = tolvo({"chave", "FimPapel", "liga"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(has(r.out, "FimPapel            sim     Fim de papel\n")) << r.out;
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0);
    EXPECT_EQ(errorCode(), int32_t(ecf::Err::PaperEnd));

    r = tolvo({"chave", "--json"});
    EXPECT_TRUE(has(r.out, "{\"nome\": \"FimPapel\", \"ligada\": true, \"memoria\": true, \"ini\": false}"))
        << r.out;
    EXPECT_TRUE(has(r.out, "{\"nome\": \"PoucoPapel\", \"ligada\": false")) << r.out;

    // The names are taken in any case, as typed at a terminal.
    r = tolvo({"chave", "fimpapel", "desliga"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Switched off again, the same call succeeds, so the refusal above came from the switch alone.
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 1);
}

// The table's header names its columns, and the state is a yes or a no: the switch that
// switches the printer off, itself off, once read "Desligada  desligada  Desligada".
TEST_F(CliTest, ChaveListsTheSwitchesUnderAHeader) {
    // PoucoPapel comes from the ini and Desligada from the command, so the table shows both
    // sources and only the ini one carries the note.
    settings("PoucoPapel=1\n");
    ASSERT_EQ(tolvo({"chave", "Desligada", "liga"}).exit, 0);
    const Result on = tolvo({"chave"});
    ASSERT_EQ(on.exit, 0) << on.err;
    // The whole output is compared: column widths, the order of the six switches and the yes/no
    // words all count.
    EXPECT_EQ(on.out, "CHAVE               LIGADA  NO PAINEL\n"
                      "PoucoPapel          sim     Pouco papel (ligada pelo Tolvo.ini)\n"
                      "FimPapel            não     Fim de papel\n"
                      "TampaAberta         não     Tampa aberta\n"
                      "Desligada           sim     Desligada\n"
                      "IntervencaoTecnica  não     Intervenção técnica\n"
                      "Gaveta              não     Gaveta aberta\n");
    ASSERT_EQ(tolvo({"chave", "Desligada", "desliga"}).exit, 0);
    // Naming one switch prints the header and only its row.
    EXPECT_EQ(tolvo({"chave", "Desligada"}).out, "CHAVE               LIGADA  NO PAINEL\n"
                                                 "Desligada           não     Desligada\n");
}

// The drawer opened through the library shows as the Gaveta switch on; switching it off closes it,
// and afterwards it is held neither in the memory nor in the ini.
TEST_F(CliTest, ChaveClosesTheDrawerThePrinterOpened) {
    ASSERT_EQ(Tolvo_AcionaGaveta(), 1);
    Result r = tolvo({"chave", "Gaveta"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "CHAVE               LIGADA  NO PAINEL\n"
                     "Gaveta              sim     Gaveta aberta\n");
    ASSERT_EQ(tolvo({"chave", "Gaveta", "desliga"}).exit, 0);
    r = tolvo({"chave", "Gaveta", "--json"});
    EXPECT_EQ(r.out, "[{\"nome\": \"Gaveta\", \"ligada\": false, \"memoria\": false, \"ini\": false}]\n");
}

// The tape's lines in UTF-8, as tolvo prints them.
std::vector<std::string> tapeLines(const std::string &memory) {
    // Opens the memory read-only; when that fails the test is marked failed and an empty list
    // comes back, since store && guards the read.
    memory::Refusal refusal;
    std::string why;
    auto store = memory::Store::openReadOnly(memory, refusal, why);
    EXPECT_TRUE(store) << why;
    std::vector<memory::TapeLine> lines;
    EXPECT_TRUE(store && store->tapeAll(lines));
    std::vector<std::string> out;
    // The tape keeps CP1252 text; converting it here lets the comparison match tolvo's UTF-8
    // output.
    for (const auto &l : lines)
        out.push_back(base::cp1252ToUtf8(l.text));
    return out;
}

// Each line gets its own newline, the last one too, the way tolvo prints them; an empty range
// gives an empty string.
std::string joined(std::vector<std::string>::const_iterator from,
                   std::vector<std::string>::const_iterator to) {
    std::string s;
    for (; from != to; ++from)
        s += *from + "\n";
    return s;
}

TEST_F(CliTest, PapelPrintsTheRollAsTheTapeHoldsIt) {
    sellCoupon();
    sellCoupon("2,00");
    const auto lines = tapeLines(memoryFile());
    // More than ten lines make the three-line tail a strict part of the tape, so the --linhas
    // check cannot pass by printing everything.
    ASSERT_GT(lines.size(), 10u);
    Result r = tolvo({"papel"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, joined(lines.begin(), lines.end()));
    EXPECT_TRUE(has(r.out, "CUPOM FISCAL")) << r.out;

    r = tolvo({"papel", "--linhas", "3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, joined(lines.end() - 3, lines.end()));
}

TEST_F(CliTest, PapelSeguirPicksUpACouponSoldByAnotherProcess) {
    sellCoupon();
    // The follower starts with --linhas 1, so it first shows only the tape's last line; the first
    // coupon's CCF:000001 in its output would mean it printed more.
    Running follow({"papel", "--seguir", "--linhas", "1"});
    ASSERT_TRUE(follow.waitFor("\n", 20)) << "nothing printed: " << follow.out();
    EXPECT_FALSE(has(follow.out(), "CCF:000001")) << "more than the last line: " << follow.out();

    // The coupon is sold by this process; the follower, a separate process, must notice the change
    // in the memory and print the new coupon's lines.
    sellCoupon("3,00");
    ASSERT_TRUE(follow.waitFor("CCF:000002", 20)) << follow.out();
    ASSERT_TRUE(follow.waitFor("3,00", 20)) << follow.out();
    // SIGINT ends follow mode with exit status 0, not a death by signal.
    EXPECT_EQ(follow.interrupt(), 0);
}

TEST_F(CliTest, FitaGivesTheDownloadOfARange) {
    sellCoupon();
    sellCoupon("2,00");
    // The library's own download of the range is the reference: tolvo fita must print the same
    // bytes.
    ASSERT_EQ(Tolvo_DownloadMFD("biblioteca.txt", "2", "1", "1", ""), 1);
    Result r = tolvo({"fita", "--coo", "1-1"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, dir.read("biblioteca.txt"));
    EXPECT_FALSE(has(r.out, "CCF:000002")) << r.out;
    // On a terminal, the same text in the terminal's UTF-8.
    const Result shown = tolvoOnTerminal({"fita", "--coo", "1-1"});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    // r.out holds the single-byte CP1252 form of the text, and the terminal output must equal it
    // converted to UTF-8.
    EXPECT_TRUE(has(r.out, "C\xD3"
                           "DIGO"))
        << r.out;
    EXPECT_EQ(shown.out, base::cp1252ToUtf8(r.out));

    // Every line was printed today: the day's tape is the whole tape.
    ASSERT_EQ(Tolvo_DownloadMFD("inteira.txt", "0", "", "", ""), 1);
    const std::string today = ecf::localNow(clockShift).dmy();
    // With --saida the text goes to the file and nothing reaches standard output.
    r = tolvo({"fita", "--data", today + "-" + today, "--saida", "fita.txt"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("fita.txt"), dir.read("inteira.txt"));
}

// Memories of older layouts, made from today's by the steps the library's layout tests take: 5
// has no index of the tape's runs, 4 keeps the working memory in one row, 3 has no day on its
// documents. tolvo shows them as they are, and asks for the port to bring them up to date where
// it reads their records; it never writes to them.
TEST_F(CliTest, OlderLayoutsAreReadOrNamedNeverUnreadable) {
    // Selling 12,34 gives gt_centavos 1234 and a value that papel must show in every layout.
    sellCoupon("12,34");
    // Layout 5: the tape_run table and its three triggers dropped, version set to 5.
    const std::string layout5 =
        "DROP TRIGGER tape_run_added; DROP TRIGGER tape_run_changed; "
        "DROP TRIGGER tape_run_removed; DROP TABLE tape_run; PRAGMA user_version = 5; ";
    // Layout 4 builds on 5: mt's rows are joined in id order into one BLOB row with id 1, which
    // replaces the table.
    const std::string layout4 =
        layout5 + "CREATE TABLE whole(id INTEGER PRIMARY KEY CHECK(id = 1), state BLOB NOT NULL); "
                  "INSERT INTO whole SELECT 1, CAST(group_concat(CAST(state AS TEXT), '') AS BLOB) "
                  "FROM (SELECT state FROM mt ORDER BY id); DROP TABLE mt; ALTER TABLE whole RENAME TO mt; "
                  "PRAGMA user_version = 4; ";
    // Layout 3 builds on 4: document loses its reduction column and index, and document_item its
    // truncated column.
    const std::string layout3 = layout4 +
                                "DROP INDEX document_by_reduction; ALTER TABLE document DROP COLUMN "
                                "reduction; ALTER TABLE document_item DROP COLUMN truncated; "
                                "PRAGMA user_version = 3";
    const std::pair<int, std::string> layouts[] = {{5, layout5}, {4, layout4}, {3, layout3}};
    for (const auto &[version, steps] : layouts) {
        const std::string copy = copyMemory("formato" + std::to_string(version) + ".sqlite");
        ASSERT_EQ(emutest::sql(copy, steps), SQLITE_OK);
        // The file's bytes are read before tolvo runs, so the end of the loop can show that
        // nothing was written.
        const std::string bytes = dir.read("formato" + std::to_string(version) + ".sqlite");
        const std::string named =
            "memória do formato " + std::to_string(version) + ": abra a porta uma vez para atualizá-la";

        // estado and papel read these layouts; fita and verificar exit 1 and name the layout with
        // the way to update it, verificar on standard output and fita on standard error.
        Result r = tolvo({"--memoria", copy, "estado", "--json"});
        EXPECT_EQ(r.exit, 0) << version << "\n" << r.err;
        EXPECT_TRUE(has(r.out, "\"gt_centavos\": 1234,")) << version << "\n" << r.out;
        r = tolvo({"--memoria", copy, "papel"});
        EXPECT_EQ(r.exit, 0) << version << "\n" << r.err;
        EXPECT_TRUE(has(r.out, "12,34")) << version;
        r = tolvo({"--memoria", copy, "fita", "--coo", "1-1"});
        EXPECT_EQ(r.exit, 1) << version;
        EXPECT_TRUE(has(r.err, named)) << version << "\n" << r.err;
        r = tolvo({"--memoria", copy, "verificar"});
        EXPECT_EQ(r.exit, 1) << version;
        EXPECT_TRUE(has(r.out, named)) << version << "\n" << r.out;
        // Neither message may call the memory unreadable or pass on SQLite's "no such" wording
        // about a missing table or column.
        for (const std::string &text :
             {r.out + r.err, tolvo({"--memoria", copy, "fita", "--coo", "1-1"}).err}) {
            EXPECT_FALSE(has(text, "ilegível")) << version << "\n" << text;
            EXPECT_FALSE(has(text, "no such")) << version << "\n" << text;
        }
        EXPECT_EQ(emutest::userVersion(copy), version);
        EXPECT_TRUE(dir.read("formato" + std::to_string(version) + ".sqlite") == bytes) << version;
    }
}

// A relative Memoria in the ini is resolved against the ini's folder, not the working directory,
// and estado reports it as an absolute path.
TEST_F(CliTest, IniNamesTheMemoryFromItsOwnFolder) {
    std::filesystem::create_directory("loja");
    copyMemory("loja/outra.sqlite");
    dir.write("loja/Tolvo.ini", "[Emulador]\nMemoria=outra.sqlite\n");
    const Result r = tolvo({"--ini", "loja/Tolvo.ini", "estado", "--json"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"memoria\": \"" + dir.path() + "/loja/outra.sqlite\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"serie\": \"" + serial() + "\"")) << r.out;
}

} // namespace
} // namespace clitest
