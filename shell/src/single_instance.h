#pragma once

#include "result.h"

#include <string>
#include <string_view>

namespace kelpmill {

/// What a second start sends the running window of the same data folder.
inline constexpr std::string_view kPresentRequest = "present\n";

/// The longest message the running window reads from a second start.
inline constexpr std::size_t kMaxInstanceMessage = 64;

/// Where the running window of a data folder listens: a socket in the folder itself, or,
/// when that path is too long for a socket address, one in the user's runtime folder named
/// after the data folder.
[[nodiscard]] std::string instanceSocketPath(const std::string& dataDir,
                                             const std::string& runtimeDir);

/// Whether a message from a second start asks the running window to come forward.
[[nodiscard]] bool isPresentRequest(std::string_view message);

/// An exclusive lock on the data folder, held for the program's life: only one window
/// writes to a data folder's database. The lock goes with the process, even when it is
/// killed, so a crash never leaves a folder locked.
class InstanceLock {
public:
  /// Takes the lock in `dataDir`, or fails with "running" when another process holds it.
  [[nodiscard]] static Result<InstanceLock> acquire(const std::string& dataDir);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

/// Asks the window listening at `socketPath` to come forward.
[[nodiscard]] Status sendPresentRequest(const std::string& socketPath);

} // namespace kelpmill
