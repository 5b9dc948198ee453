/*
 * Checks that the batch leaves single changes and taps alone and shrinks floods without losing the
 * final state.
 */
#include "host/core/pad_batch.h"

#include <gtest/gtest.h>

namespace host::pads {
namespace {

TEST(ButtonChangeBatch, ChangesAndTapsPassAsTheyCame) {
  ButtonChangeBatch batch;
  batch.Add({1, Button::A, true});
  batch.Add({2, Button::B, true});
  batch.Add({2, Button::B, false});
  EXPECT_EQ(batch.Take(), (std::vector<ButtonChange>{
                              {1, Button::A, true}, {2, Button::B, true}, {2, Button::B, false}}));
  EXPECT_TRUE(batch.Take().empty());
}

TEST(ButtonChangeBatch, AFloodBecomesAtMostAPressAndARelease) {
  ButtonChangeBatch batch;
  // Even i presses, so the last change, i = 99999, is a release.
  for (int i = 0; i < 100000; ++i) batch.Add({1, Button::A, i % 2 == 0});
  EXPECT_EQ(batch.Take(), (std::vector<ButtonChange>{{1, Button::A, true}, {1, Button::A, false}}));
  // The odd total ends on a press at i = 100000, so no release may follow.
  for (int i = 0; i < 100001; ++i) batch.Add({1, Button::Up, i % 2 == 0});
  EXPECT_EQ(batch.Take(), (std::vector<ButtonChange>{{1, Button::Up, true}})) << "ends held";
}

}  // namespace
}  // namespace host::pads
