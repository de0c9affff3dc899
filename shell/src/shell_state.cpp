/*
 * Turns the window state into short key=value text and back, and moves that text to and from disk.
 * Loading goes through the parser, which starts from the defaults and overwrites only what it can
 * accept. Saving formats the state, writes it beside the target and renames it into place.
 */
#include "shell_state.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace kelpmill {

namespace {

// from_chars skips no leading spaces and takes no plus sign, and the next != end test refuses
// trailing text, so "800px" gives nothing instead of 800.
std::optional<int> sideIn(std::string_view text, int minimum) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end || value < minimum || value > kMaxSide)
    return std::nullopt;
  return value;
}

} // namespace

ShellState parseShellState(std::string_view text) {
  ShellState state;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const auto line = text.substr(0, newline);
    // npos + 1 would wrap to 0 and remove nothing, so a last line without a newline would loop for
    // ever.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
      continue;
    const auto key = line.substr(0, equals);
    const auto value = line.substr(equals + 1);
    if (key == "width") {
      // A width of 500 is below 720, so the value already in state stays.
      state.width = sideIn(value, kMinWidth).value_or(state.width);
    } else if (key == "height") {
      state.height = sideIn(value, kMinHeight).value_or(state.height);
    } else if (key == "maximized") {
      state.maximized = value == "true";
    } else if (key == "download-folder") {
      if (!value.empty() && value.front() == '/' && value.find('\0') == std::string_view::npos)
        state.downloadFolder = std::string(value);
    }
  }
  return state;
}

std::string formatShellState(const ShellState& state) {
  std::string text = "width=" + std::to_string(state.width) + "\n" +
                     "height=" + std::to_string(state.height) + "\n" +
                     "maximized=" + (state.maximized ? "true" : "false") + "\n";
  // A newline in the folder would end its line early, and the rest would be read back as a line of
  // its own.
  if (!state.downloadFolder.empty() && state.downloadFolder.find('\n') == std::string::npos)
    text += "download-folder=" + state.downloadFolder + "\n";
  return text;
}

ShellState loadShellState(const std::string& path) {
  std::ifstream file(path);
  if (!file)
    return {};
  std::stringstream text;
  text << file.rdbuf();
  return parseShellState(text.str());
}

Status saveShellState(const std::string& path, const ShellState& state) {
  const std::string next = path + ".new";
  {
    std::ofstream file(next, std::ios::trunc);
    file << formatShellState(state);
    // Forces buffered text out, so a full disk shows in the stream's state before the rename.
    file.flush();
    if (!file)
      return Error{"write", "cannot write " + next};
  }
  if (std::rename(next.c_str(), path.c_str()) != 0)
    return Error{"write", "cannot replace " + path};
  return std::monostate{};
}

} // namespace kelpmill
