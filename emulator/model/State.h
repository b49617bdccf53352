#pragma once
// The printer's working memory: identity, programming tables, counters, totals of the
// day and the document in progress. Items of the open document live beside it (they
// are stored one row each, so a long coupon does not rewrite itself at every item).
#include "emulator/model/Clock.h"
#include "emulator/model/Money.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ecf {

constexpr int kRates = 16, kMethods = 20, kNonFiscal = 30, kReports = 20, kDepartments = 20;
// Z reductions the fiscal memory can hold (CRZ has four digits).
constexpr int32_t kMaxReductions = 9999;
// Tax slots: the 16 programmed rates, then F, I, N (ICMS) and FS, IS, NS (ISSQN).
enum Slot { kF = 16, kI, kN, kFS, kIS, kNS, kSlots };
enum Tax { kIcms = 0, kIss = 1 };

struct Rate {
    bool programmed = false;
    bool iss = false;
    int32_t pct = 0; // hundredths of a percent: 1800 = 18,00%
    bool operator==(const Rate &) const = default;
};

struct Named {
    std::string name;    // empty: not programmed
    bool linked = false; // payment methods: allows a linked receipt
    int32_t count = 0;   // CON / CER
    Cents day = 0;       // accumulated in the day
    bool operator==(const Named &) const = default;
};

struct Identity {
    std::string serial, brand, model, type, firmware, sbDate, sbTime;
    std::string cnpj, ie, im, owner, address, city, cni;
    std::string cityCode; // IBGE code of the owner's municipality, 7 digits ("3550308")
    int32_t ecf = 1, store = 1, ownerChanges = 0, user = 1;
    bool operator==(const Identity &) const = default;
};

struct Counters {
    int32_t coo = 0, ccf = 0, crz = 0, cro = 1, gnf = 0, grg = 0, cdc = 0, cfc = 0, nfc = 0, cfd = 0,
            ccdc = 0;
    bool operator==(const Counters &) const = default;
};

// Partial totalizers, zeroed by the Z reduction.
struct Totals {
    std::array<Cents, kSlots> slot{};
    std::array<Cents, 2> disc{}, surch{}, canc{};
    Cents nfDisc = 0, nfSurch = 0, nfCanc = 0, change = 0;
    bool operator==(const Totals &) const = default;
};

struct Item {
    int32_t n = 0;
    std::string code, desc;
    int32_t slot = 0;          // tax slot, or non-fiscal totalizer index in a non-fiscal receipt
    int64_t qty = 0, unit = 0; // thousandths
    Cents gross = 0, disc = 0, surch = 0;
    bool cancelled = false;
    Cents net() const { return cancelled ? 0 : gross - disc + surch; }
    bool operator==(const Item &) const = default;
};

struct Payment {
    int32_t method = 0; // index 0..19
    Cents amount = 0, linked = 0;
    bool operator==(const Payment &) const = default;
};

enum class Doc { None, Coupon, NonFiscal, Linked, Report };
// The kind of document in words ("cupom fiscal"; UTF-8, empty for none).
std::string documentName(Doc d);
enum class Phase { Items, Totaled, Paying };

struct Document {
    Doc kind = Doc::None;
    Phase phase = Phase::Items;
    int32_t coo = 0, itemCount = 0;
    std::string opened; // yyyy-mm-dd hh:mm:ss
    std::string customerId, customerName, customerAddress;
    Cents live = 0; // sum of the items' net values
    // What closing it adds to the GT (a coupon) or to the day's non-fiscal gross (a receipt):
    // every item's value and surcharge, cancelled or not, and the subtotal surcharge. Not kept
    // in the memory: worked out from the items when it is read (documentGross).
    Cents gross = 0;
    Cents subDisc = 0, subSurch = 0;
    std::vector<Payment> payments;
    // linked receipt: the coupon, the method and the amount it covers
    int32_t linkedCoo = 0, method = 0, report = 0;
    Cents amount = 0;
    bool reversal = false;
    Cents due() const { return live - subDisc + subSurch; }
    Cents paid() const {
        Cents p = 0;
        for (const auto &x : payments)
            p += x.amount;
        return p;
    }
    bool operator==(const Document &) const = default;
};

// What a closed coupon left in the totals, to link receipts to it or to cancel it.
struct ClosedCoupon {
    int32_t coo = 0;
    Cents total = 0, change = 0;
    std::vector<Payment> payments;
    std::array<Cents, kSlots> slot{};
    std::array<Cents, 2> disc{}, surch{};
    bool cancelled = false;
    bool operator==(const ClosedCoupon &) const = default;
};

// One entry of the fiscal memory.
struct ZRecord {
    int32_t crz = 0, coo = 0, cro = 0, gnf = 0, ccf = 0, grg = 0, cfd = 0, nfc = 0, cfc = 0, cdc = 0,
            ccdc = 0;
    int32_t movementDate = 0;
    std::string emitted; // yyyy-mm-dd hh:mm:ss
    Cents gt = 0, grossSale = 0;
    Totals totals;
    std::array<int32_t, kRates> ratePct{};
    std::array<bool, kRates> rateIss{};
    std::array<Cents, kNonFiscal> nf{};
    std::array<int32_t, kNonFiscal> con{};
    std::array<int32_t, kReports> cer{};
    std::array<Cents, kMethods> methods{};
    bool operator==(const ZRecord &) const = default;
};

struct State {
    Identity id;
    std::array<Rate, kRates> rates{};
    std::array<Named, kMethods> methods{};
    std::array<Named, kNonFiscal> nonFiscal{};
    std::array<Named, kReports> reports{};
    std::array<std::string, kDepartments> departments{};
    Counters c;
    Cents gt = 0, gtDayStart = 0;
    Totals t;
    int32_t movementDate = 0; // the open day, 0 when closed
    int32_t lastZDate = 0;    // movement date of the last Z
    bool truncation = false, dst = false;
    Document doc;
    std::vector<ClosedCoupon> recent; // the last coupons, newest last
    bool lastDocIsCoupon = false;     // the last coupon can still be cancelled
    int32_t lastLinkedCoo = 0;        // the last linked receipt, for its copy and reversal
    int32_t lastLinkedCoupon = 0, lastLinkedMethod = 0;
    Cents lastLinkedAmount = 0;
    std::vector<std::string> lastLinkedLines;
    bool lastLinkedReversible = false;
    std::string lastDocTime; // yyyy-mm-dd hh:mm:ss
    int32_t lastItem = 0;
    bool hasZ = false;
    ZRecord lastZ;
};

// Document::gross of an open document from its items.
Cents documentGross(const Document &d, const std::vector<Item> &items);

// ICMS or ISSQN for a tax slot.
int taxOf(const State &s, int slot);
// The partial totalizer of a tax slot as the fiscal files name it: "01T1800", "F1", "IS1".
std::string totalizerCode(const State &s, int slot);

// A fresh, personalised printer.
State factoryState();
// A serial number for a new printer: "TV" and 16 digits, drawn at random so that two printers
// made apart never share one (their files and keys are named by it).
std::string newSerial();

// Layouts of the saved working memory: 1 without the owner's municipality code, 2 with it.
constexpr int kStateLayout = 2;

// The working memory is kept in parts, so that a command stores only the parts it changed (an
// item sold changes the open document and the last item's number, not the programming, the
// day's totals or the last Z). The parts, in order, make up the whole working memory's text.
constexpr int kStateParts = 6;
std::string saveStatePart(const State &s, int part);
// Reads every part into s; false, s untouched, when any part does not read back exactly.
bool loadStateParts(const std::array<std::string, kStateParts> &parts, State &s, int layout = kStateLayout);
bool samePart(const State &a, const State &b, int part);
void copyPart(State &to, const State &from, int part);

// Working memory to text and back (items are stored on their own); an older layout reads
// into today's state with what it lacked left empty.
std::string saveState(const State &s);
bool loadState(const std::string &text, State &s, int layout = kStateLayout);
// Owner data saved before the municipality code was kept: the code of the factory's city, and
// the factory's old sample registration (whose check digits never held) replaced by today's.
void updateOwner(Identity &id);
std::string saveItem(const Item &i);
bool loadItem(const std::string &text, Item &i);
std::string saveZ(const ZRecord &z);
bool loadZ(const std::string &text, ZRecord &z);

} // namespace ecf
