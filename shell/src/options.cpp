/*
 * Turns the command line and a few environment variables into Options, or into an Error whose
 * message can be shown to the user. Arguments are read first, left to right, and the environment
 * then fills in what they left open. An option given twice keeps its last value.
 */
#include "options.h"

#include <charconv>

namespace kelpmill {

namespace {

bool present(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// The whole text must be a decimal number: "80x" stops short of the end, and "-1" or an empty text
// does not parse at all. The value is read into a wider type so that 70000 is refused instead of
// wrapping to 4464.
std::optional<std::uint16_t> parsePort(const std::string& text) {
  unsigned value = 0;
  const auto* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// A variable set to an empty text counts as unset; otherwise an empty HOME would give a folder
// under the root.
std::optional<std::string> defaultDataDir(const EnvironmentReader& environment) {
  if (const auto xdg = environment("XDG_DATA_HOME"); present(xdg))
    return *xdg + "/kelpmill";
  if (const auto home = environment("HOME"); present(home))
    return *home + "/.local/share/kelpmill";
  return std::nullopt;
}

} // namespace

std::string usageText() {
  return "usage: kelpmill [--serve] [--port N] [--data-dir DIR]";
}

Result<Options> parseOptions(const std::vector<std::string>& args,
                             const EnvironmentReader& environment) {
  Options options;
  bool serve = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--serve") {
      serve = true;
    } else if (arg == "--port") {
      // The increment steps over the value, so the loop does not read it as an option.
      const auto port = hasValue ? parsePort(args[++i]) : std::nullopt;
      if (!port)
        return Error{"usage", "--port needs a number from 0 to 65535"};
      options.port = *port;
    } else if (arg == "--data-dir") {
      if (!hasValue || args[i + 1].empty())
        return Error{"usage", "--data-dir needs a folder"};
      options.dataDir = args[++i];
    } else {
      return Error{"usage", "unknown option " + arg + "\n" + usageText()};
    }
  }
  const bool hasDisplay =
      present(environment("DISPLAY")) || present(environment("WAYLAND_DISPLAY"));
  options.mode = serve || !hasDisplay ? Options::Mode::Serve : Options::Mode::Window;
  if (options.dataDir.empty()) {
    const auto dir = defaultDataDir(environment);
    if (!dir)
      return Error{"environment", "no data folder: set HOME, XDG_DATA_HOME or --data-dir"};
    options.dataDir = *dir;
  }
  return options;
}

} // namespace kelpmill
