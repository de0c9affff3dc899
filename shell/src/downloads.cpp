#include "downloads.h"

#include "file_name.h"

#include <utility>
#include <vector>

namespace kelpmill {

// The handlers hold this record's address, so it must not move while they are connected; the list
// therefore owns it through a unique_ptr.
struct DownloadSaver::Pending {
  DownloadSaver* saver;
  GRef<WebKitDownload> download;
  std::vector<gulong> handlers;
  // GTK keeps no reference of its own to a native dialog, so this one keeps it alive after choose
  // returns.
  GRef<GtkFileChooserNative> dialog;
  gulong dialogHandler = 0;
  std::string name;
  // WebKit emits "finished" after "failed" too; this flag keeps onFinished from reporting a failed
  // download as saved.
  bool failed = false;
};

DownloadSaver::DownloadSaver(WebKitNetworkSession* session, GtkWindow* parent,
                             ShellStateFile& state, EventLog& events, std::string standInFolder,
                             Report report)
    : session_(GRef<WebKitNetworkSession>::retain(session)), parent_(parent), state_(state),
      events_(events), standInFolder_(std::move(standInFolder)), report_(std::move(report)) {
  startedHandler_ =
      g_signal_connect(session, "download-started", G_CALLBACK(&DownloadSaver::onStarted), this);
}

DownloadSaver::~DownloadSaver() {
  // Disconnected first, so no new download can join the list while it is emptied.
  g_signal_handler_disconnect(session_.get(), startedHandler_);
  // forget removes the entry it is given, so the front changes on each pass until the list is
  // empty.
  while (!pending_.empty())
    forget(*pending_.front());
}

void DownloadSaver::onStarted(WebKitNetworkSession* /*session*/, WebKitDownload* download,
                              gpointer self) {
  auto* saver = static_cast<DownloadSaver*>(self);
  auto& pending = *saver->pending_.emplace_back(std::make_unique<Pending>());
  pending.saver = saver;
  pending.download = GRef<WebKitDownload>::retain(download);
  pending.handlers = {
      g_signal_connect(download, "decide-destination",
                       G_CALLBACK(&DownloadSaver::onDecideDestination), &pending),
      g_signal_connect(download, "failed", G_CALLBACK(&DownloadSaver::onFailed), &pending),
      g_signal_connect(download, "finished", G_CALLBACK(&DownloadSaver::onFinished), &pending),
  };
}

gboolean DownloadSaver::onDecideDestination(WebKitDownload* /*download*/, const char* suggested,
                                            gpointer pending) {
  auto& p = *static_cast<Pending*>(pending);
  // A missing suggestion becomes an empty one, for which sanitizeFileName returns "download".
  p.name = sanitizeFileName(suggested != nullptr ? suggested : "");
  p.saver->choose(p, p.name);
  return TRUE; // the download waits until a destination is set or it is cancelled
}

void DownloadSaver::choose(Pending& pending, const std::string& name) {
  const std::string& folder = state_.state().downloadFolder;
  if (!standInFolder_.empty()) {
    events_.write("save-dialog", name + " in " + (folder.empty() ? "(none)" : folder));
    GRef<GFile> file = GRef<GFile>::adopt(
        g_file_new_build_filename(standInFolder_.c_str(), name.c_str(), nullptr));
    saveTo(pending, file.get());
    return;
  }
  pending.dialog = GRef<GtkFileChooserNative>::adopt(gtk_file_chooser_native_new(
      "Save File", parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel"));
  auto* chooser = GTK_FILE_CHOOSER(pending.dialog.get());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(pending.dialog.get()), TRUE);
  gtk_file_chooser_set_current_name(chooser, name.c_str());
  // The remembered folder may have been deleted or unmounted since; the dialog then picks its own
  // starting folder.
  if (!folder.empty() && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) != FALSE) {
    GRef<GFile> start = GRef<GFile>::adopt(g_file_new_for_path(folder.c_str()));
    static_cast<void>(gtk_file_chooser_set_current_folder(chooser, start.get(), nullptr));
  }
  pending.dialogHandler = g_signal_connect(pending.dialog.get(), "response",
                                           G_CALLBACK(&DownloadSaver::onDialogResponse), &pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(pending.dialog.get()));
}

void DownloadSaver::onDialogResponse(GtkNativeDialog* dialog, int response, gpointer pending) {
  auto& p = *static_cast<Pending*>(pending);
  GRef<GFile> file;
  // Any other response, such as Cancel or closing the dialog, leaves `file` empty and cancels the
  // download. That leads through onFailed to onFinished, which frees the record.
  if (response == GTK_RESPONSE_ACCEPT)
    file = GRef<GFile>::adopt(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
  if (file)
    p.saver->saveTo(p, file.get());
  else
    webkit_download_cancel(p.download.get()); // nothing is written
}

void DownloadSaver::saveTo(Pending& pending, GFile* file) {
  // A file without a local path, such as one on some remote mounts, gives null here, and the
  // download is cancelled because WebKit needs a path to write to.
  GCharPtr path(g_file_get_path(file));
  if (!path) {
    webkit_download_cancel(pending.download.get());
    return;
  }
  // The folder is remembered as soon as it is chosen, so it stays the next starting folder even if
  // this download fails later.
  GRef<GFile> parent = GRef<GFile>::adopt(g_file_get_parent(file));
  if (parent) {
    GCharPtr folder(g_file_get_path(parent.get()));
    if (folder)
      state_.update([&folder](ShellState& state) { state.downloadFolder = folder.get(); });
  }
  // The dialog has asked before replacing a file; the stand-in stands for that answer.
  webkit_download_set_allow_overwrite(pending.download.get(), TRUE);
  // Setting the destination lets the waiting download go on, so overwriting has to be allowed
  // before this call.
  webkit_download_set_destination(pending.download.get(), path.get());
}

void DownloadSaver::onFailed(WebKitDownload* /*download*/, GError* error, gpointer pending) {
  auto& p = *static_cast<Pending*>(pending);
  p.failed = true;
  // A cancel is the user's own choice, so it is logged but not reported to the page.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER) !=
      FALSE) {
    p.saver->events_.write("download-cancelled", p.name);
    return;
  }
  p.saver->events_.write("download-failed", p.name + ": " + error->message);
  p.saver->report_({false, p.name, error->message});
}

void DownloadSaver::onFinished(WebKitDownload* download, gpointer pending) {
  auto& p = *static_cast<Pending*>(pending);
  auto* saver = p.saver;
  if (!p.failed) {
    const char* destination = webkit_download_get_destination(download);
    // The user may have renamed the file in the dialog, so the reported name comes from the
    // destination: /tmp/a/report.pdf is reported as report.pdf, while the log gets the whole path.
    GCharPtr name(g_path_get_basename(destination != nullptr ? destination : p.name.c_str()));
    saver->events_.write("download", destination != nullptr ? destination : "");
    saver->report_({true, name.get(), {}});
  }
  saver->forget(p); // the download's own signal holds it until this returns
}

void DownloadSaver::forget(Pending& pending) {
  // The handlers carry this record's address and must be gone before it is freed.
  for (const auto handler : pending.handlers)
    g_signal_handler_disconnect(pending.download.get(), handler);
  if (pending.dialogHandler != 0)
    g_signal_handler_disconnect(pending.dialog.get(), pending.dialogHandler);
  // Closes a dialog that is still open; the reference itself is dropped with the record.
  if (pending.dialog)
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(pending.dialog.get()));
  // Frees `pending`, so this has to be the last step, and callers must not use the record
  // afterwards.
  pending_.remove_if([&pending](const auto& entry) { return entry.get() == &pending; });
}

} // namespace kelpmill
