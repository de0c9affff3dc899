#include "pinch_event.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kelpmill {

namespace {

// The shortest text that reads back as the same number.
std::string number(double value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), written.ptr};
}

const char* gestureType(PinchStep step) {
  switch (step) {
  case PinchStep::Begin:
    return "gesturestart";
  case PinchStep::ScaleChanged:
    return "gesturechange";
  case PinchStep::End:
    return "gestureend";
  }
  return "";
}

} // namespace

std::optional<EventFields> pinchEventFields(PinchStep step, double scale, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y))
    return std::nullopt;
  // A pinch starts from its own distance, whatever GTK has measured by then.
  if (step == PinchStep::Begin)
    scale = 1;
  if (!std::isfinite(scale) || scale <= 0)
    return std::nullopt;
  return EventFields{
      {"type", gestureType(step)}, {"scale", number(scale)}, {"x", number(x)}, {"y", number(y)}};
}

} // namespace kelpmill
