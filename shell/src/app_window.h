#pragma once

#include "asset_table.h"
#include "event_log.h"
#include "glib_ptr.h"
#include "options.h"
#include "system_opener.h"
#include "test_hooks.h"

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
    const TestHooks& hooks;
  };

  AppWindow(GtkApplication* application, const Options& options, Services services);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  AppWindow(AppWindow&&) = delete;
  AppWindow& operator=(AppWindow&&) = delete;

  void present();

  /// Closes the window as its close button does: the page first finishes its pending
  /// writes (at most kCloseGraceMs), then the window goes and the application ends.
  void close();

private:
  static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static gboolean onBridgeMessage(WebKitUserContentManager* manager, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
  static gboolean onCloseRequest(GtkWindow* window, gpointer self);
  static void onWindowDestroyed(GtkWidget* window, gpointer self);
  static void onPageClosed(GObject* view, GAsyncResult* result, gpointer request);
  static gboolean onCloseTimeout(gpointer self);
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                               GError* error, gpointer self);

  void serve(WebKitURISchemeRequest* request) const;
  bool decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void openExternally(const std::string& uri);
  void installScripts();
  bool beginClose();
  void finishClose();

  /// A pending call into the page; it outlives the window if the page never answers.
  struct PageCall {
    AppWindow* window;
  };

  Services services_;
  std::string bridgeToken_;
  GRef<WebKitWebContext> context_;
  GRef<WebKitNetworkSession> session_;
  GRef<WebKitUserContentManager> contentManager_;
  GRef<GtkWindow> window_;
  GRef<WebKitWebView> view_;
  std::vector<gulong> viewHandlers_;
  std::vector<gulong> windowHandlers_;
  gulong bridgeHandler_ = 0;
  bool windowGone_ = false;
  bool closeConfirmed_ = false;
  PageCall* pendingClose_ = nullptr;
  guint closeTimeout_ = 0;
};

} // namespace kelpmill
