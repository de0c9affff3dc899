/*
 * Reduces a suggested name to its last path segment, filters and trims it, then shortens it if it
 * is too long.
 */
#include "file_name.h"

namespace kelpmill {

namespace {

// In UTF-8 every byte of a character after its first has the bits 10xxxxxx.
bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
std::string cutAtCharacter(std::string text, std::size_t limit) {
  if (text.size() <= limit)
    return text;
  // text[end] is the first byte dropped. Cutting "abcé" (5 bytes) to 4 would land inside "é", so
  // `end` steps back to 3 and leaves "abc".
  std::size_t end = limit;
  while (end > 0 && isContinuationByte(text[end]))
    --end;
  text.resize(end);
  return text;
}

} // namespace

std::string sanitizeFileName(std::string_view suggested) {
  // Both separators: a name may come from a Windows path.
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos)
    suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20U || byte == 0x7FU)
      continue;
    name += c;
  }
  const auto first = name.find_first_not_of(". ");
  // Names made up of dots and spaces, such as "..", end here, as do empty ones.
  if (first == std::string::npos)
    return "download";
  name.erase(0, first);
  name.erase(name.find_last_not_of(". ") + 1);

  if (name.size() > kMaxFileNameBytes) {
    const auto dot = name.rfind('.');
    // An ending of more than 16 bytes, dot included, is treated as part of the name and may be
    // cut.
    const bool keepsExtension = dot != std::string::npos && name.size() - dot <= 16;
    const std::string extension = keepsExtension ? name.substr(dot) : "";
    // The extension's bytes come off the limit first: with ".pdf" the stem gets 255 - 4 = 251
    // bytes.
    name = cutAtCharacter(keepsExtension ? name.substr(0, dot) : name,
                          kMaxFileNameBytes - extension.size()) +
           extension;
  }
  return name;
}

} // namespace kelpmill
