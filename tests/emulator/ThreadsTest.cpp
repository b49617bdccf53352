// Threads of one program sharing the printer, as the C API allows: selling, queries, readings,
// files, the binary copy of the memories and the port closed and opened again, all at once.
// The program must live through it, every answer must be one the API gives, and the memory
// must be whole afterwards. Built also under ThreadSanitizer (scripts/sanitize.sh), where a
// data race between the calls fails the run.
#include "emulator/include/tolvo.h"
#include "tests/support/TempDir.h"

#include <array>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string text(size_t len) {
    return std::string(len, ' ');
}

// One mixed call, chosen by n; its answer.
// The printer's last error, for a refusal's message.
std::string lastError() {
    int32_t code = 0;
    std::vector<char> msg(TOLVO_LEN_RETORNO_IMPRESSORA + 1, 0);
    Tolvo_RetornoImpressora(&code, msg.data());
    return std::to_string(code) + " " + msg.data();
}

int32_t call(int n) {
    std::string a = text(TOLVO_LEN_NUMERO_CUPOM), b = text(TOLVO_LEN_SUBTOTAL);
    std::vector<char> msg(TOLVO_LEN_RETORNO_IMPRESSORA + 1, ' ');
    msg.back() = 0;
    int32_t x = 0, y = 0, z = 0, w = 0;
    switch (n % 16) {
    case 0:
        return Tolvo_AbreCupom(nullptr);
    case 1:
        return Tolvo_VendeItem("1", "ITEM", "01", "I", "1", 2, "1,00", "", "");
    case 2:
        return Tolvo_FechaCupomResumido("Dinheiro", "");
    case 3:
        return Tolvo_NumeroCupom(a.data());
    case 4:
        return Tolvo_SubTotal(b.data());
    case 5:
        return Tolvo_VerificaEstadoImpressora(&x, &y, &z);
    case 6:
        return Tolvo_RetornoImpressora(&x, msg.data());
    case 7:
        return Tolvo_LeituraX();
    case 8:
        return Tolvo_DownloadMFD(("fita" + std::to_string(n % 3) + ".txt").c_str(), "0", "", "", "");
    case 9:
        return Tolvo_LeMemoriasBinario(("copia" + std::to_string(n % 2) + ".tdm").c_str(), "", 0);
    case 10: {
        std::vector<char> status(TOLVO_LEN_STATUS_BINARIO + 1, ' ');
        status.back() = 0;
        return Tolvo_LeStatusGeraBinario(&x, &y, &z, &w, status.data());
    }
    case 11:
        return n % 5 == 0 ? Tolvo_FechaPortaSerial() : Tolvo_AbrePortaSerial();
    case 12:
        return Tolvo_CancelaCupom();
    case 13:
        return Tolvo_AbreRelatorioGerencialMFD("01") == 1 ? Tolvo_FechaRelatorioGerencial() : 0;
    case 14: {
        std::string totals = text(TOLVO_LEN_TOTALIZADORES_PARCIAIS);
        return Tolvo_VerificaTotalizadoresParciaisMFD(totals.data());
    }
    default:
        return Tolvo_AbrePortaSerial();
    }
}

TEST(ThreadsTest, MixedCallsFromSeveralThreads) {
    testsupport::TempDir dir;
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=mem.sqlite\nSincronizar=0\n");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    constexpr int kThreads = 4, kCalls = 60;
    std::atomic<int> odd{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &odd] {
            for (int i = 0; i < kCalls; ++i) {
                const int32_t r = call(i * 7 + t * 5 + i / 16);
                // The API's answers: 1, 0, -2 (refused parameter), -4/-5 (port), -27 (warning).
                if (r != 1 && r != 0 && r != -2 && r != -4 && r != -5 && r != -27)
                    ++odd;
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(odd.load(), 0);
    // Let the last copy end before the folder goes.
    int32_t status = 0, finished = 0, total = 0, current = 0;
    std::vector<char> msg(TOLVO_LEN_STATUS_BINARIO + 1, 0);
    for (int wait = 0; wait < 1000; ++wait) {
        Tolvo_LeStatusGeraBinario(&status, &finished, &total, &current, msg.data());
        if (finished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(finished, 1);
    // The memory is whole: the port opens on it and a sale goes through.
    Tolvo_FechaPortaSerial();
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    // Whatever the threads left open: a report whose closing met the port closed by another
    // thread, a coupon.
    Tolvo_FechaRelatorioGerencial();
    Tolvo_CancelaCupom();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1) << lastError();
    ASSERT_EQ(Tolvo_VendeItem("1", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_EQ(Tolvo_FechaPortaSerial(), 1);
}

} // namespace
