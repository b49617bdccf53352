#include "emulator/api/Session.h"

#include "base/IniProfile.h"
#include "base/Platform.h"
#include "emulator/api/FieldFaults.h"
#include "emulator/api/Guard.h"
#include "emulator/api/Text.h"
#include "emulator/model/Validate.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>

namespace api {
namespace {

// A command that ran with the printer not clean says so, and why: the caller is told -27, and a
// console that shows it as an error must not make the operator print the document again.
std::string warningText(int32_t st1) {
    std::string text = "Comando executado, com aviso:";
    const char *sep = " ";
    for (const auto &[bit, name] :
         {std::pair{64, "Pouco papel"}, {128, "Fim do papel"}, {16, "Tampa aberta"}})
        if (st1 & bit) {
            text += std::string(sep) + name;
            sep = ", ";
        }
    return cp(text);
}

// ST2 bits that name the reason of a refusal.
int32_t refusalBits(ecf::Err e) {
    switch (e) {
    case ecf::Err::None:
        return 0;
    case ecf::Err::InvalidParameter:
        return 128 | 1;
    case ecf::Err::RateNotProgrammed:
        return 16 | 1;
    case ecf::Err::RatesFull:
        return 8 | 1;
    case ecf::Err::CancellationNotAllowed:
        return 4 | 1;
    case ecf::Err::FiscalMemoryFull:
        return 64 | 1;
    case ecf::Err::MemoryFault:
    case ecf::Err::MemoryReplaced:
        return 32 | 1;
    default:
        return 1;
    }
}

// File times move in coarse steps (a clock tick): a file changed in the same step as the
// one seen could keep its size and times. Its look is trusted only once it is older than that.
constexpr int64_t kSettledNs = 1'000'000'000;

Session::IniStamp iniStampOf(const std::string &path) {
    Session::IniStamp t;
    const platform::FileInfo f = platform::glance(path);
    if (f.kind == platform::Kind::Missing)
        return t;
    t.exists = true;
    t.dev = f.id.dev, t.ino = f.id.ino, t.size = int64_t(f.size);
    t.mtime = f.mtimeNs, t.ctime = f.ctimeNs;
    t.settled = std::max(t.mtime, t.ctime) + kSettledNs < platform::nowNs();
    return t;
}

bool sameFile(const Session::IniStamp &a, const Session::IniStamp &b) {
    return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
           a.mtime == b.mtime && a.ctime == b.ctime;
}

} // namespace

void (*faultForTests)() = nullptr;

namespace {
thread_local const char *calling = nullptr;
}
void setCallingFunction(const char *name) noexcept {
    calling = name;
}
const char *callingFunction() noexcept {
    return calling;
}

Session &Session::get() {
    static Session s;
    if (faultForTests)
        faultForTests();
    return s;
}

void Session::setFileError(ecf::Err e, const std::string &file, const std::string &reason) {
    setError(e);
    const std::string tail = ": " + cp(reason) + ")";
    const size_t room = ecf::kMaxErrorText - std::min(ecf::kMaxErrorText, errorText.size() + 2 + tail.size());
    errorText += " (" + middleCut(file, room) + tail;
}

std::string unreadableReason(int errnum) {
    switch (errnum) {
    case EISDIR:
        return "é uma pasta";
    case EACCES:
    case EPERM:
        return "sem permissão de leitura";
    case ENOENT: // read, yet not there: a symbolic link to nothing
        return "link para arquivo inexistente";
    default:
        return "erro de leitura";
    }
}

int32_t unexpected(const char *what) noexcept {
    try {
        Session &s = Session::get();
        std::lock_guard lock(s.mutex);
        // Whatever the command had in hand is dropped: the next one reads the memory again.
        if (s.store) {
            s.store->rollback();
            s.store->forget();
        }
        s.setError(ecf::Err::MemoryFault, what ? what : "");
        s.ack = 6, s.st2 = refusalBits(ecf::Err::MemoryFault);
    } catch (...) {
    }
    return 0;
}

void Session::setError(ecf::Err e, const std::string &detail) {
    errorCode = static_cast<int32_t>(e);
    errorText = cp(ecf::errorText(e, detail));
}

bool Session::readFaults(Faults &out, std::string &why) {
    // One look at the file instead of reading it at every command: a command pays for the
    // check that its memory is still the file at its name with what this saves.
    const Session::IniStamp stamp = iniStampOf(iniPath);
    if (iniRead && iniStamp.settled && sameFile(stamp, iniStamp)) {
        out = iniFaults;
        return true;
    }
    iniStamp = stamp;
    base::IniFile file = base::iniLoad(iniPath);
    if (file.state == base::IniFile::Unreadable) {
        // Present but unreadable is not absent: nothing of it may be guessed.
        iniRead = false;
        why = unreadableReason(file.errnum);
        return false;
    }
    if (iniRead && file.text == iniText) {
        out = iniFaults;
        return true;
    }
    iniText = std::move(file.text);
    iniRead = true;
    Faults f;
    static_cast<memory::Switches &>(f) = memory::iniSwitchesIn(iniText);
    f.clockShift = memory::clockShiftIn(iniText);
    f.mechanics = memory::iniMechanicsIn(iniText);
    iniFaults = f;
    out = f;
    return true;
}

ecf::DateTime Session::clock() const {
    return ecf::localNow(faults.clockShift + (ecf.s.dst ? 3600 : 0));
}

int32_t Session::stateBits() const {
    int32_t b = 0;
    if (faults.paperEnd)
        b |= 128;
    if (faults.paperLow)
        b |= 64;
    if (faults.coverOpen)
        b |= 16;
    if (ecf.s.doc.kind == ecf::Doc::Coupon)
        b |= 2;
    return b;
}

// Takes the memory's transaction for one command and brings the state up to another
// program's last commit; the memory's switches join the ini's.
ecf::Err startCommand(Session &s, bool write) {
    if (!s.readFaults(s.faults, s.iniProblem))
        return ecf::Err::SettingsUnreadable;
    // Never write to a memory that is no longer the file at its name: it would be lost.
    if (!s.store->stillAtPath())
        return ecf::Err::MemoryReplaced;
    if (!s.store->begin(write))
        return ecf::Err::MemoryFault;
    if (s.store->changed()) {
        std::string why;
        if (!s.store->load(s.ecf.s, s.ecf.items, why))
            return ecf::Err::MemoryFault;
    }
    std::map<std::string, bool> stored;
    if (!s.store->switches(stored))
        return ecf::Err::MemoryFault;
    static_cast<memory::Switches &>(s.faults) = memory::either(s.faults, memory::storedSwitches(stored));
    return ecf::Err::None;
}

bool refresh(Session &s) {
    if (!s.portOpen || !s.store)
        return false;
    // The roll's paper sensors count in the status as in a command's.
    FieldFaults field;
    const bool ok = startCommand(s, false) == ecf::Err::None && field.look(s);
    s.store->rollback();
    return ok;
}

int32_t run(Kind kind, const std::function<ecf::Err(Session &)> &body) {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    if (!s.portOpen || !s.store) {
        s.setError(ecf::Err::PortClosed);
        s.ack = 6, s.st1 = 0, s.st2 = 1;
        return 0;
    }
    // With field faults armed even a query writes: it counts against them.
    bool write = kind != Kind::Query || s.fieldArmed;
    s.ecf.detail.clear();
    FieldFaults field;
    ecf::Err err = startCommand(s, write);
    if (err == ecf::Err::None && !field.look(s))
        err = ecf::Err::MemoryFault;
    if (err == ecf::Err::None && !write && field.needWrite()) {
        write = true; // armed by another program since this one last looked
        err = startCommand(s, write);
        if (err == ecf::Err::None && !field.look(s))
            err = ecf::Err::MemoryFault;
    }
    if (err == ecf::Err::None && s.faults.off) {
        s.store->rollback();
        s.setError(ecf::Err::NoAnswer);
        return 0;
    }
    Strike strike = Strike::None, cut = Strike::None;
    if (err == ecf::Err::None && !field.before(s, strike))
        err = ecf::Err::MemoryFault;
    if (strike == Strike::NoAnswer) {
        // Nothing done; only the fault's count is kept.
        s.store->commitAlone();
        s.store->rollback();
        s.setError(ecf::Err::Timeout);
        field.wait(0);
        return 0;
    }
    if (err == ecf::Err::None && kind == Kind::Print && s.faults.paperEnd)
        err = ecf::Err::PaperEnd;
    else if (err == ecf::Err::None && kind == Kind::Print && s.faults.coverOpen)
        err = ecf::Err::CoverOpen;
    else if (err == ecf::Err::None) {
        // What the memory holds now: put back on a refusal or a failed write. The open document's
        // items are not copied at every command (a long coupon would copy them all at each item):
        // after a refusal they are read back from the memory at the next command.
        const ecf::State before = s.ecf.s;
        s.ecf.begin(s.clock());
        s.ecf.intervention = s.faults.intervention;
        // Whatever goes on paper is dated: never before what was printed last.
        err = kind == Kind::Print ? s.ecf.clockForward() : ecf::Err::None;
        if (err == ecf::Err::None)
            err = body(s);
        // Books that do not balance are never written: the command fails as a fault.
        std::string why;
        if (err == ecf::Err::None && write && !ecf::booksBalance(s.ecf.s, why))
            err = ecf::Err::MemoryFault;
        if (err == ecf::Err::None && !field.printed(s, kind, cut))
            err = ecf::Err::MemoryFault;
        // Power lost part way: the command did not happen (the books are all or nothing); only
        // the paper keeps what was printed before the cut.
        if (err == ecf::Err::None && cut == Strike::PowerCut)
            err = ecf::Err::Timeout;
        if (err == ecf::Err::None && write && !s.store->commit(s.ecf.s, s.ecf.fx, s.ecf.items, s.ecf.now))
            err = ecf::Err::MemoryFault;
        if (err != ecf::Err::None) {
            s.ecf.s = before;
            s.store->forget();
        }
    }
    // A query's read transaction, or what a refusal left open: the faults' counts in it are kept.
    if (field.pending() && err != ecf::Err::MemoryFault)
        s.store->commitAlone();
    s.store->rollback();
    if (cut == Strike::PowerCut) {
        // The printer restarted: no answer came, and the status is read again when asked.
        s.setError(ecf::Err::Timeout);
        field.wait(field.linesBeforeCut(s.ecf.fx.lines.size()));
        return 0;
    }
    if (err == ecf::Err::SettingsUnreadable)
        s.setFileError(err, s.iniPath, s.iniProblem);
    else
        s.setError(err, s.ecf.detail);
    s.st1 = s.stateBits();
    s.st2 = refusalBits(err);
    s.ack = err == ecf::Err::InvalidParameter ? 21 : 6;
    field.wait(err == ecf::Err::None && write ? s.ecf.fx.lines.size() : 0);
    if (strike == Strike::AnswerLost) {
        // Done (or refused) as asked; the answer never reaches the caller.
        s.setError(ecf::Err::Timeout);
        return 0;
    }
    if (err == ecf::Err::InvalidParameter)
        return -2;
    if (err == ecf::Err::SettingsUnreadable)
        return -4;
    if (err != ecf::Err::None)
        return 0;
    // The coupon-open bit describes the state, not a fault; only the warnings count here.
    if ((s.st1 & ~2) || s.st2) {
        s.errorText = warningText(s.st1);
        return -27;
    }
    return 1;
}

bool given(std::initializer_list<const void *> outs) {
    return std::find(outs.begin(), outs.end(), nullptr) == outs.end();
}

int32_t noRoom() {
    // Refused before the printer is asked anything: the same answer with the port closed.
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    s.setError(ecf::Err::InvalidParameter, "Resposta: ponteiro nulo, sem área para ela");
    s.ack = 21;
    s.st2 = refusalBits(ecf::Err::InvalidParameter);
    return -2;
}

} // namespace api
