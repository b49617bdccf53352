// tolvo verificar on a memory with days of every kind of document: clean as the printer left
// it, and each kind of fault planted in a copy named by the check it breaks.
#include "emulator/files/Ead.h"
#include "emulator/memory/Store.h"
#include "emulator/model/State.h"
#include "tests/cli/CliFixture.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/OutsideSql.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace clitest {
namespace {

// Put back after a planted edit has dropped it, so the copy keeps its append-only guard and only
// the check the fault is named for can fail; the "open to changes" fault drops it and never
// restores it.
const char *const kKeepUpdate = "CREATE TRIGGER fiscal_memory_keep_update BEFORE UPDATE ON fiscal_memory "
                                "BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END;";
// Restored after the "Z taken out" fault deletes a row, for the same reason as kKeepUpdate.
const char *const kKeepDelete = "CREATE TRIGGER fiscal_memory_keep_delete BEFORE DELETE ON fiscal_memory "
                                "BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END;";

class AuditTest : public CliTest {
protected:
    // Two reduced days and an open one: discounts, a cancelled item and coupon, a receipt, a
    // report, an X reading, a coupon left open, and the signing key of an RFD file.
    void SetUp() override {
        CliTest::SetUp();
        // Each C API call returns 1 on success; an ASSERT failing here ends SetUp, so no test runs
        // on a half-built memory.
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("1", "ARROZ", "01", "I", "2", 2, "10,00", "%", "10"), 1);
        ASSERT_EQ(Tolvo_VendeItem("2", "FEIJAO", "FF", "I", "1", 2, "5,00", "", ""), 1);
        ASSERT_EQ(Tolvo_VendeItem("3", "SAL", "II", "I", "3", 2, "1,10", "", ""), 1);
        // The item is cancelled after it was sold, so the memory holds a cancelled item row; the
        // totalizadores fault below picks its target only among items and coupons with cancelled =
        // 0.
        ASSERT_EQ(Tolvo_CancelaItemGenerico("2"), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "1,00"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        // The 4,00 coupon is sold and closed, then cancelled, giving the day a cancelled coupon
        // beside the live one.
        sellCoupon("4,00");
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
        // A non-fiscal receipt on totalizer 02, which PaperAudit's comments name Suprimento.
        ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
        ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "5,00"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
        ASSERT_EQ(Tolvo_RelatorioGerencial("TEXTO DO RELATORIO"), 1);
        ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
        ASSERT_EQ(Tolvo_LeituraX(), 1);
        // First reduction: Z nº 1 covers everything above.
        closeDay();
        sellCoupon("2,50");
        // Second reduction: Z nº 2's day holds only the 2,50 coupon, which the venda bruta fault
        // relies on (2,50 + 1,00 planted = 3,50 against 2,50).
        closeDay();
        // The third day is never reduced and ends with a coupon still open, so the audit must
        // accept an open day and an open document.
        sellCoupon("7,00");
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("9", "ABERTO", "01", "I", "1", 2, "1,00", "", ""), 1);
        // Leaves the signing_key row that the chave check reads and the key faults later rewrite.
        ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    }
};

// One check's object in verificar's JSON.
std::string checkOf(const std::string &json, const std::string &key) {
    // Finds the object that opens with this check's name. A missing check gives "", so every has()
    // on it fails rather than matching something else.
    const size_t at = json.find("{\"nome\": \"" + key + "\"");
    if (at == std::string::npos)
        return "";
    // Cuts up to the object's "achados_nao_listados" field. If that field never follows, the
    // length is npos - at, and substr clamps it, so the rest of the text is returned.
    return json.substr(at, json.find("\"achados_nao_listados\"", at) - at);
}

// The six checks AuditTest expects verificar to report; PaperAudit names other checks (documentos,
// papel, sequencias, nao_fiscais) and does not use this list.
const char *const kChecks[] = {"memoria_fiscal", "grande_total", "totalizadores",
                               "fita",           "contadores",   "chave"};

TEST_F(AuditTest, AMemoryThePrinterKeptHoldsAndIsLeftAsItWas) {
    // Joins the main file and its -wal journal, so a write that lands only in the journal also
    // counts as a change.
    auto bytes = [&] { return dir.read("mem.sqlite") + dir.read("mem.sqlite-wal"); };
    const std::string before = bytes();
    Result r = tolvo({"verificar"});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "Resultado: tudo confere")) << r.out;
    EXPECT_TRUE(has(r.out, "[ok]     Memória fiscal: reduções Z em ordem e só acrescidas: 2 reduções Z"))
        << r.out;
    EXPECT_TRUE(has(r.out, "chave presente")) << r.out;
    r = tolvo({"verificar", "--json"});
    EXPECT_EQ(r.exit, 0) << r.out;
    // Matches the exact layout, a newline and two spaces of indent, so any change in the JSON
    // formatting breaks this line.
    EXPECT_TRUE(has(r.out, "\"confere\": true,\n  \"achados\": 0")) << r.out;
    for (const char *key : kChecks)
        EXPECT_TRUE(has(checkOf(r.out, key), "\"confere\": true")) << key << "\n" << r.out;
    // Compared only after both runs, so neither the text nor the JSON form of verificar may touch
    // the memory.
    EXPECT_TRUE(bytes() == before) << "verificar wrote to the memory";
}

// Rewrites Z number crz of the memory at path through change.
void editZ(const std::string &path, int crz, const std::function<void(ecf::ZRecord &)> &change) {
    // Opens the copy directly, bypassing tolvo, to rewrite one Z blob the way an outside program
    // could.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM fiscal_memory WHERE crz = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, crz);
    // A crz with no row fails here; the ASSERT returns from editZ at once.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    ecf::ZRecord z;
    // Decodes the stored blob into a ZRecord, so change can edit fields rather than bytes; a blob
    // that does not decode fails the test.
    ASSERT_TRUE(ecf::loadZ(std::string(static_cast<const char *>(sqlite3_column_blob(st, 0)),
                                       size_t(sqlite3_column_bytes(st, 0))),
                           z));
    // The statement is finalized before the callback runs and the handle is reused for the UPDATE.
    sqlite3_finalize(st);
    change(z);
    const std::string data = ecf::saveZ(z);
    // fiscal_memory rejects every UPDATE while its trigger stands, so the trigger is dropped only
    // around the write.
    sqlite3_exec(db, "DROP TRIGGER fiscal_memory_keep_update", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "UPDATE fiscal_memory SET data = ? WHERE crz = ?", -1, &st, nullptr);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since data is a local string.
    sqlite3_bind_blob(st, 1, data.data(), int(data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, crz);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    // The trigger is recreated afterward so the guard looks intact and only the Z's contents
    // differ.
    EXPECT_EQ(sqlite3_exec(db, kKeepUpdate, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Turns a SQL text into a planter for the fault tables. statements is captured by value because
// the lambda outlives the argument; the ASSERT inside it returns only from the lambda.
std::function<void(const std::string &)> sql(const std::string &statements) {
    return [statements](const std::string &path) { ASSERT_EQ(emutest::sql(path, statements), SQLITE_OK); };
}

TEST_F(AuditTest, EachPlantedFaultIsNamedByTheCheckItBreaks) {
    memory::KeyPair other;
    // A second key pair, whose public half is later planted beside this memory's private half.
    ASSERT_TRUE(files::makeKeyPair(other));
    struct Fault {
        const char *name;
        std::function<void(const std::string &)> plant;
        const char *check;
        std::string named;
    };
    // Each entry: what is planted, how, the one check it must fail and part of that check's
    // finding. For example, Z 1's gt + 100 makes Z 2's GT no longer follow from it, and a ccf of
    // 1000000 is one past the six-digit limit 999999.
    const Fault faults[] = {
        {"a Z taken out",
         sql(std::string("DROP TRIGGER fiscal_memory_keep_delete; DELETE FROM fiscal_memory WHERE "
                         "crz = 1; ") +
             kKeepDelete),
         "memoria_fiscal", "Z nº 2 gravado onde se esperava o Z nº 1"},
        {"a Z unreadable",
         sql(std::string(
                 "DROP TRIGGER fiscal_memory_keep_update; UPDATE fiscal_memory SET data = x'00' WHERE "
                 "crz = 2; ") +
             kKeepUpdate),
         "memoria_fiscal", "Z nº 2 ilegível"},
        {"the fiscal memory open to changes", sql("DROP TRIGGER fiscal_memory_keep_update"), "memoria_fiscal",
         "falta a sua proteção de só acréscimo"},
        {"a GT that does not follow",
         [](const std::string &path) { editZ(path, 1, [](ecf::ZRecord &z) { z.gt += 100; }); },
         "grande_total", "Z nº 2: GT de R$"},
        {"an item worth more than its day counted",
         sql("UPDATE document_item SET gross = gross + 100 WHERE rowid = (SELECT MIN(i.rowid) FROM "
             "document_item i "
             "JOIN document d ON d.id = i.doc WHERE d.kind = 'CF' AND d.cancelled = 0 AND i.cancelled = 0 "
             "AND "
             "d.reduction = 1)"),
         "totalizadores", "dia do Z nº 1"},
        {"a coupon worth more than its day's venda bruta",
         sql("UPDATE document SET gross = gross + 100 WHERE id = (SELECT MIN(id) FROM document WHERE kind = "
             "'CF' "
             "AND reduction = 2)"),
         "totalizadores", "os cupons somam R$ 3,50 e a venda bruta é R$ 2,50"},
        {"a report's lines torn off the tape",
         sql("DELETE FROM tape WHERE coo = (SELECT MIN(coo) FROM document WHERE kind = 'RG')"), "fita",
         "sem linhas na fita-detalhe"},
        {"a line dated before the one above it",
         sql("UPDATE tape SET at = '2000-01-01 00:00:00' WHERE id = (SELECT MAX(id) FROM tape)"), "fita",
         "tem data anterior à da linha antes dela"},
        {"a counter past its width",
         sql("UPDATE document SET ccf = 1000000 WHERE id = (SELECT MAX(id) FROM document WHERE kind = 'CF')"),
         "contadores", "CCF 1000000 fora da largura (até 999999)"},
        {"a key cut short", sql("UPDATE signing_key SET private_pem = substr(private_pem, 1, 300)"), "chave",
         "a metade privada da chave está incompleta ou ilegível"},
        {"another key's public half",
         sql("UPDATE signing_key SET public_pem = CAST('" + other.publicPem + "' AS BLOB)"), "chave",
         "a metade pública não é a da chave privada"},
    };
    // Numbers the copies falha1, falha2 and so on, so each fault works on a fresh copy of the
    // untouched fixture memory.
    int n = 0;
    for (const Fault &f : faults) {
        const std::string copy = copyMemory("falha" + std::to_string(++n) + ".sqlite");
        f.plant(copy);
        // --memoria points tolvo at the copy, leaving the fixture's own memory as it was for the
        // next fault.
        const Result r = tolvo({"--memoria", copy, "verificar", "--json"});
        EXPECT_EQ(r.exit, 1) << f.name << "\n" << r.out << r.err;
        const std::string broken = checkOf(r.out, f.check);
        EXPECT_TRUE(has(broken, "\"confere\": false")) << f.name << "\n" << r.out;
        EXPECT_TRUE(has(broken, f.named)) << f.name << ": " << f.named << "\n" << r.out;
        // Every other check must still pass, which is why planters put the dropped triggers back.
        for (const char *key : kChecks) {
            if (std::string(key) != f.check) {
                EXPECT_TRUE(has(checkOf(r.out, key), "\"confere\": true"))
                    << f.name << " broke " << key << "\n"
                    << r.out;
            }
        }
        // The person at the terminal reads the same finding.
        const Result text = tolvo({"--memoria", copy, "verificar"});
        // The text form must also exit 1 and carry the same finding as the JSON.
        EXPECT_EQ(text.exit, 1);
        EXPECT_TRUE(has(text.out, f.named)) << f.name << "\n" << text.out;
    }
}

// A day of a 12,34 coupon between a supply and a withdrawal, a coupon with change and its Z, and
// a sale of the next day: rewritten in the ways one who owns the file would.
class PaperAudit : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // A 300,00 receipt on totalizer 02, commented as Suprimento; being first, it gets COO 1.
        receipt("02", "300,00"); // Suprimento
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        // The 12,34 coupon (COO 2) that kSale finds by total = 1234, since amounts are stored in
        // centavos.
        ASSERT_EQ(Tolvo_VendeItem("1", "QUEIJO", "01", "I", "1", 2, "12,34", "", ""), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        // A 250,00 Sangria on totalizer 01: COO 3, the document the withdrawal rewrite deletes.
        receipt("01", "250,00"); // Sangria
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("2", "PAO", "FF", "I", "1", 2, "5,00", "", ""), 1);
        // Paying 10,00 for a 5,00 item leaves change of 5,00 in the day.
        ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "10,00"), 1);
        ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
        // Z nº 1, the Z the halving rewrite edits; the 1,00 sale afterwards starts a day with no
        // Z.
        closeDay();
        sellCoupon("1,00");
    }
    // Opens a non-fiscal receipt, registers the amount on the given totalizer and closes it in
    // cash.
    void receipt(const char *totalizer, const char *amount) {
        ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
        ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD(totalizer, amount), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    }
};

// What the coupon of 12,34 is in the memory.
const char *const kSale = "(SELECT id FROM document WHERE kind = 'CF' AND total = 1234)";

TEST_F(PaperAudit, EachRewriteOfTheRecordsIsToldByThePaperOrTheSequences) {
    // Requires that the unaltered memory passes first. The second tolvo run is evaluated only to
    // build the failure message.
    ASSERT_EQ(tolvo({"verificar"}).exit, 0) << tolvo({"verificar"}).out;
    struct Rewrite {
        const char *name;
        std::function<void(const std::string &)> plant;
        std::vector<std::pair<const char *, std::string>> findings; // check, part of its finding
    };
    // Worked numbers: halving 12,34 gives 6,17 (617 centavos). The day's venda bruta, 12,34 + 5,00
    // = 17,34, drops by 6,17 to 11,17, the figure the expected paper finding quotes.
    const Rewrite rewrites[] = {
        {"a coupon's total raised by a cent",
         sql(std::string("UPDATE document SET total = total + 1 WHERE id = ") + kSale),
         {{"documentos", "o total registrado é R$ 12,35, mas subtotal R$ 12,34"},
          {"papel", "o total registrado é R$ 12,35, mas o papel imprimiu"}}},
        {"a sale lowered to half in its coupon, item, payment, Z and GT, its paper left",
         [](const std::string &path) {
             ASSERT_EQ(
                 emutest::sql(path,
                              std::string("UPDATE document_item SET unit = 6170, gross = 617, net = 617 "
                                          "WHERE doc = ") +
                                  kSale + "; UPDATE document_payment SET amount = 617 WHERE doc = " + kSale +
                                  "; UPDATE document SET gross = 617, total = 617, subtotal = 617 "
                                  "WHERE id = " +
                                  kSale),
                 SQLITE_OK);
             ecf::ZRecord lowered;
             editZ(path, 1, [&](ecf::ZRecord &z) {
                 // gt, grossSale and methods[0] each lose 617, and any totalizer slot holding 1234
                 // becomes 617, so the Z's sums stay consistent with the lowered coupon.
                 z.gt -= 617, z.grossSale -= 617, z.methods[0] -= 617;
                 for (auto &slot : z.totals.slot)
                     if (slot == 1234)
                         slot = 617;
                 lowered = z;
             });
             // The working memory as another program would leave it: its GT and last Z.
             editState(path, [&](ecf::State &s) {
                 // The working state's GT, day-start GT and last Z are brought in line with the
                 // rewritten Z, so that among the named findings only paper is expected to reveal
                 // the rewrite.
                 s.gt -= 617, s.gtDayStart -= 617;
                 s.lastZ = lowered;
             });
         },
         {{"papel", "o total registrado é R$ 6,17, mas o papel imprimiu"},
          {"papel", "o item 001 vale R$ 6,17, mas o papel imprimiu"},
          {"papel", "o pagamento em Dinheiro é de R$ 6,17, mas o papel imprimiu"},
          {"papel", "VENDA BRUTA DIÁRIA:                        11,17\\\", mas o papel imprimiu"}}},
        {"a withdrawal deleted with its paper",
         [](const std::string &path) {
             // The CN document whose item is on slot 0, that is, totalizer 01, the Sangria.
             const std::string sangria = "(SELECT d.id FROM document d JOIN document_item i ON i.doc = d.id "
                                         "WHERE d.kind = 'CN' AND i.slot = 0)";
             // The temp table keeps the document's id and coo, so each later DELETE can still find
             // them after the earlier ones run. With COO 3 gone, sequencias sees 000002 followed
             // by 000004.
             ASSERT_EQ(
                 emutest::sql(path,
                              "CREATE TEMP TABLE gone AS SELECT id, coo FROM document WHERE id = " + sangria +
                                  "; DELETE FROM tape WHERE coo = (SELECT coo FROM gone); "
                                  "DELETE FROM document_item WHERE doc = (SELECT id FROM gone); "
                                  "DELETE FROM document_payment WHERE doc = (SELECT id FROM gone); "
                                  "DELETE FROM document WHERE id = (SELECT id FROM gone)"),
                 SQLITE_OK);
         },
         {{"sequencias", "COO 000003 sem documento: depois do 000002 vem o 000004"},
          {"nao_fiscais",
           "o totalizador não fiscal 01 (Sangria) tem R$ 250,00 e os comprovantes somam R$ 0,00"}}},
        {"the guard's triggers replaced by ones of their names that never fire",
         sql("DROP TRIGGER fiscal_memory_keep_update; DROP TRIGGER fiscal_memory_keep_delete; "
             "CREATE TRIGGER fiscal_memory_keep_update BEFORE UPDATE ON fiscal_memory WHEN 0 "
             "BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END; "
             "CREATE TRIGGER fiscal_memory_keep_delete BEFORE DELETE ON fiscal_memory WHEN 0 "
             "BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END;"),
         {{"memoria_fiscal", "a memória fiscal aceita alteração e exclusão de um Z: falta a sua proteção"}}},
    };
    // Unlike the fault test, other checks are not required to pass; each listed check must be
    // false and must carry its finding.
    int n = 0;
    for (const Rewrite &w : rewrites) {
        const std::string copy = copyMemory("reescrita" + std::to_string(++n) + ".sqlite");
        w.plant(copy);
        const Result r = tolvo({"--memoria", copy, "verificar", "--json"});
        EXPECT_EQ(r.exit, 1) << w.name << "\n" << r.out << r.err;
        for (const auto &[check, finding] : w.findings) {
            EXPECT_TRUE(has(checkOf(r.out, check), "\"confere\": false")) << w.name << ": " << check << "\n"
                                                                          << r.out;
            EXPECT_TRUE(has(checkOf(r.out, check), finding)) << w.name << ": " << finding << "\n" << r.out;
        }
    }
}

TEST_F(AuditTest, AMemoryThatDoesNotOpenIsAFindingNotAnAudit) {
    const std::string copy = copyMemory("estranha.sqlite");
    // A user_version the program does not know; opening the memory fails before any check runs.
    ASSERT_EQ(emutest::sql(copy, "PRAGMA user_version = 99"), SQLITE_OK);
    const Result r = tolvo({"--memoria", copy, "verificar"});
    EXPECT_EQ(r.exit, 1);
    // The failure to open is reported as an ACHADO with exit 1, not as a usage error.
    EXPECT_TRUE(has(r.out, "[ACHADO] Abertura da memória")) << r.out;
    EXPECT_TRUE(has(r.out, "memória de versão desconhecida")) << r.out;
}

} // namespace
} // namespace clitest

namespace clitest {
namespace {

// The books' days (every kind of adjustment, cancellation, receipt and reading), then an ISSQN
// rate and a day in truncation mode: the audit finds nothing the printer did.
class BooksAudit : public emutest::BooksTest {};

TEST_F(BooksAudit, DaysOfEveryKindOfDocumentHold) {
    movement();
    nextDay();
    // Programs a 05,00 rate; the comment above calls it ISSQN.
    ASSERT_EQ(Tolvo_ProgramaAliquota("05,00", 1), 1);
    // Truncation mode is programmed only between switching IntervencaoTecnica on and off.
    ASSERT_EQ(tolvo({"chave", "IntervencaoTecnica", "liga"}).exit, 0);
    ASSERT_EQ(Tolvo_ProgramaTruncamento(), 1);
    ASSERT_EQ(tolvo({"chave", "IntervencaoTecnica", "desliga"}).exit, 0);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    // Three-decimal quantities and prices with a 0,10 value discount, so rounding and truncation
    // are both exercised before the audit.
    ASSERT_EQ(Tolvo_VendeItem("70", "CONSERTO", "02", "F", "1,333", 3, "3,333", "$", "0,10"), 1);
    ASSERT_EQ(Tolvo_VendeItem("71", "PECA", "01", "F", "0,777", 3, "1,999", "", ""), 1);
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "%", "3,33"), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    const Result r = tolvo({"verificar"});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.find("4 reduções Z") != std::string::npos) << r.out;
}

} // namespace
} // namespace clitest
