#include "navigation_guard.h"

#include "url_policy.h"

#include <algorithm>
#include <utility>

namespace kelpmill {

NavigationGuard::NavigationGuard(WebKitWebView* view, OpenExternally openExternally,
                                 EventLog& events)
    : view_(GRef<WebKitWebView>::retain(view)), openExternally_(std::move(openExternally)),
      events_(events) {
  handlers_.push_back(
      g_signal_connect(view, "decide-policy", G_CALLBACK(&NavigationGuard::onDecidePolicy), this));
  handlers_.push_back(
      g_signal_connect(view, "load-changed", G_CALLBACK(&NavigationGuard::onLoadChanged), this));
  handlers_.push_back(
      g_signal_connect(view, "load-failed", G_CALLBACK(&NavigationGuard::onLoadFailed), this));
}

NavigationGuard::~NavigationGuard() {
  for (const auto handler : handlers_)
    g_signal_handler_disconnect(view_.get(), handler);
}

gboolean NavigationGuard::onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, gpointer self) {
  return static_cast<NavigationGuard*>(self)->decide(decision, type) ? TRUE : FALSE;
}

bool NavigationGuard::decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  std::string uri;
  NavigationVerdict verdict = NavigationVerdict::Allow;
  switch (type) {
  case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
  case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    uri = raw != nullptr ? raw : "";
    // A redirect carries on what started it.
    const bool linkClick =
        webkit_navigation_action_get_navigation_type(action) ==
            WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
        (webkit_navigation_action_is_redirect(action) != FALSE && !linkClicks_.empty());
    const auto cause = linkClick ? NavigationCause::LinkClick : NavigationCause::Other;
    verdict = requestVerdict(uri, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION, cause);
    if (verdict == NavigationVerdict::Allow && handsOverWhenRefused(cause)) {
      linkClicks_.push_back(uri);
      if (linkClicks_.size() > kRememberedClicks)
        linkClicks_.pop_front();
    }
    break;
  }
  case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Only here does WebKit say which frame loads: the top frame stays on the app's origin.
    // The refused load then fails, and onLoadFailed hands the address over.
    if (webkit_response_policy_decision_is_main_frame_main_resource(response) == FALSE)
      return false;
    const char* raw =
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    if (isAppAddress(raw != nullptr ? raw : ""))
      return false;
    webkit_policy_decision_ignore(decision);
    return true;
  }
  default:
    return false;
  }

  switch (verdict) {
  case NavigationVerdict::Allow:
    webkit_policy_decision_use(decision);
    return true;
  case NavigationVerdict::OpenExternal:
    webkit_policy_decision_ignore(decision);
    openExternally_(uri);
    return true;
  case NavigationVerdict::Refuse:
    webkit_policy_decision_ignore(decision);
    events_.write("refuse", uri);
    return true;
  }
  return false;
}

void NavigationGuard::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // WebKit asks about a navigation before it knows which frame it is for, and about: pages
  // (allowed in frames) load without a response to refuse. So a top frame that has left the
  // app anyway is sent back: the previous entry is the app, usually restored whole from the
  // back-forward cache, else reloaded.
  if (event != WEBKIT_LOAD_COMMITTED)
    return;
  const char* raw = webkit_web_view_get_uri(view);
  const std::string uri = raw != nullptr ? raw : "";
  if (isAppAddress(uri))
    return;
  static_cast<NavigationGuard*>(self)->events_.write("refuse", uri);
  if (webkit_web_view_can_go_back(view) != FALSE)
    webkit_web_view_go_back(view);
  else
    webkit_web_view_load_uri(view, (std::string(kAppOrigin) + "/index.html").c_str());
}

gboolean NavigationGuard::onLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/,
                                       const char* uri, GError* /*error*/, gpointer self) {
  // A top-frame load of a foreign address, refused or unreachable: the app stays on screen
  // (no error page) and the address goes to the system when a link click asked for it; a
  // link dropped on the window opens nothing.
  const std::string address = uri != nullptr ? uri : "";
  if (isAppAddress(address))
    return FALSE;
  auto* guard = static_cast<NavigationGuard*>(self);
  const auto clicked = std::find(guard->linkClicks_.begin(), guard->linkClicks_.end(), address);
  const bool wasClicked = clicked != guard->linkClicks_.end();
  if (wasClicked)
    guard->linkClicks_.erase(clicked);
  if (topLevelNavigationVerdict(address) == NavigationVerdict::OpenExternal && wasClicked)
    guard->openExternally_(address);
  else
    guard->events_.write("refuse", address);
  return TRUE;
}

} // namespace kelpmill
