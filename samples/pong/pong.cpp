// Pong against a wall, the example to copy: the paddle on the Up and Down
// arrows (held keys, read with wrKeyDown), a ball, 60 frames a second, the
// score in the title, F11 for fullscreen and back, no pointer over the
// game. Escape or the close button ends it.
#include <stdint.h>

#include <cstdio>

#include <tarn/platform.h>
#include <tarn/tarn.h>

namespace {

constexpr int width = 160, height = 120;         // the picture
constexpr int paddle_x = 4, paddle_height = 24;  // the paddle: 2 pixels wide
constexpr int ball_size = 3;
constexpr uint32_t white = 0xFFFFFF, grey = 0x404040;

struct Game {
  int paddle_y = (height - paddle_height) / 2;
  int ball_x = width / 2, ball_y = height / 2;
  int step_x = -2, step_y = 1;
  int score = 0, missed = 0;
};

void fill(uint32_t* pixels, int x, int y, int w, int h, uint32_t colour) {
  for (int row = y; row < y + h; row++) {
    for (int column = x; column < x + w; column++) pixels[row * width + column] = colour;
  }
}

// One frame's move; true when the score changed.
bool play(Game& g) {
  if (wrKeyDown(WR_VK_UP) && g.paddle_y > 0) g.paddle_y -= 2;
  if (wrKeyDown(WR_VK_DOWN) && g.paddle_y < height - paddle_height) g.paddle_y += 2;
  g.ball_x += g.step_x;
  g.ball_y += g.step_y;
  if (g.ball_y <= 0 || g.ball_y >= height - ball_size) g.step_y = -g.step_y;
  if (g.ball_x >= width - 2 - ball_size) g.step_x = -g.step_x;  // the wall
  if (g.ball_x > paddle_x + 2) return false;
  if (g.ball_y + ball_size > g.paddle_y && g.ball_y < g.paddle_y + paddle_height) {
    g.step_x = -g.step_x;
    g.ball_x = paddle_x + 2;
    g.score++;
  } else {
    g.missed++;
    g.ball_x = width / 2;
    g.ball_y = height / 2;
  }
  return true;
}

void draw(const Game& g, uint32_t* pixels) {
  fill(pixels, 0, 0, width, height, 0);
  fill(pixels, width - 2, 0, 2, height, grey);
  fill(pixels, paddle_x, g.paddle_y, 2, paddle_height, white);
  fill(pixels, g.ball_x, g.ball_y, ball_size, ball_size, white);
}

void show_score(wrDisplay* d, const Game& g) {
  char title[64];
  std::snprintf(title, sizeof title, "pong %d:%d", g.score, g.missed);
  wrSetTitle(d, title);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Four screen pixels a picture pixel, in a window that keeps its size.
  wrDisplay* d = wrNewWindow(width * 4, height * 4, "pong", 0);
  wrFrame* f = wrNewFrame(width, height);
  if (wrError() != 0) {
    std::fprintf(stderr, "pong: %s\n", wrErrorText() != nullptr ? wrErrorText() : "no display");
    return 1;
  }
  wrShowCursor(d, 0);  // over the game only
  Game g;
  show_score(d, g);
  bool fullscreen = false, done = false;
  while (!done) {
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      if (e.type == WR_EVENT_CLOSE || (e.type == WR_EVENT_KEY_DOWN && e.code == WR_KEY_QUIT))
        done = true;
      if (e.type == WR_EVENT_KEY_DOWN && e.vk == WR_VK_F11 && e.repeat == 0) {
        fullscreen = !fullscreen;
        wrSetFullscreen(d, fullscreen ? 1 : 0);
      }
    }
    if (play(g)) show_score(d, g);
    draw(g, wrFramePixels(f));
    wrShowFrame(d, f);
    wrPace(60);
  }
  wrFreeDisplay(d);
  wrFreeFrame(f);
  return 0;
}
