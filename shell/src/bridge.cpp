/*
 * Carries messages between the page and the shell. The constructor registers a message handler and
 * injects a script that holds a random token. onMessage collects the message's string fields, has
 * parseBridgeMessage check them against that token and the page's address, and passes an accepted
 * command to handler_; the page gets either true or an error as its reply. tell goes the other way
 * and calls a function in the page.
 */
#include "bridge.h"

#include "link_opener_script.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <sys/random.h>
#include <utility>

namespace kelpmill {

namespace {

// Makes 48 hex digits from 24 random bytes. It throws when the system gives none, so a Bridge is
// never built with an incomplete token.
std::string randomToken() {
  std::array<unsigned char, 24> bytes{};
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked for. If the first call gives 16, the next one asks
  // for the remaining 8 and writes them behind the first.
  while (filled < bytes.size()) {
    const auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got <= 0)
      throw std::runtime_error("no random bytes for the bridge token");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    // The high four bits come first, so the byte 0xa7 becomes "a7" and each byte gives exactly two
    // digits.
    token += kHex[byte >> 4];
    token += kHex[byte & 15];
  }
  return token;
}

// The search continues behind the inserted value, so a value that contains the placeholder is not
// replaced again. The placeholder must not be empty, since empty text is found at every position
// and the loop would not end.
std::string replaceAll(std::string text, std::string_view placeholder, std::string_view value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// The type is checked first because jsc_value_to_string would turn other values into text too, for
// example the number 5 into "5".
std::optional<std::string> stringProperty(JSCValue* object, const char* name) {
  GRef<JSCValue> value = GRef<JSCValue>::adopt(jsc_value_object_get_property(object, name));
  if (!value || jsc_value_is_string(value.get()) == FALSE)
    return std::nullopt;
  GCharPtr text(jsc_value_to_string(value.get()));
  return std::string(text.get());
}

} // namespace

Bridge::Bridge(WebKitUserContentManager* manager, WebKitWebView* view, Handler handler)
    : manager_(GRef<WebKitUserContentManager>::retain(manager)), view_(view),
      handler_(std::move(handler)), token_(randomToken()) {
  const std::string name(kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(),
                                                                         nullptr);
  // The part after the two colons limits the signal to messages sent to this handler name.
  signal_ = g_signal_connect(manager, ("script-message-with-reply-received::" + name).c_str(),
                             G_CALLBACK(&Bridge::onMessage), this);
  // The token is put in before the script is added. The script runs at document start, so it has
  // the token before the page's own scripts run.
  const auto source = replaceAll(std::string(kLinkOpenerScript), "__BRIDGE_TOKEN__", token_);
  auto* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

Bridge::~Bridge() {
  // manager_ holds its own reference, so the manager still exists here whatever its other owners
  // have done.
  g_signal_handler_disconnect(manager_.get(), signal_);
}

// Does not wait for the page and reports no result. A page without the shell object ignores the
// event.
void Bridge::tell(const std::string& kind,
                  const std::vector<std::pair<std::string, std::string>>& fields) const {
  GVariantBuilder event;
  g_variant_builder_init(&event, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&event, "{sv}", "kind", g_variant_new_string(kind.c_str()));
  for (const auto& [name, value] : fields)
    g_variant_builder_add(&event, "{sv}", name.c_str(), g_variant_new_string(value.c_str()));
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  // The key "event" becomes the name of the parameter that the script below passes to receive, so
  // the two must match.
  g_variant_builder_add(&arguments, "{sv}", "event", g_variant_builder_end(&event));
  // The arguments arrive as the function's parameters, converted by WebKit, never parsed.
  webkit_web_view_call_async_javascript_function(
      view_, "const shell = window.__KELPMILL_SHELL__; if (shell) shell.receive(event);", -1,
      g_variant_builder_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean Bridge::onMessage(WebKitUserContentManager* /*manager*/, JSCValue* message,
                           WebKitScriptMessageReply* reply, gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  // A message that is not an object leaves these fields unset, and parseBridgeMessage then refuses
  // it for its missing token.
  BridgeFields fields;
  if (jsc_value_is_object(message) != FALSE) {
    fields.cmd = stringProperty(message, "cmd");
    fields.url = stringProperty(message, "url");
    fields.token = stringProperty(message, "token");
    fields.detail = stringProperty(message, "detail");
  }
  // The address comes from the view and not from the message, so the sender cannot choose it. A
  // null address is checked as empty text.
  const char* pageUri = webkit_web_view_get_uri(bridge->view_);
  const auto command =
      parseBridgeMessage(fields, bridge->token_, pageUri != nullptr ? pageUri : "");
  if (!command) {
    webkit_script_message_reply_return_error_message(reply, command.error().message.c_str());
    // TRUE tells WebKit that the message has been dealt with here; the reply was given just
    // before.
    return TRUE;
  }
  if (!bridge->handler_(command.value())) {
    webkit_script_message_reply_return_error_message(reply, "the shell could not do it");
    return TRUE;
  }
  // The value has to belong to a script context, so it is made in the one the message came from.
  GRef<JSCValue> answer =
      GRef<JSCValue>::adopt(jsc_value_new_boolean(jsc_value_get_context(message), TRUE));
  webkit_script_message_reply_return_value(reply, answer.get());
  return TRUE;
}

} // namespace kelpmill
