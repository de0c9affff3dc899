#pragma once

#include "glib_ptr.h"
#include "pinch_event.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <vector>

namespace kelpmill {

/// Takes a touchpad pinch from the web view before WebKit can magnify the whole page with it,
/// and hands each step to `tell` as a "pinch" event for the page, whose map zooms with it; over
/// anything else a pinch does nothing. Touchscreen pinches stay with WebKit, which passes the
/// touches to the page. Hands `this` to the gesture's signals, so it is neither copied nor moved,
/// and takes its gesture off the view when it goes.
class PinchForwarder {
public:
  /// Receives the fields of each pinch event.
  using Tell = std::function<void(const EventFields&)>;

  PinchForwarder(WebKitWebView* view, Tell tell);
  ~PinchForwarder();
  PinchForwarder(const PinchForwarder&) = delete;
  PinchForwarder& operator=(const PinchForwarder&) = delete;
  PinchForwarder(PinchForwarder&&) = delete;
  PinchForwarder& operator=(PinchForwarder&&) = delete;

private:
  static void onBegin(GtkGesture* gesture, GdkEventSequence* sequence, gpointer self);
  static void onScaleChanged(GtkGestureZoom* gesture, double scale, gpointer self);
  static void onEnd(GtkGesture* gesture, GdkEventSequence* sequence, gpointer self);

  void send(PinchStep step, double scale);

  GtkWidget* view_;
  GRef<GtkGesture> gesture_;
  Tell tell_;
  std::vector<gulong> handlers_;
  /// Whether the pinch under way is a touchpad's, taken from WebKit.
  bool taken_ = false;
  /// The pinch's scale as last reported.
  double scale_ = 1;
  /// Where the fingers last were, in the view.
  double x_ = 0;
  double y_ = 0;
};

} // namespace kelpmill
