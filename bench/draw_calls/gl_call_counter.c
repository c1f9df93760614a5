/* A preloaded library that counts the GL calls a process makes: every function libOpenGL
 * exports is defined here by a trampoline (gl_call_trampolines.S, generated from the library's
 * export list) that adds one to a counter and jumps to the library's own function, so calls of
 * any signature pass through untouched. The count is read with glCallCounterTotal(), which the
 * benchmark programs look up when the counter is preloaded:
 *
 *   LD_PRELOAD=./gl_call_counter.so ./draw_calls_gl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include "gl_call_names.h"

#define HIDDEN __attribute__((visibility("hidden")))

HIDDEN unsigned long long glCallCount;
HIDDEN void* glCallTargets[sizeof(glCallNames) / sizeof(glCallNames[0])];

unsigned long long glCallCounterTotal(void) { return __atomic_load_n(&glCallCount, __ATOMIC_RELAXED); }

static void missingFunction(void) {
    fputs("gl_call_counter: a GL function the library does not define was called\n", stderr);
    abort();
}

__attribute__((constructor)) static void resolveTargets(void) {
    for (size_t i = 0; i < sizeof(glCallNames) / sizeof(glCallNames[0]); ++i) {
        void* target = dlsym(RTLD_NEXT, glCallNames[i]);
        glCallTargets[i] = target ? target : (void*)missingFunction;
    }
}
