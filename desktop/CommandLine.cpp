/*
 * Scans the arguments for help or version flags, stopping at "--". The first one found prints the
 * usage, or the program name with DEMOZEL_VERSION, to standard output and returns 0; otherwise it
 * returns -1.
 */
#include "desktop/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace desktop {

int answerInfoOptions(int argc, char **argv, const char *program, const char *usage) {
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break; // what follows is a file name, whatever it looks like
        if (!std::strcmp(a, "-h") || !std::strcmp(a, "--help") || !std::strcmp(a, "--ajuda")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (!std::strcmp(a, "-v") || !std::strcmp(a, "--version")) {
            std::printf("%s %s\n", program, DEMOZEL_VERSION);
            return 0;
        }
    }
    return -1;
}

} // namespace desktop
