/*
 * Holds back a close request until the page has answered or the time is up. holdClose starts the
 * page call and the timer; whichever ends first reaches finish, which calls close_, and the next
 * request is let through.
 */
#include "close_handshake.h"

#include <utility>

namespace kelpmill {

CloseHandshake::CloseHandshake(WebKitWebView* view, std::function<void()> close)
    : view_(view), close_(std::move(close)) {}

CloseHandshake::~CloseHandshake() {
  if (timeout_ != 0)
    g_source_remove(timeout_);
}

bool CloseHandshake::holdClose() {
  if (confirmed_)
    return false;
  // Further close requests during the wait are held as well, without asking the page again or
  // restarting the timer.
  if (call_)
    return true;
  // A page that fails to finish still lets the window close.
  call_ = std::make_unique<PageCall>(
      view_,
      "const shell = window.__KELPMILL_SHELL__; if (shell) await shell.closing(); return true;",
      [this](bool /*finished*/) { finish(); });
  timeout_ = g_timeout_add(kCloseGraceMs, &CloseHandshake::onTimeout, this);
  return true;
}

gboolean CloseHandshake::onTimeout(gpointer self) {
  auto* handshake = static_cast<CloseHandshake*>(self);
  // Returning G_SOURCE_REMOVE already ends the timer, so its id is cleared to keep finish from
  // removing it a second time.
  handshake->timeout_ = 0;
  handshake->finish();
  return G_SOURCE_REMOVE;
}

void CloseHandshake::finish() {
  if (confirmed_)
    return;
  // Set before close_ runs, because closing raises a new request that asks holdClose again.
  confirmed_ = true;
  if (timeout_ != 0) {
    g_source_remove(timeout_);
    timeout_ = 0;
  }
  close_();
}

} // namespace kelpmill
