/*
 * Answers asset requests from a table of Brotli-compressed entries, for both the window's scheme
 * and HTTP. Method and path are checked before the table is searched, and each failure becomes a
 * short plain-text answer. An HTTP client that accepts Brotli gets the stored bytes; everyone else
 * gets them unpacked. Errors and successes alike carry the common headers.
 */
#include "responder.h"

#include "mime.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace kelpmill {

std::vector<Header> commonHeaders(Transport transport) {
  return {
      {"Content-Security-Policy", contentSecurityPolicy(transport)},
      {"X-Content-Type-Options", "nosniff"},
      {"Cache-Control", "no-cache"},
  };
}

// Statuses without a case of their own read as a server error, so a newly used status needs adding
// here.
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

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The weight of one coding ("br;q=0.5"); a weight that does not parse counts as refusal.
double weightOf(std::string_view parameters) {
  parameters = trim(parameters);
  if (parameters.empty())
    return 1;
  if (parameters.size() < 2 || std::tolower(static_cast<unsigned char>(parameters[0])) != 'q')
    return 0;
  parameters = trim(parameters.substr(1));
  if (parameters.empty() || parameters.front() != '=')
    return 0;
  // strtod needs a terminating zero, which a string_view does not promise, so the value is copied.
  const std::string value(trim(parameters.substr(1)));
  char* end = nullptr;
  const double weight = std::strtod(value.c_str(), &end);
  // The number must fill the whole value: "0.5" gives 0.5, while "0.5x" gives 0.
  return end == value.c_str() + value.size() && !value.empty() ? weight : 0;
}

} // namespace

// A weight given for "br" itself beats the one for "*", whatever their order: "*, br;q=0" is a
// refusal, and "gzip, *;q=0.5" accepts. A header naming neither, or an empty one, refuses.
bool acceptsBrotli(std::string_view acceptEncoding) {
  std::optional<double> brotli;
  std::optional<double> any;
  while (!acceptEncoding.empty()) {
    const auto comma = acceptEncoding.find(',');
    const auto item = acceptEncoding.substr(0, comma);
    // The last item has no comma after it, and npos + 1 would wrap to 0, removing nothing and
    // looping forever.
    acceptEncoding.remove_prefix(comma == std::string_view::npos ? acceptEncoding.size()
                                                                 : comma + 1);
    const auto semicolon = item.find(';');
    const auto coding = trim(item.substr(0, semicolon));
    const double weight =
        weightOf(semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1));
    if (equalsIgnoringCase(coding, "br"))
      brotli = weight;
    else if (coding == "*")
      any = weight;
  }
  return brotli.value_or(any.value_or(0)) > 0;
}

// HEAD gets the same answer as GET.
AssetResponse respond(const AssetTable& table, const AssetRequest& request, Transport transport) {
  if (request.method != "GET" && request.method != "HEAD") {
    auto answer = errorResponse(405, transport);
    answer.headers.push_back({"Allow", "GET, HEAD"});
    return answer;
  }
  if (request.path.empty() || request.path.front() != '/')
    return errorResponse(400, transport);
  const auto* entry = table.find(request.path);
  if (entry == nullptr)
    return errorResponse(404, transport);
  const std::string type(mimeTypeFor(entry->path));
  auto headers = commonHeaders(transport);
  // The window's scheme hands bytes to WebKit as they are, so only HTTP sends them packed.
  if (transport == Transport::Http) {
    // Added before the choice is made, so packed and unpacked answers both tell caches that the
    // encoding depends on the request.
    headers.push_back({"Vary", "Accept-Encoding"});
    if (acceptsBrotli(request.acceptEncoding)) {
      headers.push_back({"Content-Encoding", "br"});
      return {200, type,
              std::string(reinterpret_cast<const char*>(entry->data), entry->compressedSize),
              std::move(headers)};
    }
  }
  // Reached by the window's scheme and by HTTP clients that refuse Brotli. If unpacking fails, the
  // 500 answer carries the error's message in place of the usual phrase.
  auto bytes = table.read(request.path);
  if (!bytes) {
    auto answer = errorResponse(500, transport);
    answer.body = bytes.error().message;
    return answer;
  }
  return {200, type, std::move(bytes).value(), std::move(headers)};
}

} // namespace kelpmill
