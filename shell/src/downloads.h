#pragma once

#include "event_log.h"
#include "glib_ptr.h"
#include "shell_state_file.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace kelpmill {

/// How a download ended, for the page to tell the user.
struct DownloadOutcome {
  bool saved;
  std::string name;    ///< the file's name as saved, or as suggested when it failed
  std::string message; ///< why it failed; empty when saved
};

/// Saves what the page downloads (an anchor with `download`, blob and data addresses)
/// where the user chooses in the native save dialog, which opens in the last-used folder
/// with the page's suggested name made safe. Cancel writes nothing; a file is replaced only
/// after the dialog's own confirmation. Hands `this` to the session's and the downloads'
/// signals, so it is neither copied nor moved, and disconnects them when it goes.
class DownloadSaver {
public:
  /// Tells the page how a download ended.
  using Report = std::function<void(const DownloadOutcome&)>;

  /// With `standInFolder` set (the test build), no dialog opens: every download is saved
  /// into that folder under its safe name, as if the user had accepted the dialog there.
  DownloadSaver(WebKitNetworkSession* session, GtkWindow* parent, ShellStateFile& state,
                EventLog& events, std::string standInFolder, Report report);
  ~DownloadSaver();
  DownloadSaver(const DownloadSaver&) = delete;
  DownloadSaver& operator=(const DownloadSaver&) = delete;
  DownloadSaver(DownloadSaver&&) = delete;
  DownloadSaver& operator=(DownloadSaver&&) = delete;

private:
  struct Pending;

  static void onStarted(WebKitNetworkSession* session, WebKitDownload* download, gpointer self);
  static gboolean onDecideDestination(WebKitDownload* download, const char* suggested,
                                      gpointer pending);
  static void onDialogResponse(GtkNativeDialog* dialog, int response, gpointer pending);
  static void onFailed(WebKitDownload* download, GError* error, gpointer pending);
  static void onFinished(WebKitDownload* download, gpointer pending);

  void choose(Pending& pending, const std::string& name);
  void saveTo(Pending& pending, GFile* file);
  void forget(Pending& pending);

  GRef<WebKitNetworkSession> session_;
  GtkWindow* parent_;
  ShellStateFile& state_;
  EventLog& events_;
  std::string standInFolder_;
  Report report_;
  gulong startedHandler_ = 0;
  std::list<std::unique_ptr<Pending>> pending_;
};

} // namespace kelpmill
