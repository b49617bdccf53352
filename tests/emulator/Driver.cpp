// The printer driven from a script, the same program for Linux and for Windows (under wine),
// so a memory made on one side can be opened on the other and the files compared byte for
// byte, and so the two sides' speed can be set side by side. It works in the current folder,
// whose Tolvo.ini names the memory; every answer other than 1 stops it with the printer's error.
//   emulator_driver day <coupons>   sells that many coupons, then the Z
//   emulator_driver files           the first Z's RFD, its month's Sintegra (sintegra.txt), the
//                                   whole tape (fita.txt) and its readable form (leitura.txt)
//   emulator_driver coupon <count>  that many coupons of 1,000 items: the milliseconds of each
//   emulator_driver pair <count>    in one run, the mean milliseconds of an item (of a coupon of
//                                   that many), of a bare commit of the same SQLite in the memory's
//                                   mode (WAL; synchronous FULL, or OFF where the folder's Tolvo.ini
//                                   says Sincronizar=0, as the printer then runs) and of a status
//                                   query, as many of each, taken in turns so that both
//                                   see the same load of the machine
#include "base/IniProfile.h"
#include "emulator/include/tolvo.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, int32_t result) {
    int32_t code = 0;
    std::vector<char> text(TOLVO_LEN_RETORNO_IMPRESSORA + 1, ' ');
    text.back() = 0;
    Tolvo_RetornoImpressora(&code, text.data());
    std::fprintf(stderr, "emulator_driver: %s answered %d (error %d: %s)\n", what, int(result), int(code),
                 text.data());
    std::exit(1);
}

#define MUST(call)                                                                                           \
    do {                                                                                                     \
        const int32_t result = (call);                                                                       \
        if (result != 1)                                                                                     \
            fail(#call, result);                                                                             \
    } while (0)

// A coupon whose items and payment vary with its number, so the files have something in them.
void coupon(int n) {
    MUST(Tolvo_AbreCupom(n % 3 == 0 ? "123.456.789-09" : nullptr));
    for (int i = 0; i <= n % 4; ++i) {
        const std::string code = std::to_string(7891000 + 10 * n + i);
        MUST(Tolvo_VendeItem(code.c_str(), i % 2 ? "CAF\xc9 TORRADO" : "P\xc3O FRANC\xcaS", "01", "I",
                             std::to_string(1 + i).c_str(), 2, i % 2 ? "12,50" : "0,75", "", ""));
    }
    MUST(Tolvo_FechaCupomResumido(n % 2 ? "Dinheiro" : "Cartao", "OBRIGADO"));
}

void day(int coupons) {
    MUST(Tolvo_AbrePortaSerial());
    for (int n = 1; n <= coupons; ++n)
        coupon(n);
    MUST(Tolvo_ReducaoZ("", ""));
    MUST(Tolvo_FechaPortaSerial());
}

void files() {
    MUST(Tolvo_AbrePortaSerial());
    MUST(RFD_ConvertedaMFD("1"));
    std::string date(TOLVO_LEN_DATA, ' '), time(TOLVO_LEN_HORA, ' ');
    MUST(Tolvo_DataHoraImpressora(date.data(), time.data()));
    // dd/mm/yyyy: the month of the day just closed (the driver's days never cross a month).
    const std::string month = date.substr(3, 2), year = date.substr(6, 4);
    MUST(Tolvo_RelatorioSintegraMFD(28, ".\\sintegra.txt", month.c_str(), year.c_str(), "LOJA EXEMPLO",
                                    "Rua das Flores", "100", "", "Centro", "Vilamar", "01001000",
                                    "1133334444", "", "Fulano"));
    MUST(Tolvo_DownloadMFD("fita.txt", "0", "", "", ""));
    MUST(Tolvo_FormatoDadosMFD("fita.txt", "leitura.txt", "0", "0", "", "", ""));
    MUST(Tolvo_FechaPortaSerial());
}

void coupons(int count) {
    MUST(Tolvo_AbrePortaSerial());
    for (int n = 0; n < count; ++n) {
        const auto start = std::chrono::steady_clock::now();
        MUST(Tolvo_AbreCupom(nullptr));
        for (int i = 0; i < 1000; ++i)
            MUST(Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", ""));
        MUST(Tolvo_FechaCupomResumido("Dinheiro", "OBRIGADA"));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%.1f\n", took.count());
    }
    MUST(Tolvo_FechaPortaSerial());
}

// Commits into a scratch file, one row per transaction, as the memory is written: what any
// program pays for a commit of this SQLite on this system.
class Commits {
public:
    explicit Commits(bool sync) {
        std::remove(kName);
        if (sqlite3_open(kName, &db_) != SQLITE_OK ||
            sqlite3_exec(db_,
                         sync ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t(x BLOB)"
                              : "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; CREATE TABLE t(x BLOB)",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT INTO t VALUES(zeroblob(200))", -1, &put_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Commits() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
        for (const char *end : {"", "-wal", "-shm"})
            std::remove((std::string(kName) + end).c_str());
    }
    void once() {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_step(put_) != SQLITE_DONE || sqlite3_reset(put_) != SQLITE_OK ||
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

private:
    static constexpr const char *kName = "driver-commits.sqlite";
    [[noreturn]] void fail() {
        std::fprintf(stderr, "emulator_driver: SQLite: %s\n", db_ ? sqlite3_errmsg(db_) : "no memory");
        std::exit(1);
    }
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *put_ = nullptr;
};

// The milliseconds `what` takes, run `count` times.
template <typename F> double timed(int count, F what) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        what();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void pair(int count) {
    const bool sync =
        base::iniValue(base::iniLoad("Tolvo.ini").text, "Emulador", "Sincronizar").value_or("1") != "0";
    Commits commits(sync);
    MUST(Tolvo_AbrePortaSerial());
    MUST(Tolvo_AbreCupom(nullptr));
    // In turns of a few of each: a machine whose load changes meanwhile weighs on all alike.
    constexpr int kTurn = 10;
    double item = 0, commit = 0, status = 0;
    for (int done = 0; done < count; done += kTurn) {
        const int n = std::min(kTurn, count - done);
        item += timed(n, [] {
            MUST(Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", ""));
        });
        commit += timed(n, [&] { commits.once(); });
        status += timed(n, [] {
            int32_t ack = 0, st1 = 0, st2 = 0;
            MUST(Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2));
        });
    }
    MUST(Tolvo_FechaCupomResumido("Dinheiro", "OBRIGADA"));
    MUST(Tolvo_FechaPortaSerial());
    std::printf("item %.3f commit %.3f status %.3f %s\n", item / count, commit / count, status / count,
                sync ? "synced" : "unsynced");
}

} // namespace

int main(int argc, char **argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    if (command == "day")
        day(count);
    else if (command == "files")
        files();
    else if (command == "coupon")
        coupons(count);
    else if (command == "pair")
        pair(count);
    else {
        std::fprintf(stderr,
                     "usage: emulator_driver day <coupons> | files | coupon <count> | pair <count>\n");
        return 2;
    }
    return 0;
}
