/*
 * Finds an embedded file by its path and unpacks it. find compares whole paths entry by entry and
 * returns the first match; read builds on it and decompresses afresh on every call, as nothing is
 * cached.
 */
#include "asset_table.h"

#include <brotli/decode.h>

namespace kelpmill {

const AssetEntry* AssetTable::find(std::string_view requestPath) const {
  const auto path = requestPath == "/" ? std::string_view("/index.html") : requestPath;
  for (const auto& entry : entries_) {
    if (entry.path == path)
      return &entry;
  }
  return nullptr;
}

Result<std::string> AssetTable::read(std::string_view requestPath) const {
  const auto* entry = find(requestPath);
  if (entry == nullptr)
    return Error{"not-found", "not found"};
  std::string bytes(entry->originalSize, '\0');
  // Goes in as the room in the buffer and comes back as the number of bytes written. An entry with
  // an originalSize of 100 that unpacks to 90 bytes is therefore reported as corrupt.
  std::size_t decodedSize = bytes.size();
  const auto status = BrotliDecoderDecompress(
      entry->compressedSize, entry->data, &decodedSize,
      reinterpret_cast<std::uint8_t*>(bytes.data())); // NOLINT: brotli's byte API
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != entry->originalSize)
    return Error{"corrupt", "the embedded copy of " + std::string(entry->path) + " is damaged"};
  return bytes;
}

} // namespace kelpmill
