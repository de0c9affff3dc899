#pragma once

#include <string_view>

namespace kelpmill {

/// The MIME type served for a path, chosen by its extension; unknown extensions are
/// served as opaque bytes.
[[nodiscard]] std::string_view mimeTypeFor(std::string_view path);

} // namespace kelpmill
