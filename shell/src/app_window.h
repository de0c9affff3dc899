#pragma once

#include "asset_table.h"
#include "event_log.h"
#include "glib_ptr.h"
#include "options.h"
#include "system_opener.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>
#include <vector>

namespace kelpmill {

/// The one native window with its web view, the asset scheme, the bridge and the
/// navigation policy. It hands itself to GTK signals, so it is neither copied nor moved.
class AppWindow {
public:
  /// Everything the window borrows; all of it outlives the window.
  struct Services {
    const AssetTable& assets;
    const SystemOpener& opener;
    EventLog& events;
  };

  AppWindow(GtkApplication* application, const Options& options, Services services);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  AppWindow(AppWindow&&) = delete;
  AppWindow& operator=(AppWindow&&) = delete;

  void present();

private:
  static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static gboolean onBridgeMessage(WebKitUserContentManager* manager, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
  static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                               GError* error, gpointer self);

  void serve(WebKitURISchemeRequest* request) const;
  bool decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void openExternally(const std::string& uri);
  void installScripts();

  Services services_;
  std::string bridgeToken_;
  GRef<WebKitWebContext> context_;
  GRef<WebKitNetworkSession> session_;
  GRef<WebKitUserContentManager> contentManager_;
  GtkWindow* window_ = nullptr;   // owned by the application once created
  WebKitWebView* view_ = nullptr; // owned by the window
  std::vector<gulong> viewHandlers_;
  gulong bridgeHandler_ = 0;
};

} // namespace kelpmill
