// The field faults and the printer's mechanics kept in the memory.
#include "base/IniProfile.h"
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"

#include <cstdlib>
#include <cstring>

namespace memory {

// Takes three keys from the "Emulador" section. A value counts only when it is all decimal digits
// and lies between 1 and 999,999,999; "250" gives 250, while "12x", "0", an empty value or a
// missing key give 0.
Mechanics iniMechanicsIn(const std::string &text) {
    auto number = [&](const char *key) -> int64_t {
        const std::string v = base::iniValue(text, "Emulador", key).value_or("");
        char *end = nullptr;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        return !v.empty() && end && *end == 0 && n > 0 && n < 1'000'000'000 ? n : 0;
    };
    return {number(kRoll), number(kLinesPerSecond), number(kLatency)};
}

Mechanics iniMechanics(const std::string &ini) {
    return iniMechanicsIn(base::iniLoad(ini).text);
}

// The lists are cached against dataVersion and read again only when it differs from `faultsSeen_`.
// They are built in locals, so a failed read leaves both the cache and `faultsSeen_` unchanged,
// and the next call tries again.
bool Store::faults(std::vector<ArmedFault> &armed, std::map<std::string, int64_t> &mechanics) {
    int64_t v = -1;
    if (!dataVersion(v))
        return false;
    if (v != faultsSeen_) {
        std::vector<ArmedFault> list;
        std::map<std::string, int64_t> mech;
        Stmt f(db_, "SELECT id, kind, strikes, wait, function, chance, seed, draws FROM fault ORDER BY id");
        // A memory of an older layout opened only to be read has no such tables: nothing armed.
        if (!f.ok() && std::strstr(sqlite3_errmsg(db_), "no such table")) {
            // Remembers the version with the empty lists, so the missing tables are not queried
            // again until the version moves.
            faults_.clear(), mechanics_.clear();
            faultsSeen_ = v;
            armed = faults_, mechanics = mechanics_;
            return true;
        }
        while (f.row()) {
            ArmedFault a;
            a.id = f.int64(0), a.kind = f.text(1), a.strikes = f.int64(2), a.wait = f.int64(3);
            a.function = f.text(4), a.chance = sqlite3_column_double(f.raw(), 5);
            a.seed = f.int64(6), a.draws = f.int64(7);
            list.push_back(std::move(a));
        }
        if (!f.ok())
            return (error_ = "faults unreadable: " + f.error(), false);
        Stmt m(db_, "SELECT name, value FROM mechanics");
        while (m.row())
            mech[m.text(0)] = m.int64(1);
        if (!m.ok())
            return (error_ = "mechanics unreadable: " + m.error(), false);
        // The cache changes only after both tables have been read whole.
        faults_ = std::move(list), mechanics_ = std::move(mech);
        faultsSeen_ = v;
    }
    armed = faults_;
    mechanics = mechanics_;
    return true;
}

// Runs write in the caller's transaction, or in one of its own committed here.
bool Store::ownWrite(const std::function<bool()> &write) {
    // Inside the caller's transaction the write only joins it; commit or rollback stays with the
    // caller. On its own it begins a transaction, commits it, and rolls back when the write or the
    // COMMIT fails. inTxn_ is cleared only after a COMMIT that succeeds.
    const bool own = !inTxn_;
    if (own && !begin(true))
        return false;
    bool ok = write();
    if (own) {
        ok = ok && exec("COMMIT");
        if (ok)
            inTxn_ = false;
        else
            rollback();
    }
    return ok;
}

bool Store::faultWrite(const std::function<bool()> &write) {
    // -1 makes the next faults() read the tables again instead of serving the cache.
    faultsSeen_ = -1; // read again at the next look
    return ownWrite(write);
}

// On success `a.id` takes the new row's id; the caller's record is updated in place.
bool Store::armFault(ArmedFault &a) {
    return faultWrite([&] {
        Stmt st(db_, "INSERT INTO fault(kind, strikes, wait, function, chance, seed, draws) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?)");
        st.text(1, a.kind).int64(2, a.strikes).int64(3, a.wait).text(4, a.function);
        sqlite3_bind_double(st.raw(), 5, a.chance);
        st.int64(6, a.seed).int64(7, a.draws);
        if (!st.done())
            return (error_ = "cannot arm the fault: " + st.error(), false);
        a.id = sqlite3_last_insert_rowid(db_);
        return true;
    });
}

// Negative strikes delete the fault. Otherwise only strikes, wait and draws change; kind,
// function, chance and seed stay as armed.
bool Store::putFault(const ArmedFault &a) {
    return faultWrite([&] {
        if (a.strikes < 0) {
            Stmt st(db_, "DELETE FROM fault WHERE id = ?");
            return st.int64(1, a.id).done() || (error_ = "cannot disarm the fault: " + st.error(), false);
        }
        Stmt st(db_, "UPDATE fault SET strikes = ?, wait = ?, draws = ? WHERE id = ?");
        return st.int64(1, a.strikes).int64(2, a.wait).int64(3, a.draws).int64(4, a.id).done() ||
               (error_ = "cannot write the fault: " + st.error(), false);
    });
}

// A negative value removes the mechanic; any other inserts it or replaces it.
bool Store::setMechanic(const std::string &name, int64_t value) {
    return faultWrite([&] {
        Stmt st(db_, value < 0 ? "DELETE FROM mechanics WHERE name = ?"
                               : "INSERT OR REPLACE INTO mechanics(name, value) VALUES(?, ?)");
        st.text(1, name);
        if (value >= 0)
            st.int64(2, value);
        return st.done() || (error_ = "cannot write the mechanics: " + st.error(), false);
    });
}

bool Store::disarmAll() {
    // Both tables are emptied in one write; when the first DELETE fails, the second is not run and
    // the write fails.
    return faultWrite([&] { return exec("DELETE FROM fault") && exec("DELETE FROM mechanics"); });
}

bool Store::putPaperOnly(int32_t coo, const std::vector<std::pair<bool, std::string>> &lines) {
    return faultWrite([&] {
        // A memory laid out before the table came gets it now (the layout's own statements).
        int64_t last = 0;
        // Every line gets the same `after`, the tape's last id at this moment, and the same COO.
        if (!exec(kFaultTables) || !tapeLast(last))
            return false;
        for (const auto &[bold, text] : lines) {
            Stmt st(db_, "INSERT INTO paper_only(after, coo, bold, line) VALUES(?, ?, ?, ?)");
            if (!st.int64(1, last).int64(2, coo).int64(3, bold ? 1 : 0).blob(4, text).done())
                return (error_ = "cannot write the paper: " + st.error(), false);
        }
        return true;
    });
}

// Returns only lines with ids above `after`; a caller that passes the last id it saw gets just
// what came since.
bool Store::paperOnlyAfter(int64_t after, std::vector<PaperOnlyLine> &out) {
    out.clear();
    Stmt st(db_, "SELECT id, after, coo, bold, line FROM paper_only WHERE id > ? ORDER BY id");
    st.int64(1, after);
    // A memory without the table (laid out before it, opened only to be read): none.
    if (!st.ok() && std::strstr(sqlite3_errmsg(db_), "no such table"))
        return true;
    while (st.row())
        out.push_back({st.int64(0), st.int64(1), int32_t(st.int64(2)), st.int64(3) != 0, st.blob(4)});
    return st.ok() || (error_ = "paper unreadable: " + st.error(), false);
}

// Returns true with nothing to do when no transaction is open. A failed COMMIT is rolled back and
// gives false. The fault cache is reset either way, so the next faults() reads again.
bool Store::commitAlone() {
    if (!inTxn_)
        return true;
    faultsSeen_ = -1;
    if (exec("COMMIT")) {
        inTxn_ = false;
        return true;
    }
    rollback();
    return false;
}

} // namespace memory
