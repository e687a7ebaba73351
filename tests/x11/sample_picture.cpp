/*
 * Judges a screenshot of the sample by reading the middle pixel of the frame's cells and a sparse
 * grid of pixels in the side bars. Each check takes the shot and the placement and keeps no state.
 * sample_picture takes shots until whole_sample_picture, which joins the checks, accepts one.
 */
#include "sample_picture.h"

#include <algorithm>

namespace tarn_test {
namespace {

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;

// Three cells of the column in a row of exactly the paddle's colour, and
// every cell of no other colour (the paddle's trail fades).
bool paddle(const Screenshot& shot, const SamplePlacement& at, int column, uint32_t colour) {
  int run = 0, longest = 0;
  for (int row = 0; row < 20; row++) {
    const uint32_t p = sample_cell(shot, at, column, row);
    // A faded shade may only use bits of the full colour: for red, 0x800000 and black pass, white
    // ends the check.
    if ((p & ~colour) != 0) return false;
    run = p == colour ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest == 3;
}

}  // namespace

uint32_t sample_cell(const Screenshot& shot, const SamplePlacement& at, int column, int row) {
  // With left 0 and cells of 60 x 54, cell (16, 0) is read at pixel (990, 27).
  return shot.at(static_cast<int>(at.left + (column + 0.5) * at.cell_width),
                 static_cast<int>((row + 0.5) * at.cell_height));
}

bool sample_dots(const Screenshot& shot, const SamplePlacement& at) {
  for (int row = 0; row < 20; row += 2) {
    if (sample_cell(shot, at, 16, row) != white) return false;
  }
  return true;
}

bool sample_ball_away_from_the_dots(const Screenshot& shot, const SamplePlacement& at) {
  for (int row = 0; row < 20; row++) {
    for (int column = 1; column <= 30; column++) {
      // White in an odd row of the middle column still counts as the ball.
      const bool dot = column == 16 && row % 2 == 0;
      if (!dot && sample_cell(shot, at, column, row) == white) return true;
    }
  }
  return false;
}

bool sample_paddles(const Screenshot& shot, const SamplePlacement& at) {
  return paddle(shot, at, 0, red) && paddle(shot, at, 31, blue);
}

bool sample_bars(const Screenshot& shot, const SamplePlacement& at) {
  const int bar = static_cast<int>(at.left);
  for (int y = 0; y < at.screen_height; y += 9) {
    // With left 0 there are no bars, and the check passes.
    for (int x = 0; x < bar; x += 7) {
      if (shot.at(x, y) != black || shot.at(at.screen_width - 1 - x, y) != black) return false;
    }
  }
  return true;
}

bool whole_sample_picture(const Screenshot& shot, const SamplePlacement& at) {
  // The size comes first, since the other checks read at positions worked out from the placement.
  return shot.width == at.screen_width && shot.height == at.screen_height &&
         sample_dots(shot, at) && sample_ball_away_from_the_dots(shot, at) &&
         sample_paddles(shot, at) && sample_bars(shot, at);
}

Screenshot sample_picture(const SamplePlacement& at) {
  Screenshot shot;
  for (int tries = 0; tries < 50; tries++) {
    shot = screenshot();
    // After 50 tries the last shot is returned even if not whole, so a caller has to check it
    // again.
    if (whole_sample_picture(shot, at)) break;
  }
  return shot;
}

}  // namespace tarn_test
