#include "host/core/online/look_rounds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace host::online {
namespace {

constexpr int64_t Ms = 1000;

TEST(LookRounds, ARoundIsExpectedAFrameAfterTheLast) {
  const struct {
    const char* name;
    std::vector<int64_t> looks_ms;
    int64_t after_ms;
    std::optional<int64_t> next_ms;
  } cases[] = {
      {"never looked", {}, 0, std::nullopt},
      {"looked once", {0, 5}, 10, std::nullopt},
      // The race: port 60h at the frame's start, the mouse a step tick later, 90 ms frames.
      {"the race, a frame on", {0, 5, 90, 95}, 100, 180},
      {"the race, two frames on", {0, 5, 90, 95}, 200, 270},
      {"at a round, the one after", {0, 5, 90, 95}, 180, 270},
      {"beyond the rounds expected", {0, 5, 90, 95}, 360, std::nullopt},
      {"a frame of another length", {0, 90, 175}, 200, 260},
      // A polling loop looks all the time: any moment may be a look.
      {"polling", {0, 90, 91, 92, 95, 99, 101}, 120, std::nullopt},
  };
  for (const auto& c : cases) {
    LookRounds rounds;
    for (const int64_t ms : c.looks_ms) rounds.Looked(ms * Ms);
    const std::optional<int64_t> next = rounds.NextAfterUs(c.after_ms * Ms);
    EXPECT_EQ(next, c.next_ms ? std::optional(*c.next_ms * Ms) : std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace host::online
