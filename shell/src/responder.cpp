#include "responder.h"

#include "mime.h"

namespace kelpmill {

std::vector<Header> commonHeaders(Transport transport) {
  return {
      {"Content-Security-Policy", contentSecurityPolicy(transport)},
      {"X-Content-Type-Options", "nosniff"},
      {"Cache-Control", "no-cache"},
  };
}

std::string_view reasonPhrase(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 400:
    return "Bad Request";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  default:
    return "Internal Server Error";
  }
}

AssetResponse errorResponse(int status, Transport transport) {
  std::string text(status == 404 ? "not found" : reasonPhrase(status));
  return {status, "text/plain; charset=utf-8", std::move(text), commonHeaders(transport)};
}

AssetResponse respond(const AssetTable& table, const AssetRequest& request, Transport transport) {
  if (request.method != "GET" && request.method != "HEAD") {
    auto answer = errorResponse(405, transport);
    answer.headers.push_back({"Allow", "GET, HEAD"});
    return answer;
  }
  if (request.path.empty() || request.path.front() != '/')
    return errorResponse(400, transport);
  auto bytes = table.read(request.path);
  if (!bytes) {
    auto answer = errorResponse(bytes.error().code == "not-found" ? 404 : 500, transport);
    answer.body = bytes.error().message;
    return answer;
  }
  const auto path = request.path == "/" ? std::string_view("/index.html") : request.path;
  return {200, std::string(mimeTypeFor(path)), std::move(bytes).value(), commonHeaders(transport)};
}

} // namespace kelpmill
