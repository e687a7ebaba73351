// The sample's picture on a real screen: where its 32 x 20 frame lands and
// whether a screenshot shows it whole.
#pragma once

#include <stdint.h>

#include "x11.h"

namespace tarn_test {

// Each cell of the frame covers cell_width x cell_height screen pixels from
// (left, 0); left and right of it are black bars.
struct SamplePlacement {
  int screen_width, screen_height;
  double left, cell_width, cell_height;
};

// The colour of frame cell (column, row), read at the middle of the cell.
uint32_t sample_cell(const Screenshot& shot, const SamplePlacement& at, int column, int row);

// The dots down the middle, the ball in flight away from them, both paddles
// as they are drawn (the red one on the left, the blue one on the right),
// and black bars beside the picture.
bool sample_dots(const Screenshot& shot, const SamplePlacement& at);
bool sample_ball_away_from_the_dots(const Screenshot& shot, const SamplePlacement& at);
bool sample_paddles(const Screenshot& shot, const SamplePlacement& at);
bool sample_bars(const Screenshot& shot, const SamplePlacement& at);
bool whole_sample_picture(const Screenshot& shot, const SamplePlacement& at);

// Screenshots until one shows the whole picture (the blue paddle comes
// between two shows, so half of the pictures show it faded once); the last.
Screenshot sample_picture(const SamplePlacement& at);

}  // namespace tarn_test
