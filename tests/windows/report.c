/*
 * report.c - what the smoke client prints, in a form that is the same on every run and platform:
 * texts with the serial number, dates and times masked and every byte outside printable ASCII
 * escaped; the files the library wrote, line by line, RFD records masked field by field and the
 * EAD signature checked for its shape, then masked.
 */
#include "report.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

int failures;

void fail(const char *format, ...) {
    va_list args;
    va_start(args, format);
    printf("FAILED: ");
    vprintf(format, args);
    printf("\n");
    va_end(args);
    failures++;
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
void maskText(char *s) {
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

void printMasked(const char *label, const char *text) {
    char copy[4200];
    snprintf(copy, sizeof copy, "%s", text);
    maskText(copy);
    printf("%s \"", label);
    printEscaped(copy, strlen(copy));
    printf("\"\n");
}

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
void printFile(const char *path, const char *label, int rfd) {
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
int listFolder(const char *folder, char names[][NAME_SIZE], int most) {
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
