#pragma once

#include "asset_table.h"
#include "content_policy.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelpmill {

/// One header line of a response.
struct Header {
  std::string name;
  std::string value;
};

/// A request for an embedded file, as either transport received it.
struct AssetRequest {
  std::string_view method;              ///< as sent: "GET", "HEAD", …
  std::string_view path;                ///< the path without its query
  std::string_view acceptEncoding = {}; ///< the Accept-Encoding header; empty when absent
};

/// The answer to one request, the same over the window's scheme and HTTP.
struct AssetResponse {
  int status;
  std::string contentType;
  std::string body;
  /// Every header but Content-Type, which each transport sets its own way.
  std::vector<Header> headers;
};

/// The headers every response carries, whatever its status: the security policy, no type
/// sniffing, and a revalidation of cached copies (a new build keeps the file names of
/// index.html and logo.svg).
[[nodiscard]] std::vector<Header> commonHeaders(Transport transport);

/// Answers a request from the table: 200 with the file and its MIME type; 405 for methods
/// other than GET and HEAD; 400 for a path that is not absolute; 404 when the path is not
/// embedded; 500 when the stored copy cannot be decompressed. Over HTTP, a browser that
/// accepts brotli gets the stored bytes as they are, with `Content-Encoding: br`.
[[nodiscard]] AssetResponse respond(const AssetTable& table, const AssetRequest& request,
                                    Transport transport);

/// Whether an Accept-Encoding header allows brotli: "br" with a weight above zero, or "*"
/// when "br" is not named.
[[nodiscard]] bool acceptsBrotli(std::string_view acceptEncoding);

/// A plain-text error response with the common headers.
[[nodiscard]] AssetResponse errorResponse(int status, Transport transport);

/// The reason phrase of a status this responder sends.
[[nodiscard]] std::string_view reasonPhrase(int status);

} // namespace kelpmill
