/* README's program as README writes it (readme.c, copied from there by
   run.cmake), run on sim under a main of this file's: Escape after three
   presented frames ends it, and its last picture must be drawn all over. */
#include <stdio.h>
#include <tarn/sim.h>

#define main readme_main
#include "readme.c"
#undef main

typedef struct seen {
  int pictures, width, height;
  long drawn; /* the last picture's pixels that are not black */
} seen;

static void look(HWND window, const uint32_t* rgb, int w, int h, void* context) {
  seen* s = (seen*)context;
  (void)window;
  s->pictures++;
  s->width = w;
  s->height = h;
  s->drawn = 0;
  for (long i = 0; i < (long)w * h; i++) s->drawn += rgb[i] != 0;
}

int main(void) {
  seen s = {0, 0, 0, 0};
  sim_set_present_hook(look, &s);
  sim_key(VK_ESCAPE, 0, 3);
  const int status = readme_main();
  if (status != 0 || s.pictures < 3 || s.width <= 0 || s.drawn != (long)s.width * s.height) {
    fprintf(stderr, "README's program: status %d, %d pictures, the last %d x %d with %ld drawn\n",
            status, s.pictures, s.width, s.height, s.drawn);
    return 1;
  }
  return 0;
}
