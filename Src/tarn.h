/* TARN: a small graphics-and-keyboard library.
 *
 * An application opens displays (windows), draws into frames of 32-bit
 * pixels 0x00RRGGBB kept in host memory, and shows them; the library scales
 * each frame to its display and converts it to the screen's format.
 * Failures are reported through the error state: read wrError() right after
 * a call. This header compiles as C and as C++.
 *
 * Threads. Any thread may call: the calls take turns on one lock, which a
 * call gives up while it waits (wrKbGet, wrWaitEvent, wrPace). The calls that
 * reach the displays' windows (making, freeing and showing displays, the key
 * and event calls, the mouse, sizes, titles, the cursor, dpi, fullscreen, and
 * their verbs) run only on the displays' thread: the one that made the
 * displays that exist, or any thread while none does. On another thread such
 * a call is refused with the assertion line `__wr_on_displays_thread()' and
 * no other effect: it returns what it returns for a display that is not live,
 * null from wrNewDisplay and wrNewWindow, 0 from the key and event calls, -1
 * from wrKbFlush and wrSay. The error state, the verb result and the pacing
 * are each thread's own. A frame's pixels are the program's: write none while
 * another thread shows or frees that frame. */
#ifndef TARN_H
#define TARN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TARN_VERSION "0.2.2"

/* Error codes returned by wrError(). */
enum {
  WR_ERROR_NONE = 0,       /* no error */
  WR_ERROR_NO_VERB = 106,  /* wrSay was given a verb that is not in the table */
  WR_ERROR_BACKEND = 200,  /* a display step failed; wrErrorText() says which */
  WR_ERROR_NO_MEMORY = 300 /* memory ran out, or a size is too large */
};

/* Key codes returned by wrKbGet(). */
enum {
  WR_KEY_NONE = 0,
  WR_KEY_UP = 1000,
  WR_KEY_DOWN = 1001,
  WR_KEY_LEFT = 1002,
  WR_KEY_RIGHT = 1003,
  WR_KEY_ENTER = 1004,
  WR_KEY_SPACE = 1005,
  WR_KEY_1 = 1101, /* digit n of the main keyboard is 1100 + n */
  WR_KEY_9 = 1109,
  WR_KEY_0 = 1110,
  WR_KEY_QUIT = 2000, /* Escape, or a display window asked to close */
  WR_KEY_OTHER = 9999 /* any other key; also the answer when no display is open */
};

typedef struct wrFrame wrFrame;
typedef struct wrDisplay wrDisplay;

/* Error state. */

/* The last error code of this thread's calls, 0 when none. */
int wrError(void);
/* The last error text of this thread's calls, a constant that lives for the
   whole run; null when none. */
const char* wrErrorText(void);

/* Verb dispatch.
 * wrSay names a verb and passes exactly as many arguments as the verb takes.
 * From C, pass integers as int or unsigned, pointers as pointers, and a null
 * pointer as (void*)0: a bare 0 or NULL is an int in C's variable arguments. */

/* Runs the verb's handler: 0 when the verb was found, WR_ERROR_NO_VERB when it
   is not in the table, WR_ERROR_NO_MEMORY when its arguments could not be
   listed, -1 for a verb of the displays' windows on another thread (then no
   handler runs). */
int wrSay(const char* verb, ...);
/* The integer the last handler's result of this thread points to (the
   keyboard verbs); 0 after a verb whose result is no integer, or none. */
int wrSayValue(void);
/* The last handler's result of this thread, unchanged (a window handle, for
   example). */
void* wrSayPointer(void);
/* The last handler's result of this thread as a text (the information
   verbs); null after a verb whose result is no text. */
const char* wrSayString(void);

/* Frames: width x height pixels 0x00RRGGBB, row by row from the top, no gap
 * between rows. */

/* A new black frame; null with WR_ERROR_NO_MEMORY for a zero size, a byte
   count above 32 bits, or no memory. Clears the error on success. */
wrFrame* wrNewFrame(uint32_t width, uint32_t height);
/* Frees the frame and its pixels; always 0, and clears the error. A frame
   that is not live (freed, or never made) is refused, as every call below
   refuses one, with an assertion line in the log and no other effect. */
int wrFreeFrame(wrFrame* frame);
/* Pixel word 0 of the frame: pixel (x, y) is word y * width + x. Null for
   null or a frame that is not live. */
uint32_t* wrFramePixels(const wrFrame* frame);
/* The frame's width in pixels; 0 for null or a frame that is not live. */
uint32_t wrFrameWidth(const wrFrame* frame);
/* The frame's height in pixels; 0 for null or a frame that is not live. */
uint32_t wrFrameHeight(const wrFrame* frame);

/* Displays and keys. */

/* A new display window of the given outer size; check wrError() after it.
   Null only with WR_ERROR_NO_MEMORY. The title must outlive the display. A
   display whose window could not be made is still to be freed. */
wrDisplay* wrNewDisplay(uint32_t width, uint32_t height, const char* title);
/* How wrNewWindow frames its window. */
enum {
  WR_WINDOW_RESIZABLE = 1,  /* the user may resize it; RESIZE events follow */
  WR_WINDOW_BORDERLESS = 2, /* no frame, no caption */
  WR_WINDOW_FULLSCREEN = 4  /* shown fullscreen at once, as wrSetFullscreen(d, 1) */
};
/* A display whose drawing area is exactly width x height (its window's outer
   size follows from its frame); check wrError() after it, as after
   wrNewDisplay. Without WR_WINDOW_RESIZABLE the window keeps its size; a
   borderless one that is resizable has a sizing border where the platform
   draws one (Windows). The platform may widen a window with a caption that
   is narrower than its buttons (Windows). The title must outlive the
   display. */
wrDisplay* wrNewWindow(uint32_t width, uint32_t height, const char* title, uint32_t flags);
/* Closes the display's window (and fullscreen, if it is shown so, or what a
   failed switch left) and frees it; always 0. With WR_ERROR_NO_MEMORY the
   display stays whole and may be freed again. A display that is not live
   (freed, or never made) is refused by every call, with an assertion line in
   the log and no other effect. */
int wrFreeDisplay(wrDisplay* d);
/* Shows the frame on the display, scaled to its size; always 0. Logs nothing. */
int wrShowFrame(wrDisplay* d, wrFrame* f);
/* 1 when a key code is pending, else 0; the code stays pending. Logs nothing. */
int wrKbHit(void);
/* 1 when the pending key code is WR_KEY_QUIT, else 0. Logs nothing. */
int wrKbQuit(void);
/* Drops the pending key code; returns wrSay's status. */
int wrKbFlush(void);
/* Waits for a key code and consumes it; WR_KEY_OTHER at once when no display
   is open; WR_KEY_NONE with WR_ERROR_NO_MEMORY when it could not ask (a
   pending code then stays). */
int wrKbGet(void);

/* Events: what happened on every display, oldest first, in one queue beside
 * the pending key code above (a key press goes to both, independently). */

enum {
  WR_EVENT_NONE = 0,
  WR_EVENT_KEY_DOWN = 1,     /* code, vk, mods, repeat */
  WR_EVENT_KEY_UP = 2,       /* code, vk, mods */
  WR_EVENT_TEXT = 3,         /* text: one typed character, UTF-8 */
  WR_EVENT_MOUSE_MOVE = 4,   /* x, y, buttons */
  WR_EVENT_MOUSE_DOWN = 5,   /* x, y, button, buttons */
  WR_EVENT_MOUSE_UP = 6,     /* x, y, button, buttons */
  WR_EVENT_WHEEL = 7,        /* wheel: +1 a notch away from the user, -1 towards;
                                or wheel_x: +1 a notch to the right, -1 to the left */
  WR_EVENT_CLOSE = 8,        /* the display's window was asked to close */
  WR_EVENT_RESIZE = 9,       /* width, height: the display's drawing area now */
  WR_EVENT_FOCUS = 10,       /* focused: 1 gained, 0 lost */
  WR_EVENT_MOUSE_LEAVE = 11, /* the pointer left the display's window; x, y are -1 */
  WR_EVENT_MOVE = 12,        /* x, y: the drawing area's top-left corner on the desktop now */
  WR_EVENT_DROP = 13,        /* path: a file or folder dropped on the display, one event each */
  WR_EVENT_DPI = 14          /* dpi: the density of the screen showing the display changed;
                                its drawing area keeps its size in pixels */
};
enum { WR_MOD_SHIFT = 1, WR_MOD_CTRL = 2, WR_MOD_ALT = 4 };
/* Virtual-key codes, as wrEvent.vk gives them and wrKeyDown takes them: the
   platform's values. Letters and digits are their ASCII upper-case codes
   ('A' 65, '0' 48). */
enum {
  WR_VK_BACK = 8,
  WR_VK_TAB = 9,
  WR_VK_RETURN = 13,
  WR_VK_SHIFT = 16,
  WR_VK_CONTROL = 17,
  WR_VK_MENU = 18, /* Alt */
  WR_VK_ESCAPE = 27,
  WR_VK_SPACE = 32,
  WR_VK_PRIOR = 33, /* Page Up */
  WR_VK_NEXT = 34,  /* Page Down */
  WR_VK_END = 35,
  WR_VK_HOME = 36,
  WR_VK_LEFT = 37,
  WR_VK_UP = 38,
  WR_VK_RIGHT = 39,
  WR_VK_DOWN = 40,
  WR_VK_INSERT = 45,
  WR_VK_DELETE = 46,
  /* The keypad's digits and point with Num Lock on (off, they are the
     navigation keys above); its Enter is WR_VK_RETURN. */
  WR_VK_NUMPAD0 = 96, /* to WR_VK_NUMPAD9 105 */
  WR_VK_NUMPAD1 = 97,
  WR_VK_NUMPAD2 = 98,
  WR_VK_NUMPAD3 = 99,
  WR_VK_NUMPAD4 = 100,
  WR_VK_NUMPAD5 = 101,
  WR_VK_NUMPAD6 = 102,
  WR_VK_NUMPAD7 = 103,
  WR_VK_NUMPAD8 = 104,
  WR_VK_NUMPAD9 = 105,
  WR_VK_MULTIPLY = 106,
  WR_VK_ADD = 107,
  WR_VK_SUBTRACT = 109,
  WR_VK_DECIMAL = 110,
  WR_VK_DIVIDE = 111,
  WR_VK_F1 = 112,
  WR_VK_F2 = 113,
  WR_VK_F3 = 114,
  WR_VK_F4 = 115,
  WR_VK_F5 = 116,
  WR_VK_F6 = 117,
  WR_VK_F7 = 118,
  WR_VK_F8 = 119,
  WR_VK_F9 = 120,
  WR_VK_F10 = 121,
  WR_VK_F11 = 122,
  WR_VK_F12 = 123,
  WR_VK_F13 = 124, /* to WR_VK_F24 135 */
  WR_VK_F14 = 125,
  WR_VK_F15 = 126,
  WR_VK_F16 = 127,
  WR_VK_F17 = 128,
  WR_VK_F18 = 129,
  WR_VK_F19 = 130,
  WR_VK_F20 = 131,
  WR_VK_F21 = 132,
  WR_VK_F22 = 133,
  WR_VK_F23 = 134,
  WR_VK_F24 = 135,
  /* The punctuation keys by their place on a US keyboard (another layout
     prints other characters on them). */
  WR_VK_OEM_1 = 186,      /* ; : */
  WR_VK_OEM_PLUS = 187,   /* = + */
  WR_VK_OEM_COMMA = 188,  /* , < */
  WR_VK_OEM_MINUS = 189,  /* - _ */
  WR_VK_OEM_PERIOD = 190, /* . > */
  WR_VK_OEM_2 = 191,      /* / ? */
  WR_VK_OEM_3 = 192,      /* ` ~ */
  WR_VK_OEM_4 = 219,      /* [ { */
  WR_VK_OEM_5 = 220,      /* backslash | */
  WR_VK_OEM_6 = 221,      /* ] } */
  WR_VK_OEM_7 = 222,      /* ' " */
  WR_VK_OEM_102 = 226     /* the key beside left Shift of a 102-key keyboard */
};
enum {
  WR_BUTTON_LEFT = 1,
  WR_BUTTON_RIGHT = 2,
  WR_BUTTON_MIDDLE = 3,
  WR_BUTTON_X1 = 4, /* the side buttons: back */
  WR_BUTTON_X2 = 5  /* forward */
};

/* The queue keeps this many events; when it is full the oldest is dropped
   (wrEventsDropped counts them). */
#define WR_EVENT_QUEUE_SIZE 1024

typedef struct wrEvent {
  int type;
  wrDisplay* display; /* the display it happened on */
  int code;           /* key events: the code wrKbGet would give (WR_KEY_*, 9999 for others) */
  uint32_t vk;        /* key events: the virtual-key code */
  uint32_t mods;      /* WR_MOD_* held */
  int repeat;         /* 1 for a key down that auto-repeats */
  int x, y;   /* mouse: in the pixels of the last frame shown on the display; -1, -1 outside it */
  int button; /* WR_BUTTON_* that changed */
  uint32_t buttons; /* held: bit 0 left, bit 1 right, bit 2 middle, bits 3 and 4 X1 and X2 */
  int wheel;
  uint32_t width, height; /* resize */
  int focused;
  char text[8];     /* text: NUL-terminated UTF-8 */
  uint32_t dpi;     /* dpi: the screen's dots per inch now (as wrDisplayDpi) */
  int wheel_x;      /* wheel events of the horizontal wheel (tilted, or swiped sideways): +1 a
                       notch to the right, -1 to the left, and wheel 0; 0 in the vertical one's */
  const char* path; /* drop: the path, NUL-terminated UTF-8, the library's memory: valid until
                       the next wrNextEvent or wrWaitEvent (copy it to keep it); else null */
} wrEvent;

/* 1 with the oldest pending event, 0 when none; takes in what the displays'
   windows were told first, and never waits. Logs nothing. */
int wrNextEvent(wrEvent* event);
/* Waits for an event and returns 1 with it; 0 at once when no display is open. */
int wrWaitEvent(wrEvent* event);
/* The events dropped so far because the queue was full. */
uint64_t wrEventsDropped(void);
/* 1 while the key of this virtual-key code is held, as the window's messages
   taken in so far say (this call takes them in, as wrShowFrame does); 0
   otherwise, and for every key once the focus went to another window. Logs
   nothing. */
int wrKeyDown(uint32_t vk);
/* The mouse buttons held over the display (as wrEvent.buttons), and its
   position as events give it into x and y (either may be null). Logs nothing. */
uint32_t wrMouse(const wrDisplay* d, int* x, int* y);
/* The display's drawing area (its window's client area, or the screen's
   while it is shown fullscreen): 0, or -1 for a display that is not live. */
int wrDisplaySize(const wrDisplay* d, uint32_t* width, uint32_t* height);
/* 1: the display shown fullscreen in the best matching mode (a switch of
   another display, or a failed earlier one, is given back first); 2
   (WR_FULLSCREEN_DESKTOP, below): fullscreen at the desktop's own mode; 0:
   back to its window. 0, or the error code (also left in wrError); -1 for a display
   that is not live. Writes the log lines of "display-set-fullscreen" and
   "display-reset-fullscreen", which it stands for. */
int wrSetFullscreen(wrDisplay* d, int on);
/* wrSetFullscreen's on for fullscreen at the desktop's own mode: no mode is
   set, the window covers the screen as it is, the frame scaled onto it as
   wrSetScaling says, the pointer's shape as over the window. */
enum { WR_FULLSCREEN_DESKTOP = 2 };
/* Shows (1) or hides (0) the pointer while it is over the display's window
   (at once when it is there, else when it comes in); over other windows,
   and once the display is freed, it shows. It takes the window messages in
   first, as wrShowFrame does. 0, or -1 for a display that is not live or has
   no window. Logs nothing. */
int wrShowCursor(wrDisplay* d, int shown);
/* The dots per inch of the screen that shows the display: 96 at 100 %, 144
   at 150 %; 0 for a display that is not live or has no window. */
uint32_t wrDisplayDpi(const wrDisplay* d);
/* 1: each wrShowFrame on the display waits for the screen's next refresh
   before it shows the frame, where the platform can say when that comes; 0:
   it shows at once (the default). Returns 1 when presents now wait, 0 when
   they do not (asked so, or the platform cannot wait), -1 for a display
   that is not live or has no window. Logs its verb, "display-set-vsync". */
int wrSetVsync(wrDisplay* d, int on);
/* Sets the title of the display's window (a copy is taken): 0, or -1 for a
   display that is not live. */
int wrSetTitle(wrDisplay* d, const char* title);
/* Microseconds since the library's first call of it; never goes back. Logs nothing. */
uint64_t wrTicks(void);
/* Sleeps until the next 1/fps slot after this thread's previous call's, so
   that a loop calling it once a frame runs at fps without drift (falling
   behind by more than a slot starts the slots afresh, as does a new rate); 0
   does nothing. Logs nothing. */
void wrPace(uint32_t fps);

/* The desktop around the window. */

/* Moves the display's window so that its drawing area's top-left corner lies
   at (x, y) on the desktop (each from -32768 to 32767; the window system may
   keep it on the screen); while the display is fullscreen, the window it
   comes back to. 0, or -1 for a display that is not live or has no window, or
   a point out of range (then nothing moves). A MOVE event follows. */
int wrSetWindowPos(wrDisplay* d, int x, int y);
/* The drawing area's top-left corner on the desktop into x and y (either may
   be null), of the display's window (while fullscreen, the one it comes back
   to): 0, or -1 for a display that is not live or has no window (then x and
   y are left as they were). Logs nothing. */
int wrWindowPos(const wrDisplay* d, int* x, int* y);
/* The display's window's icon, as the desktop shows it (its title bar, the
   task bar), from the frame's pixels as they are now (a copy; at most 256 x
   256), or the system's default for null. 0, or -1 for a display that is
   not live or has no window, a frame that is not live or larger, or an icon
   the system would not make (then the icon stays as it was). */
int wrSetIcon(wrDisplay* d, const wrFrame* icon);
/* The pointer's shapes: the system's own. */
enum {
  WR_CURSOR_ARROW = 0, /* the default */
  WR_CURSOR_IBEAM = 1, /* text */
  WR_CURSOR_WAIT = 2,
  WR_CURSOR_CROSSHAIR = 3,
  WR_CURSOR_HAND = 4,     /* a link */
  WR_CURSOR_SIZE_WE = 5,  /* resizing left and right */
  WR_CURSOR_SIZE_NS = 6,  /* up and down */
  WR_CURSOR_SIZE_ALL = 7, /* moving */
  WR_CURSOR_NO = 8        /* not allowed */
};
/* The pointer's shape while it is over the display's drawing area (at once
   when it is there), shown or hidden by wrShowCursor as before. It takes the
   window messages in first, as wrShowFrame does. 0, or -1 for a display that
   is not live or has no window, or a shape not listed (then nothing
   changes). Logs nothing. */
int wrSetCursor(wrDisplay* d, int shape);
/* How a display's frames fit its drawing area, in a window and fullscreen. */
enum {
  WR_SCALE_STRETCH = 0, /* over all of it (the default) */
  WR_SCALE_ASPECT = 1,  /* as large as fits in the frame's shape, centred on black bars */
  WR_SCALE_INTEGER = 2  /* the largest whole multiple of its size that fits, centred on
                           black (where not even its own size fits, as WR_SCALE_ASPECT) */
};
/* Sets how the display's frames fit, from its next frame on; the pointer's
   events and wrMouse map through it (-1, -1 on the bars). 0, or -1 for a
   display that is not live or has no window, or a way not listed (then
   nothing changes). */
int wrSetScaling(wrDisplay* d, int how);
/* Puts the text (UTF-8) on the system's clipboard, for this and other
   programs to paste; a display must be open (the platform wants a window as
   its owner; on X11 the program serves the text while it runs). 0, or -1
   for null, text that is not valid UTF-8, no display open, or a clipboard
   the system would not give (then nothing changes) or that would not take
   the text (then it is left empty). */
int wrSetClipboard(const char* utf8);
/* The text on the system's clipboard as UTF-8, whoever put it there; it
   stays valid until the next call of wrClipboard (or the library's end).
   Null when the clipboard holds no text, or could not be read. */
const char* wrClipboard(void);

/* The log. */

/* Where the log goes: a file name (UTF-8), opened at once, made anew (a file
   of that name is replaced) with the banner first, or null for nowhere. The
   default is "debug.txt" in the working directory, made at the first message
   that passes. 0, or -1 when the log cannot be written there (empty, a
   directory, a folder that does not exist or may not be written, too long,
   not UTF-8 on Windows, a fifo with no reader, a device that takes nothing);
   then the log goes where it went. Opening and writing never wait: a message
   that a full pipe cannot take now is dropped, and counted. */
int wrLogTo(const char* path);
/* Messages of this level and below are written: -1 assertion lines only, 1
   display calls, 2 errors, frames and keys (the default), 3 the dispatcher,
   4 every allocation; -2 writes nothing, not even assertion lines. */
void wrLogLevel(int level);
/* The messages that passed the level test but could not be written whole
   (the file could not be opened, a full disk or pipe, a reader gone) since
   the last wrLogTo, or since start; 0 while the log goes nowhere. A lost
   message is never reported otherwise. Logs nothing. */
uint64_t wrLogLost(void);

#ifdef __cplusplus
}
#endif

#endif /* TARN_H */
