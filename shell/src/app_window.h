#pragma once

#include "app_scheme.h"
#include "asset_table.h"
#include "bridge.h"
#include "close_handshake.h"
#include "event_log.h"
#include "glib_ptr.h"
#include "navigation_guard.h"
#include "options.h"
#include "system_opener.h"
#include "test_hooks.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

namespace kelpmill {

/// The one native window with its web view, put together from the asset scheme, the
/// navigation guard, the bridge and the close handshake. It hands itself to GTK signals,
/// so it is neither copied nor moved.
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
  /// writes, then the window goes and the application ends.
  void close();

private:
  static gboolean onCloseRequest(GtkWindow* window, gpointer self);
  static void onWindowDestroyed(GtkWidget* window, gpointer self);

  void openExternally(const std::string& uri);
  bool runCommand(const BridgeCommand& command);

  Services services_;
  GRef<WebKitWebContext> context_;
  AppScheme scheme_;
  GRef<WebKitNetworkSession> session_;
  GRef<WebKitUserContentManager> contentManager_;
  GRef<WebKitWebView> view_;
  GRef<GtkWindow> window_;
  std::optional<NavigationGuard> guard_;
  std::optional<Bridge> bridge_;
  std::optional<CloseHandshake> closing_;
  std::vector<gulong> windowHandlers_;
  bool windowGone_ = false;
};

} // namespace kelpmill
