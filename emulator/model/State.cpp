/*
 * Turns the working memory, items and Z records into text and back through one set of io
 * overloads, walked by a Writer or a Reader, so writing and reading visit fields in the same
 * order. kParts groups State's members into parts of member pointers, so each part can be saved,
 * loaded, compared or copied alone. Loads read into a fresh object and commit only when every byte
 * was consumed without error. The file also holds a document's gross, a slot's tax and totalizer
 * code, the factory state and new serials.
 */
#include "emulator/model/State.h"

#include <charconv>
#include <limits>
#include <random>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ecf {
namespace {

// Numbers as "<decimal>;", texts as "<length>:<bytes>": compact and exact for any byte.
class Writer {
public:
    std::string out;
    // The shared io templates test this to decide whether a vector must be resized before its
    // elements are visited.
    static constexpr bool reading = false;
    // The Writer is always at the current layout, so saved text always holds every field, cityCode
    // included.
    int layout = kStateLayout;
    void num(int64_t v) {
        char buf[24];
        // An int64 takes at most 20 characters. Bounding to_chars one byte short of the buffer
        // leaves room for the terminator.
        char *end = std::to_chars(buf, buf + sizeof buf - 1, v).ptr;
        *end++ = ';';
        out.append(buf, end);
    }
    template <class T> void operator()(T &v) {
        if constexpr (std::is_same_v<T, bool>)
            num(v ? 1 : 0);
        else
            num(static_cast<int64_t>(v));
    }
    // The length prefix lets a text hold any byte, ';' and ':' included, without escaping: "AB;"
    // is written "3:AB;".
    void operator()(std::string &s) {
        char buf[24];
        char *end = std::to_chars(buf, buf + sizeof buf - 1, s.size()).ptr;
        *end++ = ':';
        out.append(buf, end);
        out += s;
    }
    // The count is written, then returned, so io over a vector loops the same way whether writing
    // or reading.
    size_t size(size_t n) {
        num(int64_t(n));
        return n;
    }
};

class Reader {
public:
    Reader(const std::string &t, int l) : text(t), layout(l) {}
    const std::string &text;
    int layout;
    size_t pos = 0;
    bool ok = true;
    static constexpr bool reading = true;
    // Any failure sets ok to false and moves pos to the end, so every later read also fails and
    // the load is refused.
    int64_t num(char end = ';') {
        int64_t v = 0;
        const char *b = text.data() + pos, *e = text.data() + text.size();
        auto r = std::from_chars(b, e, v);
        // The r.ptr == e test comes before *r.ptr is read, so a number at the very end is never
        // read past.
        if (r.ec != std::errc() || r.ptr == e || *r.ptr != end) {
            ok = false;
            pos = text.size();
            return 0;
        }
        pos = size_t(r.ptr - text.data()) + 1;
        return v;
    }
    template <class T> void operator()(T &v) {
        const int64_t n = num();
        if constexpr (std::is_same_v<T, bool>) {
            // Only 0 and 1 are accepted for a bool.
            ok = ok && (n == 0 || n == 1);
            v = n != 0;
        } else {
            // A number too wide for its field is damage, not something to wrap around.
            using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
            // A value outside the field's type fails: for example, 3000000000 read into an int32_t
            // field.
            ok = ok && n >= std::numeric_limits<U>::min() && n <= std::numeric_limits<U>::max();
            v = static_cast<T>(static_cast<U>(n));
        }
    }
    void operator()(std::string &s) {
        const int64_t n = num(':');
        // A successful num leaves pos at most text.size(), so the subtraction cannot wrap. A
        // length longer than what remains is refused.
        if (n < 0 || size_t(n) > text.size() - pos) {
            ok = false;
            pos = text.size();
            return;
        }
        s.assign(text, pos, size_t(n));
        pos += size_t(n);
    }
    size_t size(size_t) {
        const int64_t n = num();
        // The cap bounds the resize a damaged count could ask for. ok stays false, so the load is
        // refused even though pos is not moved.
        if (n < 0 || n > 100000) {
            ok = false;
            return 0;
        }
        return size_t(n);
    }
};

// Arrays carry no count: their length is fixed by their type on both sides.
template <class A, class T, size_t N> void io(A &a, std::array<T, N> &arr) {
    for (auto &x : arr)
        io(a, x);
}
template <class A> void io(A &a, int32_t &v) {
    a(v);
}
template <class A> void io(A &a, int64_t &v) {
    a(v);
}
template <class A> void io(A &a, bool &v) {
    a(v);
}
template <class A> void io(A &a, std::string &v) {
    a(v);
}
template <class A, class T> void io(A &a, std::vector<T> &v) {
    const size_t n = a.size(v.size());
    if (A::reading)
        v.resize(n);
    for (auto &x : v)
        io(a, x);
}
// Field order is the format. Inserting or reordering a field makes earlier saved text misread or
// fail, so a new field goes behind a layout test, as cityCode does.
template <class A> void io(A &a, Rate &r) {
    a(r.programmed), a(r.iss), a(r.pct);
}
template <class A> void io(A &a, Named &n) {
    a(n.name), a(n.linked), a(n.count), a(n.day);
}
template <class A> void io(A &a, Identity &i) {
    a(i.serial), a(i.brand), a(i.model), a(i.type), a(i.firmware), a(i.sbDate), a(i.sbTime);
    a(i.cnpj), a(i.ie), a(i.im), a(i.owner), a(i.address), a(i.city), a(i.cni);
    // Text in layout 1 has no cityCode, so it stays empty after reading.
    if (a.layout >= 2)
        a(i.cityCode);
    a(i.ecf), a(i.store), a(i.ownerChanges), a(i.user);
}
template <class A> void io(A &a, Counters &c) {
    a(c.coo), a(c.ccf), a(c.crz), a(c.cro), a(c.gnf), a(c.grg), a(c.cdc), a(c.cfc), a(c.nfc), a(c.cfd),
        a(c.ccdc);
}
template <class A> void io(A &a, Totals &t) {
    io(a, t.slot), io(a, t.disc), io(a, t.surch), io(a, t.canc);
    a(t.nfDisc), a(t.nfSurch), a(t.nfCanc), a(t.change);
}
template <class A> void io(A &a, Item &i) {
    a(i.n), a(i.code), a(i.desc), a(i.slot), a(i.qty), a(i.unit), a(i.gross), a(i.disc), a(i.surch),
        a(i.cancelled);
}
template <class A> void io(A &a, Payment &p) {
    a(p.method), a(p.amount), a(p.linked);
}
template <class A> void io(A &a, Document &d) {
    a(d.kind), a(d.phase), a(d.coo), a(d.itemCount), a(d.opened), a(d.customerId), a(d.customerName),
        a(d.customerAddress);
    a(d.live), a(d.subDisc), a(d.subSurch), io(a, d.payments);
    a(d.linkedCoo), a(d.method), a(d.report), a(d.amount), a(d.reversal);
}
template <class A> void io(A &a, ClosedCoupon &c) {
    a(c.coo), a(c.total), a(c.change), io(a, c.payments), io(a, c.slot), io(a, c.disc), io(a, c.surch);
    a(c.cancelled);
}
template <class A> void io(A &a, ZRecord &z) {
    a(z.crz), a(z.coo), a(z.cro), a(z.gnf), a(z.ccf), a(z.grg), a(z.cfd), a(z.nfc), a(z.cfc), a(z.cdc),
        a(z.ccdc);
    a(z.movementDate), a(z.emitted), a(z.gt), a(z.grossSale), io(a, z.totals);
    io(a, z.ratePct), io(a, z.rateIss), io(a, z.nf), io(a, z.con), io(a, z.cer), io(a, z.methods);
}
// The working memory's parts, each a run of its members in the order they are written: an item
// sold touches only the document and the last item's number.
const auto kParts = std::make_tuple(
    std::make_tuple(&State::id, &State::rates, &State::methods, &State::nonFiscal, &State::reports,
                    &State::departments),
    std::make_tuple(&State::c, &State::gt, &State::gtDayStart, &State::t, &State::movementDate,
                    &State::lastZDate, &State::truncation, &State::dst),
    std::make_tuple(&State::doc),
    std::make_tuple(&State::recent, &State::lastDocIsCoupon, &State::lastLinkedCoo, &State::lastLinkedLines,
                    &State::lastLinkedCoupon, &State::lastLinkedMethod, &State::lastLinkedAmount,
                    &State::lastLinkedReversible, &State::lastDocTime),
    std::make_tuple(&State::lastItem), std::make_tuple(&State::hasZ, &State::lastZ));
// Adding a part without raising kStateParts, or the reverse, fails to compile.
static_assert(std::tuple_size_v<decltype(kParts)> == kStateParts);

// Calls f with each member pointer of one part.
template <size_t P, class F> void eachMember(F &&f) {
    std::apply([&](auto... member) { (f(member), ...); }, std::get<P>(kParts));
}
template <class F, size_t... P> void eachMemberOf(int part, F &&f, std::index_sequence<P...>) {
    ((part == int(P) ? eachMember<P>(f) : void()), ...);
}
template <class F> void eachMemberOf(int part, F &&f) {
    eachMemberOf(part, f, std::make_index_sequence<kStateParts>());
}

template <class A> void ioPart(A &a, State &s, int part) {
    eachMemberOf(part, [&](auto member) { io(a, s.*member); });
}
template <class A> void io(A &a, State &s) {
    for (int p = 0; p < kStateParts; ++p)
        ioPart(a, s, p);
}

template <class T> std::string save(const T &v) {
    Writer w;
    io(w, const_cast<T &>(v)); // the writer only reads
    return w.out;
}
// Reading goes into a fresh T, so a failure leaves v as it was. Trailing bytes after the last
// field also fail.
template <class T> bool load(const std::string &text, T &v, int layout = kStateLayout) {
    Reader r(text, layout);
    T tmp;
    io(r, tmp);
    if (!r.ok || r.pos != text.size())
        return false;
    v = std::move(tmp);
    return true;
}

} // namespace

std::string saveState(const State &s) {
    return save(s);
}
bool loadState(const std::string &t, State &s, int layout) {
    // A layout outside 1..kStateLayout is refused before any reading.
    return layout >= 1 && layout <= kStateLayout && load(t, s, layout);
}
std::string saveStatePart(const State &s, int part) {
    Writer w;
    ioPart(w, const_cast<State &>(s), part); // the writer only reads
    return std::move(w.out);
}
bool loadStateParts(const std::array<std::string, kStateParts> &parts, State &s, int layout) {
    if (layout < 1 || layout > kStateLayout)
        return false;
    State tmp;
    // Each part must be consumed exactly by its own text, so one part's bytes never spill into the
    // next.
    for (int p = 0; p < kStateParts; ++p) {
        Reader r(parts[size_t(p)], layout);
        ioPart(r, tmp, p);
        if (!r.ok || r.pos != parts[size_t(p)].size())
            return false;
    }
    s = std::move(tmp);
    return true;
}
bool samePart(const State &a, const State &b, int part) {
    bool same = true;
    // Each member's == decides the result, and the comparison stops at the first difference. This
    // lets a caller store only the parts a command changed.
    eachMemberOf(part, [&](auto member) { same = same && a.*member == b.*member; });
    return same;
}
void copyPart(State &to, const State &from, int part) {
    eachMemberOf(part, [&](auto member) { to.*member = from.*member; });
}
std::string saveItem(const Item &i) {
    return save(i);
}
bool loadItem(const std::string &t, Item &i) {
    // Items and Z records always read at the current layout. Only Identity's fields depend on
    // layout, and neither type contains one.
    return load(t, i);
}
std::string saveZ(const ZRecord &z) {
    return save(z);
}
bool loadZ(const std::string &t, ZRecord &z) {
    return load(t, z);
}

Cents documentGross(const Document &d, const std::vector<Item> &items) {
    // Discounts are left out, and cancelled items still count. Items with gross 1000 and surcharge
    // 50, plus a cancelled one with gross 500, and a subtotal surcharge of 20, give 1570.
    Cents g = d.subSurch;
    for (const auto &it : items)
        g += it.gross + it.surch;
    return g;
}

void updateOwner(Identity &id) {
    const Identity factory = factoryState().id;
    // The code is filled only when it is empty and the city matches the factory's. An owner
    // elsewhere keeps an empty code.
    if (id.cityCode.empty() && id.city == factory.city)
        id.cityCode = factory.cityCode;
    if (id.ie == "123.456.789.012")
        id.ie = factory.ie;
}

int taxOf(const State &s, int slot) {
    if (slot < kRates)
        return s.rates[slot].iss ? kIss : kIcms;
    return slot >= kFS ? kIss : kIcms;
}

std::string totalizerCode(const State &s, int slot) {
    static const char *const fixed[] = {"F1", "I1", "N1", "FS1", "IS1", "NS1"};
    if (slot >= kRates)
        return slot < kSlots ? fixed[slot - kRates] : "";
    const Rate &r = s.rates[size_t(slot)];
    std::string code = std::to_string(slot + 1);
    if (code.size() < 2)
        code.insert(0, "0");
    // The rate is padded to four digits: slot 11 at ISSQN 500 gives "12S0500".
    std::string pct = std::to_string(r.pct % 10000);
    pct.insert(0, 4 - pct.size(), '0');
    return code + (r.iss ? "S" : "T") + pct;
}

State factoryState() {
    State s;
    Identity &i = s.id;
    i.serial = "TV0123456789012345";
    i.brand = "TOLVO";
    i.model = "ECF VIRTUAL";
    i.type = "ECF-IF";
    i.firmware = "01.00.00";
    i.sbDate = "010124";
    i.sbTime = "080000";
    i.cnpj = "11.222.333/0001-81";
    i.ie = "110.042.490.114"; // a São Paulo registration: both check digits hold
    i.im = "1234567";
    i.owner = "LOJA EXEMPLO LTDA";
    i.address = "RUA DAS FLORES, 100 - CENTRO";
    i.city = "SAO PAULO - SP";
    i.cityCode = "3550308";
    i.cni = "001234";
    // Rate 01: programmed, ICMS, 18,00%.
    s.rates[0] = {true, false, 1800};
    s.methods[0].name = "Dinheiro";
    s.methods[1].name = "Cartao";
    // Only the second method allows a linked receipt.
    s.methods[1].linked = true;
    s.nonFiscal[0].name = "Sangria";
    s.nonFiscal[1].name = "Suprimento";
    s.reports[0].name = "Geral";
    return s;
}

std::string documentName(Doc d) {
    switch (d) {
    case Doc::Coupon:
        return "cupom fiscal";
    case Doc::NonFiscal:
        return "comprovante não fiscal";
    case Doc::Linked:
        return "comprovante vinculado";
    case Doc::Report:
        return "relatório gerencial";
    case Doc::None:
        break;
    }
    // Doc::None, or a value outside the enum, gives the empty text.
    return "";
}

std::string newSerial() {
    std::random_device random;
    // Each of the 16 digits after "TV" is drawn independently and uniformly from the random
    // device.
    std::uniform_int_distribution<int> digit(0, 9);
    std::string serial = "TV";
    while (serial.size() < 18)
        serial += char('0' + digit(random));
    return serial;
}

} // namespace ecf
