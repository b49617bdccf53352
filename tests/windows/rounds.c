/* What a program keeps in memory when it loads Tolvo.dll only around its printer calls, as
 * VB6 and Delphi programs often do all day: rounds of LoadLibrary, opening the port, a status
 * query, closing the port and FreeLibrary, against rounds of a bare load and unload. After some
 * rounds to settle, prints the private memory the process grew by per round, in KiB:
 *     bare <KiB per round>
 *     port <KiB per round>
 * Run in a folder with Tolvo.dll and a Tolvo.ini naming a memory there. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

typedef int32_t(WINAPI *NoArguments)(void);
typedef int32_t(WINAPI *Status)(int32_t *, int32_t *, int32_t *);

/* The private memory the process has committed, page by page as the system keeps it (the
 * heaps grow by committing pages): walked with VirtualQuery, which wine keeps as Windows does. */
static SIZE_T privateBytes(void) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char *at = 0; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = (const char *)region.BaseAddress + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        if ((const char *)region.BaseAddress + region.RegionSize <= at)
            break;
    }
    return total;
}

/* One round; 0 when something failed. */
static int oneRound(int port) {
    HMODULE dll = LoadLibraryA("Tolvo.dll");
    if (!dll)
        return 0;
    int ok = 1;
    if (port) {
        NoArguments open = (NoArguments)(void (*)(void))GetProcAddress(dll, "Tolvo_AbrePortaSerial");
        NoArguments close = (NoArguments)(void (*)(void))GetProcAddress(dll, "Tolvo_FechaPortaSerial");
        Status status = (Status)(void (*)(void))GetProcAddress(dll, "Tolvo_VerificaEstadoImpressora");
        int32_t ack = 0, st1 = 0, st2 = 0;
        ok = open && close && status && open() == 1 && status(&ack, &st1, &st2) == 1 && close() == 1;
    }
    return FreeLibrary(dll) && ok;
}

static int measure(const char *name, int port, int settle, int rounds) {
    for (int i = 0; i < settle; i++)
        if (!oneRound(port)) {
            printf("%s: round failed\n", name);
            return 0;
        }
    const SIZE_T before = privateBytes();
    for (int i = 0; i < rounds; i++)
        if (!oneRound(port)) {
            printf("%s: round failed\n", name);
            return 0;
        }
    const SIZE_T after = privateBytes();
    const double perRound = after > before ? (double)(after - before) / 1024.0 / rounds : 0.0;
    printf("%s %.1f\n", name, perRound);
    return 1;
}

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 200;
    return measure("bare", 0, 20, rounds) && measure("port", 1, 20, rounds) ? 0 : 1;
}
