#pragma once

#include "result.h"

#include <string>
#include <string_view>

namespace kelpmill {

/// What the window remembers between runs, in a small file in the data folder. GTK 4 has no
/// window position to restore, so only the size and whether it was maximised are kept.
struct ShellState {
  int width = 1280;
  int height = 820;
  bool maximized = false;
  /// The folder the last download went to; empty until the first one.
  std::string downloadFolder;
};

/// The smallest and largest remembered window side; anything else is damage.
inline constexpr int kMinWidth = 720;
inline constexpr int kMinHeight = 480;
inline constexpr int kMaxSide = 16384;

/// Reads the state file's text (one `key=value` a line). Unknown keys are skipped; a
/// damaged or out-of-range value keeps its default, so a broken file never stops a start.
[[nodiscard]] ShellState parseShellState(std::string_view text);

/// The state file's text for `state`.
[[nodiscard]] std::string formatShellState(const ShellState& state);

/// Reads the state file at `path`; defaults when it is missing or unreadable.
[[nodiscard]] ShellState loadShellState(const std::string& path);

/// Replaces the state file at `path` in one step (written beside it, then renamed), so a
/// crash leaves the old file or the new one, never half of one.
[[nodiscard]] Status saveShellState(const std::string& path, const ShellState& state);

} // namespace kelpmill
