#include "panel/PrinterWatch.h"

#include "emulator/ecf/Ecf.h"
#include "emulator/memory/Store.h"
#include "panel/RollModel.h"
#include "panel/RollPacer.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace panel {
namespace {

// Lines read with the state at each change: a command prints far fewer; after a long
// absence the rest is fetched when the user scrolls to it.
constexpr int32_t kTail = 512;

struct Snapshot {
    ecf::State state;
    std::map<std::string, bool> switches;
    int64_t last = 0;                             // the tape's last line
    std::vector<memory::TapeLine> tail;           // its lines after the ones the roll holds (known)
    std::vector<memory::PaperOnlyLine> paperOnly; // the same of the lines on the paper only
};

// Reads in one transaction, so the state, the switches and the paper agree.
bool snapshot(memory::Store &store, int64_t known, int64_t knownPaperOnly, Snapshot &out, std::string &why) {
    if (!store.begin(false)) {
        why = store.lastError();
        return false;
    }
    std::vector<ecf::Item> items;
    bool ok = store.load(out.state, items, why);
    if (ok) {
        ok = store.switches(out.switches) && store.tapeLast(out.last);
        const int64_t from = std::max(known, out.last - kTail);
        ok = ok && (out.last <= known || store.tapeAfter(from, int32_t(out.last - from), out.tail)) &&
             store.paperOnlyAfter(knownPaperOnly, out.paperOnly);
        if (!ok)
            why = store.lastError();
    }
    store.rollback();
    return ok;
}

} // namespace

PrinterWatch::PrinterWatch(std::unique_ptr<memory::Store> store, std::string ini, QObject *parent)
    : QObject(parent), store_(std::move(store)), path_(store_->path()), ini_(std::move(ini)),
      roll_(new RollModel(store_.get(), this)), pacer_(new RollPacer(*roll_, this)) {
    connect(&timer_, &QTimer::timeout, this, &PrinterWatch::poll);
}

PrinterWatch::~PrinterWatch() = default;

void PrinterWatch::start(int intervalMs) {
    poll();
    timer_.start(intervalMs);
}

bool PrinterWatch::poll() {
    if (!followMemory())
        return false;
    const bool fresh = store_->changed() && read();
    const bool ini = iniTouched();
    // The day turns Z-pending at midnight without anyone committing: look once a second.
    const Day before = face_.day;
    if (fresh || ini || ++ticks_ % (1000 / kPollMs) == 0)
        derive();
    if (fresh || ini || face_.day != before)
        emit faceChanged();
    return fresh;
}

// The library makes a new memory the next time it opens the port: the panel lets the old one
// go at once (closing it takes away its journals, which would otherwise pass for the new
// file's), opens whatever is at the name then (as the library would), never makes one itself,
// and starts its roll over from that memory's first line.
bool PrinterWatch::followMemory() {
    if (store_ && store_->stillAtPath())
        return true;
    if (store_) {
        pacer_->restart(nullptr);
        store_.reset();
    }
    std::string why = "memória apagada ou substituída";
    if (std::error_code ec; std::filesystem::exists(path_, ec)) {
        memory::Refusal refusal = memory::Refusal::None;
        std::string error;
        store_ = memory::Store::open(path_, ecf::factoryState(), memory::Sync::Full, refusal, error);
        if (!store_)
            why += ", e a que está em seu lugar não abre: " + error;
    }
    if (!store_) {
        report(why);
        return false;
    }
    pacer_->restart(store_.get());
    return true;
}

void PrinterWatch::report(const std::string &why) {
    const QString e = QString::fromStdString(why);
    if (e != error_) {
        error_ = e;
        emit failed(error_);
    }
}

bool PrinterWatch::read() {
    Snapshot now;
    std::string why;
    if (!snapshot(*store_, pacer_->last(), roll_->lastPaperOnly(), now, why)) {
        report(why);
        return false;
    }
    error_.clear();
    face_.state = std::move(now.state);
    face_.stored = memory::storedSwitches(now.switches);
    const auto drawer = now.switches.find(memory::kDrawer);
    face_.drawerOpen = drawer != now.switches.end() && drawer->second;
    pacer_->feed(now.last, std::move(now.tail), RollPacer::paceOf(*store_, ini_));
    // What a power cut left on the paper goes out after the tape's lines it followed; any still
    // behind the pacer are read again at the next look.
    if (!now.paperOnly.empty())
        roll_->grow(roll_->last(), {}, now.paperOnly);
    return true;
}

bool PrinterWatch::iniTouched() {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(ini_, ec);
    const bool seen = !ec;
    if (seen == iniSeen_ && (!seen || t == iniTime_))
        return false;
    iniSeen_ = seen;
    iniTime_ = seen ? t : std::filesystem::file_time_type{};
    return true;
}

void PrinterWatch::derive() {
    face_.effective = memory::either(face_.stored, memory::iniSwitches(ini_));
    // A roll that ends lights the paper lamps as the printer feels it.
    std::vector<memory::ArmedFault> faults;
    std::map<std::string, int64_t> mechanics;
    if (store_ && store_->faults(faults, mechanics)) {
        const auto roll = mechanics.find(memory::kRoll), used = mechanics.find(memory::kRollUsed);
        memory::rollSensors(roll != mechanics.end() ? roll->second : memory::iniMechanics(ini_).roll,
                            used != mechanics.end() ? used->second : 0, face_.effective.paperLow,
                            face_.effective.paperEnd);
    }
    ecf::Ecf e;
    e.s.movementDate = face_.state.movementDate;
    e.begin(ecf::localNow(memory::clockShift(ini_) + (face_.state.dst ? 3600 : 0)));
    face_.day = face_.state.movementDate == 0 ? Day::Closed : e.zPending() ? Day::ZPending : Day::Open;
}

bool PrinterWatch::setSwitch(const char *name, bool on) {
    if (!followMemory())
        return false;
    if (!store_->setSwitch(name, on)) {
        error_ = QString::fromStdString(store_->lastError());
        emit failed(error_);
        return false;
    }
    read();
    derive();
    emit faceChanged();
    return true;
}

} // namespace panel
