#include "app_window.h"

#include "bridge_message.h"
#include "link_opener_script.h"
#include "responder.h"
#include "url_policy.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/random.h>

namespace kelpmill {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 820;
constexpr int kMinWidth = 720;
constexpr int kMinHeight = 480;
constexpr guint kCloseGraceMs = 3000;

std::string randomToken() {
  unsigned char bytes[24];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    const auto got = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got <= 0)
      throw std::runtime_error("no random bytes for the bridge token");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    token += kHex[byte >> 4];
    token += kHex[byte & 15];
  }
  return token;
}

std::string replaceAll(std::string text, std::string_view placeholder, std::string_view value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

std::optional<std::string> stringProperty(JSCValue* object, const char* name) {
  GRef<JSCValue> value = GRef<JSCValue>::adopt(jsc_value_object_get_property(object, name));
  if (!value || jsc_value_is_string(value.get()) == FALSE)
    return std::nullopt;
  GCharPtr text(jsc_value_to_string(value.get()));
  return std::string(text.get());
}

} // namespace

AppWindow::AppWindow(GtkApplication* application, const Options& options, Services services)
    : services_(services), bridgeToken_(randomToken()),
      context_(GRef<WebKitWebContext>::adopt(webkit_web_context_new())),
      session_(GRef<WebKitNetworkSession>::adopt(webkit_network_session_new(
          options.dataDir.c_str(), (options.dataDir + "/cache").c_str()))),
      contentManager_(GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())) {
  const std::string scheme(kAppScheme);
  webkit_web_context_register_uri_scheme(context_.get(), scheme.c_str(),
                                         &AppWindow::onSchemeRequest, this, nullptr);
  auto* security = webkit_web_context_get_security_manager(context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

  const std::string handlerName(kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      contentManager_.get(), handlerName.c_str(), nullptr);
  bridgeHandler_ = g_signal_connect(contentManager_.get(),
                                    ("script-message-with-reply-received::" + handlerName).c_str(),
                                    G_CALLBACK(&AppWindow::onBridgeMessage), this);
  installScripts();

  // Our own references keep both objects alive until the handlers are disconnected, even
  // after GTK has destroyed the window.
  view_ = GRef<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "network-session",
                   session_.get(), "user-content-manager", contentManager_.get(), nullptr))));
  viewHandlers_.push_back(
      g_signal_connect(view_.get(), "decide-policy", G_CALLBACK(&AppWindow::onDecidePolicy), this));
  viewHandlers_.push_back(
      g_signal_connect(view_.get(), "load-changed", G_CALLBACK(&AppWindow::onLoadChanged), this));
  viewHandlers_.push_back(
      g_signal_connect(view_.get(), "load-failed", G_CALLBACK(&AppWindow::onLoadFailed), this));

  window_ = GRef<GtkWindow>::retain(GTK_WINDOW(gtk_application_window_new(application)));
  gtk_window_set_title(window_.get(), "Kelpmill");
  gtk_window_set_default_size(window_.get(), kWidth, kHeight);
  gtk_widget_set_size_request(GTK_WIDGET(window_.get()), kMinWidth, kMinHeight);
  gtk_window_set_child(window_.get(), GTK_WIDGET(view_.get()));
  windowHandlers_.push_back(g_signal_connect(window_.get(), "close-request",
                                             G_CALLBACK(&AppWindow::onCloseRequest), this));
  windowHandlers_.push_back(
      g_signal_connect(window_.get(), "destroy", G_CALLBACK(&AppWindow::onWindowDestroyed), this));

  webkit_web_view_load_uri(view_.get(), (std::string(kAppOrigin) + "/index.html").c_str());
}

AppWindow::~AppWindow() {
  if (pendingClose_ != nullptr)
    pendingClose_->window = nullptr;
  if (closeTimeout_ != 0)
    g_source_remove(closeTimeout_);
  if (bridgeHandler_ != 0)
    g_signal_handler_disconnect(contentManager_.get(), bridgeHandler_);
  for (const auto handler : viewHandlers_)
    g_signal_handler_disconnect(view_.get(), handler);
  for (const auto handler : windowHandlers_)
    g_signal_handler_disconnect(window_.get(), handler);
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

gboolean AppWindow::onCloseRequest(GtkWindow* /*window*/, gpointer self) {
  return static_cast<AppWindow*>(self)->beginClose() ? TRUE : FALSE;
}

void AppWindow::onWindowDestroyed(GtkWidget* /*window*/, gpointer self) {
  static_cast<AppWindow*>(self)->windowGone_ = true;
}

// Returns whether the close waits: the first request asks the page to finish its writes
// (a document's last updates may still be on their way to storage) and closes when it has.
bool AppWindow::beginClose() {
  if (closeConfirmed_)
    return false;
  if (pendingClose_ != nullptr)
    return true;
  pendingClose_ = new PageCall{this};
  webkit_web_view_call_async_javascript_function(
      view_.get(),
      "const shell = window.__KELPMILL_SHELL__; if (shell) await shell.closing(); return true;", -1,
      nullptr, nullptr, nullptr, nullptr, &AppWindow::onPageClosed, pendingClose_);
  closeTimeout_ = g_timeout_add(kCloseGraceMs, &AppWindow::onCloseTimeout, this);
  return true;
}

void AppWindow::onPageClosed(GObject* view, GAsyncResult* result, gpointer request) {
  std::unique_ptr<PageCall> call(static_cast<PageCall*>(request));
  GError* rawError = nullptr;
  GRef<JSCValue> value =
      GRef<JSCValue>::adopt(webkit_web_view_call_async_javascript_function_finish(
          WEBKIT_WEB_VIEW(view), result, &rawError));
  GErrorPtr error(rawError); // a page that failed to finish still lets the window close
  if (call->window == nullptr)
    return;
  call->window->pendingClose_ = nullptr;
  call->window->finishClose();
}

gboolean AppWindow::onCloseTimeout(gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  window->closeTimeout_ = 0;
  window->finishClose();
  return G_SOURCE_REMOVE;
}

void AppWindow::finishClose() {
  if (closeConfirmed_)
    return;
  closeConfirmed_ = true;
  if (closeTimeout_ != 0) {
    g_source_remove(closeTimeout_);
    closeTimeout_ = 0;
  }
  close();
}

void AppWindow::installScripts() {
  const auto source = replaceAll(std::string(kLinkOpenerScript), "__BRIDGE_TOKEN__", bridgeToken_);
  auto* opener =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(contentManager_.get(), opener);
  webkit_user_script_unref(opener);

  // The test build's page script drives the real page; the shipped program has none.
  if (!services_.hooks.pageScript.empty()) {
    auto* script = webkit_user_script_new(
        services_.hooks.pageScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
    webkit_user_content_manager_add_script(contentManager_.get(), script);
    webkit_user_script_unref(script);
  }
}

void AppWindow::onSchemeRequest(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<AppWindow*>(self)->serve(request);
}

void AppWindow::serve(WebKitURISchemeRequest* request) const {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const AssetResponse answer =
      isAppAddress(uri != nullptr ? uri : "")
          ? respond(services_.assets,
                    {method != nullptr ? method : "GET", path != nullptr ? path : ""},
                    Transport::Window)
          : errorResponse(404, Transport::Window);

  const auto length = static_cast<gint64>(answer.body.size());
  GBytesPtr bytes(g_bytes_new(answer.body.data(), answer.body.size()));
  GRef<GInputStream> stream =
      GRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));

  GRef<WebKitURISchemeResponse> response =
      GRef<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                        std::string(reasonPhrase(answer.status)).c_str());
  webkit_uri_scheme_response_set_content_type(response.get(), answer.contentType.c_str());
  // fetch() sees no content type unless it is a header too.
  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  for (const auto& header : answer.headers)
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

gboolean AppWindow::onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self) {
  return static_cast<AppWindow*>(self)->decide(decision, type) ? TRUE : FALSE;
}

bool AppWindow::decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  std::string uri;
  NavigationVerdict verdict = NavigationVerdict::Allow;
  switch (type) {
  case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
  case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    uri = raw != nullptr ? raw : "";
    verdict = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
                  ? topLevelNavigationVerdict(uri)
                  : anyFrameNavigationVerdict(uri);
    // The window never opens a second one, even for the app's own pages.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION &&
        verdict == NavigationVerdict::Allow)
      verdict = NavigationVerdict::Refuse;
    break;
  }
  case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Only here does WebKit say which frame loads: the top frame stays on the app's origin.
    // The refused load then fails, and onLoadFailed hands the address over.
    if (webkit_response_policy_decision_is_main_frame_main_resource(response) == FALSE)
      return false;
    const char* raw =
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    if (isAppAddress(raw != nullptr ? raw : ""))
      return false;
    webkit_policy_decision_ignore(decision);
    return true;
  }
  default:
    return false;
  }

  switch (verdict) {
  case NavigationVerdict::Allow:
    webkit_policy_decision_use(decision);
    return true;
  case NavigationVerdict::OpenExternal:
    webkit_policy_decision_ignore(decision);
    openExternally(uri);
    return true;
  case NavigationVerdict::Refuse:
    webkit_policy_decision_ignore(decision);
    services_.events.write("refuse", uri);
    return true;
  }
  return false;
}

void AppWindow::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // WebKit asks about a navigation before it knows which frame it is for, and about: pages
  // (allowed in frames) load without a response to refuse. So a top frame that has left the
  // app anyway is sent back: the previous entry is the app, usually restored whole from the
  // back-forward cache, else reloaded.
  if (event != WEBKIT_LOAD_COMMITTED)
    return;
  const char* raw = webkit_web_view_get_uri(view);
  const std::string uri = raw != nullptr ? raw : "";
  if (isAppAddress(uri))
    return;
  static_cast<AppWindow*>(self)->services_.events.write("refuse", uri);
  if (webkit_web_view_can_go_back(view) != FALSE)
    webkit_web_view_go_back(view);
  else
    webkit_web_view_load_uri(view, (std::string(kAppOrigin) + "/index.html").c_str());
}

gboolean AppWindow::onLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/,
                                 const char* uri, GError* /*error*/, gpointer self) {
  // A top-frame load of a foreign address, refused or unreachable: the app stays on screen
  // (no error page) and the address goes to the system when it may.
  const std::string address = uri != nullptr ? uri : "";
  if (isAppAddress(address))
    return FALSE;
  auto* window = static_cast<AppWindow*>(self);
  if (topLevelNavigationVerdict(address) == NavigationVerdict::OpenExternal)
    window->openExternally(address);
  else
    window->services_.events.write("refuse", address);
  return TRUE;
}

void AppWindow::openExternally(const std::string& uri) {
  const auto status = services_.opener.open(uri);
  services_.events.write(status ? "open" : "open-failed", uri);
}

gboolean AppWindow::onBridgeMessage(WebKitUserContentManager* /*manager*/, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  BridgeFields fields;
  if (jsc_value_is_object(message) != FALSE) {
    fields.cmd = stringProperty(message, "cmd");
    fields.url = stringProperty(message, "url");
    fields.token = stringProperty(message, "token");
    fields.detail = stringProperty(message, "detail");
  }
  const char* pageUri = webkit_web_view_get_uri(window->view_.get());
  const auto command =
      parseBridgeMessage(fields, window->bridgeToken_, pageUri != nullptr ? pageUri : "");
  if (!command) {
    webkit_script_message_reply_return_error_message(reply, command.error().message.c_str());
    return TRUE;
  }
  switch (command.value().kind) {
  case BridgeCommand::Kind::OpenUrl:
    window->openExternally(command.value().argument);
    break;
  case BridgeCommand::Kind::Ready:
    window->services_.events.write("ready");
    break;
  case BridgeCommand::Kind::PolicyViolation:
    window->services_.events.write("csp", command.value().argument);
    break;
  }
  GRef<JSCValue> answer =
      GRef<JSCValue>::adopt(jsc_value_new_boolean(jsc_value_get_context(message), TRUE));
  webkit_script_message_reply_return_value(reply, answer.get());
  return TRUE;
}

} // namespace kelpmill
