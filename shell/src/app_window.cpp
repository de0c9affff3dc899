/*
 * Builds the window and its web view, connects the parts that act on them and takes them apart
 * again. Commands from the page arrive through the bridge in runCommand, while download results
 * and pinches go back to the page through bridge_->tell. A close request saves the size and then
 * asks the close handshake, which calls close() once the page is done. windowGone_ records that
 * GTK has destroyed the window, after which close() and the destructor leave it alone.
 */
#include "app_window.h"

#include "url_policy.h"

namespace kelpmill {

namespace {

// Adds a script that runs in the top frame once the document has been parsed. The manager holds
// its own reference to the script, so the local one is dropped here.
void addPageScript(WebKitUserContentManager* manager, const std::string& source) {
  auto* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

} // namespace

// The members are initialised in the order the header declares them, not the order written here.
// context_ therefore has to be declared before scheme_, which registers itself on it.
AppWindow::AppWindow(GtkApplication* application, const Options& options, Services services)
    : services_(services), state_(options.dataDir),
      context_(GRef<WebKitWebContext>::adopt(webkit_web_context_new())),
      scheme_(context_.get(), services.assets),
      session_(GRef<WebKitNetworkSession>::adopt(webkit_network_session_new(
          options.dataDir.c_str(), (options.dataDir + "/cache").c_str()))),
      contentManager_(GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())) {
  // Our own references keep the view and the window alive until their handlers are
  // disconnected, even after GTK has destroyed the window.
  view_ = GRef<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "network-session",
                   session_.get(), "user-content-manager", contentManager_.get(), nullptr))));
  guard_.emplace(
      view_.get(), [this](const std::string& uri) { openExternally(uri); }, services_.events);
  // The bridge adds its script to the content manager while it is being built, so it has to exist
  // before the page is loaded at the end of this constructor.
  bridge_.emplace(contentManager_.get(), view_.get(),
                  [this](const BridgeCommand& command) { return runCommand(command); });
  // The test build's page script drives the real page; the shipped program has none.
  if (!services_.hooks.pageScript.empty())
    addPageScript(contentManager_.get(), services_.hooks.pageScript);

  // GTK itself owns a top-level window, so this takes an additional reference instead of adopting
  // the one returned.
  window_ = GRef<GtkWindow>::retain(GTK_WINDOW(gtk_application_window_new(application)));
  closing_.emplace(view_.get(), [this] { close(); });
  const auto& hooks = services_.hooks;
  downloads_.emplace(session_.get(), window_.get(), state_, services_.events, hooks.saveFolder,
                     [this](const DownloadOutcome& outcome) {
                       bridge_->tell("download", {{"saved", outcome.saved ? "true" : "false"},
                                                  {"name", outcome.name},
                                                  {"message", outcome.message}});
                     });
  notifications_.emplace(application, context_.get(), view_.get(), services_.events,
                         hooks.clickNotifications, [this] { present(); });
  printing_.emplace(view_.get(), hooks.printFile);
  pinch_.emplace(view_.get(),
                 [this](const EventFields& fields) { bridge_->tell("pinch", fields); });
  if (!hooks.chosenFiles.empty())
    fileChooser_.emplace(view_.get(), services_.events, hooks.chosenFiles);

  gtk_window_set_title(window_.get(), "Kelpmill");
  // The stored size is set even when the window is maximised next, so that there is a normal size
  // to go back to.
  gtk_window_set_default_size(window_.get(), state_.state().width, state_.state().height);
  if (state_.state().maximized)
    gtk_window_maximize(window_.get());
  gtk_widget_set_size_request(GTK_WIDGET(window_.get()), kMinWidth, kMinHeight);
  gtk_window_set_child(window_.get(), GTK_WIDGET(view_.get()));
  // The handler ids are kept because these callbacks carry `this`, and the destructor has to
  // disconnect them.
  windowHandlers_.push_back(g_signal_connect(window_.get(), "close-request",
                                             G_CALLBACK(&AppWindow::onCloseRequest), this));
  windowHandlers_.push_back(
      g_signal_connect(window_.get(), "destroy", G_CALLBACK(&AppWindow::onWindowDestroyed), this));
  // The plus sign turns the lambda, which captures nothing, into the plain function pointer that
  // G_CALLBACK can cast.
  windowHandlers_.push_back(
      g_signal_connect(window_.get(), "map", G_CALLBACK(+[](GtkWidget* /*window*/, gpointer self) {
                         static_cast<AppWindow*>(self)->services_.events.write("shown");
                       }),
                       this));

  // Loading comes last, when the scripts, the handlers and the window's signals are in place, so
  // that the first page already runs with them.
  webkit_web_view_load_uri(view_.get(), (std::string(kAppOrigin) + "/index.html").c_str());
}

AppWindow::~AppWindow() {
  // The window's signals go first. Otherwise gtk_window_destroy below would call onWindowDestroyed
  // on an object that is being taken apart.
  for (const auto handler : windowHandlers_)
    g_signal_handler_disconnect(window_.get(), handler);
  // The bridge is reset after the pinch forwarder and the downloads, because their callbacks call
  // bridge_->tell and would otherwise find it empty.
  pinch_.reset();
  fileChooser_.reset();
  printing_.reset();
  notifications_.reset();
  downloads_.reset();
  closing_.reset();
  bridge_.reset();
  guard_.reset();
  // GTK keeps its own reference to a top-level window, so dropping window_ alone would not make it
  // go away.
  if (!windowGone_)
    gtk_window_destroy(window_.get());
}

void AppWindow::present() {
  gtk_window_present(window_.get());
}

void AppWindow::close() {
  if (!windowGone_)
    gtk_window_close(window_.get());
}

// TRUE keeps GTK from destroying the window and FALSE lets it go on. An ordinary close passes here
// twice: the first request starts the handshake and returns TRUE, then the handshake calls
// close(), which raises a second request, and holdClose now returns false. The size is saved on
// both passes, while the window still exists.
gboolean AppWindow::onCloseRequest(GtkWindow* /*window*/, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  window->rememberSize();
  return window->closing_->holdClose() ? TRUE : FALSE;
}

// GTK keeps the default size at the size the window last had while not maximised.
void AppWindow::rememberSize() {
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window_.get(), &width, &height);
  const bool maximized = gtk_window_is_maximized(window_.get()) != FALSE;
  // Each side is checked by itself. A width one pixel below kMinWidth keeps the stored width,
  // while a valid height from the same window is still taken. The maximised flag is stored either
  // way.
  state_.update([&](ShellState& state) {
    if (width >= kMinWidth && width <= kMaxSide)
      state.width = width;
    if (height >= kMinHeight && height <= kMaxSide)
      state.height = height;
    state.maximized = maximized;
  });
}

void AppWindow::onWindowDestroyed(GtkWidget* /*window*/, gpointer self) {
  static_cast<AppWindow*>(self)->windowGone_ = true;
}

// Used by the navigation guard's callback and by the bridge's OpenUrl command. The outcome goes to
// the event log as "open" or "open-failed" and is not handed back to the caller.
void AppWindow::openExternally(const std::string& uri) {
  const auto status = services_.opener.open(uri);
  services_.events.write(status ? "open" : "open-failed", uri);
}

bool AppWindow::runCommand(const BridgeCommand& command) {
  switch (command.kind) {
  case BridgeCommand::Kind::OpenUrl:
    openExternally(command.argument);
    return true;
  case BridgeCommand::Kind::Ready: {
    services_.events.write("ready");
    // These totals cover the requests answered up to the page's ready message; files served later
    // are not in this log line.
    const auto served = scheme_.served();
    services_.events.write("assets", std::to_string(served.files) + " files in " +
                                         std::to_string(served.milliseconds) + " ms");
    return true;
  }
  case BridgeCommand::Kind::PolicyViolation:
    services_.events.write("csp", command.argument);
    return true;
  }
  // Reached only for a kind that the switch does not list. The false makes the bridge answer the
  // page with an error.
  return false;
}

} // namespace kelpmill
