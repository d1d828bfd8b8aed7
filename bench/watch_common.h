/* What the benchmark's watchers share: the monotonic clock, the marker colour the
   root window is cleared to before a program starts (so its first pixels show), and
   one field of a watched process's /proc status (VmRSS, VmHWM: kB). */
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>

static const unsigned long kMarker = 0xff00ff;

static inline double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The fields of /proc/PID/stat after the command name and its closing parenthesis
   ("S 1 ..."), read into buf; NULL when the process is gone. */
static inline const char* stat_fields(pid_t pid, char* buf, size_t size) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return NULL;
    size_t n = fread(buf, 1, size - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    return p ? p + 2 : NULL;
}

static inline long status_field(pid_t pid, const char* name) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long value = -1;
    size_t n = strlen(name);
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, name, n) == 0 && line[n] == ':') value = atol(line + n + 1);
    if (f) fclose(f);
    return value;
}
