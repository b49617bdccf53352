#pragma once
// A fresh virtual printer for each test: a temporary folder as working directory with
// its own Tolvo.ini and memory, the port opened through the C API.
#include "emulator/include/tolvo.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ecf {
struct State;
}

namespace emutest {

struct Status {
    int32_t ack = -1, st1 = -1, st2 = -1;
};

// What the port's opening answered: result, error code and text.
struct Opening {
    int32_t result = 0, code = 0;
    std::string text;
};
// Opens the port, in a child process that runs as an ordinary user when asUser (the superuser
// passes every permission check), and tells what the library answered.
Opening openPort(bool asUser);

// A file the console names on drive C ("c:\DownloadMFD.txt"): on POSIX a drive lands in the
// working folder; on Windows, where it is the drive itself, the working folder stands in for it.
std::string onDriveC(const std::string &name);

// The serial capture "impr.txt" the last serial reading left beside the program.
std::string capture();

class PrinterTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void SetUp() override;
    void TearDown() override;

    // Rewrites Tolvo.ini's [Emulador] section: the memory plus extra lines (switches).
    void settings(const std::string &extra);
    // Closes and opens the port again on the same memory.
    void reopen();

    Status status();
    int32_t errorCode();
    std::string errorText();
    // Calls a one-buffer query (a library function, or a lambda around one) with a blank buffer
    // of len, returns its text.
    template <typename Query> std::string query(Query fn, size_t len, int32_t expect = 1) {
        std::vector<char> buf(len + 1, ' ');
        buf[len] = 0;
        EXPECT_EQ(fn(buf.data()), expect);
        return buf.data();
    }
    template <typename Query> int64_t number(Query fn, size_t len) { return std::stoll(query(fn, len)); }

    // A coupon of one item of value cents paid in cash.
    void sellCoupon(const std::string &unitValue = "1,00");
    // Issues a Z, then moves the clock to the next day.
    void closeDay();
    // Changes the working memory as another program on the same file would (counters near their
    // end, a grand total near its field's): the printer sees it at its next command.
    void editState(const std::function<void(ecf::State &)> &change);
    // The same on the memory at path (a copy, say).
    static void editState(const std::string &path, const std::function<void(ecf::State &)> &change);
    // This printer's serial number (each memory gets its own) and the name of its RFD key.
    std::string serial();
    std::string pemFile() { return "rfd/" + serial() + "_EAD.pem"; }
    // The error text of the last command in UTF-8.
    std::string errorTextUtf8();
    int64_t clockShift = 0;
};

} // namespace emutest
