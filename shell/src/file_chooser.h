#pragma once

#include "event_log.h"
#include "glib_ptr.h"

#include <webkit/webkit.h>

#include <string>
#include <vector>

namespace kelpmill {

/// Stands in for the native file chooser that `<input type=file>` opens (WebKit's own,
/// a GtkFileChooserNative with the input's accept filter), in the test build only: each
/// request is answered with the given files (only the first when the input takes one), and
/// what the page asked for is written to the event log. Hands `this` to the view's signal,
/// so it is neither copied nor moved, and disconnects it when it goes.
class FileChooserStandIn {
public:
  FileChooserStandIn(WebKitWebView* view, EventLog& events, std::vector<std::string> files);
  ~FileChooserStandIn();
  FileChooserStandIn(const FileChooserStandIn&) = delete;
  FileChooserStandIn& operator=(const FileChooserStandIn&) = delete;
  FileChooserStandIn(FileChooserStandIn&&) = delete;
  FileChooserStandIn& operator=(FileChooserStandIn&&) = delete;

private:
  static gboolean onRun(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer self);

  GRef<WebKitWebView> view_;
  EventLog& events_;
  std::vector<std::string> files_;
  gulong handler_ = 0;
};

} // namespace kelpmill
