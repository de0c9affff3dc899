#pragma once

#include "asset_table.h"

#include <webkit/webkit.h>

namespace kelpmill {

/// Serves the embedded interface to the web view over the app's own URI scheme, registered
/// as secure and CORS-enabled. WebKit keeps `this` as the scheme's data for the context's
/// whole life, so the scheme outlives every view of the context and is neither copied nor
/// moved.
class AppScheme {
public:
  AppScheme(WebKitWebContext* context, const AssetTable& assets);
  AppScheme(const AppScheme&) = delete;
  AppScheme& operator=(const AppScheme&) = delete;
  AppScheme(AppScheme&&) = delete;
  AppScheme& operator=(AppScheme&&) = delete;
  ~AppScheme() = default;

  /// How many files were served and how long their answers took to build (decompression,
  /// almost all of it), for the start-up benchmark.
  struct Served {
    int files = 0;
    double milliseconds = 0;
  };
  [[nodiscard]] Served served() const { return served_; }

private:
  static void onRequest(WebKitURISchemeRequest* request, gpointer self);
  void serve(WebKitURISchemeRequest* request);

  const AssetTable& assets_;
  Served served_;
};

} // namespace kelpmill
