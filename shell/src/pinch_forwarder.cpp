#include "pinch_forwarder.h"

#include <utility>

namespace kelpmill {

PinchForwarder::PinchForwarder(WebKitWebView* view, Tell tell)
    : view_(GTK_WIDGET(view)), gesture_(GRef<GtkGesture>::adopt(gtk_gesture_zoom_new())),
      tell_(std::move(tell)) {
  auto* controller = GTK_EVENT_CONTROLLER(gesture_.get());
  // WebKit's own zoom gesture listens in the bubble phase; a claimed sequence in the capture
  // phase stops the pinch's events before they reach it.
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  handlers_.push_back(
      g_signal_connect(gesture_.get(), "begin", G_CALLBACK(&PinchForwarder::onBegin), this));
  handlers_.push_back(g_signal_connect(gesture_.get(), "scale-changed",
                                       G_CALLBACK(&PinchForwarder::onScaleChanged), this));
  handlers_.push_back(
      g_signal_connect(gesture_.get(), "end", G_CALLBACK(&PinchForwarder::onEnd), this));
  // The view owns the reference it is given; ours keeps the gesture until it is taken off.
  gtk_widget_add_controller(view_, GTK_EVENT_CONTROLLER(g_object_ref(gesture_.get())));
}

PinchForwarder::~PinchForwarder() {
  for (const auto handler : handlers_)
    g_signal_handler_disconnect(gesture_.get(), handler);
  auto* controller = GTK_EVENT_CONTROLLER(gesture_.get());
  // A destroyed view has let go of its controllers already.
  if (gtk_event_controller_get_widget(controller) == view_)
    gtk_widget_remove_controller(view_, controller);
}

void PinchForwarder::onBegin(GtkGesture* gesture, GdkEventSequence* sequence, gpointer self) {
  auto* forwarder = static_cast<PinchForwarder*>(self);
  auto* event = gtk_gesture_get_last_event(gesture, sequence);
  if (event == nullptr || gdk_event_get_event_type(event) != GDK_TOUCHPAD_PINCH) {
    gtk_gesture_set_state(gesture, GTK_EVENT_SEQUENCE_DENIED);
    return;
  }
  gtk_gesture_set_state(gesture, GTK_EVENT_SEQUENCE_CLAIMED);
  forwarder->taken_ = true;
  forwarder->scale_ = 1;
  forwarder->send(PinchStep::Begin, 1);
}

void PinchForwarder::onScaleChanged(GtkGestureZoom* /*gesture*/, double scale, gpointer self) {
  auto* forwarder = static_cast<PinchForwarder*>(self);
  if (!forwarder->taken_)
    return;
  forwarder->scale_ = scale;
  forwarder->send(PinchStep::ScaleChanged, scale);
}

// An ended gesture may answer 1 for its scale: the last one reported stands.
void PinchForwarder::onEnd(GtkGesture* /*gesture*/, GdkEventSequence* /*sequence*/, gpointer self) {
  auto* forwarder = static_cast<PinchForwarder*>(self);
  if (!forwarder->taken_)
    return;
  forwarder->send(PinchStep::End, forwarder->scale_);
  forwarder->taken_ = false;
}

void PinchForwarder::send(PinchStep step, double scale) {
  // GTK measures in the view's logical pixels, which are the page's CSS pixels at zoom level 1.
  // Once the fingers have lifted there may be no point left: the last one stands.
  double x = 0;
  double y = 0;
  if (gtk_gesture_get_bounding_box_center(gesture_.get(), &x, &y) != FALSE) {
    x_ = x;
    y_ = y;
  }
  if (const auto fields = pinchEventFields(step, scale, x_, y_))
    tell_(*fields);
}

} // namespace kelpmill
