// Writing the memory: one command's changes in one transaction, and the reads of the
// working memory.
#include "emulator/memory/Store.h"

#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Sql.h"
#include "emulator/model/Printable.h"
#include "emulator/model/Validate.h"

#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <utility>

namespace memory {

// The statements are chained with &&, so preparation stops at the first that fails and fail()
// records SQLite's message. Any statements already prepared stay set and are finalized by the
// destructor. putState_ numbers its parameters: ?1 is the part's id and ?2 its blob.
bool Store::prepareAll() {
    auto prep = [&](sqlite3_stmt *&st, const char *sql) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
    };
    return (prep(putState_, "UPDATE mt SET state = ?2 WHERE id = ?1") &&
            prep(putItem_, "INSERT OR REPLACE INTO doc_item(n, data) VALUES(?, ?)") &&
            prep(clearItems_, "DELETE FROM doc_item") &&
            prep(putLine_, "INSERT INTO tape(coo, at, bold, line) VALUES(?, ?, ?, ?)") &&
            prep(putDoc_, "INSERT INTO document(coo, kind, at, gross, total, cancelled, refers, ccf, gnf, "
                          "grg, cdc, crz, opened, subtotal, disc, surch, customer_id, customer_name, "
                          "customer_address, reduction) "
                          "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") &&
            prep(cancelDoc_, "UPDATE document SET cancelled = 1 WHERE id = "
                             "(SELECT MAX(id) FROM document WHERE coo = ? AND kind = ?)") &&
            prep(putZ_, "INSERT INTO fiscal_memory(crz, movement, data) VALUES(?, ?, ?)")) ||
           fail("cannot prepare the memory's statements");
}

// The registry entry is dropped first, then any open transaction is rolled back, so the file is
// closed with nothing half written.
Store::~Store() {
    forgetMemory(this);
    if (inTxn_)
        rollback();
    // Statements left null by a failed or skipped preparation are passed too; sqlite3_finalize
    // takes a null pointer as a no-op.
    for (auto *st : {putState_, putItem_, clearItems_, putLine_, putDoc_, cancelDoc_, putZ_, dataVersion_,
                     beginRead_, beginWrite_, commit_, rollback_})
        sqlite3_finalize(st);
    // SQLite leaves the journals of a file that was deleted or moved where they are, and the
    // next file opened at that name would take their pages for its own. Ours are emptied into
    // the file they belong to (wherever it went) and taken away; anyone else's stay.
    const bool moved = db_ && id_.ino && !stillAtPath();
    // Whether the file moved is decided while the connection is still open. The TRUNCATE
    // checkpoint then copies the WAL into the file this handle still holds, before the close.
    if (moved)
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
    // The name lock is released only after SQLite has closed the file.
    nameLock_.close();
    // A journal is removed only when the file now at its name has the identity recorded for it, so
    // another file's journal at that name is left alone.
    if (moved)
        for (const auto &[end, id] : {std::pair{"-wal", walId_}, std::pair{"-shm", shmId_}})
            if (id && fileId(path_ + end) == id)
                platform::remove(path_ + end);
}

bool Store::exec(const char *sql) {
    // The SQL text itself becomes the reason, so error_ reads as "<statement>: <SQLite message>".
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool Store::fail(const char *what) {
    // It always answers false, so it can end an || chain as in prepareAll, exec and runCached.
    noteFailure();
    error_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return false;
}

// The statements every command runs are parsed once.
bool Store::runCached(sqlite3_stmt *&st, const char *sql) {
    // The statement is prepared on first use and kept in the member. It is reset but its bindings
    // are not cleared, because these statements take none. Only SQLITE_DONE counts as success.
    if (!st && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return fail(sql);
    const bool ok = sqlite3_step(st) == SQLITE_DONE || fail(sql);
    sqlite3_reset(st);
    return ok;
}

bool Store::begin(bool write) {
    // A transaction left open is rolled back first, so a new command never joins the remains of an
    // earlier one.
    if (inTxn_)
        rollback();
    if (!(write ? runCached(beginWrite_, "BEGIN IMMEDIATE") : runCached(beginRead_, "BEGIN")))
        return false;
    inTxn_ = true;
    return true;
}

void Store::rollback() {
    // If the cached ROLLBACK cannot run, a plain exec is tried. inTxn_ is cleared either way.
    if (inTxn_ && !runCached(rollback_, "ROLLBACK"))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTxn_ = false;
}

bool Store::dataVersion(int64_t &v) {
    // A null dataVersion_ means the statement was never prepared, so no connection is open.
    if (!dataVersion_)
        return fail("memory not open");
    const bool ok = sqlite3_step(dataVersion_) == SQLITE_ROW;
    v = ok ? sqlite3_column_int64(dataVersion_, 0) : -1;
    sqlite3_reset(dataVersion_);
    return ok || fail("data_version");
}

bool Store::changed() {
    int64_t v = -1;
    // A fault reading the version counts as a change: the caller reloads and sees the fault.
    return !dataVersion(v) || v != seenVersion_;
}

bool Store::load(ecf::State &s, std::vector<ecf::Item> &items, std::string &error) {
    // The results are built in locals and moved out only at the end. On any failure the caller's
    // state and items are left as they were.
    ecf::State st;
    std::vector<ecf::Item> its;
    {
        // The rows must carry ids 1, 2, 3... with no gap. For example, ids 1, 2, 4 stop at n = 2
        // because 4 != 3.
        Stmt mt(db_, "SELECT id, state FROM mt ORDER BY id");
        std::array<std::string, ecf::kStateParts> parts;
        size_t n = 0;
        for (; mt.row(); ++n) {
            // Every part in its place: one row before the parts, all of them since.
            if (n >= (wholeState_ ? 1 : parts.size()) || mt.int64(0) != int64_t(n + 1)) {
                error = "memory damaged: working memory out of order";
                return false;
            }
            parts[n] = mt.blob(1);
        }
        if (!mt.ok()) {
            error = "memory unreadable: " + mt.error();
            return false;
        }
        if (n == 0) {
            error = "memory damaged: no working memory";
            return false;
        }
        // Layouts kept whole allow one row. Otherwise exactly kStateParts rows must have been
        // read.
        if (wholeState_ ? !ecf::loadState(parts[0], st, stateLayout_)
                        : n != parts.size() || !ecf::loadStateParts(parts, st, stateLayout_)) {
            error = "memory damaged: working memory unreadable";
            return false;
        }
        Stmt rows(db_, "SELECT n, data FROM doc_item ORDER BY n");
        while (rows.row()) {
            ecf::Item it;
            // Item numbers are 0-based and must follow one another, while the message counts from
            // 1: a bad row n = 0 is reported as "item 1".
            if (rows.int64(0) != int64_t(its.size()) || !ecf::loadItem(rows.blob(1), it)) {
                error = "memory damaged: item " + std::to_string(its.size() + 1) + " unreadable";
                return false;
            }
            its.push_back(std::move(it));
        }
        if (!rows.ok()) {
            error = "memory unreadable: " + rows.error();
            return false;
        }
    }
    // With olderLayout_, counters that an older layout let grow past their width are accepted.
    if (std::string why; !ecf::validState(st, its, why, olderLayout_)) {
        error = "memory damaged: " + why;
        return false;
    }
    // The open document's gross is always derived from the items read, never taken from the stored
    // state.
    st.doc.gross = ecf::documentGross(st.doc, its);
    int64_t v = -1;
    if (!dataVersion(v)) {
        error = error_;
        return false;
    }
    // The version and saved_ are set only after everything checked out. saved_ is what commit()
    // compares each part against.
    seenVersion_ = v;
    saved_ = st;
    savedValid_ = true;
    s = std::move(st);
    items = std::move(its);
    return true;
}

bool Store::writeItems(const ecf::Effects &fx, const std::vector<ecf::Item> &items) {
    // When the items are cleared, the touched items are not written at all. Indices outside items
    // are skipped.
    bool ok = true;
    if (fx.clearItems)
        ok = ok && step(clearItems_);
    for (int32_t i : fx.touchedItems) {
        if (!fx.clearItems && i >= 0 && size_t(i) < items.size()) {
            sqlite3_bind_int64(putItem_, 1, i);
            bindBlob(putItem_, 2, ecf::saveItem(items[size_t(i)]));
            ok = ok && step(putItem_);
        }
    }
    return ok;
}

bool Store::writeDocs(const ecf::State &s, const ecf::Effects &fx, const std::string &at) {
    // The counter i must follow putDoc_'s column list through all 20 placeholders: coo, kind, at
    // (3), nine counters (12), opened (13), three amounts (16), three customer blobs (19) and
    // reduction (20).
    bool ok = true;
    for (const auto &d : fx.docs) {
        int i = 0;
        sqlite3_bind_int64(putDoc_, ++i, d.coo);
        bindText(putDoc_, ++i, d.kind);
        bindText(putDoc_, ++i, at);
        for (int64_t v : {d.gross, d.total, int64_t(d.cancelled), int64_t(d.refers), int64_t(d.ccf),
                          int64_t(d.gnf), int64_t(d.grg), int64_t(d.cdc), int64_t(d.crz)})
            sqlite3_bind_int64(putDoc_, ++i, v);
        bindText(putDoc_, ++i, d.opened);
        for (int64_t v : {d.subtotal, d.disc, d.surch})
            sqlite3_bind_int64(putDoc_, ++i, v);
        bindBlob(putDoc_, ++i, d.customerId);
        bindBlob(putDoc_, ++i, d.customerName);
        bindBlob(putDoc_, ++i, d.customerAddress);
        sqlite3_bind_int64(putDoc_, ++i, d.reduction);
        ok = ok && step(putDoc_);
        if (!ok)
            break;
        // The new row's id is read right after its own insert and becomes the key of its items and
        // payments.
        const int64_t id = sqlite3_last_insert_rowid(db_);
        if (!d.items.empty()) {
            Stmt put(
                db_,
                "INSERT INTO document_item(doc, n, code, descr, qty, unit, gross, disc, surch, net, slot, "
                "totalizer, cancelled, sub_disc, sub_surch, truncated) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (size_t k = 0; k < d.items.size(); ++k) {
                const ecf::Item &it = d.items[k];
                // A document with fewer shares than items gives the remaining items a zero share.
                const ecf::SubtotalShare share = k < d.shares.size() ? d.shares[k] : ecf::SubtotalShare{};
                put.int64(1, id).int64(2, it.n).blob(3, it.code).blob(4, it.desc).int64(5, it.qty);
                put.int64(6, it.unit).int64(7, it.gross).int64(8, it.disc).int64(9, it.surch);
                put.int64(10, it.net()).int64(11, it.slot);
                // coupon items name their partial totalizer, receipt entries their non-fiscal one
                put.text(12, d.kind == "CF"
                                 ? ecf::totalizerCode(s, it.slot)
                                 : s.nonFiscal[size_t(std::clamp(it.slot, 0, ecf::kNonFiscal - 1))].name);
                put.int64(13, it.cancelled ? 1 : 0).int64(14, share.disc).int64(15, share.surch);
                // The mode cannot change while a document is open: it is the one each item had.
                put.int64(16, s.truncation ? 1 : 0);
                ok = ok && put.done();
            }
        }
        if (!d.payments.empty()) {
            Stmt put(db_,
                     "INSERT INTO document_payment(doc, seq, method, name, amount) VALUES(?, ?, ?, ?, ?)");
            int64_t seq = 0;
            for (const auto &p : d.payments) {
                put.int64(1, id)
                    .int64(2, ++seq)
                    .int64(3, p.method + 1)
                    .blob(4, s.methods[size_t(std::clamp(p.method, 0, ecf::kMethods - 1))].name)
                    .int64(5, p.amount);
                ok = ok && put.done();
            }
        }
    }
    return ok;
}

bool Store::commit(const ecf::State &s, const ecf::Effects &fx, const std::vector<ecf::Item> &items,
                   const ecf::DateTime &now) {
    // Without an open transaction, commit() takes the write lock itself. The writes then go in
    // order: items, state parts, tape, documents, cancellation, Z, then COMMIT.
    if (!inTxn_ && !begin(true))
        return false;
    const std::string at = now.iso();
    bool ok = writeItems(fx, items);
    std::array<bool, ecf::kStateParts> written{};
    for (int p = 0; ok && p < ecf::kStateParts; ++p) {
        // A part equal to what this connection last read or wrote is skipped. The UPDATE must
        // touch exactly one row, so a missing part row fails the commit.
        if (savedValid_ && ecf::samePart(s, saved_, p))
            continue;
        sqlite3_bind_int(putState_, 1, p + 1);
        bindBlob(putState_, 2, ecf::saveStatePart(s, p));
        ok = step(putState_) && sqlite3_changes(db_) == 1;
        written[size_t(p)] = true;
    }
    for (const auto &l : fx.lines) {
        sqlite3_bind_int64(putLine_, 1, fx.tapeCoo);
        bindText(putLine_, 2, at);
        sqlite3_bind_int(putLine_, 3, l.bold ? 1 : 0);
        // Nothing that does not print ever lands on the tape, whatever let it through.
        if (ecf::printable(l.text))
            bindBlob(putLine_, 4, l.text);
        else
            bindBlob(putLine_, 4, ecf::blanked(l.text));
        ok = ok && step(putLine_);
    }
    ok = ok && writeDocs(s, fx, at);
    // Only the latest document with that COO and kind is marked cancelled. Finding none makes the
    // commit fail.
    if (ok && fx.cancelledCoo) {
        sqlite3_bind_int64(cancelDoc_, 1, fx.cancelledCoo);
        bindText(cancelDoc_, 2, fx.cancelledKind);
        ok = step(cancelDoc_) && sqlite3_changes(db_) == 1;
    }
    if (ok && fx.z) {
        // Only ever inserted: a Z number already present is a fault of the memory.
        sqlite3_bind_int64(putZ_, 1, fx.z->crz);
        sqlite3_bind_int64(putZ_, 2, fx.z->movementDate);
        bindBlob(putZ_, 3, ecf::saveZ(*fx.z));
        ok = step(putZ_);
    }
    // saved_ takes the written parts only after COMMIT succeeds. A failed commit leaves it at the
    // last committed state, so the next attempt writes the same parts again.
    if (ok && runCached(commit_, "COMMIT")) {
        inTxn_ = false;
        // Every part not written was already the same (with no copy kept, all were written).
        for (int p = 0; p < ecf::kStateParts; ++p)
            if (written[size_t(p)])
                ecf::copyPart(saved_, s, p);
        savedValid_ = true;
        return true;
    }
    // This records a reason when a write step failed without one, or restates the COMMIT's own
    // failure. The rollback then discards every write this command made.
    if (ok || error_.empty())
        fail("cannot write the memory");
    rollback();
    return false;
}

} // namespace memory
