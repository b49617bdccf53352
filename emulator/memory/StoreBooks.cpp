// The document records read back for the fiscal files, row by row, and the printer's
// signing key pair.
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"

namespace memory {
namespace {

// The documents of a range: the condition on `d` with its two bounds bound from `at` on.
std::string where(const DocRange &r) {
    // Builds the range condition with both bounds inclusive: a range by reductions tests
    // `d.reduction`, any other by `d.coo`, so first 5 and last 7 take documents 5, 6 and 7. Its
    // two placeholders come first in every statement here, so each caller binds them from 1 and
    // its own parameters from 3.
    return r.by == DocRange::Reductions ? "d.reduction BETWEEN ? AND ?" : "d.coo BETWEEN ? AND ?";
}

// Binds `first` at `at` and `last` at `at + 1`, the order `where` writes them in.
void bindRange(Stmt &st, int at, const DocRange &r) {
    st.int64(at, r.first).int64(at + 1, r.last);
}

// An item's columns as readItem takes them.
const char *const kItemColumns = "i.n, i.code, i.descr, i.qty, i.unit, i.gross, i.disc, i.surch, i.slot, "
                                 "i.totalizer, i.cancelled, i.sub_disc, i.sub_surch, i.truncated";

// An item's columns (kItemColumns) from `c` on.
void readItem(const Stmt &st, int c, ItemRecord &r) {
    // Reads by position, so these offsets must follow kItemColumns exactly. The two sub-total
    // shares fill `share`, and any nonzero `cancelled` or `truncated` counts as true.
    ecf::Item &it = r.item;
    it.n = int32_t(st.int64(c));
    it.code = st.blob(c + 1);
    it.desc = st.blob(c + 2);
    it.qty = st.int64(c + 3);
    it.unit = st.int64(c + 4);
    it.gross = st.int64(c + 5);
    it.disc = st.int64(c + 6);
    it.surch = st.int64(c + 7);
    it.slot = int32_t(st.int64(c + 8));
    r.totalizer = st.text(c + 9);
    it.cancelled = st.int64(c + 10) != 0;
    r.share = {st.int64(c + 11), st.int64(c + 12)};
    r.truncated = st.int64(c + 13) != 0;
}

} // namespace

// Order::Coo lists documents of every kind by COO. Any other order keeps only coupons ('CF'), by
// CCF, with the id breaking ties. `d` is reused row after row, but every field is assigned on each
// row, so nothing carries over. A reader that returns false ends the walk with false and "stopped
// by the reader", not with success.
bool Store::documents(const DocRange &range, Order order,
                      const std::function<bool(const DocRecord &)> &each) {
    const std::string sql =
        "SELECT coo, ccf, gnf, grg, cdc, crz, kind, at, opened, gross, total, subtotal, disc, surch, "
        "cancelled, customer_id, customer_name, customer_address FROM document d WHERE " +
        where(range) + (order == Order::Coo ? " ORDER BY coo, id" : " AND kind = 'CF' ORDER BY ccf, id");
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    DocRecord d;
    while (st.row()) {
        int c = 0;
        // The first six columns are counters read as int32; `c` moves on so that the reads below
        // follow the SELECT list in order.
        for (int32_t *v : {&d.coo, &d.ccf, &d.gnf, &d.grg, &d.cdc, &d.crz})
            *v = int32_t(st.int64(c++));
        d.kind = st.text(c++);
        d.at = st.text(c++);
        d.opened = st.text(c++);
        for (ecf::Cents *v : {&d.gross, &d.total, &d.subtotal, &d.disc, &d.surch})
            *v = st.int64(c++);
        d.cancelled = st.int64(c++) != 0;
        d.customerId = st.blob(c++);
        d.customerName = st.blob(c++);
        d.customerAddress = st.blob(c++);
        if (!each(d))
            return (error_ = "stopped by the reader", false);
    }
    return st.ok() || (error_ = "documents unreadable: " + st.error(), false);
}

// The inner join gives one row per item, so a document without items yields nothing. `kind` is
// bound at 3, after the two range bounds, and rows come by CCF, document id, then item number.
bool Store::items(const DocRange &range, const std::string &kind,
                  const std::function<bool(const ItemRecord &)> &each) {
    const std::string sql = std::string("SELECT d.coo, d.ccf, d.at, d.cancelled, ") + kItemColumns +
                            " FROM document d JOIN document_item i ON i.doc = d.id WHERE " + where(range) +
                            " AND d.kind = ? ORDER BY d.ccf, d.id, i.n";
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    st.text(3, kind);
    ItemRecord r;
    while (st.row()) {
        r.coo = int32_t(st.int64(0));
        r.ccf = int32_t(st.int64(1));
        r.at = st.text(2);
        r.docCancelled = st.int64(3) != 0;
        readItem(st, 4, r);
        if (!each(r))
            return (error_ = "stopped by the reader", false);
    }
    return st.ok() || (error_ = "document items unreadable: " + st.error(), false);
}

// One row per payment of any document kind, in COO order and by `seq` within a document; documents
// without payments do not appear.
bool Store::payments(const DocRange &range, const std::function<bool(const PaymentRecord &)> &each) {
    const std::string sql =
        "SELECT d.coo, d.ccf, d.gnf, d.kind, d.cancelled, p.seq, p.method, p.name, p.amount "
        "FROM document d JOIN document_payment p ON p.doc = d.id WHERE " +
        where(range) + " ORDER BY d.coo, d.id, p.seq";
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    PaymentRecord r;
    while (st.row()) {
        r.coo = int32_t(st.int64(0));
        r.ccf = int32_t(st.int64(1));
        r.gnf = int32_t(st.int64(2));
        r.kind = st.text(3);
        r.docCancelled = st.int64(4) != 0;
        r.seq = int32_t(st.int64(5));
        r.method = int32_t(st.int64(6));
        r.name = st.blob(7);
        r.amount = st.int64(8);
        if (!each(r))
            return (error_ = "stopped by the reader", false);
    }
    return st.ok() || (error_ = "payments unreadable: " + st.error(), false);
}

// Sums only the items still standing on coupons that are not cancelled, grouped by day, totalizer
// and code. Net is `net - sub_disc + sub_surch`, so each item's share of the sub-total discount
// and surcharge counts in its own sum.
bool Store::itemSums(const DocRange &range, bool byDate, const std::string &totalizer,
                     const std::function<bool(const ItemSum &)> &each) {
    // at is "yyyy-mm-dd ..."; its date part as yyyymmdd
    const std::string day =
        byDate ? "CAST(substr(d.at,1,4) || substr(d.at,6,2) || substr(d.at,9,2) AS INTEGER)" : "0";
    const std::string sql =
        "SELECT " + day +
        " AS day, i.totalizer, i.code, SUM(i.qty), SUM(i.net - i.sub_disc + i.sub_surch) FROM document d "
        "JOIN document_item i ON i.doc = d.id WHERE " +
        where(range) +
        " AND d.kind = 'CF' AND d.cancelled = 0 AND i.cancelled = 0 AND (? = '' OR i.totalizer = ?) "
        "GROUP BY day, i.totalizer, i.code ORDER BY day, i.totalizer, i.code";
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    // The totalizer is bound twice: when it is empty, `? = ''` holds and every totalizer passes;
    // otherwise only the one named does.
    st.text(3, totalizer).text(4, totalizer);
    ItemSum r;
    while (st.row()) {
        r.date = int32_t(st.int64(0));
        r.totalizer = st.text(1);
        r.code = st.blob(2);
        r.qty = st.int64(3);
        r.net = st.int64(4);
        if (!each(r))
            return (error_ = "stopped by the reader", false);
    }
    return st.ok() || (error_ = "document items unreadable: " + st.error(), false);
}

// Gives the COO of the range's document with the lowest id, which need not be the lowest COO.
// `coo` stays 0 when the range is empty.
bool Store::firstCoo(const DocRange &range, int32_t &coo) {
    coo = 0;
    const std::string sql = "SELECT coo FROM document d WHERE " + where(range) + " ORDER BY id LIMIT 1";
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    if (st.row())
        coo = int32_t(st.int64(0));
    return st.ok() || (error_ = "documents unreadable: " + st.error(), false);
}

// The left join keeps a coupon without items as one row whose item columns are NULL. Rows of one
// document come together because they are ordered by CCF and then id. eachDoc is called once per
// document, before its items reach eachItem.
bool Store::coupons(const DocRange &range, const std::function<bool(const DocRecord &)> &eachDoc,
                    const std::function<bool(const ItemRecord &)> &eachItem) {
    const std::string sql =
        std::string("SELECT d.id, d.coo, d.ccf, d.at, d.opened, d.subtotal, d.disc, d.surch, "
                    "d.cancelled, d.customer_id, d.customer_name, ") +
        kItemColumns + " FROM document d LEFT JOIN document_item i ON i.doc = d.id WHERE " + where(range) +
        " AND d.kind = 'CF' ORDER BY d.ccf, d.id, i.n";
    Stmt st(db_, sql.c_str());
    bindRange(st, 1, range);
    // -1 matches no row id, so the first row always opens a document.
    int64_t doc = -1;
    DocRecord d;
    ItemRecord r;
    // Only the columns selected here are set. The other fields of `d` (gnf, gross, total, address
    // and the rest) stay at their defaults for every coupon.
    d.kind = "CF";
    while (st.row()) {
        if (st.int64(0) != doc) {
            doc = st.int64(0);
            d.coo = int32_t(st.int64(1));
            d.ccf = int32_t(st.int64(2));
            d.at = st.text(3);
            d.opened = st.text(4);
            d.subtotal = st.int64(5);
            d.disc = st.int64(6);
            d.surch = st.int64(7);
            d.cancelled = st.int64(8) != 0;
            d.customerId = st.blob(9);
            d.customerName = st.blob(10);
            if (!eachDoc(d))
                return (error_ = "stopped by the reader", false);
        }
        // Column 11 is `i.n`, the first item column; NULL there means the join found no item.
        if (sqlite3_column_type(st.raw(), 11) == SQLITE_NULL)
            continue; // a coupon cancelled before its first item
        // Each item carries its coupon's COO, CCF, time and cancellation, taken from the last
        // document read.
        r.coo = d.coo, r.ccf = d.ccf, r.at = d.at, r.docCancelled = d.cancelled;
        readItem(st, 11, r);
        if (!eachItem(r))
            return (error_ = "stopped by the reader", false);
    }
    return st.ok() || (error_ = "coupons unreadable: " + st.error(), false);
}

// Returns the stored key when there is one. Otherwise it narrows the file to its owner (when it
// has a path), asks `make` for a pair and stores it as row 1.
bool Store::keyPair(KeyPair &out, const std::function<bool(KeyPair &)> &make) {
    auto read = [&](bool &found) { return signingKey(found, out); };
    bool found = false;
    if (!read(found))
        return false;
    if (found)
        return true;
    // A memory made before it kept a key may still be readable by others: the key must not be.
    if (!path_.empty())
        keepToOwner();
    KeyPair fresh;
    if (!make(fresh))
        return (error_ = "cannot make a signing key", false);
    // Inside a command's transaction the insert joins it; otherwise it is its own.
    std::string why;
    const bool ok = ownWrite([&] {
        Stmt put(db_, "INSERT OR IGNORE INTO signing_key(id, private_pem, public_pem) VALUES(1, ?, ?)");
        // OR IGNORE keeps any row 1 already there, so the pair kept may not be `fresh`.
        return put.blob(1, fresh.privatePem).blob(2, fresh.publicPem).done() || (why = put.error(), false);
    });
    if (!ok)
        return (error_ = "cannot keep the signing key: " + why, false);
    // Reads the row back, so `out` holds what the memory keeps and not only what was made here.
    return read(found) && found;
}

} // namespace memory
