#pragma once
// The panel's one connection to the printer's memory. A short timer asks SQLite whether
// anyone committed (PRAGMA data_version, no read of the tables); only then it reads the
// working memory, the switches and the new end of the paper roll, in one snapshot. A memory
// deleted or replaced under the panel is not shown as if it were live: the printer is off
// line until a memory is at its name again, and then that one is followed.
#include "emulator/memory/Settings.h"
#include "emulator/model/State.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace memory {
class Store;
}

namespace panel {

class RollModel;
class RollPacer;

enum class Day { Closed, Open, ZPending };

// What the printer's face shows.
struct Face {
    ecf::State state;
    memory::Switches stored;    // the memory's switches (the panel's toggles)
    memory::Switches effective; // what the printer obeys: the memory's or the ini's
    bool drawerOpen = false;
    Day day = Day::Closed;
};

class PrinterWatch : public QObject {
    Q_OBJECT
public:
    // ini: the Tolvo.ini whose [Emulador] keys override the memory's switches.
    PrinterWatch(std::unique_ptr<memory::Store> store, std::string ini, QObject *parent = nullptr);
    ~PrinterWatch() override;

    static constexpr int kPollMs = 25;

    RollModel &roll() { return *roll_; }
    RollPacer &pacer() { return *pacer_; } // lets a slow printer's lines out onto the roll
    const Face &face() const { return face_; }
    const QString &error() const { return error_; }
    // The memory followed (none while no memory is at its name) and the ini beside it.
    memory::Store *store() { return store_.get(); }
    const std::string &ini() const { return ini_; }

    // Starts the timer; the first look is taken at once.
    void start(int intervalMs = kPollMs);
    // Writes one of the memory's switches and shows the result at once (a connection
    // does not see its own commits as a change).
    bool setSwitch(const char *name, bool on);

public slots:
    // One tick: true when something new was read.
    bool poll();

signals:
    void faceChanged();
    void failed(const QString &why);

private:
    bool read();
    void derive();
    bool followMemory();
    void report(const std::string &why);
    bool iniTouched();

    std::unique_ptr<memory::Store> store_; // none while no memory is at path_
    std::string path_;
    std::string ini_;
    std::filesystem::file_time_type iniTime_{};
    bool iniSeen_ = false;
    RollModel *roll_;
    RollPacer *pacer_;
    QTimer timer_;
    Face face_;
    QString error_;
    int ticks_ = 0;
};

} // namespace panel
