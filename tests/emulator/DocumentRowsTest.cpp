// The memory's record of every document: its kind, counters and cancelled mark, as the
// fiscal files will read them.
#include "emulator/memory/Store.h"
#include "tests/emulator/Printer.h"

#include <sqlite3.h>
#include <vector>

namespace emutest {
namespace {

// One document row exactly as the memory's document table holds it; every counter starts at zero,
// so a column left unread shows as 0 rather than garbage.
struct Row {
    int64_t coo = 0;
    std::string kind;
    int64_t cancelled = 0, refers = 0, gnf = 0, grg = 0, cdc = 0, ccf = 0;
};

// Opens the memory file read-only and returns every row of the document table in id order. If the
// statement cannot be prepared, `st` stays null, the loop is skipped and the empty result is
// caught by the size check in the test.
std::vector<Row> documents(const std::string &path) {
    std::vector<Row> rows;
    sqlite3 *db = nullptr;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT coo, kind, cancelled, refers, gnf, grg, cdc, ccf FROM document ORDER BY id",
                       -1, &st, nullptr);
    // The null check keeps a failed prepare from stepping a null statement.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        Row r;
        r.coo = sqlite3_column_int64(st, 0);
        r.kind = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        r.cancelled = sqlite3_column_int64(st, 2);
        r.refers = sqlite3_column_int64(st, 3);
        r.gnf = sqlite3_column_int64(st, 4);
        r.grg = sqlite3_column_int64(st, 5);
        r.cdc = sqlite3_column_int64(st, 6);
        r.ccf = sqlite3_column_int64(st, 7);
        rows.push_back(r);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

using DocumentRowsTest = PrinterTest;

// Each call below makes one document, so the rows come back in this order with COO 1 to 9.
TEST_F(DocumentRowsTest, EveryKindIsRecordedAndCountedOnce) {
    // A cancelled coupon still takes a CCF: its row has ccf 1.
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1); // COO 1: cancelled while open
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1); // COO 2: cancelled while open
    ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("Suprimento", "5,00"), 1);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1); // COO 3: paid by card
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "9,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Cartao", ""), 1);
    // The linked receipt for the card payment of COO 3; it becomes cancelled once COO 6 reverses
    // it, and it is the only document that raises CDC.
    ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "", ""), 1); // COO 4: CCD
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    // The copy and the reversal each refer to COO 4. Each also raises GNF, from 2 to 3 and then to
    // 4.
    ASSERT_EQ(Tolvo_SegundaViaNaoFiscalVinculadoMFD(), 1);        // COO 5: its copy
    ASSERT_EQ(Tolvo_EstornoNaoFiscalVinculadoMFD("", "", ""), 1); // COO 6: its reversal
    // The reversal stays open until this call closes it.
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    sellCoupon();                                       // COO 7
    // Cancelling after the coupon has closed makes its own NC document referring to COO 7 and
    // marks COO 7 cancelled. Unlike the reversal, it leaves GNF at 4.
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);                 // COO 8: cancels COO 7
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("1"), 1); // COO 9
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);

    // Each row holds the counters as they stand after its document. GNF reads 0,1,1,2,3,4,4,4,5
    // and CCF reads 1,1,2,2,2,2,3,3,3.
    const auto rows = documents(dir.path() + "/mem.sqlite");
    struct Want {
        const char *kind;
        int64_t cancelled, refers, gnf, grg, cdc, ccf;
    } want[] = {
        {"CF", 1, 0, 0, 0, 0, 1}, {"CN", 1, 0, 1, 0, 0, 1}, {"CF", 0, 0, 1, 0, 0, 2},
        {"CC", 1, 0, 2, 0, 1, 2}, {"RG", 0, 4, 3, 1, 1, 2}, {"NC", 0, 4, 4, 1, 1, 2},
        {"CF", 1, 0, 4, 1, 1, 3}, {"NC", 0, 7, 4, 1, 1, 3}, {"RG", 0, 0, 5, 2, 1, 3},
    };
    // ASSERT, so the loop below never indexes past either array.
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each failure is labelled with the COO of its row.
        SCOPED_TRACE("COO " + std::to_string(i + 1));
        // Rows read in id order must carry COO 1..9 with no gap.
        EXPECT_EQ(rows[i].coo, int64_t(i + 1));
        EXPECT_EQ(rows[i].kind, want[i].kind);
        EXPECT_EQ(rows[i].cancelled, want[i].cancelled);
        EXPECT_EQ(rows[i].refers, want[i].refers);
        EXPECT_EQ(rows[i].gnf, want[i].gnf);
        EXPECT_EQ(rows[i].grg, want[i].grg);
        EXPECT_EQ(rows[i].cdc, want[i].cdc);
        EXPECT_EQ(rows[i].ccf, want[i].ccf);
    }
    // NFC counts the cancelled receipt and the reversed CCD; CFC both cancelled coupons.
    std::string last(TOLVO_LEN_DADOS_ULTIMA_REDUCAO, ' ');
    // The Z itself takes COO 10. GNF 5, CCF 3 and GRG 2 carry over from the last row, and the 58
    // characters cover exactly the ten fields and their commas.
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    // The buffer is pre-sized with spaces because the call writes into it in place.
    ASSERT_EQ(Tolvo_DadosUltimaReducaoMFD(last.data()), 1);
    // fields: 00, CRO, CRZ, COO, GNF, CCF, GRG, CFD, NFC, CFC
    EXPECT_EQ(last.substr(0, 58), "00,0001,0001,000010,000005,000003,000002,000000,0002,0002,") << last;
}

// A linked receipt can be reversed right after it (or after its second copy), never once
// another document came between.
TEST_F(DocumentRowsTest, ReversalOnlyRightAfterTheLinkedReceipt) {
    // Round 0 reverses at once. Round 1 sells a coupon in between, and round 2 makes a non-fiscal
    // receipt in between. Each round starts its own card coupon and linked receipt.
    for (int between = 0; between < 3; ++between) {
        SCOPED_TRACE(between);
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "9,00", "", ""), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Cartao", ""), 1);
        ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "", ""), 1);
        ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
        if (between == 1)
            sellCoupon();
        if (between == 2) {
            ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
            ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "1,00"), 1);
            ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        }
        if (between == 0) {
            EXPECT_EQ(Tolvo_EstornoNaoFiscalVinculadoMFD("", "", ""), 1);
            ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
        } else {
            // Refused with 0, and the error code read after it is 55.
            EXPECT_EQ(Tolvo_EstornoNaoFiscalVinculadoMFD("", "", ""), 0);
            EXPECT_EQ(errorCode(), 55);
        }
    }
}

// What the fiscal files read back: a coupon with its items, totalizers and payments.
TEST_F(DocumentRowsTest, StoredDocumentsReadBackWithItemsAndPayments) {
    // The customer's id and name passed here come back as customerId and customerName.
    ASSERT_EQ(Tolvo_AbreCupomMFD("123.456.789-09", "Maria", ""), 1);
    // Quantity 2 at 5,00 nets 1000 cents, and the quantity is stored as 2000.
    ASSERT_EQ(Tolvo_VendeItem("789", "ARROZ", "01", "I", "2", 2, "5,00", "", ""), 1);
    // 3,00 less a 0,50 item discount nets 250.
    ASSERT_EQ(Tolvo_VendeItem("790", "AGUA", "FF", "I", "1", 2, "3,00", "$", "0,50"), 1);
    ASSERT_EQ(Tolvo_VendeItem("791", "SAL", "II", "I", "1", 2, "1,00", "", ""), 1);
    // Cancels the third item. It stays in the item list marked cancelled, and its totalizer shows
    // a net of 0.
    ASSERT_EQ(Tolvo_CancelaItemGenerico("3"), 1);
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "1,25"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Cartao", "5,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "10,00"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    // A later document, so the span of COOs 1 to 1 below has something to leave out.
    ASSERT_EQ(Tolvo_LeituraX(), 1);

    memory::Refusal refusal;
    std::string why;
    // Opens the same memory file through Store directly; on failure `why` carries the reason
    // printed by the assert.
    auto store = memory::Store::open(dir.path() + "/mem.sqlite", ecf::factoryState(), memory::Sync::Full,
                                     refusal, why);
    ASSERT_TRUE(store) << why;
    std::vector<memory::StoredDocument> docs;
    // The callback returns true to go on reading.
    ASSERT_TRUE(store->forEachDocument(memory::Store::Span::Coos, 1, 1, [&](const memory::StoredDocument &d) {
        docs.push_back(d);
        return true;
    }));
    ASSERT_EQ(docs.size(), 1u);
    const auto &d = docs[0];
    EXPECT_EQ(d.row.kind, "CF");
    EXPECT_EQ(d.row.ccf, 1);
    EXPECT_EQ(d.row.customerId, "123.456.789-09");
    EXPECT_EQ(d.row.customerName, "Maria");
    // 1000 + 250 = 1250 (the cancelled item excluded). Less the 1,25 discount that is 1125. Gross
    // 1400 = 1000 + 300 + 100 counts each item before its discount, the cancelled one too.
    EXPECT_EQ(d.row.subtotal, 1250);
    EXPECT_EQ(d.row.disc, 125);
    EXPECT_EQ(d.row.total, 1125);
    EXPECT_EQ(d.row.gross, 1400); // items sold, the cancelled one included
    ASSERT_EQ(d.row.items.size(), 3u);
    EXPECT_EQ(d.row.items[0].code, "789");
    EXPECT_EQ(d.row.items[0].qty, 2000);
    EXPECT_EQ(d.row.items[1].disc, 50);
    EXPECT_TRUE(d.row.items[2].cancelled);
    EXPECT_EQ(d.totalizers, (std::vector<std::string>{"01T1800", "F1", "I1"}));
    EXPECT_EQ(d.nets, (std::vector<ecf::Cents>{1000, 250, 0}));
    ASSERT_EQ(d.row.payments.size(), 2u);
    EXPECT_EQ(d.methods, (std::vector<std::string>{"Cartao", "Dinheiro"}));
    EXPECT_EQ(d.row.payments[1].method, 0);
    EXPECT_EQ(d.row.payments[1].amount, 1000);

    int count = 0;
    ASSERT_TRUE(store->forEachDocument(memory::Store::Span::Whole, 0, 0, [&](const memory::StoredDocument &) {
        // Returning false after the first document stops the walk; forEachDocument still reports
        // success.
        return ++count < 1; // stops early when asked
    }));
    EXPECT_EQ(count, 1);
}

} // namespace
} // namespace emutest
