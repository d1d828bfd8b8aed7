/* The executable's version resource and manifest as Windows reads them back:
 * GetFileVersionInfo and VerQueryValue for the fixed version and the texts under
 * the resource's own translation, and the manifest resource for the execution
 * level. Run under Wine by ctest with the program's path; exits 1 on a mismatch.
 * VESK_VERSION_TEXT is the project's version ("1.0.0.0"). */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static int failed = 0;

/* A mismatch sets failed and lets the run go on, so one run reports later checks too; wmain
   returns the flag as its exit code. */
static void check(int ok, const char *what) {
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) failed = 1;
}

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: vesk-version-info PROGRAM.exe\n");
        return 2;
    }
    const wchar_t *exe = argv[1];
    DWORD ignored = 0, size = GetFileVersionInfoSizeW(exe, &ignored);
    check(size > 0, "the program has a version resource");
    if (size == 0) return 1;
    /* Holds the whole version block. VerQueryValueW hands out pointers into it, so the values
       found below stay valid as long as this buffer and are not freed. A block over 65536 bytes
       counts as a failure. */
    static unsigned char data[65536];
    if (size > sizeof data || !GetFileVersionInfoW(exe, 0, size, data)) {
        check(0, "the version resource reads back");
        return 1;
    }

    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    check(VerQueryValueW(data, L"\\", (void **)&fixed, &length) && fixed && fixed->dwSignature == 0xFEEF04BD,
          "the fixed part is there");
    if (fixed) {
        char expected[32], file[32], product[32];
        snprintf(expected, sizeof expected, "%s", VESK_VERSION_TEXT);
        /* Each 32-bit half packs two 16-bit numbers, the higher one first: an MS of 0x00010002
           with an LS of 0x00030004 prints as 1.2.3.4. */
        snprintf(file, sizeof file, "%lu.%lu.%lu.%lu", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
                 fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF);
        snprintf(product, sizeof product, "%lu.%lu.%lu.%lu", fixed->dwProductVersionMS >> 16,
                 fixed->dwProductVersionMS & 0xFFFF, fixed->dwProductVersionLS >> 16,
                 fixed->dwProductVersionLS & 0xFFFF);
        printf("     file version %s, product version %s\n", file, product);
        check(strcmp(file, expected) == 0 && strcmp(product, expected) == 0,
              "the fixed file and product versions are the project's");
        check(fixed->dwFileType == VFT_APP, "the file is an application");
    }

    struct { WORD language, code_page; } *translation = NULL;
    check(VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void **)&translation, &length) && length >= 4,
          "the resource names its translation");
    /* Without the translation the string paths below cannot be built, so the run ends here as a
       failure. */
    if (!translation) return 1;
    wchar_t version[32];
    swprintf(version, 32, L"%hs", VESK_VERSION_TEXT);
    const struct { const wchar_t *name, *value; } texts[] = {
        {L"CompanyName", L"Qor"},
        {L"FileDescription", L"Програма розшифровки Е кодов"},
        {L"FileVersion", version},
        {L"ProductName", L"Vesk"},
        {L"ProductVersion", version},
        {L"LegalCopyright", L"© 2026 The Vesk developers"},
        {L"OriginalFilename", L"vesk.exe"},
        {L"InternalName", L"vesk"},
    };
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        wchar_t path[128];
        /* Language and code page form the string table's name as eight zero-padded hex digits:
           0x0419 and 0x04B0 give \StringFileInfo\041904b0\ProductName for that entry. */
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->code_page,
                 texts[i].name);
        wchar_t *value = NULL;
        char what[96];
        snprintf(what, sizeof what, "%ls is as expected", texts[i].name);
        check(VerQueryValueW(data, path, (void **)&value, &length) && value && wcscmp(value, texts[i].value) == 0,
              what);
    }

    /* The manifest: the program runs with its invoker's rights. */
    HMODULE module = LoadLibraryExW(exe, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    /* Type 24 with name 1 is where Windows looks for an executable's own manifest. Each step needs
       the one before, so a failure ends in a null manifest and a size of 0. */
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : NULL;
    HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
    const char *manifest = loaded ? (const char *)LockResource(loaded) : NULL;
    DWORD manifest_size = found ? SizeofResource(module, found) : 0;
    /* Static storage starts as zeros and a copy is made only below the buffer's size, so the text
       ends in a zero for strstr. With no manifest, or one too large, it stays empty and the
       execution level check fails. */
    static char text[16384];
    if (manifest && manifest_size < sizeof text) memcpy(text, manifest, manifest_size);
    check(manifest != NULL, "the program has a manifest");
    check(strstr(text, "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>") != NULL,
          "the manifest asks for the invoker's execution level");
    return failed;
}
