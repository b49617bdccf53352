// Bringing a memory of an older layout up to date, in one transaction, with what each
// layout added worked out from what the older one holds.
#include "emulator/memory/Store.h"

#include "emulator/memory/Sql.h"
#include "emulator/memory/TapeRuns.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Money.h"
#include "emulator/model/Share.h"

#include <chrono>
#include <sqlite3.h>

namespace memory {
namespace {

// From layout 1 to 2: the customer's address on the documents, a key pair to sign the files
// and documents found by COO.
const char *const kMigrate1 = R"(
ALTER TABLE document ADD COLUMN customer_address BLOB NOT NULL DEFAULT x'';
CREATE INDEX document_by_coo ON document(coo);
CREATE TABLE signing_key(id INTEGER PRIMARY KEY CHECK(id = 1), private_pem BLOB NOT NULL,
                         public_pem BLOB NOT NULL);
)";

// From layout 2 to 3: each item's share of its document's subtotal discount and surcharge
// (the owner data in the working memory grows its municipality code in the same step).
const char *const kMigrate2 = R"(
ALTER TABLE document_item ADD COLUMN sub_disc INTEGER NOT NULL DEFAULT 0;
ALTER TABLE document_item ADD COLUMN sub_surch INTEGER NOT NULL DEFAULT 0;
)";

// From layout 3 to 4: documents found by the Z that closes their day (the COO wraps, so a
// range of COOs cannot find them), each item's rounding or truncation as it was sold, and
// counters that an older version let grow past their width folded as the printer wraps them.
const char *const kMigrate3 = R"(
ALTER TABLE document ADD COLUMN reduction INTEGER NOT NULL DEFAULT 0;
UPDATE document SET reduction = CASE WHEN kind = 'RZ' THEN crz ELSE crz + 1 END;
CREATE INDEX document_by_reduction ON document(reduction);
ALTER TABLE document_item ADD COLUMN truncated INTEGER NOT NULL DEFAULT 0;
UPDATE document SET ccf = (ccf - 1) % 999999 + 1 WHERE ccf > 999999;
UPDATE document SET gnf = (gnf - 1) % 999999 + 1 WHERE gnf > 999999;
UPDATE document SET grg = (grg - 1) % 999999 + 1 WHERE grg > 999999;
UPDATE document SET cdc = (cdc - 1) % 9999 + 1 WHERE cdc > 9999;
)";

// From layout 4 to 5: the working memory from one row to its parts (filled by
// splitWorkingMemory), so that a command writes only the parts it changed.
const char *const kMigrate4 = R"(
CREATE TABLE mt_parts(id INTEGER PRIMARY KEY CHECK(id BETWEEN 1 AND 6), state BLOB NOT NULL);
)";

// From layout 5 to 6: where the tape's runs of one COO on one day begin (as a new memory lays
// them out), filled from the tape in one pass (about 2 s a million lines).
const char *const kMigrate5 = R"(
-- Each line against the one whose id is one less (a line after a gap in the ids gets a row it may
-- not need): one pass, no sort.
INSERT INTO tape_run(id, coo, day)
    SELECT t.id, t.coo, CAST(substr(t.at,1,4) || substr(t.at,6,2) || substr(t.at,9,2) AS INTEGER)
    FROM tape t LEFT JOIN tape p ON p.id = t.id - 1
    WHERE p.id IS NULL OR p.coo != t.coo
       OR CAST(substr(p.at,1,4) || substr(p.at,6,2) || substr(p.at,9,2) AS INTEGER)
          != CAST(substr(t.at,1,4) || substr(t.at,6,2) || substr(t.at,9,2) AS INTEGER);
)";

} // namespace

// The working memory's layout in a file of a given layout.
int Store::stateLayoutOf(int version) {
    return version >= 3 ? ecf::kStateLayout : 1;
}

// Brings an older layout up to date in one transaction, unless another program did already.
// Another program bringing a large memory up to date holds its write for seconds (a year of
// tape takes about six), past one command's wait: an opening finds its write lock taken on a
// memory still of an older layout, and waits for it rather than answering a disk fault. It
// then finds the memory up to date (or brings it there itself, if the other gave up). Past
// this wait the opening answers that the memory is being brought up to date.
constexpr auto kUpdateWait = std::chrono::minutes(5);

bool Store::migrateWaiting(int version, Refusal &refusal) {
    const auto until = std::chrono::steady_clock::now() + kUpdateWait;
    for (;;) {
        failCode_ = 0;
        error_.clear();
        if (migrate(version)) // each try waits out the busy timeout
            return true;
        if ((failCode_ & 0xff) != SQLITE_BUSY)
            return false;
        if (std::chrono::steady_clock::now() >= until) {
            refusal = Refusal::Updating;
            error_ = "memory being brought up to date by another program";
            return false;
        }
    }
}

bool Store::migrate(int version) {
    if (!begin(true))
        return false;
    bool ok = false;
    int now = version;
    {
        Stmt v(db_, "PRAGMA user_version");
        ok = v.row() && v.ok();
        if (ok)
            now = int(v.int64(0));
    }
    // Early memories of layout 1 did not yet say which document a cancellation refers to.
    bool refers = false;
    if (ok && now == 1) {
        Stmt cols(db_, "SELECT name FROM pragma_table_info('document')");
        while (cols.row())
            refers = refers || cols.text(0) == "refers";
        ok = cols.ok();
    }
    if (ok && now == 1 && !refers)
        ok = exec("ALTER TABLE document ADD COLUMN refers INTEGER NOT NULL DEFAULT 0");
    if (ok && now == 1)
        ok = exec(kMigrate1);
    if (ok && now <= 2)
        ok = exec(kMigrate2) && shareOldAdjustments() && updateWorkingMemory(stateLayoutOf(now));
    if (ok && now <= 3) {
        stateLayout_ = ecf::kStateLayout;
        ok = exec(kMigrate3) && foldAndMark();
    }
    if (ok && now <= 4)
        ok = exec(kMigrate4) && splitWorkingMemory();
    if (ok && now <= 5)
        ok = exec(kTapeRuns) && exec(kMigrate5);
    if (ok && now <= 6)
        ok = exec(kFaultTables);
    if (ok)
        ok = exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    if (ok && exec("COMMIT")) {
        inTxn_ = false;
        stateLayout_ = ecf::kStateLayout;
        olderLayout_ = false;
        wholeState_ = false;
        savedValid_ = false;
        return true;
    }
    if (error_.empty())
        fail("cannot bring the memory's layout up to date");
    rollback();
    return false;
}

// Documents closed before the shares were kept: each item's share as the printer made it
// at closing, from the same figures (what the live items were worth, in item order).
bool Store::shareOldAdjustments() {
    Stmt docs(db_, "SELECT id, disc, surch FROM document WHERE disc > 0 OR surch > 0");
    Stmt put(db_, "UPDATE document_item SET sub_disc = ?, sub_surch = ? WHERE doc = ? AND n = ?");
    while (docs.row()) {
        std::vector<int64_t> ns;
        std::vector<ecf::Cents> nets;
        Stmt items(db_, "SELECT n, net FROM document_item WHERE doc = ? ORDER BY n");
        items.int64(1, docs.int64(0));
        while (items.row()) {
            ns.push_back(items.int64(0));
            nets.push_back(items.int64(1));
        }
        if (!items.ok())
            return (error_ = "documents unreadable: " + items.error(), false);
        const auto disc = ecf::shareOut(docs.int64(1), nets), surch = ecf::shareOut(docs.int64(2), nets);
        for (size_t i = 0; i < ns.size(); ++i)
            if ((disc[i] || surch[i]) &&
                !put.int64(1, disc[i]).int64(2, surch[i]).int64(3, docs.int64(0)).int64(4, ns[i]).done())
                return (error_ = "cannot share the adjustments out: " + put.error(), false);
    }
    return docs.ok() || (error_ = "documents unreadable: " + docs.error(), false);
}

// The working memory saved in an older layout, read as it was and saved in today's.
bool Store::updateWorkingMemory(int layout) {
    Stmt mt(db_, "SELECT state FROM mt WHERE id = 1");
    if (!mt.row())
        return mt.ok() || (error_ = "memory unreadable: " + mt.error(), false);
    ecf::State st;
    if (!ecf::loadState(mt.blob(0), st, layout))
        return (error_ = "memory damaged: working memory unreadable", false);
    ecf::updateOwner(st.id);
    Stmt put(db_, "UPDATE mt SET state = ? WHERE id = 1");
    return put.blob(1, ecf::saveState(st)).done() || (error_ = "cannot update the working memory", false);
}

// Layout 4 from layout 3: the working memory's counters that went past their width folded as
// the printer now wraps them, and each recorded item's rounding or truncation: its value tells
// which one made it when the two differ; otherwise either is true of it, and it takes the
// printer's present mode.
bool Store::foldAndMark() {
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    if (!load(s, items, why))
        return (error_ = why, false);
    ecf::Counters &c = s.c;
    for (int32_t *v : {&c.ccf, &c.gnf, &c.grg, &c.cfd, &c.cro})
        *v = ecf::folded(*v, ecf::kMaxCounter);
    for (int32_t *v : {&c.cdc, &c.cfc, &c.nfc, &c.ccdc})
        *v = ecf::folded(*v, ecf::kMaxShortCounter);
    for (auto &n : s.nonFiscal)
        n.count = ecf::folded(n.count, ecf::kMaxShortCounter);
    for (auto &n : s.reports)
        n.count = ecf::folded(n.count, ecf::kMaxShortCounter);
    Stmt state(db_, "UPDATE mt SET state = ? WHERE id = 1");
    if (!state.blob(1, ecf::saveState(s)).done())
        return fail("cannot fold the counters");
    Stmt rows(db_, "SELECT rowid, qty, unit, gross FROM document_item");
    Stmt put(db_, "UPDATE document_item SET truncated = ? WHERE rowid = ?");
    while (rows.row()) {
        const int64_t qty = rows.int64(1), unit = rows.int64(2), gross = rows.int64(3);
        const ecf::Cents rounded = ecf::itemValue(qty, unit, false),
                         truncated = ecf::itemValue(qty, unit, true);
        const bool mark = rounded == truncated ? s.truncation : gross == truncated;
        if (!put.int64(1, mark ? 1 : 0).int64(2, rows.int64(0)).done())
            return fail("cannot mark the items");
    }
    return rows.ok() || fail("cannot read the items");
}

// Layout 5 from layout 4: the working memory read whole, as every check on loading it reads
// it, and written back in its parts in place of the one row.
bool Store::splitWorkingMemory() {
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    if (!load(s, items, why))
        return (error_ = why, false);
    Stmt put(db_, "INSERT INTO mt_parts(id, state) VALUES(?, ?)");
    for (int p = 0; p < ecf::kStateParts; ++p)
        if (!put.int64(1, p + 1).blob(2, ecf::saveStatePart(s, p)).done())
            return fail("cannot split the working memory");
    return exec("DROP TABLE mt") && exec("ALTER TABLE mt_parts RENAME TO mt");
}

} // namespace memory
