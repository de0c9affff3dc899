#pragma once

#include "asset_table.h"

#include <string>

namespace kelpmill {

/// The answer to one request for an embedded file, the same over the URI scheme and HTTP.
struct AssetResponse {
  int status;
  std::string contentType;
  std::string body;
  std::string contentSecurityPolicy;
};

/// Answers a request path from the table: 200 with the file and its MIME type, 404 when
/// the path is not embedded, 500 when the stored copy cannot be decompressed.
[[nodiscard]] AssetResponse respond(const AssetTable& table, std::string_view requestPath);

} // namespace kelpmill
