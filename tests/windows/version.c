/* Prints the version resource of the Tolvo.dll beside it (or the DLL named on the command
 * line), as Explorer's Details and installers read it: the fixed file and product versions and
 * the texts of its first language. Exit status 1 when the DLL has none. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

/* Prints one string value from the version resource under its UTF-8 label, or "(none)" when the
   key is absent or empty. */
static void text(void *data, const wchar_t *block, const wchar_t *name) {
    wchar_t key[128];
    wchar_t *value = NULL;
    UINT size = 0;
    char label[64], utf8[512];
    /* For example, block "040904b0" and name "ProductName" give the key
       \StringFileInfo\040904b0\ProductName. */
    swprintf(key, 128, L"\\StringFileInfo\\%ls\\%ls", block, name);
    WideCharToMultiByte(CP_UTF8, 0, name, -1, label, sizeof label, NULL, NULL);
    if (VerQueryValueW(data, key, (void **)&value, &size) && size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8, sizeof utf8, NULL, NULL);
        printf("%s: %s\n", label, utf8);
    } else {
        printf("%s: (none)\n", label);
    }
}

int main(int argc, char **argv) {
    const char *dll = argc > 1 ? argv[1] : "Tolvo.dll";
    DWORD ignored = 0;
    /* Zero means the file has no version resource or could not be read. */
    const DWORD size = GetFileVersionInfoSizeA(dll, &ignored);
    if (size == 0) {
        printf("%s: no version resource\n", dll);
        return 1;
    }
    void *data = malloc(size);
    if (!data || !GetFileVersionInfoA(dll, 0, size, data)) {
        printf("%s: version resource unreadable\n", dll);
        return 1;
    }
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    /* The root key "\" yields the fixed part of the resource. */
    if (!VerQueryValueW(data, L"\\", (void **)&fixed, &length) || !fixed) {
        printf("%s: no fixed version\n", dll);
        return 1;
    }
    /* Each version is two DWORDs whose high and low words give its four parts, so dwFileVersionMS
       0x00020001 with dwFileVersionLS 0x00000003 prints 2.1.0.3. */
    printf("file version: %u.%u.%u.%u\n", (unsigned)HIWORD(fixed->dwFileVersionMS),
           (unsigned)LOWORD(fixed->dwFileVersionMS), (unsigned)HIWORD(fixed->dwFileVersionLS),
           (unsigned)LOWORD(fixed->dwFileVersionLS));
    printf("product version: %u.%u.%u.%u\n", (unsigned)HIWORD(fixed->dwProductVersionMS),
           (unsigned)LOWORD(fixed->dwProductVersionMS), (unsigned)HIWORD(fixed->dwProductVersionLS),
           (unsigned)LOWORD(fixed->dwProductVersionLS));
    struct {
        WORD language, codePage;
    } *translation = NULL;
    /* Translation is an array of language and code page pairs whose length is counted in bytes.
       Fewer than 4 bytes means not even one pair, and only the first pair is used. */
    if (!VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void **)&translation, &length) || length < 4) {
        printf("%s: no translation\n", dll);
        return 1;
    }
    wchar_t block[16];
    /* Four lower-case hex digits each, which is how StringFileInfo blocks are named. */
    swprintf(block, 16, L"%04x%04x", translation->language, translation->codePage);
    const wchar_t *names[] = {L"FileDescription", L"FileVersion",    L"ProductName",
                              L"ProductVersion",  L"LegalCopyright", L"OriginalFilename"};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; i++)
        text(data, block, names[i]);
    free(data);
    return 0;
}
