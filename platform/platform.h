/* The platform that the back end and the program entry are written for.
   On Windows this is the system's own headers; everywhere else it is our own
   stand-in, declared here from what the library uses. */
#ifndef TARN_PLATFORM_H
#define TARN_PLATFORM_H

#ifdef _WIN32
#include <windows.h>
#else

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WINAPI

typedef struct HINSTANCE__* HINSTANCE; /* a module instance */
typedef HINSTANCE HMODULE;
typedef char* LPSTR;
typedef const char* LPCSTR;

#define SW_SHOW 5

/* The program's own instance for null; null for any other module name. */
HMODULE GetModuleHandleA(LPCSTR module_name);

/* The program's entry, called by the platform's main with the program's
   instance, no previous instance, the command line and SW_SHOW; its result
   is the exit status. */
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

#ifdef __cplusplus
}
#endif

#endif /* _WIN32 */
#endif /* TARN_PLATFORM_H */
