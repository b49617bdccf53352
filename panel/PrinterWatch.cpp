#include "panel/PrinterWatch.h"

#include "emulator/ecf/Ecf.h"
#include "emulator/memory/Store.h"
#include "panel/RollModel.h"

#include <algorithm>

namespace panel {
namespace {

// Lines read with the state at each change: a command prints far fewer; after a long
// absence the rest is fetched when the user scrolls to it.
constexpr int32_t kTail = 512;

} // namespace

PrinterWatch::PrinterWatch(std::unique_ptr<memory::Store> store, std::string ini, QObject *parent)
    : QObject(parent), store_(std::move(store)), ini_(std::move(ini)), roll_(new RollModel(*store_, this)) {
    connect(&timer_, &QTimer::timeout, this, &PrinterWatch::poll);
}

PrinterWatch::~PrinterWatch() = default;

void PrinterWatch::start(int intervalMs) {
    poll();
    timer_.start(intervalMs);
}

bool PrinterWatch::poll() {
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

bool PrinterWatch::read() {
    ecf::State st;
    std::vector<ecf::Item> items;
    std::map<std::string, bool> sw;
    std::vector<memory::TapeLine> tail;
    int64_t last = 0;
    std::string why;
    bool ok = store_->begin(false);
    if (ok && !store_->load(st, items, why))
        ok = false;
    else if (ok) {
        const int64_t known = roll_->last();
        ok = store_->switches(sw) && store_->tapeLast(last);
        const int64_t from = std::max(known, last - kTail);
        ok = ok && (last <= known || store_->tapeAfter(from, int32_t(last - from), tail));
        if (!ok)
            why = store_->lastError();
    } else
        why = store_->lastError();
    store_->rollback();
    if (!ok) {
        const QString e = QString::fromStdString(why);
        if (e != error_) {
            error_ = e;
            emit failed(error_);
        }
        return false;
    }
    error_.clear();
    face_.state = std::move(st);
    face_.stored = memory::storedSwitches(sw);
    const auto drawer = sw.find(memory::kDrawer);
    face_.drawerOpen = drawer != sw.end() && drawer->second;
    roll_->grow(last, std::move(tail));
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
    ecf::Ecf e;
    e.s.movementDate = face_.state.movementDate;
    e.begin(ecf::localNow(memory::clockShift(ini_) + (face_.state.dst ? 3600 : 0)));
    face_.day = face_.state.movementDate == 0 ? Day::Closed : e.zPending() ? Day::ZPending : Day::Open;
}

bool PrinterWatch::setSwitch(const char *name, bool on) {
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
