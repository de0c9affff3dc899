#pragma once

#include "event_log.h"
#include "glib_ptr.h"

#include <webkit/webkit.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kelpmill {

/// Keeps the window's top frame on the app's origin: navigations and new windows to other
/// addresses are refused, and handed to the system when a link click asked for them.
/// Frames (embeds) may load https. Hands `this` to the view's signals, so it is neither copied nor
/// moved, and disconnects them when it goes.
class NavigationGuard {
public:
  /// Hands an allowed outside address to the system.
  using OpenExternally = std::function<void(const std::string&)>;

  NavigationGuard(WebKitWebView* view, OpenExternally openExternally, EventLog& events);
  ~NavigationGuard();
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;
  NavigationGuard(NavigationGuard&&) = delete;
  NavigationGuard& operator=(NavigationGuard&&) = delete;

private:
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                               GError* error, gpointer self);

  bool decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

  /// How many clicked addresses are kept while their loads are under way.
  static constexpr std::size_t kRememberedClicks = 8;

  GRef<WebKitWebView> view_;
  OpenExternally openExternally_;
  EventLog& events_;
  std::vector<gulong> handlers_;
  /// Outside addresses a link click is loading, to hand over when the top frame refuses them.
  std::deque<std::string> linkClicks_;
};

} // namespace kelpmill
