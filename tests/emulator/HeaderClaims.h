#pragma once
// The table of claims tolvo.h makes to a caller (see HeaderClaimsTest.cpp): each row a call, its
// result, the error code and a word the error text must hold.
#include "tests/emulator/Printer.h"

#include <functional>
#include <vector>

namespace emutest {

class HeaderClaimsTest : public PrinterTest {
protected:
    struct Claim {
        const char *claim;
        std::function<void()> setup;
        std::function<int32_t()> call;
        int32_t result, code;
        const char *word; // UTF-8, in the error text
    };

    void check(const std::vector<Claim> &claims) {
        for (const auto &c : claims) {
            SCOPED_TRACE(c.claim);
            c.setup();
            EXPECT_EQ(c.call(), c.result);
            EXPECT_EQ(errorCode(), c.code) << errorTextUtf8();
            EXPECT_NE(errorTextUtf8().find(c.word), std::string::npos) << errorTextUtf8();
            EXPECT_LE(errorText().size(), 99u) << errorTextUtf8();
            // Whatever the row left open is closed (a closed coupon may go with it).
            Tolvo_CancelaCupom();
            Tolvo_FechaRelatorioGerencial();
        }
    }
};

inline const auto none = [] {};

} // namespace emutest
