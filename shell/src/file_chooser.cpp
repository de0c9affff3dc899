/*
 * Answers the view's "run-file-chooser" signal with a fixed list of files, after logging whether
 * the page asked for one or several and which MIME types it accepts.
 */
#include "file_chooser.h"

#include <utility>

namespace kelpmill {

FileChooserStandIn::FileChooserStandIn(WebKitWebView* view, EventLog& events,
                                       std::vector<std::string> files)
    : view_(GRef<WebKitWebView>::retain(view)), events_(events), files_(std::move(files)) {
  handler_ =
      g_signal_connect(view, "run-file-chooser", G_CALLBACK(&FileChooserStandIn::onRun), this);
}

FileChooserStandIn::~FileChooserStandIn() {
  g_signal_handler_disconnect(view_.get(), handler_);
}

gboolean FileChooserStandIn::onRun(WebKitWebView* /*view*/, WebKitFileChooserRequest* request,
                                   gpointer self) {
  auto* chooser = static_cast<FileChooserStandIn*>(self);
  const bool multiple = webkit_file_chooser_request_get_select_multiple(request) != FALSE;
  std::string accept;
  // The list is null when the input has no filter, which logs an empty "accept="; two types are
  // logged as "image/png,image/webp".
  if (const gchar* const* types = webkit_file_chooser_request_get_mime_types(request)) {
    for (; *types != nullptr; ++types)
      accept += std::string(accept.empty() ? "" : ",") + *types;
  }
  chooser->events_.write("file-chooser",
                         std::string(multiple ? "multiple" : "single") + " accept=" + accept);
  // Borrows the strings in files_, which outlive the call. With files a and b, a single-file input
  // gets {a, null} and a multiple one {a, b, null}.
  std::vector<const char*> paths;
  for (const auto& file : chooser->files_) {
    paths.push_back(file.c_str());
    if (!multiple)
      break;
  }
  paths.push_back(nullptr);
  webkit_file_chooser_request_select_files(request, paths.data());
  // TRUE marks the request as handled, so WebKit does not open its own chooser.
  return TRUE;
}

} // namespace kelpmill
