// The "32x20 effect": a ball bouncing between two paddles over a fading
// background, fullscreen, until Escape or a close request.
#include <stdint.h>

#include <tarn/platform.h>
#include <tarn/tarn.h>

namespace {

constexpr int columns = 32;  // the row length of the frame
constexpr int rows = 20;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t blue = 0x0000FF;
// The only delay in a tick. Test builds may define TARN_SAMPLE_BALL_WRITES to
// present the same frames without it.
#ifdef TARN_SAMPLE_BALL_WRITES
constexpr int ball_writes = TARN_SAMPLE_BALL_WRITES;
#else
constexpr int ball_writes = 10000000;
#endif

void draw_dots(uint32_t* pixels) {
  for (int row = 0; row < rows; row += 2) pixels[row * columns + 16] = white;
}

void fade(uint32_t* pixels) {
  for (int i = 0; i < columns * rows; i++) pixels[i] -= (pixels[i] >> 2) & 0x3F3F3F;
}

// The three rows of a paddle around centre = numerator / 32, kept on screen.
void draw_paddle(uint32_t* pixels, int column, int numerator, uint32_t colour) {
  int centre = numerator / 32;
  if (centre >= 18) centre = 18;
  if (centre <= 1) centre = 1;
  for (int row = centre - 1; row <= centre + 1; row++) pixels[row * columns + column] = colour;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int key = 0;
  wrDisplay* display = wrNewDisplay(320, 240, "32x20 effect");
  if (wrError() != 0) return 1;
  wrFrame* frame = wrNewFrame(columns, rows);
  if (wrError() != 0) return 1;
  uint32_t* pixels = wrFramePixels(frame);
  int x = 1, y = 10, dx = +1, dy = +1;
  draw_dots(pixels);
  wrSay("display-set-fullscreen", display);
  wrShowFrame(display, frame);
  wrKbFlush();

  while (key != WR_KEY_QUIT) {
    while (wrKbHit() == 0) {
      pixels = wrFramePixels(frame);
      fade(pixels);
      draw_dots(pixels);
      // Real stores, one after the other: volatile keeps the compiler from
      // folding them into one.
      volatile uint32_t* ball = pixels + y * columns + x;
      for (int i = 0; i < ball_writes; i++) *ball = white;
      x += dx;
      y += dy;
      if (x >= 30) dx = -1;
      if (x <= 1) dx = +1;
      if (y >= 19) dy = -1;
      if (y <= 0) dy = +1;
      draw_paddle(pixels, 0, x * 10 + y * (32 - x), red);
      wrShowFrame(display, frame);
      draw_paddle(pixels, columns - 1, (32 - x) * 10 + y * x, blue);
      wrShowFrame(display, frame);
    }
    key = wrKbGet();
    wrShowFrame(display, frame);
  }
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
