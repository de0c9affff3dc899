#pragma once

#include <string>
#include <string_view>

namespace kelpmill {

/// The longest file name, in bytes, that most Linux file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;

/// A file name the page suggested, made safe to offer in a save dialog: only its last path
/// segment, without control characters, leading dots or spaces and trailing dots or
/// spaces, cut to kMaxFileNameBytes on a character boundary with its extension kept;
/// "download" when nothing is left.
[[nodiscard]] std::string sanitizeFileName(std::string_view suggested);

} // namespace kelpmill
