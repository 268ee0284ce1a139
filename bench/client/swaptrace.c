/* Preloaded into the client by bench/client/client_run.py: every eglSwapBuffers call appends the
 * monotonic time in nanoseconds to the file named by QUORVEX_SWAP_TRACE, so a scripted run can tell
 * when a frame reached the window without the client printing anything of its own. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef unsigned (*SwapBuffers)(void* display, void* surface);

unsigned eglSwapBuffers(void* display, void* surface)
{
    static SwapBuffers next;
    static FILE* trace;
    static int opened;
    if (!next)
        next = (SwapBuffers)dlsym(RTLD_NEXT, "eglSwapBuffers");
    if (!opened) {
        opened = 1;
        const char* path = getenv("QUORVEX_SWAP_TRACE");
        if (path && *path)
            trace = fopen(path, "a");
    }
    const unsigned result = next ? next(display, surface) : 0;
    if (trace) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        fprintf(trace, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fflush(trace);
    }
    return result;
}
