/* The handlers of the verbs of the desktop around a display's window (its
   place, the pointer's shape, the clipboard), and their descriptors. */
#ifndef TARN_DESKHANDLER_H
#define TARN_DESKHANDLER_H

#include "Say.h"

#ifdef __cplusplus
extern "C" {
#endif

void* verb_display_set_position(wlist* args);
void* verb_display_position(wlist* args);
void* verb_display_set_cursor(wlist* args);
void* verb_display_set_icon(wlist* args);
void* verb_display_set_scaling(wlist* args);
void* verb_clipboard_set(wlist* args);
void* verb_clipboard_get(wlist* args);

extern const wr_verb wr_verb_display_set_position;
extern const wr_verb wr_verb_display_position;
extern const wr_verb wr_verb_display_set_cursor;
extern const wr_verb wr_verb_display_set_icon;
extern const wr_verb wr_verb_display_set_scaling;
extern const wr_verb wr_verb_clipboard_set;
extern const wr_verb wr_verb_clipboard_get;

#ifdef __cplusplus
}
#endif

#endif /* TARN_DESKHANDLER_H */
