#include "page_call.h"

#include <utility>

namespace kelpmill {

PageCall::PageCall(WebKitWebView* view, const std::string& body, std::function<void(bool)> done)
    : cancellable_(GRef<GCancellable>::adopt(g_cancellable_new())), done_(std::move(done)) {
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, nullptr, nullptr,
                                                 cancellable_.get(), &PageCall::onFinished, this);
}

PageCall::~PageCall() {
  g_cancellable_cancel(cancellable_.get());
}

void PageCall::onFinished(GObject* view, GAsyncResult* result, gpointer self) {
  GError* rawError = nullptr;
  GRef<JSCValue> value =
      GRef<JSCValue>::adopt(webkit_web_view_call_async_javascript_function_finish(
          WEBKIT_WEB_VIEW(view), result, &rawError));
  GErrorPtr error(rawError);
  // A cancelled call's object is gone: `self` must not be touched.
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE)
    return;
  // `done` may end the call itself, so it runs from a copy of its own.
  const auto done = std::move(static_cast<PageCall*>(self)->done_);
  done(!error);
}

} // namespace kelpmill
