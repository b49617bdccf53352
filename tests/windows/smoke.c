/*
 * smoke.c - a point-of-sale program's day on the Tolvo library, as a program that knows nothing
 * of this project drives it: it loads the library by name (Tolvo.dll through LoadLibraryA and
 * GetProcAddress, the functions __stdcall on 32-bit Windows; libtolvo.so through dlopen
 * elsewhere), declares the functions itself, and then opens the port, sells, pays, closes a
 * coupon, downloads the detail tape, makes the Z and its RFD and closes the port.
 *
 * Run it in a folder of its own whose Tolvo.ini names a fresh memory there and "PathRFD=rfd".
 * It prints every answer (the result, Tolvo_RetornoImpressora's code and text) and the files the
 * library wrote, in a form that is the same on every run and platform: the serial number ("TV"
 * and 16 digits), dates, times and the EAD signature are masked, nothing else. Exit status 0
 * when every answer was the one expected, 1 otherwise, 2 when the library cannot be loaded.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "report.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define CALL __stdcall
#define LIBRARY "Tolvo.dll"
#else
#include <dlfcn.h>
#define CALL
#define LIBRARY "libtolvo.so"
#endif

/* The functions this program calls, with their parameters as the library documents them. */
#define FUNCTIONS(X)                                                                                         \
    X(Tolvo_AbrePortaSerial, (void))                                                                         \
    X(Tolvo_FechaPortaSerial, (void))                                                                        \
    X(Tolvo_RetornoImpressora, (int32_t *, char *))                                                          \
    X(Tolvo_VerificaEstadoImpressora, (int32_t *, int32_t *, int32_t *))                                     \
    X(Tolvo_NumeroSerie, (char *))                                                                           \
    X(Tolvo_DataHoraImpressora, (char *, char *))                                                            \
    X(Tolvo_AbreCupom, (const char *))                                                                       \
    X(Tolvo_VendeItem, (const char *, const char *, const char *, const char *, const char *, int32_t,       \
                        const char *, const char *, const char *))                                           \
    X(Tolvo_CancelaItemGenerico, (const char *))                                                             \
    X(Tolvo_AcrescimoDescontoSubtotalMFD, (const char *, const char *, const char *))                        \
    X(Tolvo_SubTotal, (char *))                                                                              \
    X(Tolvo_EfetuaFormaPagamento, (const char *, const char *))                                              \
    X(Tolvo_TerminaFechamentoCupom, (const char *))                                                          \
    X(Tolvo_NumeroCupom, (char *))                                                                           \
    X(Tolvo_GrandeTotal, (char *))                                                                           \
    X(Tolvo_FlagsFiscaisStr, (char *))                                                                       \
    X(Tolvo_VerificaTotalizadoresParciaisMFD, (char *))                                                      \
    X(Tolvo_DownloadMFD, (const char *, const char *, const char *, const char *, const char *))             \
    X(Tolvo_FormatoDadosMFD,                                                                                 \
      (const char *, const char *, const char *, const char *, const char *, const char *, const char *))    \
    X(Tolvo_ReducaoZ, (const char *, const char *))                                                          \
    X(Tolvo_DadosUltimaReducaoMFD, (char *))                                                                 \
    X(RFD_ConvertedaMFD, (const char *))

#define DECLARE(name, parameters) static int32_t(CALL *name) parameters;
FUNCTIONS(DECLARE)

/* --- loading ------------------------------------------------------------------------------ */

#ifdef _WIN32
static HMODULE library;
static int openLibrary(void) {
    return (library = LoadLibraryA(LIBRARY)) != NULL;
}
static void *symbol(const char *name) {
    FARPROC f = GetProcAddress(library, name);
    void *p;
    memcpy(&p, &f, sizeof p);
    return p;
}
#else
static void *library;
static int openLibrary(void) {
    return (library = dlopen(LIBRARY, RTLD_NOW)) != NULL;
}
static void *symbol(const char *name) {
    return dlsym(library, name);
}
#endif

static int bindFunctions(void) {
    void *p;
    int missing = 0;
#define BIND(name, parameters)                                                                               \
    if ((p = symbol(#name)) == NULL) {                                                                       \
        printf("no %s in %s\n", #name, LIBRARY);                                                             \
        missing++;                                                                                           \
    }                                                                                                        \
    memcpy(&name, &p, sizeof name);
    FUNCTIONS(BIND)
    return missing == 0;
}

/* An out-buffer as callers prepare it: spaces to the documented length, one zero after them. */
static char *buffer(char *b, size_t length) {
    memset(b, ' ', length);
    b[length] = '\0';
    return b;
}

/* Prints a command's result and the printer's error for it, and checks the result. */
static void answer(const char *command, int32_t result, int32_t expected) {
    int32_t code = -1, ack = -1, st1 = -1, st2 = -1;
    char text[2049];
    buffer(text, 2048);
    const int32_t r = Tolvo_RetornoImpressora(&code, text);
    Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2);
    printf("%s -> %d (error %d, ACK %d ST1 %d ST2 %d)", command, result, code, ack, st1, st2);
    printMasked("", text);
    if (r != 1)
        fail("Tolvo_RetornoImpressora after %s answered %d", command, r);
    if (result != expected)
        fail("%s answered %d, expected %d", command, result, expected);
}

#define CALL_EXPECTING(expected, function, ...) answer(#function, function(__VA_ARGS__), expected)

/* --- the day ------------------------------------------------------------------------------ */

static void query(const char *command, int32_t (*read)(char *), size_t length) {
    char b[1280];
    const int32_t r = read(buffer(b, length));
    printf("%s -> %d", command, r);
    printMasked("", b);
    if (r != 1)
        fail("%s answered %d", command, r);
}

/* The queries, through plain C functions: calling through a stdcall pointer needs its type. */
#define QUERY(function)                                                                                      \
    static int32_t read_##function(char *b) {                                                                \
        return function(b);                                                                                  \
    }
QUERY(Tolvo_NumeroSerie)
QUERY(Tolvo_SubTotal)
QUERY(Tolvo_NumeroCupom)
QUERY(Tolvo_GrandeTotal)
QUERY(Tolvo_FlagsFiscaisStr)
QUERY(Tolvo_VerificaTotalizadoresParciaisMFD)
QUERY(Tolvo_DadosUltimaReducaoMFD)
#define ASK(function, length) query(#function, read_##function, length)

static void printerClock(void) {
    char date[11], time[11];
    const int32_t r = Tolvo_DataHoraImpressora(buffer(date, 10), buffer(time, 10));
    printf("Tolvo_DataHoraImpressora -> %d", r);
    printMasked("", date);
    printMasked("    time", time);
    if (r != 1)
        fail("Tolvo_DataHoraImpressora answered %d", r);
}

int main(void) {
#ifdef _WIN32
    /* Bytes out as they are: no CR added before LF, so every platform prints the same. */
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    setvbuf(stdout, NULL, _IOFBF, 1 << 16);
    if (!openLibrary()) {
        printf("%s cannot be loaded\n", LIBRARY);
        return 2;
    }
    if (!bindFunctions())
        return 2;
    printf("library loaded, every function found\n");

    CALL_EXPECTING(1, Tolvo_AbrePortaSerial);
    ASK(Tolvo_NumeroSerie, 20);
    printerClock();

    /* A coupon: three items, one cancelled, one refused, a subtotal discount, two payments. */
    CALL_EXPECTING(1, Tolvo_AbreCupom, "");
    CALL_EXPECTING(1, Tolvo_VendeItem, "7891000315507", "CAFE TORRADO 500G", "01", "I", "2", 2, "12,90", "%",
                   "0");
    CALL_EXPECTING(1, Tolvo_VendeItem, "0001", "P\xC3O FRANC\xCAS KG", "FF", "F", "0,750", 3, "14,990", "$",
                   "0,50");
    CALL_EXPECTING(1, Tolvo_VendeItem, "", "SACOLA", "II", "I", "1", 2, "0,10", "%", "");
    CALL_EXPECTING(0, Tolvo_VendeItem, "9", "ALIQUOTA NAO PROGRAMADA", "05", "I", "1", 2, "1,00", "%", "");
    CALL_EXPECTING(-2, Tolvo_VendeItem, "9", "QUANTIDADE MALFORMADA", "01", "I", "1,5", 2, "1,00", "%", "");
    CALL_EXPECTING(1, Tolvo_CancelaItemGenerico, "3");
    ASK(Tolvo_SubTotal, 14);
    CALL_EXPECTING(1, Tolvo_AcrescimoDescontoSubtotalMFD, "D", "$", "1,00");
    CALL_EXPECTING(1, Tolvo_EfetuaFormaPagamento, "Dinheiro", "20,00");
    CALL_EXPECTING(1, Tolvo_EfetuaFormaPagamento, "02", "20,00");
    CALL_EXPECTING(1, Tolvo_TerminaFechamentoCupom, "Obrigado pela prefer\xEAncia");
    ASK(Tolvo_NumeroCupom, 6);
    ASK(Tolvo_GrandeTotal, 18);
    ASK(Tolvo_FlagsFiscaisStr, 3);
    ASK(Tolvo_VerificaTotalizadoresParciaisMFD, 889);

    /* The detail tape: raw, then readable. */
    CALL_EXPECTING(1, Tolvo_DownloadMFD, "fita.mfd", "2", "1", "999999", "1");
    CALL_EXPECTING(1, Tolvo_FormatoDadosMFD, "fita.mfd", "fita.txt", "0", "0", "", "", "1");
    printFile("fita.mfd", "fita.mfd", 0);
    printFile("fita.txt", "fita.txt", 0);

    /* The day's end and its RFD. */
    CALL_EXPECTING(1, Tolvo_ReducaoZ, "", "");
    ASK(Tolvo_DadosUltimaReducaoMFD, 1279);
    CALL_EXPECTING(1, RFD_ConvertedaMFD, "1");
    char names[8][NAME_SIZE];
    const int n = listFolder("rfd", names, 8);
    printf("rfd: %d files\n", n);
    for (int i = 0; i < n; i++) {
        char path[NAME_SIZE + 4], label[NAME_SIZE + 4];
        snprintf(path, sizeof path, "rfd/%.255s", names[i]);
        snprintf(label, sizeof label, "rfd/%.255s", names[i]);
        const size_t length = strlen(names[i]);
        if (length > 4 && strcmp(names[i] + length - 4, ".pem") == 0) {
            maskText(label);
            printf("%s\n", label);
        } else {
            /* TLV, the serial's last five characters, ".", the movement day in base 36. */
            if (length == 12 && names[i][8] == '.')
                memset(label + 7, '#', 5), memset(label + 13, '#', 3);
            printFile(path, label, 1);
        }
    }
    if (n != 2)
        fail("rfd holds %d files, expected the RFD and its public key", n);

    CALL_EXPECTING(1, Tolvo_FechaPortaSerial);
    printf("%s\n", failures ? "smoke: FAILED" : "smoke: done");
    return failures ? 1 : 0;
}
