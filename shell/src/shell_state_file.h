#pragma once

#include "shell_state.h"

#include <string>

namespace kelpmill {

/// The window's remembered state and the file it lives in, in the data folder.
class ShellStateFile {
public:
  explicit ShellStateFile(std::string dataDir)
      : path_(std::move(dataDir) + "/window-state"), state_(loadShellState(path_)) {}

  [[nodiscard]] const ShellState& state() const { return state_; }

  /// Changes the state and writes it at once; a failed write only loses the memory.
  template <typename Change> void update(Change change) {
    change(state_);
    static_cast<void>(saveShellState(path_, state_));
  }

private:
  std::string path_;
  ShellState state_;
};

} // namespace kelpmill
