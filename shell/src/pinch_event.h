#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelpmill {

/// The steps of a touchpad pinch as GTK's zoom gesture reports them.
enum class PinchStep {
  Begin,        ///< the fingers came down and the gesture was recognised
  ScaleChanged, ///< the distance between the fingers changed
  End,          ///< the fingers lifted, or the gesture was cancelled
};

/// The named string fields of an event the shell tells the page.
using EventFields = std::vector<std::pair<std::string, std::string>>;

/// The fields of the "pinch" event for one step of a touchpad pinch: the page dispatches it as
/// WebKit's gesture event named by `type` ("gesturestart", "gesturechange", "gestureend") at the
/// element under the fingers, the way Safari reports a trackpad pinch. `scale` is the ratio of
/// the fingers' distance to where it began; `x` and `y` are the point between them in the view's
/// CSS pixels. A step whose scale is not a positive number or whose point is not finite is not
/// passed on.
[[nodiscard]] std::optional<EventFields> pinchEventFields(PinchStep step, double scale, double x,
                                                          double y);

} // namespace kelpmill
