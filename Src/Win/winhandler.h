/* The handlers of the display, keyboard, event and time verbs, and their
   descriptors. */
#ifndef TARN_WINHANDLER_H
#define TARN_WINHANDLER_H

#include "Say.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The handlers share one signature so that each can stand in a wr_verb descriptor. A result is
   null, a text, a handle, or the address of a value the caller does not own and must not free;
   where that value is a static of the handler, the next call of the same verb overwrites it. */
void* verb_display_info(wlist* args);
void* verb_display_new(wlist* args);
void* verb_display_free(wlist* args);
void* verb_display_show_frame(wlist* args);
void* verb_display_set_fullscreen(wlist* args);
void* verb_display_reset_fullscreen(wlist* args);
void* verb_display_get_hwnd(wlist* args);
void* verb_keyboard_flush(wlist* args);
void* verb_keyboard_wait_key(wlist* args);
void* verb_keyboard_last_key(wlist* args);
void* verb_event_next(wlist* args);
void* verb_event_wait(wlist* args);
void* verb_display_mouse(wlist* args);
void* verb_display_size(wlist* args);
void* verb_display_set_title(wlist* args);
void* verb_time_ticks(wlist* args);
void* verb_time_pace(wlist* args);
void* verb_keyboard_key_down(wlist* args);
void* verb_display_fullscreen(wlist* args);
void* verb_display_dpi(wlist* args);
void* verb_display_show_cursor(wlist* args);
void* verb_display_set_vsync(wlist* args);
void* verb_display_new_window(wlist* args);

/* A const object at namespace scope has internal linkage in C++ unless an earlier declaration says
   extern. These lines give the definitions in winhandler.cpp external linkage, so that other
   sources can refer to them; a new verb needs its line here as well as its handler's above. */
extern const wr_verb wr_verb_display_info;
extern const wr_verb wr_verb_display_new;
extern const wr_verb wr_verb_display_free;
extern const wr_verb wr_verb_display_show_frame;
extern const wr_verb wr_verb_display_set_fullscreen;
extern const wr_verb wr_verb_display_reset_fullscreen;
extern const wr_verb wr_verb_display_get_hwnd;
extern const wr_verb wr_verb_keyboard_flush;
extern const wr_verb wr_verb_keyboard_wait_key;
extern const wr_verb wr_verb_keyboard_last_key;
extern const wr_verb wr_verb_event_next;
extern const wr_verb wr_verb_event_wait;
extern const wr_verb wr_verb_display_mouse;
extern const wr_verb wr_verb_display_size;
extern const wr_verb wr_verb_display_set_title;
extern const wr_verb wr_verb_time_ticks;
extern const wr_verb wr_verb_time_pace;
extern const wr_verb wr_verb_keyboard_key_down;
extern const wr_verb wr_verb_display_fullscreen;
extern const wr_verb wr_verb_display_dpi;
extern const wr_verb wr_verb_display_show_cursor;
extern const wr_verb wr_verb_display_set_vsync;
extern const wr_verb wr_verb_display_new_window;

#ifdef __cplusplus
}
#endif

#endif /* TARN_WINHANDLER_H */
