#include "responder.h"

#include "content_policy.h"
#include "mime.h"

namespace kelpmill {

AssetResponse respond(const AssetTable& table, std::string_view requestPath) {
  auto bytes = table.read(requestPath);
  if (!bytes) {
    const int status = bytes.error().code == "not-found" ? 404 : 500;
    return {status, "text/plain; charset=utf-8", bytes.error().message, contentSecurityPolicy()};
  }
  const auto path = requestPath == "/" ? std::string_view("/index.html") : requestPath;
  return {200, std::string(mimeTypeFor(path)), std::move(bytes).value(), contentSecurityPolicy()};
}

} // namespace kelpmill
