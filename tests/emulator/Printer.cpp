#include "tests/emulator/Printer.h"

#include "base/Cp1252.h"
#include "base/ExeDir.h"
#include "emulator/memory/Store.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace emutest {

static std::string retorno(int32_t &code) {
    std::vector<char> msg(TOLVO_LEN_RETORNO_IMPRESSORA + 1, ' ');
    msg.back() = 0;
    Tolvo_RetornoImpressora(&code, msg.data());
    return msg.data();
}

// Opens the port, in a child process that runs as an ordinary user when asUser (the superuser
// passes every permission check), and tells what the library answered.
Opening openPort(bool asUser) {
    Opening o;
    if (!asUser) {
        o.result = Tolvo_AbrePortaSerial();
        o.text = retorno(o.code);
        return o;
    }
    int fds[2];
    if (pipe(fds) != 0)
        return o;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        Opening c;
        c.result = Tolvo_AbrePortaSerial();
        c.text = retorno(c.code);
        const std::string out = std::to_string(c.result) + "\n" + std::to_string(c.code) + "\n" + c.text;
        _exit(write(fds[1], out.data(), out.size()) == ssize_t(out.size()) ? 0 : 3);
    }
    close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t a = got.find('\n'), b = got.find('\n', a + 1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || b == std::string::npos)
        return o;
    o.result = std::stoi(got.substr(0, a));
    o.code = std::stoi(got.substr(a + 1, b - a - 1));
    o.text = got.substr(b + 1);
    return o;
}

void PrinterTest::SetUp() {
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

void PrinterTest::TearDown() {
    Tolvo_FechaPortaSerial();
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

std::string PrinterTest::query(int32_t (*fn)(char *), size_t len, int32_t expect) {
    std::vector<char> buf(len + 1, ' ');
    buf[len] = 0;
    EXPECT_EQ(fn(buf.data()), expect);
    return buf.data();
}

void PrinterTest::sellCoupon(const std::string &unitValue) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, unitValue.c_str(), "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
}

void PrinterTest::editState(const std::function<void(ecf::State &)> &change) {
    memory::Refusal refusal;
    std::string why;
    auto store = memory::Store::open(dir.path() + "/mem.sqlite", ecf::factoryState(), memory::Sync::Full,
                                     refusal, why);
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
