#pragma once

#include "page_call.h"

#include <webkit/webkit.h>

#include <functional>
#include <memory>

namespace kelpmill {

/// Closing the window in two steps: the page first finishes its pending writes (a
/// document's last updates may still be on their way to storage), then the window goes.
/// The page gets at most kCloseGraceMs. Hands `this` to a timer, so it is neither copied
/// nor moved, and removes the timer when it goes.
class CloseHandshake {
public:
  /// How long the page may take to finish before the window closes anyway.
  static constexpr guint kCloseGraceMs = 3000;

  /// `close` closes the window again once the page is done; it is called at most once.
  CloseHandshake(WebKitWebView* view, std::function<void()> close);
  ~CloseHandshake();
  CloseHandshake(const CloseHandshake&) = delete;
  CloseHandshake& operator=(const CloseHandshake&) = delete;
  CloseHandshake(CloseHandshake&&) = delete;
  CloseHandshake& operator=(CloseHandshake&&) = delete;

  /// Whether a close request must wait. The first request asks the page and waits; once the
  /// page has answered (or the grace time has passed) `close` runs and requests go through.
  [[nodiscard]] bool holdClose();

private:
  static gboolean onTimeout(gpointer self);
  void finish();

  WebKitWebView* view_;
  std::function<void()> close_;
  std::unique_ptr<PageCall> call_;
  guint timeout_ = 0;
  bool confirmed_ = false;
};

} // namespace kelpmill
