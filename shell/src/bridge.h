#pragma once

#include "bridge_message.h"
#include "glib_ptr.h"

#include <webkit/webkit.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelpmill {

/// The page's way to the shell: injects the link opener script (with this launch's token)
/// into the app's top frame and answers its messages once parseBridgeMessage has accepted
/// them. Hands `this` to the content manager's signal, so it is neither copied nor moved,
/// and disconnects it when it goes.
class Bridge {
public:
  /// Runs an accepted command; false makes the page's call fail.
  using Handler = std::function<bool(const BridgeCommand&)>;

  Bridge(WebKitUserContentManager* manager, WebKitWebView* view, Handler handler);
  ~Bridge();

  /// Tells the page something happened (its listeners get `{kind, ...fields}`); string
  /// fields only, so nothing the shell sends is ever read as code.
  void tell(const std::string& kind,
            const std::vector<std::pair<std::string, std::string>>& fields) const;
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  Bridge(Bridge&&) = delete;
  Bridge& operator=(Bridge&&) = delete;

private:
  static gboolean onMessage(WebKitUserContentManager* manager, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);

  GRef<WebKitUserContentManager> manager_;
  WebKitWebView* view_;
  Handler handler_;
  std::string token_;
  gulong signal_ = 0;
};

} // namespace kelpmill
