/*
 * Bridges WebKit's notification signals to the desktop and carries clicks back to the page.
 * Showing one sends a desktop notification whose default action holds its numeric id, and files
 * the WebKit object in shown_ under the same id. A click on the desktop activates that action, and
 * the id leads back through shown_ to the object to be told. When WebKit reports a notification
 * closed, it is withdrawn from the desktop and its entry dropped.
 */
#include "notifications.h"

#include "url_policy.h"

#include <string>
#include <utility>

namespace kelpmill {

namespace {

constexpr const char* kActionName = "open-notification";

// The desktop's key for a notification, such as "kelpmill-7" for id 7. Sending and withdrawing
// both build it here, since a withdrawal finds its notification only under the very same key.
std::string notificationId(std::uint64_t id) {
  return "kelpmill-" + std::to_string(id);
}

} // namespace

// The action is created to take a uint64, which lets onActivate unpack its parameter without
// checking the type.
DesktopNotifications::DesktopNotifications(GtkApplication* application, WebKitWebContext* context,
                                           WebKitWebView* view, EventLog& events, bool clickAtOnce,
                                           Present present)
    : application_(G_APPLICATION(application)), context_(GRef<WebKitWebContext>::retain(context)),
      view_(GRef<WebKitWebView>::retain(view)), events_(events), clickAtOnce_(clickAtOnce),
      present_(std::move(present)),
      action_(GRef<GSimpleAction>::adopt(g_simple_action_new(kActionName, G_VARIANT_TYPE_UINT64))) {
  contextHandler_ =
      g_signal_connect(context, "initialize-notification-permissions",
                       G_CALLBACK(&DesktopNotifications::onInitializePermissions), this);
  viewHandlers_.push_back(g_signal_connect(
      view, "permission-request", G_CALLBACK(&DesktopNotifications::onPermissionRequest), this));
  viewHandlers_.push_back(
      g_signal_connect(view, "show-notification", G_CALLBACK(&DesktopNotifications::onShow), this));
  actionHandler_ = g_signal_connect(action_.get(), "activate",
                                    G_CALLBACK(&DesktopNotifications::onActivate), this);
  // The action map takes a reference of its own, so action_ still holds the action after the
  // destructor has removed it from the map and can disconnect its handler.
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action_.get()));
}

// Every handler was given `this`, so each must be off before the members go. The retained context,
// view and notifications are still alive here, which the disconnect calls need.
DesktopNotifications::~DesktopNotifications() {
  g_action_map_remove_action(G_ACTION_MAP(application_), kActionName);
  g_signal_handler_disconnect(action_.get(), actionHandler_);
  g_signal_handler_disconnect(context_.get(), contextHandler_);
  for (const auto handler : viewHandlers_)
    g_signal_handler_disconnect(view_.get(), handler);
  // Notifications the page has not closed yet still carry a "closed" handler pointing here.
  for (auto& [id, entry] : shown_)
    g_signal_handler_disconnect(entry.first.get(), entry.second);
}

// Reminders fire on their own, with no click to ask permission from, so the app's own
// origin starts with it granted; nothing else ever gets it.
void DesktopNotifications::onInitializePermissions(WebKitWebContext* context, gpointer /*self*/) {
  auto* origin = webkit_security_origin_new_for_uri(std::string(kAppOrigin).c_str());
  // A one-node list on the stack is enough for a single origin, so only the origin's own reference
  // has to be given back after the call. The null passed beside it means no origin is listed as
  // refused.
  GList allowed{origin, nullptr, nullptr};
  webkit_web_context_initialize_notification_permissions(context, &allowed, nullptr);
  webkit_security_origin_unref(origin);
}

// TRUE tells WebKit the request has been answered, whether allowed or denied; FALSE passes on
// requests of other kinds, such as for the camera.
gboolean DesktopNotifications::onPermissionRequest(WebKitWebView* view,
                                                   WebKitPermissionRequest* request,
                                                   gpointer /*self*/) {
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) == FALSE)
    return FALSE; // WebKit refuses what nobody handles
  const char* uri = webkit_web_view_get_uri(view);
  if (isAppAddress(uri != nullptr ? uri : ""))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

// Returns TRUE on both paths, so WebKit does not go on to show the notification itself. The view's
// address is checked again here, separately from the permission.
gboolean DesktopNotifications::onShow(WebKitWebView* view, WebKitNotification* notification,
                                      gpointer self) {
  auto* notifications = static_cast<DesktopNotifications*>(self);
  const char* uri = webkit_web_view_get_uri(view);
  if (!isAppAddress(uri != nullptr ? uri : ""))
    return TRUE; // shown nowhere
  const std::uint64_t id = webkit_notification_get_id(notification);
  const char* title = webkit_notification_get_title(notification);
  const char* body = webkit_notification_get_body(notification);
  GRef<GNotification> desktop =
      GRef<GNotification>::adopt(g_notification_new(title != nullptr ? title : "Kelpmill"));
  if (body != nullptr)
    g_notification_set_body(desktop.get(), body);
  // The "app." prefix reaches actions in the application's own map, where the constructor put this
  // one. For id 7 a click activates "app.open-notification" with the value 7, which onActivate
  // hands to click.
  g_notification_set_default_action_and_target_value(
      desktop.get(), (std::string("app.") + kActionName).c_str(), g_variant_new_uint64(id));
  // Desktop notifications travel over the session bus; without one there is nowhere to show.
  if (g_application_get_dbus_connection(notifications->application_) != nullptr)
    g_application_send_notification(notifications->application_, notificationId(id).c_str(),
                                    desktop.get());
  // The handler's number is kept beside the notification because both are needed to disconnect it
  // later.
  const gulong closed =
      g_signal_connect(notification, "closed", G_CALLBACK(&DesktopNotifications::onClosed), self);
  // Filed even when there is no session bus, so the entry does not depend on the desktop having
  // shown anything. The reference keeps the object usable until it is closed.
  notifications->shown_.insert_or_assign(
      id, std::make_pair(GRef<WebKitNotification>::retain(notification), closed));
  notifications->events_.write("notify", std::string(title != nullptr ? title : "") + " | " +
                                             (body != nullptr ? body : ""));
  // Has to follow the insertion into shown_, because click finds the notification there.
  if (notifications->clickAtOnce_)
    notifications->click(id);
  return TRUE;
}

// The desktop copy is withdrawn first, whether or not shown_ has an entry. The entry is erased
// last, as that drops the reference held on the notification.
void DesktopNotifications::onClosed(WebKitNotification* notification, gpointer self) {
  auto* notifications = static_cast<DesktopNotifications*>(self);
  const std::uint64_t id = webkit_notification_get_id(notification);
  if (g_application_get_dbus_connection(notifications->application_) != nullptr)
    g_application_withdraw_notification(notifications->application_, notificationId(id).c_str());
  const auto found = notifications->shown_.find(id);
  if (found == notifications->shown_.end())
    return;
  g_signal_handler_disconnect(found->second.first.get(), found->second.second);
  notifications->shown_.erase(found);
}

void DesktopNotifications::onActivate(GSimpleAction* /*action*/, GVariant* parameter,
                                      gpointer self) {
  static_cast<DesktopNotifications*>(self)->click(g_variant_get_uint64(parameter));
}

// The window comes forward even if the id is no longer in shown_; only the page's click handler is
// then left out.
void DesktopNotifications::click(std::uint64_t id) {
  present_();
  const auto found = shown_.find(id);
  if (found != shown_.end())
    webkit_notification_clicked(found->second.first.get());
}

} // namespace kelpmill
