#pragma once

#include "result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelpmill {

/// The port serve mode listens on when none is given.
inline constexpr std::uint16_t kDefaultServePort = 5780;

/// How the program was asked to run.
struct Options {
  enum class Mode { Window, Serve };
  Mode mode = Mode::Window;
  std::uint16_t port = kDefaultServePort; ///< serve mode; 0 picks a free port
  std::string dataDir;                    ///< the web view's persistent storage
};

/// Reads the environment; returns nothing for unset variables.
using EnvironmentReader = std::function<std::optional<std::string>(const char*)>;

/// Parses the command line (without the program name). Serve mode is chosen by --serve or
/// when there is no display at all; the data folder defaults to $XDG_DATA_HOME/kelpmill,
/// else ~/.local/share/kelpmill.
[[nodiscard]] Result<Options> parseOptions(const std::vector<std::string>& args,
                                           const EnvironmentReader& environment);

/// The one-line usage text.
[[nodiscard]] std::string usageText();

} // namespace kelpmill
