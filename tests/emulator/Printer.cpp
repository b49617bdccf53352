#include "tests/emulator/Printer.h"

#include "base/Cp1252.h"
#include "base/ExeDir.h"
#include "base/Platform.h"
#include "emulator/memory/Store.h"
#include "tests/support/Child.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace emutest {

static std::string retorno(int32_t &code) {
    std::vector<char> msg(TOLVO_LEN_RETORNO_IMPRESSORA + 1, ' ');
    msg.back() = 0;
    Tolvo_RetornoImpressora(&code, msg.data());
    return msg.data();
}

namespace {

// In a child: drops the superuser's rights when asked ("user"), opens the port and sends the
// answer as "result\ncode\ntext".
int openingChild(const std::vector<std::string> &args) {
#ifndef _WIN32
    if (!args.empty() && args[0] == "user" && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 2;
#else
    (void)args;
#endif
    Opening c;
    c.result = Tolvo_AbrePortaSerial();
    c.text = retorno(c.code);
    return testsupport::channel::write(std::to_string(c.result) + "\n" + std::to_string(c.code) + "\n" +
                                       c.text)
               ? 0
               : 3;
}
const testsupport::ChildRole opening("open-port", openingChild);

} // namespace

// Opens the port, in a child process that runs as an ordinary user when asUser (the superuser
// passes every permission check), and tells what the library answered.
Opening openPort(bool asUser) {
    Opening o;
    if (!asUser) {
        o.result = Tolvo_AbrePortaSerial();
        o.text = retorno(o.code);
        return o;
    }
    testsupport::Child child("open-port", {"user"});
    const std::string got = child.receiveAll();
    const size_t a = got.find('\n'), b = got.find('\n', a + 1);
    if (child.wait() != 0 || b == std::string::npos)
        return o;
    o.result = std::stoi(got.substr(0, a));
    o.code = std::stoi(got.substr(a + 1, b - a - 1));
    o.text = got.substr(b + 1);
    return o;
}

void PrinterTest::SetUp() {
#ifdef _WIN32
    // A Windows program keeps a Tolvo.ini in its own folder, whose "Path" names the folder of the
    // Sintegra files given by a bare name (by default the drive's root). A folder of the test's
    // own stands for the program's, so those files land in the working folder, as on POSIX.
    const std::string program = dir.path() + "\\programa";
    std::filesystem::create_directory(program);
    dir.write("programa/Tolvo.ini", "[Sistema]\r\nPath=" + dir.path() + "\r\n");
    SetEnvironmentVariableW(L"TOLVO_PROGRAM_DIR", platform::fsPath(program).c_str());
#endif
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

void PrinterTest::TearDown() {
    Tolvo_FechaPortaSerial();
#ifdef _WIN32
    SetEnvironmentVariableW(L"TOLVO_PROGRAM_DIR", nullptr);
#endif
}

std::string onDriveC(const std::string &name) {
    return (platform::kWindows ? ".\\" : "c:\\") + name;
}

std::string capture() {
    std::ifstream in(base::exeDir() + "/impr.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void PrinterTest::settings(const std::string &extra) {
    dir.write("Tolvo.ini", "[Sistema]\nPorta=EMULADOR\n[Emulador]\nMemoria=mem.sqlite\nAjusteRelogio=" +
                               std::to_string(clockShift) + "\n" + extra);
}

void PrinterTest::reopen() {
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

Status PrinterTest::status() {
    Status s;
    EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&s.ack, &s.st1, &s.st2), 1);
    return s;
}

int32_t PrinterTest::errorCode() {
    int32_t code = -1;
    std::string msg(2048, ' ');
    Tolvo_RetornoImpressora(&code, msg.data());
    return code;
}

std::string PrinterTest::errorText() {
    int32_t code = -1;
    std::vector<char> msg(2049, ' ');
    msg[2048] = 0;
    Tolvo_RetornoImpressora(&code, msg.data());
    return msg.data();
}

void PrinterTest::sellCoupon(const std::string &unitValue) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, unitValue.c_str(), "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
}

void PrinterTest::editState(const std::function<void(ecf::State &)> &change) {
    editState(dir.path() + "/mem.sqlite", change);
}

void PrinterTest::editState(const std::string &path, const std::function<void(ecf::State &)> &change) {
    memory::Refusal refusal;
    std::string why;
    auto store = memory::Store::open(path, ecf::factoryState(), memory::Sync::Full, refusal, why);
    ASSERT_TRUE(store) << why;
    ecf::State s;
    std::vector<ecf::Item> items;
    ASSERT_TRUE(store->begin(true));
    ASSERT_TRUE(store->load(s, items, why)) << why;
    change(s);
    ASSERT_TRUE(store->commit(s, ecf::Effects{}, items, ecf::localNow(0))) << store->lastError();
}

std::string PrinterTest::serial() {
    std::string s = query(Tolvo_NumeroSerie, 20);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string PrinterTest::errorTextUtf8() {
    return base::cp1252ToUtf8(errorText());
}

void PrinterTest::closeDay() {
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    clockShift += 86400;
    settings("");
}

} // namespace emutest
