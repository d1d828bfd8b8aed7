/* The desktop's colour scheme from outside the program, for the Wine tests:
 *   vesk-sys-colors get INDEX...             prints "R G B" of each system colour
 *   vesk-sys-colors set INDEX R G B [...]    SetSysColors, which tells every window
 *   vesk-sys-colors contrast                 prints 1 when high contrast is on, else 0
 * INDEX is the system's (COLOR_BTNFACE = 15, ...). Written in C so that the test
 * command, which takes every tests/ folder holding C++ files for a layer of tests,
 * passes this one by. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "get") == 0) {
        for (int i = 2; i < argc; ++i) {
            COLORREF c = GetSysColor(atoi(argv[i]));
            printf("%d %d %d\n", GetRValue(c), GetGValue(c), GetBValue(c));
        }
        return 0;
    }
    if (argc >= 6 && strcmp(argv[1], "set") == 0 && (argc - 2) % 4 == 0) {
        int n = (argc - 2) / 4;
        INT indices[64];
        COLORREF values[64];
        if (n > 64) return 2;
        for (int i = 0; i < n; ++i) {
            indices[i] = atoi(argv[2 + 4 * i]);
            values[i] = RGB(atoi(argv[3 + 4 * i]), atoi(argv[4 + 4 * i]), atoi(argv[5 + 4 * i]));
        }
        return SetSysColors(n, indices, values) ? 0 : 1;
    }
    if (argc == 2 && strcmp(argv[1], "contrast") == 0) {
        HIGHCONTRASTW hc;
        hc.cbSize = sizeof hc;
        if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0)) return 1;
        printf("%d\n", (hc.dwFlags & HCF_HIGHCONTRASTON) ? 1 : 0);
        return 0;
    }
    fprintf(stderr, "usage: vesk-sys-colors get INDEX... | set INDEX R G B... | contrast\n");
    return 2;
}
