/* The platform that the back end and the program entry are written for.
   On Windows this is the system's own headers; everywhere else it is our own
   stand-in, declared from what the library uses. */
#ifndef TARN_PLATFORM_H
#define TARN_PLATFORM_H

#ifdef _WIN32
#include <windows.h>
#ifdef __cplusplus
#include <ddraw.h>
#endif
#else
#include "win32.h"
#ifdef __cplusplus
#include "directdraw.h"
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The program's entry, called by the platform's main with the program's
   instance, no previous instance, the command line and SW_SHOW; its result
   is the exit status. */
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

/* Our stand-in's one call beyond the system's. It can start afresh inside
   one process (sim_reset, between the tests of one program), and then first
   calls the function given here, so that the program above it starts afresh
   too; the last one given counts. The library gives its own as it loads. The
   system's own platform never starts afresh: on Windows this does nothing. */
#ifdef _WIN32
static inline void platform_on_restart(void (*restart)(void)) { (void)restart; }
#else
void platform_on_restart(void (*restart)(void));
#endif

#ifdef __cplusplus
}
#endif

#endif /* TARN_PLATFORM_H */
