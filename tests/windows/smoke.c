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
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define CALL __stdcall
#define LIBRARY "Tolvo.dll"
#else
#include <dirent.h>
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

static int failures;

static void fail(const char *format, ...) {
    va_list args;
    va_start(args, format);
    printf("FAILED: ");
    vprintf(format, args);
    printf("\n");
    va_end(args);
    failures++;
}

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

/* --- masking and printing ----------------------------------------------------------------- */

static int digits(const char *s, size_t n) {
    for (size_t i = 0; i < n; i++) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
    }
    return 1;
}

/* Masks what differs from run to run in a text: the serial number ("TV" and 16 digits), dates
 * dd/mm/yyyy, dd/mm/yy and yyyy-mm-dd, and times hh:mm:ss. */
static void maskText(char *s) {
    const size_t n = strlen(s);
    for (size_t i = 0; i < n; i++) {
        if (i + 18 <= n && s[i] == 'T' && s[i + 1] == 'V' && digits(s + i + 2, 16)) {
            memset(s + i + 2, '#', 16);
            i += 17;
        } else if (i + 8 <= n && digits(s + i, 2) && s[i + 2] == '/' && digits(s + i + 3, 2) &&
                   s[i + 5] == '/' && digits(s + i + 6, 2)) {
            const size_t end = i + 10 <= n && digits(s + i + 8, 2) ? i + 10 : i + 8;
            for (size_t j = i; j < end; j++)
                s[j] = s[j] == '/' ? '/' : '#';
            i = end - 1;
        } else if (i + 8 <= n && digits(s + i, 2) && s[i + 2] == ':' && digits(s + i + 3, 2) &&
                   s[i + 5] == ':' && digits(s + i + 6, 2)) {
            for (size_t j = i; j < i + 8; j++)
                s[j] = s[j] == ':' ? ':' : '#';
            i += 7;
        } else if (i + 10 <= n && digits(s + i, 4) && s[i + 4] == '-' && digits(s + i + 5, 2) &&
                   s[i + 7] == '-' && digits(s + i + 8, 2)) {
            for (size_t j = i; j < i + 10; j++)
                s[j] = s[j] == '-' ? '-' : '#';
            i += 9;
        }
    }
}

/* Prints a text with every byte outside printable ASCII as \xHH (line ends and Windows-1252
 * letters alike), so the output compares byte for byte wherever it was made. */
static void printEscaped(const char *s, size_t n) {
    for (size_t i = 0; i < n; i++) {
        const unsigned char c = (unsigned char)s[i];
        if (c < 32 || c > 126 || c == '\\')
            printf("\\x%02X", c);
        else
            putchar(c);
    }
}

static void printMasked(const char *label, const char *text) {
    char copy[4200];
    snprintf(copy, sizeof copy, "%s", text);
    maskText(copy);
    printf("%s \"", label);
    printEscaped(copy, strlen(copy));
    printf("\"\n");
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

/* --- the files the library wrote ---------------------------------------------------------- */

static char *slurp(const char *path, size_t *size) {
    FILE *f = fopen(path, "rb");
    char *data = NULL;
    *size = 0;
    if (f) {
        size_t capacity = 0, got;
        do {
            capacity += 65536;
            char *more = realloc(data, capacity + 1);
            if (!more) {
                free(data);
                fclose(f);
                return NULL;
            }
            data = more;
            got = fread(data + *size, 1, capacity - *size, f);
            *size += got;
        } while (*size == capacity);
        data[*size] = '\0';
        fclose(f);
    }
    return data;
}

/* The fields of RFD records that hold dates or times (record type, first position counted from
 * 1, length), masked before printing with the serial number at 4..23 of every record; every
 * other field is the same on every run. */
static const struct {
    const char *type;
    int position, length;
} rfdVarying[] = {
    {"E01", 82, 14},  /* date and time the printer was made */
    {"E01", 128, 16}, /* first and last dates */
    {"E02", 233, 14}, /* date and time the owner was registered */
    {"E12", 65, 22},  /* movement date, date and time of the Z */
    {"E14", 59, 8},   /* date the coupon began */
    {"E16", 77, 14},  /* date and time the document ended */
};

static void maskRfdRecord(char *line, size_t n) {
    if (n >= 23)
        memset(line + 3, '#', 20);
    for (size_t i = 0; i < sizeof rfdVarying / sizeof rfdVarying[0]; i++) {
        const size_t at = (size_t)rfdVarying[i].position - 1, length = (size_t)rfdVarying[i].length;
        if (strncmp(line, rfdVarying[i].type, 3) == 0 && at + length <= n)
            memset(line + at, '#', length);
    }
}

static int upperHex(const char *s, size_t n) {
    for (size_t i = 0; i < n; i++) {
        if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F')))
            return 0;
    }
    return 1;
}

/* Prints a file line by line, masked, under a label; rfd marks a file of RFD records. */
static void printFile(const char *path, const char *label, int rfd) {
    size_t size = 0;
    char *data = slurp(path, &size);
    if (!data) {
        fail("%s was not written", path);
        return;
    }
    printf("%s: %zu bytes\n", label, size);
    size_t lines = 0;
    for (size_t start = 0; start < size; lines++) {
        size_t end = start;
        while (end < size && data[end] != '\n')
            end++;
        end = end < size ? end + 1 : end; /* the line end is printed with its line */
        char *line = data + start;
        const size_t n = end - start;
        const char saved = data[end < size ? end : size];
        data[end < size ? end : size] = '\0';
        size_t text = n; /* the line without its end */
        while (text > 0 && (line[text - 1] == '\n' || line[text - 1] == '\r'))
            text--;
        if (rfd && strncmp(line, "EAD", 3) == 0) {
            const size_t hex = text - 3;
            if (hex != 256 || !upperHex(line + 3, hex))
                fail("%s: the EAD is not 256 upper-case hexadecimal digits", path);
            memset(line + 3, '#', hex);
        } else if (rfd) {
            maskRfdRecord(line, n);
        }
        maskText(line);
        printf("  ");
        printEscaped(line, n);
        printf("\n");
        data[end < size ? end : size] = saved;
        start = end;
    }
    printf("  (%zu lines)\n", lines);
    free(data);
}

/* The names in a folder, sorted. */
#define NAME_SIZE 260 /* a file name of either platform and its zero */
static int listFolder(const char *folder, char names[][NAME_SIZE], int most) {
    int n = 0;
#ifdef _WIN32
    char pattern[300];
    WIN32_FIND_DATAA found;
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    HANDLE h = FindFirstFileA(pattern, &found);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (found.cFileName[0] != '.' && n < most)
            snprintf(names[n++], NAME_SIZE, "%s", found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
#else
    DIR *d = opendir(folder);
    struct dirent *e;
    if (!d)
        return 0;
    while ((e = readdir(d)) != NULL) {
        if (e->d_name[0] != '.' && n < most)
            snprintf(names[n++], NAME_SIZE, "%s", e->d_name);
    }
    closedir(d);
#endif
    qsort(names, (size_t)n, NAME_SIZE, (int (*)(const void *, const void *))strcmp);
    return n;
}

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
