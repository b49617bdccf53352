#pragma once
// A virtual printer on a temporary memory, driven through the C API in this process, and the
// tolvo command run against the same memory as another process.
#include "tests/cli/Run.h"
#include "tests/emulator/Printer.h"

#include <filesystem>
#include <string>

namespace clitest {

class CliTest : public emutest::PrinterTest {
protected:
    std::string memoryFile() const { return dir.path() + "/mem.sqlite"; }
    // A copy of the memory as of now, whole (the port is closed to fold its journal in, and
    // opened again); its absolute name.
    std::string copyMemory(const std::string &name) {
        EXPECT_EQ(Tolvo_FechaPortaSerial(), 1);
        const std::string to = dir.path() + "/" + name;
        std::filesystem::copy_file(memoryFile(), to, std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(Tolvo_AbrePortaSerial(), 1);
        return to;
    }
    static bool has(const std::string &text, const std::string &part) {
        return text.find(part) != std::string::npos;
    }
};

} // namespace clitest
