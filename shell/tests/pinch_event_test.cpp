/*
 * Checks pinchEventFields, which turns a pinch step, its scale and its point into an ordered list
 * of name and value strings, or into std::nullopt when the numbers are unusable. Two tests pin the
 * strings it gives, and a parameterized suite feeds it rows that must be dropped.
 */
#include "pinch_event.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelpmill {
namespace {

// NaN makes every ordered comparison false, so a test such as scale <= 0 would let it through; it
// needs rows of its own beside zero and negative scales.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Begin is given 1.07 yet must report 1, while the other two steps pass their scale on unchanged.
TEST(PinchEvent, EachStepBecomesTheGestureEventTheMapListensFor) {
  EXPECT_EQ(pinchEventFields(PinchStep::Begin, 1.07, 640, 410.5),
            (EventFields{{"type", "gesturestart"}, {"scale", "1"}, {"x", "640"}, {"y", "410.5"}}));
  EXPECT_EQ(pinchEventFields(PinchStep::ScaleChanged, 1.25, 12, 0),
            (EventFields{{"type", "gesturechange"}, {"scale", "1.25"}, {"x", "12"}, {"y", "0"}}));
  EXPECT_EQ(pinchEventFields(PinchStep::End, 0.5, 3, 4),
            (EventFields{{"type", "gestureend"}, {"scale", "0.5"}, {"x", "3"}, {"y", "4"}}));
}

TEST(PinchEvent, ScalesKeepTheirFullPrecision) {
  const auto fields = pinchEventFields(PinchStep::ScaleChanged, 1.0 / 3.0, 1, 1);
  ASSERT_TRUE(fields.has_value());
  // Index 1 is the scale entry. Six digits would read back as 0.333333 and fail this exact
  // comparison.
  EXPECT_EQ(std::stod((*fields)[1].second), 1.0 / 3.0);
}

struct Dropped {
  const char* name;
  PinchStep step;
  double scale;
  double x;
  double y;
};

class PinchEventDrops : public testing::TestWithParam<Dropped> {};

TEST_P(PinchEventDrops, StepsThatCannotZoom) {
  const auto& c = GetParam();
  EXPECT_EQ(pinchEventFields(c.step, c.scale, c.x, c.y), std::nullopt) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PinchEventDrops,
    testing::Values(Dropped{"zero scale", PinchStep::ScaleChanged, 0, 1, 1},
                    Dropped{"negative scale", PinchStep::ScaleChanged, -2, 1, 1},
                    Dropped{"no scale", PinchStep::ScaleChanged, kNaN, 1, 1},
                    Dropped{"endless scale", PinchStep::End, kInfinity, 1, 1},
                    Dropped{"no point", PinchStep::Begin, 1, kNaN, 1},
                    Dropped{"endless point", PinchStep::ScaleChanged, 2, 1, -kInfinity}));

} // namespace
} // namespace kelpmill
