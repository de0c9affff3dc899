#pragma once

#include "glib_ptr.h"

#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace kelpmill {

/// One asynchronous call of a function body in the page. Destroying the call cancels it:
/// WebKit may still answer later, but then only to report the cancellation, and `done`
/// never runs. Hands `this` to WebKit, so it is neither copied nor moved.
class PageCall {
public:
  /// Runs `body` (an async function body) in the page; `done` runs once with whether the
  /// page's function returned without throwing.
  PageCall(WebKitWebView* view, const std::string& body, std::function<void(bool)> done);
  ~PageCall();
  PageCall(const PageCall&) = delete;
  PageCall& operator=(const PageCall&) = delete;
  PageCall(PageCall&&) = delete;
  PageCall& operator=(PageCall&&) = delete;

private:
  static void onFinished(GObject* view, GAsyncResult* result, gpointer self);

  GRef<GCancellable> cancellable_;
  std::function<void(bool)> done_;
};

} // namespace kelpmill
