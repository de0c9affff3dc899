/*
 * Builds the Content-Security-Policy text for the window and for HTTP. join strings the directives
 * together and can append one more; both texts are made on the first call and kept, so the
 * returned references stay valid afterwards.
 */
#include "content_policy.h"

#include <array>
#include <string_view>

namespace kelpmill {

namespace {

// The size has to match the number of entries: with 11 for these ten, the last view would be empty
// and join would end the text with a stray separator.
constexpr std::array<std::string_view, 10> kDirectives{
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob: https: asset:",
    "media-src 'self' blob: https:",
    "font-src 'self' data:",
    "connect-src 'self'",
    "frame-src https:",
    "object-src 'none'",
    "base-uri 'self'",
};

std::string join(std::string_view extra) {
  std::string text;
  for (const auto directive : kDirectives) {
    if (!text.empty())
      text += "; ";
    text += directive;
  }
  if (!extra.empty())
    text.append("; ").append(extra);
  return text;
}

} // namespace

const std::string& contentSecurityPolicy(Transport transport) {
  static const std::string window = join({});
  static const std::string http = join("frame-ancestors 'none'");
  return transport == Transport::Http ? http : window;
}

} // namespace kelpmill
