#pragma once

#include "event_log.h"
#include "glib_ptr.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kelpmill {

/// Shows the page's web notifications (reminders) as desktop notifications. Only the app's
/// own origin may notify; clicking one brings the window forward and runs the page's own
/// click handler, which opens the page the reminder names. Hands `this` to signals and an
/// action, so it is neither copied nor moved, and disconnects them when it goes.
class DesktopNotifications {
public:
  /// Brings the window forward.
  using Present = std::function<void()>;

  /// With `clickAtOnce` (the test build), every notification is clicked as soon as it is
  /// shown, standing in for the user.
  DesktopNotifications(GtkApplication* application, WebKitWebContext* context, WebKitWebView* view,
                       EventLog& events, bool clickAtOnce, Present present);
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;
  DesktopNotifications(DesktopNotifications&&) = delete;
  DesktopNotifications& operator=(DesktopNotifications&&) = delete;

private:
  static void onInitializePermissions(WebKitWebContext* context, gpointer self);
  static gboolean onPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request,
                                      gpointer self);
  static gboolean onShow(WebKitWebView* view, WebKitNotification* notification, gpointer self);
  static void onClosed(WebKitNotification* notification, gpointer self);
  static void onActivate(GSimpleAction* action, GVariant* parameter, gpointer self);

  void click(std::uint64_t id);

  GApplication* application_;
  GRef<WebKitWebContext> context_;
  GRef<WebKitWebView> view_;
  EventLog& events_;
  bool clickAtOnce_;
  Present present_;
  GRef<GSimpleAction> action_;
  std::vector<gulong> viewHandlers_;
  gulong contextHandler_ = 0;
  gulong actionHandler_ = 0;
  std::map<std::uint64_t, std::pair<GRef<WebKitNotification>, gulong>> shown_;
};

} // namespace kelpmill
