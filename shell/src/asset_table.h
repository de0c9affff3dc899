#pragma once

#include "result.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kelpmill {

/// One embedded file: its absolute path, its brotli-compressed bytes and its original size.
struct AssetEntry {
  std::string_view path;
  const unsigned char* data;
  std::size_t compressedSize;
  std::size_t originalSize;
};

/// The embedded files, looked up by request path and decompressed on demand.
class AssetTable {
public:
  explicit AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {}

  /// The entry for a request path; "/" names "/index.html". Null when there is none.
  [[nodiscard]] const AssetEntry* find(std::string_view requestPath) const;

  /// The decompressed bytes of the file at a request path, or a "not-found" error.
  [[nodiscard]] Result<std::string> read(std::string_view requestPath) const;

  [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
  std::span<const AssetEntry> entries_;
};

/// The table built from the interface's dist folder at build time.
[[nodiscard]] std::span<const AssetEntry> embeddedAssets();

} // namespace kelpmill
