/* The Win32 windowing operations the library uses, declared by us for our
   stand-in. Compiles as C and C++. Widths: DWORD, UINT, WORD and BYTE are
   unsigned 32, 32, 16 and 8 bits; LONG and HRESULT signed 32 bits; WPARAM,
   LPARAM and LRESULT are as wide as a pointer. Handles are ids in pointer
   form: never reused, checked on every call. */
#ifndef TARN_PLATFORM_WIN32_H
#define TARN_PLATFORM_WIN32_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef WORD ATOM;
typedef void* LPVOID;
typedef void* HANDLE;
typedef char* LPSTR;
typedef const char* LPCSTR;
/* Wide text: class names and dropped files' names pass as such, each
   element a UTF-16 unit; a character's UTF-16 unit travels in a WPARAM. */
typedef wchar_t WCHAR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;

#define TRUE 1
#define FALSE 0

typedef struct HINSTANCE__* HINSTANCE; /* a module instance */
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;       /* a window */
typedef struct HCURSOR__* HCURSOR; /* a cursor */
typedef struct HICON__* HICON;
typedef struct HBRUSH__* HBRUSH;
typedef struct HMENU__* HMENU;
typedef struct HDC__* HDC; /* a device context, handed out by BeginPaint */

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;  /* exclusive */
  LONG bottom; /* exclusive */
} RECT;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG;

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT;

typedef struct tagWNDCLASSEXA {
  UINT cbSize; /* sizeof (WNDCLASSEXA); RegisterClassExA refuses any other */
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA;

/* The same for the wide functions: a window of a class registered with
   RegisterClassExW hears characters as UTF-16. */
typedef struct tagWNDCLASSEXW {
  UINT cbSize; /* sizeof (WNDCLASSEXW); RegisterClassExW refuses any other */
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXW;

/* Class styles */
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_OWNDC 0x0020u

/* Window styles */
#define WS_OVERLAPPED 0x00000000u
#define WS_CAPTION 0x00C00000u /* WS_BORDER | WS_DLGFRAME: a title bar and a fixed frame */
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u /* a sizing frame: the user may resize the window */
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW 0x00CF0000u
#define WS_POPUP 0x80000000u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_STATICEDGE 0x00020000u
#define CW_USEDEFAULT ((int)0x80000000)

/* ShowWindow */
#define SW_HIDE 0
#define SW_SHOW 5

/* GetSystemMetrics */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

/* PeekMessageA, PeekMessageW */
#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u

/* Resources */
#define MAKEINTRESOURCEA(i) ((LPSTR)(uintptr_t)(WORD)(i))
/* The system's cursors, by their numbers. */
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)

#define LOWORD(v) ((WORD)((uintptr_t)(v)&0xFFFF))
#define HIWORD(v) ((WORD)(((uintptr_t)(v) >> 16) & 0xFFFF))

/* Messages */
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_ACTIVATE 0x0006u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUERYENDSESSION 0x0011u
#define WM_ENDSESSION 0x0016u
#define WM_SHOWWINDOW 0x0018u
#define WM_SETCURSOR 0x0020u
#define WM_MOUSEACTIVATE 0x0021u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCHAR 0x0106u
#define WM_SYSCOMMAND 0x0112u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MOUSEWHEEL 0x020Au
#define WM_XBUTTONDOWN 0x020Bu
#define WM_XBUTTONUP 0x020Cu
#define WM_MOUSEHWHEEL 0x020Eu
#define WM_MOUSELEAVE 0x02A3u
/* The screen's density changed: both words of wParam the new dots per inch,
   lParam a RECT* of the outer rectangle suggested at that density. */
#define WM_DPICHANGED 0x02E0u

/* Key messages: in lParam's high word, set when the key was already down (a repeat) */
#define KF_REPEAT 0x4000u

/* Mouse messages: wParam's buttons (and modifier keys) held; lParam's low
   word x and high word y, signed, in client coordinates (for WM_MOUSEWHEEL
   and WM_MOUSEHWHEEL in screen coordinates, and wParam's high word the
   signed rotation, positive away from the user and to the right; for
   WM_XBUTTONDOWN and WM_XBUTTONUP wParam's high word the button, XBUTTON1
   or XBUTTON2) */
#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u
#define MK_XBUTTON1 0x0020u
#define MK_XBUTTON2 0x0040u
#define XBUTTON1 0x0001u
#define XBUTTON2 0x0002u
#define WHEEL_DELTA 120

/* WM_ACTIVATE: the low word of wParam; the high word is non-zero when minimised */
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

/* WM_MOUSEACTIVATE: wParam the top-level window clicked; lParam's low word
   the hit-test code, its high word the button message. The answer says
   whether the window is activated and whether the click is kept. */
#define HTCLIENT 1
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

/* WM_ENDSESSION: lParam, why the session ends */
#define ENDSESSION_CRITICAL 0x40000000u

/* WM_SYSCOMMAND: wParam & 0xFFF0 */
#define SC_CLOSE 0xF060u
#define SC_SCREENSAVE 0xF140u
#define SC_MONITORPOWER 0xF170u

/* Virtual keys: the codes of WM_KEYDOWN's wParam, which the hosts give the
   keys they read (letters and digits are their ASCII upper case). */
#define VK_BACK 0x08u
#define VK_TAB 0x09u
#define VK_CLEAR 0x0Cu
#define VK_RETURN 0x0Du
#define VK_SHIFT 0x10u
#define VK_CONTROL 0x11u
#define VK_MENU 0x12u
#define VK_PAUSE 0x13u
#define VK_CAPITAL 0x14u
#define VK_ESCAPE 0x1Bu
#define VK_SPACE 0x20u
#define VK_PRIOR 0x21u
#define VK_NEXT 0x22u
#define VK_END 0x23u
#define VK_HOME 0x24u
#define VK_LEFT 0x25u
#define VK_UP 0x26u
#define VK_RIGHT 0x27u
#define VK_DOWN 0x28u
#define VK_SNAPSHOT 0x2Cu
#define VK_INSERT 0x2Du
#define VK_DELETE 0x2Eu
#define VK_NUMPAD0 0x60u /* to VK_NUMPAD9 0x69 */
#define VK_MULTIPLY 0x6Au
#define VK_ADD 0x6Bu
#define VK_SUBTRACT 0x6Du
#define VK_DECIMAL 0x6Eu
#define VK_DIVIDE 0x6Fu
#define VK_F1 0x70u /* to VK_F24 0x87 */
#define VK_F10 0x79u
#define VK_NUMLOCK 0x90u
#define VK_SCROLL 0x91u
/* The punctuation keys, by their place on a US keyboard */
#define VK_OEM_1 0xBAu /* ; */
#define VK_OEM_PLUS 0xBBu
#define VK_OEM_COMMA 0xBCu
#define VK_OEM_MINUS 0xBDu
#define VK_OEM_PERIOD 0xBEu
#define VK_OEM_2 0xBFu /* / */
#define VK_OEM_3 0xC0u /* ` */
#define VK_OEM_4 0xDBu /* [ */
#define VK_OEM_5 0xDCu /* backslash */
#define VK_OEM_6 0xDDu /* ] */
#define VK_OEM_7 0xDEu /* ' */
/* The keys of keyboards beyond the US one */
#define VK_ABNT_C1 0xC1u /* the Brazilian keyboard's / ? beside the right Shift */
#define VK_OEM_102 0xE2u /* the European keyboard's < > beside the left Shift */

/* Kernel */
/* The program's own instance for null; null for any other module name. */
HMODULE WINAPI GetModuleHandleA(LPCSTR module_name);
/* A system module by name: "user32.dll" and "shcore.dll" (any case) are
   modelled, each for its calls of DPI awareness; null for any other. */
typedef INT_PTR(WINAPI* FARPROC)(void);
HMODULE WINAPI LoadLibraryA(LPCSTR file_name);
/* The module's call of that name (user32.dll's SetProcessDpiAwarenessContext
   and SetProcessDPIAware, shcore.dll's SetProcessDpiAwareness), to be cast
   to its own type; null for any other name or module. */
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);

/* Classes and windows */
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
/* A class atom, or 0 (a wrong cbSize, no procedure or name, a name taken). */
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc);
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc);
/* The new window, or null. WM_CREATE reaches the procedure before it returns. */
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI DestroyWindow(HWND window);
/* Whether the window was visible before. */
BOOL WINAPI ShowWindow(HWND window, int show);
BOOL WINAPI UpdateWindow(HWND window);
/* The window that had the focus before, or null (also on failure). */
HWND WINAPI SetFocus(HWND window);
HWND WINAPI SetActiveWindow(HWND window);
BOOL WINAPI SetForegroundWindow(HWND window);
int WINAPI GetSystemMetrics(int index);
/* The new display counter; the cursor shows while it is 0 or more. */
int WINAPI ShowCursor(BOOL show);
/* The cursor's shape, null for none (hidden); the shape it had before. */
HCURSOR WINAPI SetCursor(HCURSOR cursor);
/* WM_MOUSELEAVE once the pointer leaves the window (at once when it is not
   over it); TME_CANCEL with TME_LEAVE takes the request back. */
#define TME_LEAVE 0x00000002u
#define TME_CANCEL 0x80000000u
typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT;
BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT* track);

/* Messages. The narrow functions hand out a WM_CHAR as its code page's byte,
   the wide ones as its UTF-16 unit (a character beyond 16 bits as two
   messages, a surrogate pair); each Dispatch gives a procedure of the other
   kind the character as that one hears it. */
BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL WINAPI PeekMessageW(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
BOOL WINAPI WaitMessage(void);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);

/* Device contexts: a window's, for what the screen is like. GetDeviceCaps
   answers LOGPIXELSX and LOGPIXELSY, the dots per inch of the screen (96 at
   100 %), and 0 for every other index. */
#define LOGPIXELSX 88
#define LOGPIXELSY 90
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
int WINAPI GetDeviceCaps(HDC dc, int index);

/* Rectangles */
BOOL WINAPI GetClientRect(HWND window, RECT* rect);
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
BOOL WINAPI ClientToScreen(HWND window, POINT* point);
/* The window's outer rectangle in screen coordinates. */
BOOL WINAPI GetWindowRect(HWND window, RECT* rect);
/* Moves or sizes a window (WM_SIZE and WM_MOVE follow as the client area
   changes). SWP_NOZORDER and SWP_NOACTIVATE are required: a window's order
   and activation are changed otherwise here. */
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
BOOL WINAPI SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height,
                         UINT flags);
BOOL WINAPI OffsetRect(RECT* rect, int dx, int dy);
BOOL WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom);
/* Grows a client rectangle to the outer rectangle of a window of that style. */
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style);

/* Icons: made from a colour bitmap (32 bits a pixel, 0x00RRGGBB words) and
   a mask bitmap (1 bit a pixel, rows of whole 16-bit words; a set bit leaves
   the pixel out), each a copy; a window's big and small icons are set by
   WM_SETICON (wParam ICON_BIG or ICON_SMALL, lParam the icon, null for the
   default), which answers the one before. */
typedef struct HBITMAP__* HBITMAP;
typedef void* HGDIOBJ;
typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO;
#define WM_SETICON 0x0080u
#define ICON_SMALL 0
#define ICON_BIG 1
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel,
                            const void* bits);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HICON WINAPI CreateIconIndirect(ICONINFO* info);
BOOL WINAPI DestroyIcon(HICON icon);
/* Sends the message to the window's procedure at once and gives its answer. */
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Files dropped on a window that accepts them: WM_DROPFILES, wParam the
   drop, whose names DragQueryFileW gives (file 0xFFFFFFFF: their count;
   a null name: a name's length in units; else the name, cut to count - 1
   units and a NUL, and the units copied) until DragFinish lets it go. */
typedef struct HDROP__* HDROP;
#define WM_DROPFILES 0x0233u
void WINAPI DragAcceptFiles(HWND window, BOOL accept);
UINT WINAPI DragQueryFileW(HDROP drop, UINT file, LPWSTR name, UINT count);
void WINAPI DragFinish(HDROP drop);

/* Global memory: movable blocks, locked to be read or written. */
typedef HANDLE HGLOBAL;
typedef size_t SIZE_T;
#define GMEM_MOVEABLE 0x0002u
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);

/* The clipboard: opened by one window at a time (or none, to read),
   emptied to be owned by it, its text CF_UNICODETEXT (UTF-16, NUL-terminated)
   in a global memory block that becomes the clipboard's. */
#define CF_UNICODETEXT 13u
BOOL WINAPI OpenClipboard(HWND owner);
BOOL WINAPI CloseClipboard(void);
BOOL WINAPI EmptyClipboard(void);
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
HANDLE WINAPI GetClipboardData(UINT format);

/* Display settings: only ChangeDisplaySettingsA(NULL, 0) is modelled, which
   gives back the mode that stood before a program's mode was set. */
typedef struct _devicemodeA DEVMODEA;
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_BADPARAM (-5)
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

/* Console control events. Handlers are asked in the reverse order of their
   registration until one returns TRUE; where none does, the process ends.
   On the real platform a handler runs on a thread of its own. */
#define CTRL_C_EVENT 0
#define CTRL_BREAK_EVENT 1
#define CTRL_CLOSE_EVENT 2
#define CTRL_LOGOFF_EVENT 5
#define CTRL_SHUTDOWN_EVENT 6
typedef BOOL(WINAPI* PHANDLER_ROUTINE)(DWORD event);
BOOL WINAPI SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);

/* Time */
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  int64_t QuadPart;
} LARGE_INTEGER;
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void WINAPI Sleep(DWORD milliseconds);

#ifdef __cplusplus
}
#endif

#endif /* TARN_PLATFORM_WIN32_H */
