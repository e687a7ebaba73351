// How a display's frame fits the surface it is drawn on: stretched over it
// whole, kept in shape, or at a whole scale (WinScaling.cpp). One placement
// for the picture and for the pointer mapped back through it.
#pragma once

#include <stdint.h>

#include "Win.h"
#include "sample.h"

extern "C" {

// Where a frame of frame_width x frame_height goes on record w's back
// surface, by the WR_SCALE_* of w's display: all of it for WR_SCALE_STRETCH.
tarn_placed ddraw_frame_place(const ddraw_window* w, uint32_t frame_width, uint32_t frame_height);
// Makes black what lies outside the placement on a locked surface of
// width x height pixels of bytes each, pitch bytes a row apart.
void ddraw_clear_bars(uint8_t* pixels, int32_t pitch, uint32_t bytes, uint32_t width,
                      uint32_t height, tarn_placed placed);
// The frame's pixel at point (x, y) of w's back surface, through the
// placement: -1, -1 on the bars.
void ddraw_frame_pixel(const ddraw_window* w, uint32_t frame_width, uint32_t frame_height,
                       uint32_t x, uint32_t y, int32_t* fx, int32_t* fy);
// How display d's frames fit its drawing area: WR_SCALE_*. 0, or -1 when d
// has no live window or how is none of them.
int32_t* ddraw_set_scaling(const wrDisplay* d, int32_t how);

}  // extern "C"
