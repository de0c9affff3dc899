#pragma once

#include "asset_table.h"
#include "glib_ptr.h"
#include "result.h"

#include <libsoup/soup.h>

#include <cstdint>
#include <string>

namespace kelpmill {

/// Serves the embedded interface over HTTP on the loopback interface only, with the same
/// headers as the window's scheme, for use in a browser when there is no display.
class AssetServer {
public:
  explicit AssetServer(const AssetTable& assets);
  ~AssetServer();
  AssetServer(const AssetServer&) = delete;
  AssetServer& operator=(const AssetServer&) = delete;
  AssetServer(AssetServer&&) = delete;
  AssetServer& operator=(AssetServer&&) = delete;

  /// Starts listening on 127.0.0.1; port 0 picks a free one. Returns the address to open.
  [[nodiscard]] Result<std::string> listen(std::uint16_t port);

private:
  static void onRequest(SoupServer* server, SoupServerMessage* message, const char* path,
                        GHashTable* query, gpointer self);
  static void onRequestStarted(SoupServer* server, SoupServerMessage* message, gpointer self);

  const AssetTable& assets_;
  GRef<SoupServer> server_;
  gulong startedHandler_ = 0;
};

} // namespace kelpmill
