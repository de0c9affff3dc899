#pragma once

#include "app_scheme.h"
#include "asset_table.h"
#include "bridge.h"
#include "close_handshake.h"
#include "downloads.h"
#include "event_log.h"
#include "file_chooser.h"
#include "glib_ptr.h"
#include "navigation_guard.h"
#include "notifications.h"
#include "options.h"
#include "pinch_forwarder.h"
#include "printing.h"
#include "shell_state_file.h"
#include "system_opener.h"
#include "test_hooks.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

namespace kelpmill {

/// The one native window with its web view, put together from the asset scheme, the
/// navigation guard, the bridge, the close handshake and the parts that meet the desktop
/// (downloads, notifications, printing, touchpad pinches). It remembers its size in the data
/// folder. It hands itself to GTK signals, so it is neither copied nor moved.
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
  void rememberSize();

  Services services_;
  ShellStateFile state_;
  GRef<WebKitWebContext> context_;
  AppScheme scheme_;
  GRef<WebKitNetworkSession> session_;
  GRef<WebKitUserContentManager> contentManager_;
  GRef<WebKitWebView> view_;
  GRef<GtkWindow> window_;
  std::optional<NavigationGuard> guard_;
  std::optional<Bridge> bridge_;
  std::optional<CloseHandshake> closing_;
  std::optional<DownloadSaver> downloads_;
  std::optional<DesktopNotifications> notifications_;
  std::optional<Printing> printing_;
  std::optional<FileChooserStandIn> fileChooser_;
  std::optional<PinchForwarder> pinch_;
  std::vector<gulong> windowHandlers_;
  bool windowGone_ = false;
};

} // namespace kelpmill
