#pragma once
// The printer's non-volatile memories in one SQLite file: working memory (state and the
// open document's items), detail tape, index of documents, fiscal memory (Z records,
// only ever added to) and the fault switches an operator flips for every program.
//
// One file is one printer: any number of connections may share it. A command runs as
//   begin(true) -> changed()? load() -> ... -> commit(...)   (or rollback())
// so it sees the last commit of every other connection and nobody's update is lost.
#include "emulator/ecf/Ecf.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/StoreFaults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace memory {

// The layout of the file, kept in PRAGMA user_version. Older layouts are brought up to date
// when they are opened: 1 (documents without the customer's address, no signing key), 2
// (items without their share of the subtotal adjustments, owner data without the
// municipality code), 3 (documents found only by COO, items without their rounding or
// truncation, counters that an older version let past their width), 4 (the working memory
// in one row, rewritten whole by every command) and 5 (the tape read from its start for a day or
// a range of COOs, without the table of its runs) and 6 (no field faults nor mechanics).
constexpr int kSchemaVersion = 7;

struct TapeLine {
    int64_t id = 0; // rowid: lines are only appended, so ids grow
    int32_t coo = 0;
    std::string at; // yyyy-mm-dd hh:mm:ss
    bool bold = false;
    std::string text;
};

// A document as the memory recorded it, for the fiscal files: the row the printer wrote,
// when it ended, and the names its items and payments had then.
struct StoredDocument {
    int64_t id = 0;
    std::string at; // yyyy-mm-dd hh:mm:ss, when it ended
    ecf::DocRow row;
    std::vector<std::string> totalizers; // per item: "01T1800", "F1"... or the non-fiscal name
    std::vector<ecf::Cents> nets;        // per item: what it was worth after its own adjustments
    std::vector<std::string> methods;    // per payment: the method's name
};

enum class Sync {
    Full, // every commit reaches the disk before the command answers (the default)
    Off,  // no sync at all: for fuzzing and benchmarks only, a power cut may lose commits
};

// A finished document as the memory recorded it (kind as in ecf::DocRow).
struct DocRecord {
    int32_t coo = 0, ccf = 0, gnf = 0, grg = 0, cdc = 0, crz = 0;
    std::string kind, at, opened; // at: when it ended; both yyyy-mm-dd hh:mm:ss
    ecf::Cents gross = 0, total = 0, subtotal = 0, disc = 0, surch = 0;
    bool cancelled = false;
    std::string customerId, customerName, customerAddress;
};

// One item of a coupon or entry of a non-fiscal receipt, with its document's keys.
struct ItemRecord {
    int32_t coo = 0, ccf = 0;
    std::string at; // the document's end
    bool docCancelled = false;
    std::string totalizer;  // "01T1800", "F1", ... or the non-fiscal totalizer's name
    bool truncated = false; // its value was truncated, not rounded, when it was sold
    ecf::Item item;
    ecf::SubtotalShare share; // its part of the subtotal discount and surcharge
    // What it sold for in the end: its own value, less and plus its share of the subtotal's.
    ecf::Cents sold() const { return item.net() - share.disc + share.surch; }
};

// The documents a read takes: those of a range of Z reductions (a document belongs to the Z
// that closes its day; the COO wraps, so only this finds a day's documents), or of a range
// of COOs as a caller names them.
struct DocRange {
    enum By { Reductions, Coos } by = Reductions;
    int32_t first = 0, last = 0;
    static DocRange day(int32_t crz) { return {Reductions, crz, crz}; }
    static DocRange days(int32_t crzFirst, int32_t crzLast) { return {Reductions, crzFirst, crzLast}; }
    static DocRange coos(int32_t first, int32_t last) { return {Coos, first, last}; }
};

struct PaymentRecord {
    int32_t coo = 0, ccf = 0, gnf = 0, seq = 0, method = 0; // method 1..20
    std::string kind, name;
    ecf::Cents amount = 0;
    bool docCancelled = false;
};

// Items of the sold (not cancelled) coupons summed by product, tax situation and date, at
// what they sold for (their shares of the subtotal adjustments included).
struct ItemSum {
    int32_t date = 0; // yyyymmdd the coupon ended; 0 when summed over dates
    std::string code, totalizer;
    int64_t qty = 0; // thousandths
    ecf::Cents net = 0;
};

// The printer's own key pair for signing its files (PEM).
struct KeyPair {
    std::string privatePem, publicPem;
};

// Why a file was refused at opening.
enum class Refusal {
    None,
    Unreadable,     // any other fault of the file or the system
    Damaged,        // truncated, or its contents do not hold together
    NotDatabase,    // some other kind of file
    UnknownVersion, // a layout newer than this printer's
    ReadOnly,       // the file cannot be written
    FolderReadOnly, // its folder cannot be written (the journals live there)
    Outdated,       // a layout too old for the fiscal files
    NoAccess,       // no right to reach the folder or to read the file
    PathTooLong,    // longer than the system or SQLite take
    Empty,          // a file of no bytes: damage, never a new printer
    OtherName,      // open in another program by another name (a hard link, another mount)
    Updating,       // another program is still bringing its older layout up to date
};

class Store {
public:
    // Opens the file (creating it and its folder with a factory-fresh working memory and a
    // serial number of its own when there is no file at the name); nullptr with the reason
    // when it is refused. A refused file is left as it was: empty, damaged, of an unknown
    // version, read-only or open in another program by another name. A memory holding the
    // signing key is made its owner's alone (with its journals).
    static std::unique_ptr<Store> open(const std::string &path, const ecf::State &factory, Sync sync,
                                       Refusal &refusal, std::string &error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Starts a command's transaction; write takes the write lock at once (BEGIN IMMEDIATE).
    bool begin(bool write);
    // Whether another connection committed since this one last loaded; cheap enough to
    // poll (no read of the tables).
    bool changed();
    // Makes the next changed() true: what this connection holds must be read again.
    void forget() { seenVersion_ = -1; }
    // Reads and checks the working memory; false with the reason when it is damaged.
    bool load(ecf::State &s, std::vector<ecf::Item> &items, std::string &error);
    // Writes what one command changed and commits; false (and nothing written) on failure. Only
    // the parts of the working memory that differ from what this connection last read or wrote
    // are stored.
    bool commit(const ecf::State &s, const ecf::Effects &fx, const std::vector<ecf::Item> &items,
                const ecf::DateTime &now);
    // Ends the transaction without writing.
    void rollback();

    // For a program that only watches the printer (its panel): the working memory as of
    // the last commit, in a transaction of its own. Poll changed() to see when to look again.
    bool snapshot(ecf::State &s, std::vector<ecf::Item> &items, std::string &error);

    // Reads below run inside the caller's transaction, or each in its own when none is
    // open. Every one answers false on any fault of the memory (never "no data").
    bool zByNumber(int32_t first, int32_t last, std::vector<ecf::ZRecord> &out);
    bool zByDate(int32_t first, int32_t last, std::vector<ecf::ZRecord> &out); // yyyymmdd
    // Detail tape lines: all, by print date (yyyymmdd), by COO, or by rowid from
    // `after` (exclusive) for at most `count` lines (a panel following the paper).
    bool tapeAll(std::vector<TapeLine> &out);
    bool tapeByDate(int32_t first, int32_t last, std::vector<TapeLine> &out);
    bool tapeByCoo(int32_t first, int32_t last, std::vector<TapeLine> &out);
    bool tapeAfter(int64_t after, int32_t count, std::vector<TapeLine> &out);
    // The same lines handed one at a time to `each` (which stops early by answering
    // false), for downloads of any size.
    enum class Span { Whole, Dates, Coos };
    bool forEachTapeLine(Span range, int32_t first, int32_t last,
                         const std::function<bool(const TapeLine &)> &each);
    // Documents in order, by the date they ended (yyyymmdd) or by COO.
    bool forEachDocument(Span range, int32_t first, int32_t last,
                         const std::function<bool(const StoredDocument &)> &each);
    // The id of the last tape line (0 when the paper is blank).
    bool tapeLast(int64_t &id);

    // Documents of a range, all of them in COO order, or only the coupons in CCF order (the
    // files' classification keys); each callback answers false to stop early (the read then
    // answers false too). Rows are handed over one at a time.
    enum class Order { Coo, CouponsByCcf };
    bool documents(const DocRange &range, Order order, const std::function<bool(const DocRecord &)> &each);
    // Items of the coupons (kind "CF") or of the non-fiscal receipts ("CN") of the range, by CCF.
    bool items(const DocRange &range, const std::string &kind,
               const std::function<bool(const ItemRecord &)> &each);
    // The coupons of the range by CCF, each followed by its items, in one pass.
    bool coupons(const DocRange &range, const std::function<bool(const DocRecord &)> &eachDoc,
                 const std::function<bool(const ItemRecord &)> &eachItem);
    bool payments(const DocRange &range, const std::function<bool(const PaymentRecord &)> &each);
    // Sums of the range by totalizer and code (only those of one totalizer when it is given),
    // per date when byDate, in that order.
    bool itemSums(const DocRange &range, bool byDate, const std::string &totalizer,
                  const std::function<bool(const ItemSum &)> &each);
    // The COO of the first document of the range (0 when it has none).
    bool firstCoo(const DocRange &range, int32_t &coo);

    // The signing key pair; make() builds one when the memory has none yet, and the first
    // one written wins, so every program on this memory signs with the same key.
    bool keyPair(KeyPair &out, const std::function<bool(KeyPair &)> &make);

    // Copies the whole memory into the SQLite file `to` table by table, telling progress(rows
    // done, rows in all) as it goes; the copy is consistent as of its start, never holds the
    // signing key, not even part way (that stays in the printer), and is checked. The caller makes `to` its
    // owner's alone beforehand and puts it in place only when this succeeds. On failure, why tells the step:
    // the memory could not be read, the copy not written, or the copy did not check out.
    enum class CopyFault { None, Source, Target, Check };
    static CopyFault copyFile(const std::string &from, const std::string &to,
                              const std::function<void(int, int)> &progress, std::string &error);
    // Opens an existing memory (such as such a copy) and never lays out a new one in the file.
    static std::unique_ptr<Store> openExisting(const std::string &path, std::string &error);
    // Opens an existing memory for reading only: nothing is ever written to it (no layout, no
    // update of an older layout, no permissions); nullptr with the reason when it is missing or
    // refused. For an audit and for programs that only look.
    static std::unique_ptr<Store> openReadOnly(const std::string &path, Refusal &refusal, std::string &error);
    // Puts the memory at path away under keptAs (never over a file there) for a new printer to
    // take its name: Held, with nothing changed, while any program has it open (their name
    // marks), and no program can open it meanwhile. Its journal is folded into it first, so
    // the kept file is whole on its own.
    enum class Retirement { Done, Held, Failed };
    static Retirement retire(const std::string &path, const std::string &keptAs, std::string &error);
    const std::string &path() const { return path_; } // absolute
    // Whether the file at the memory's name is still the one this connection opened (not
    // deleted, nor another put in its place); once it is not, nothing may be written here.
    bool stillAtPath() const;

    // Fault switches kept in the memory ("PoucoPapel", "FimPapel", ... -> 0/1).
    bool switches(std::map<std::string, bool> &out);
    bool setSwitch(const std::string &name, bool on);

    // Field faults and the mechanics set in the memory (StoreFaults.h). faults() reads them
    // again only when another connection has committed since: with nothing armed a command
    // pays one look at the change counter. Writes join the caller's transaction, or run in one
    // of their own when none is open.
    bool faults(std::vector<ArmedFault> &armed, std::map<std::string, int64_t> &mechanics);
    bool armFault(ArmedFault &f);                             // sets f.id
    bool putFault(const ArmedFault &f);                       // a fault whose strikes ran out is disarmed
    bool setMechanic(const std::string &name, int64_t value); // value < 0: the ini's (or none)
    bool disarmAll(); // every fault and every mechanic the memory holds
    // Commits the caller's write transaction as it stands (only faults' changes in it).
    bool commitAlone();
    // The lines a power cut left on the paper (with the printer's mark of the cut after them),
    // after the tape's last line; and those kept after the paper-only line `after`, in order.
    bool putPaperOnly(int32_t coo, const std::vector<std::pair<bool, std::string>> &lines);
    bool paperOnlyAfter(int64_t after, std::vector<PaperOnlyLine> &out);

    // Reads for an audit of the whole memory (each in the caller's transaction, or its own).
    // Z records in the order they were written, each whole or with why it is not.
    struct ZEntry {
        int64_t rowid = 0;
        int32_t crz = 0, movement = 0; // as the columns hold them
        bool readable = false;
        std::string why;
        ecf::ZRecord z;
    };
    bool forEachZEntry(const std::function<bool(const ZEntry &)> &each);
    // The same by what the guard does: an update and a deletion of a Z tried on a copy of the
    // schema and the Z records in this process's memory (never in the file).
    bool fiscalMemoryRefuses(bool &updateRefused, bool &deleteRefused);
    // The file's layout (kSchemaVersion when up to date).
    bool layout(int &version);
    // Tape lines per COO, and the first line printed earlier than the one before it (0: none).
    bool tapeCoos(std::map<int32_t, int64_t> &linesPerCoo);
    bool tapeOutOfOrder(int64_t &id);
    // The signing key pair as kept, never made (found false when the memory has none yet).
    bool signingKey(bool &found, KeyPair &out);

    const std::string &lastError() const { return error_; }

private:
    Store() = default;
    bool exec(const char *sql);
    static bool create(const std::string &path, const ecf::State &factory, Refusal &refusal,
                       std::string &error);
    bool settle(Refusal &refusal);
    static bool openedReadOnly(Store &s, const std::string &uri, Refusal &refusal, std::string &error);
    bool lockName(Refusal &refusal);
    bool prepareAll();
    bool fail(const char *what);
    void noteFailure(); // keeps SQLite's and the system's error codes for the refusal
    void keepToOwner();
    bool dataVersion(int64_t &v);
    bool inspect(int &version, Refusal &refusal);
    bool initialise(const ecf::State &factory);
    static int stateLayoutOf(int version);
    bool migrate(int version);
    // migrate(), waiting for another program that is doing it (see kUpdateWait).
    bool migrateWaiting(int version, Refusal &refusal);
    bool shareOldAdjustments();
    bool updateWorkingMemory(int layout);
    bool foldAndMark();
    bool splitWorkingMemory();
    bool runCached(sqlite3_stmt *&st, const char *sql); // prepared once, kept
    bool tapeQuery(Span range, int32_t first, int32_t last, std::vector<TapeLine> &out);
    bool zQuery(const char *sql, int64_t a, int64_t b, std::vector<ecf::ZRecord> &out);
    bool writeItems(const ecf::Effects &fx, const std::vector<ecf::Item> &items);
    bool writeDocs(const ecf::State &s, const ecf::Effects &fx, const std::string &at);

    sqlite3 *db_ = nullptr;
    bool inTxn_ = false;
    int stateLayout_ = ecf::kStateLayout; // of the working memory in this file
    bool olderLayout_ = false;            // read before the migration: counters may be past their width
    bool wholeState_ = false;             // the working memory in one row (layouts before 5)
    // The working memory as this connection last read or wrote it: what is on the disk unless
    // another connection has committed since (then changed() says so and it is read again).
    ecf::State saved_;
    bool savedValid_ = false;
    std::map<std::string, bool> switches_; // the switches as last read, at data version switchesSeen_
    int64_t switchesSeen_ = -1;
    std::vector<ArmedFault> faults_; // as last read, at data version faultsSeen_
    std::map<std::string, int64_t> mechanics_;
    int64_t faultsSeen_ = -1;
    bool ownWrite(const std::function<bool()> &write);
    bool faultWrite(const std::function<bool()> &write); // ownWrite, the faults read again after
    int64_t seenVersion_ = -1;
    std::string error_, path_;
    FileId id_;                           // the file opened at path_
    std::optional<FileId> walId_, shmId_; // and its journals
    int failCode_ = 0, failErrno_ = 0;
    platform::File nameLock_; // holds this name's mark on the file while it is open
    sqlite3_stmt *putState_ = nullptr, *putItem_ = nullptr, *clearItems_ = nullptr, *putLine_ = nullptr,
                 *putDoc_ = nullptr, *cancelDoc_ = nullptr, *putZ_ = nullptr, *dataVersion_ = nullptr,
                 *beginRead_ = nullptr, *beginWrite_ = nullptr, *commit_ = nullptr, *rollback_ = nullptr;
};

} // namespace memory
