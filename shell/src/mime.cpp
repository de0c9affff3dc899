/*
 * Looks up a path's MIME type in a fixed table by its last extension.
 */
#include "mime.h"

#include <array>
#include <utility>

namespace kelpmill {

namespace {

// Entries include the dot and are compared exactly, so ".HTML" is not found and gets the fallback
// type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".webp", "image/webp"},
    {".png", "image/png"},
    {".ttf", "font/ttf"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".json", "application/json"},
    {".wasm", "application/wasm"},
    {".txt", "text/plain; charset=utf-8"},
    {".ico", "image/x-icon"},
}};

} // namespace

std::string_view mimeTypeFor(std::string_view path) {
  const auto slash = path.rfind('/');
  // Looks only at the last segment, so the dot in "v1.2/readme" is not taken for an extension.
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The last dot counts: "app.min.js" is looked up as ".js".
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const auto extension = name.substr(dot);
    for (const auto& [known, type] : kTypes) {
      if (extension == known)
        return type;
    }
  }
  return "application/octet-stream";
}

} // namespace kelpmill
