// Reading the fiscal memory, the detail tape and the switches back.
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"
#include "emulator/model/Validate.h"

namespace memory {

// Refuses while a command's transaction is open; otherwise opens its own with begin(false), loads
// state and items through load, and rolls back whatever load returned, so the read keeps nothing.
// A failing begin passes on error_, and a failing load fills error itself.
bool Store::snapshot(ecf::State &s, std::vector<ecf::Item> &items, std::string &error) {
    if (inTxn_) {
        error = "a command's transaction is open";
        return false;
    }
    if (!begin(false)) {
        error = error_;
        return false;
    }
    const bool ok = load(s, items, error);
    rollback();
    return ok;
}

// Expects column 0 to be crz and column 1 the stored record, and binds a and b as the two
// parameters. Each blob must decode with loadZ, carry the same crz as its row and pass validZ. The
// first that fails stops the read with a damage error, leaving in out the records already taken.
bool Store::zQuery(const char *sql, int64_t a, int64_t b, std::vector<ecf::ZRecord> &out) {
    out.clear();
    Stmt st(db_, sql);
    st.int64(1, a).int64(2, b);
    while (st.row()) {
        ecf::ZRecord z;
        std::string why;
        if (!ecf::loadZ(st.blob(1), z) || z.crz != st.int64(0) || !ecf::validZ(z, why)) {
            error_ = "fiscal memory damaged: Z " + std::to_string(st.int64(0)) + " unreadable " + why;
            return false;
        }
        out.push_back(std::move(z));
    }
    // True when the rows ran out without error; otherwise error_ gets SQLite's message and the
    // comma makes the result false.
    return st.ok() || (error_ = "fiscal memory unreadable: " + st.error(), false);
}

bool Store::zByNumber(int32_t first, int32_t last, std::vector<ecf::ZRecord> &out) {
    return zQuery("SELECT crz, data FROM fiscal_memory WHERE crz BETWEEN ? AND ? ORDER BY crz", first, last,
                  out);
}

// Like zByNumber, but the inclusive range applies to the movement column; the answer is still in
// crz order.
bool Store::zByDate(int32_t first, int32_t last, std::vector<ecf::ZRecord> &out) {
    return zQuery("SELECT crz, data FROM fiscal_memory WHERE movement BETWEEN ? AND ? ORDER BY crz", first,
                  last, out);
}

// The callback never asks to stop, so out gets every line forEachTapeLine finds.
bool Store::tapeQuery(Span range, int32_t first, int32_t last, std::vector<TapeLine> &out) {
    out.clear();
    return forEachTapeLine(range, first, last, [&](const TapeLine &l) {
        out.push_back(l);
        return true;
    });
}

namespace {

// Whether a tape line is in the range: the line's print date as yyyymmdd (as tape_run keeps it),
// or its COO.
const char *const kTapeDay = "CAST(substr(at,1,4) || substr(at,6,2) || substr(at,9,2) AS INTEGER)";

// Lines out of the range read past before the next line in it is looked up in tape_run.
constexpr int kTapeGap = 64;

} // namespace

// Calls each for the lines in range, in tape order, until it returns false. Stopping that way
// still counts as success; false means only a read error with error_ set.
bool Store::forEachTapeLine(Span range, int32_t first, int32_t last,
                            const std::function<bool(const TapeLine &)> &each) {
    if (range == Span::Whole) {
        Stmt st(db_, "SELECT id, coo, at, bold, line FROM tape ORDER BY id");
        while (st.row())
            if (!each({st.int64(0), int32_t(st.int64(1)), st.text(2), st.int64(3) != 0, st.blob(4)}))
                return true;
        return st.ok() || (error_ = "detail tape unreadable: " + st.error(), false);
    }
    // The lines of a range lie in a few runs of the tape: a day's one after the other (unless the
    // clock was set back), a range of COOs once per lap of the counter. The first line in the
    // range after a line out of it starts a run of its COO and day, so tape_run finds it; the run
    // is read in tape order until it ends, lines out of the range inside it passed over. The
    // answer is every line in the range, in tape order, whatever the tape.
    const std::string match =
        range == Span::Dates ? std::string(kTapeDay) + " BETWEEN ?1 AND ?2" : "coo BETWEEN ?1 AND ?2";
    // Finds the first run start after ?3 whose day or COO is in range. The unary plus on id keeps
    // SQLite from using the primary key for that term, and INDEXED BY fixes the range index
    // instead.
    const std::string next = range == Span::Dates
                                 ? "SELECT min(+id) FROM tape_run INDEXED BY tape_run_by_day "
                                   "WHERE day BETWEEN ?1 AND ?2 AND +id > ?3"
                                 : "SELECT min(+id) FROM tape_run INDEXED BY tape_run_by_coo "
                                   "WHERE coo BETWEEN ?1 AND ?2 AND +id > ?3";
    // Column 5 is the range test itself, 1 for a line in range and 0 otherwise, so lines out of
    // range inside a run are counted rather than filtered out by SQL.
    const std::string lines =
        "SELECT id, coo, at, bold, line, " + match + " FROM tape WHERE id >= ?3 ORDER BY id";
    int64_t after = 0;
    for (;;) {
        Stmt start(db_, next.c_str());
        start.int64(1, first).int64(2, last).int64(3, after);
        if (!start.row())
            return start.ok() || (error_ = "detail tape unreadable: " + start.error(), false);
        // min over no rows is NULL: no run in range starts after the last line read, so every line
        // in range has been seen.
        if (sqlite3_column_type(start.raw(), 0) == SQLITE_NULL)
            return true;
        Stmt st(db_, lines.c_str());
        st.int64(1, first).int64(2, last).int64(3, start.int64(0));
        int gap = 0;
        while (st.row()) {
            if (st.int64(5) == 0) {
                if (++gap > kTapeGap)
                    break;
                continue;
            }
            gap = 0;
            if (!each({st.int64(0), int32_t(st.int64(1)), st.text(2), st.int64(3) != 0, st.blob(4)}))
                return true;
        }
        if (!st.ok())
            return (error_ = "detail tape unreadable: " + st.error(), false);
        // The loop ended without breaking, so the rows ran out, whatever lines out of range were
        // left at the end.
        if (gap <= kTapeGap) // the tape's end
            return true;
        // The row that broke the loop is still current, and every line up to it has been read, so
        // the next run start is sought only after it.
        after = st.int64(0);
    }
}

// sql[int(range)] picks the query, so Span::Whole, Dates and Coos must convert to 0, 1 and 2. Each
// document's items and payments are then read by their own statements before each is called.
bool Store::forEachDocument(Span range, int32_t first, int32_t last,
                            const std::function<bool(const StoredDocument &)> &each) {
    static const char *const sql[] = {
        "SELECT id, at, coo, kind, gross, total, cancelled, refers, ccf, gnf, grg, cdc, crz, opened, "
        "subtotal, disc, "
        "surch, customer_id, customer_name FROM document WHERE ? <= ? ORDER BY id",
        "SELECT id, at, coo, kind, gross, total, cancelled, refers, ccf, gnf, grg, cdc, crz, opened, "
        "subtotal, disc, "
        "surch, customer_id, customer_name FROM document WHERE CAST(substr(at,1,4) || substr(at,6,2) || "
        "substr(at,9,2) AS INTEGER) BETWEEN ? AND ? ORDER BY id",
        "SELECT id, at, coo, kind, gross, total, cancelled, refers, ccf, gnf, grg, cdc, crz, opened, "
        "subtotal, disc, "
        "surch, customer_id, customer_name FROM document WHERE coo BETWEEN ? AND ? ORDER BY id"};
    Stmt docs(db_, sql[int(range)]);
    // The whole-table query tests ? <= ?, which with both bound to 0 keeps every row.
    docs.int64(1, range == Span::Whole ? 0 : first).int64(2, range == Span::Whole ? 0 : last);
    while (docs.row()) {
        StoredDocument d;
        d.id = docs.int64(0);
        d.at = docs.text(1);
        ecf::DocRow &r = d.row;
        r.coo = int32_t(docs.int64(2));
        r.kind = docs.text(3);
        r.gross = docs.int64(4), r.total = docs.int64(5), r.cancelled = docs.int64(6) != 0;
        r.refers = int32_t(docs.int64(7)), r.ccf = int32_t(docs.int64(8)), r.gnf = int32_t(docs.int64(9));
        r.grg = int32_t(docs.int64(10)), r.cdc = int32_t(docs.int64(11)), r.crz = int32_t(docs.int64(12));
        r.opened = docs.text(13);
        r.subtotal = docs.int64(14), r.disc = docs.int64(15), r.surch = docs.int64(16);
        r.customerId = docs.blob(17), r.customerName = docs.blob(18);
        Stmt items(db_,
                   "SELECT n, code, descr, qty, unit, gross, disc, surch, net, slot, totalizer, cancelled "
                   "FROM document_item WHERE doc = ? ORDER BY n");
        items.int64(1, d.id);
        while (items.row()) {
            ecf::Item it;
            it.n = int32_t(items.int64(0)), it.code = items.blob(1), it.desc = items.blob(2);
            it.qty = items.int64(3), it.unit = items.int64(4), it.gross = items.int64(5);
            it.disc = items.int64(6), it.surch = items.int64(7), it.slot = int32_t(items.int64(9));
            it.cancelled = items.int64(11) != 0;
            // d.nets and d.totalizers run parallel to r.items: entry k belongs to the k-th item in
            // n order.
            d.nets.push_back(items.int64(8));
            d.totalizers.push_back(items.text(10));
            r.items.push_back(std::move(it));
        }
        Stmt pays(db_, "SELECT method, name, amount FROM document_payment WHERE doc = ? ORDER BY seq");
        pays.int64(1, d.id);
        while (pays.row()) {
            // The stored method is counted from 1 and kept here counted from 0.
            r.payments.push_back({int32_t(pays.int64(0) - 1), pays.int64(2), 0});
            d.methods.push_back(pays.blob(1));
        }
        if (!items.ok() || !pays.ok())
            return (error_ = "documents unreadable: " + items.error(), false);
        if (!each(d))
            return true;
    }
    return docs.ok() || (error_ = "documents unreadable: " + docs.error(), false);
}

bool Store::tapeAll(std::vector<TapeLine> &out) {
    return tapeQuery(Span::Whole, 0, 0, out);
}

bool Store::tapeByDate(int32_t first, int32_t last, std::vector<TapeLine> &out) {
    return tapeQuery(Span::Dates, first, last, out);
}

bool Store::tapeByCoo(int32_t first, int32_t last, std::vector<TapeLine> &out) {
    return tapeQuery(Span::Coos, first, last, out);
}

bool Store::tapeAfter(int64_t after, int32_t count, std::vector<TapeLine> &out) {
    out.clear();
    Stmt st(db_, "SELECT id, coo, at, bold, line FROM tape WHERE id > ? ORDER BY id LIMIT ?");
    // A negative count is bound as 0, which returns no rows, because a negative LIMIT in SQLite
    // would mean no limit at all.
    st.int64(1, after).int64(2, count < 0 ? 0 : count);
    while (st.row())
        out.push_back({st.int64(0), int32_t(st.int64(1)), st.text(2), st.int64(3) != 0, st.blob(4)});
    return st.ok() || (error_ = "detail tape unreadable: " + st.error(), false);
}

bool Store::tapeLast(int64_t &id) {
    Stmt st(db_, "SELECT COALESCE(MAX(id), 0) FROM tape");
    // COALESCE makes an empty tape report id 0 instead of NULL.
    id = st.row() ? st.int64(0) : 0;
    return st.ok() || (error_ = "detail tape unreadable: " + st.error(), false);
}

bool Store::switches(std::map<std::string, bool> &out) {
    // Read again only when another connection has committed since (this one's own writes
    // forget what was read).
    int64_t v = -1;
    if (!dataVersion(v))
        return false;
    // switchesSeen_ is the version the cached switches_ were read at, and a match answers from the
    // cache.
    if (v == switchesSeen_) {
        out = switches_;
        return true;
    }
    out.clear();
    Stmt st(db_, "SELECT name, value FROM switches");
    while (st.row())
        out[st.text(0)] = st.int64(1) != 0;
    if (!st.ok())
        return (error_ = "switches unreadable: " + st.error(), false);
    switches_ = out;
    switchesSeen_ = v;
    return true;
}

bool Store::setSwitch(const std::string &name, bool on) {
    std::string why;
    const bool ok = ownWrite([&] {
        // Cleared before the write so that the next switches() reads the table again instead of
        // trusting the cache from before this write.
        switchesSeen_ = -1;
        Stmt st(db_, "INSERT OR REPLACE INTO switches(name, value) VALUES(?, ?)");
        return st.text(1, name).int64(2, on ? 1 : 0).done() || (why = st.error(), false);
    });
    return ok || (error_ = "cannot write the switches: " + why, false);
}

} // namespace memory
