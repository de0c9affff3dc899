/*
 * Keeps a data folder to one running instance and lets a second start reach the first. The lock
 * lives as long as the descriptor inside InstanceLock; a start refused with "running" can derive
 * the socket path from the same two folders and send the present request there. Failed system
 * calls come back as Error values carrying the errno text.
 */
#include "single_instance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace kelpmill {

namespace {

constexpr std::size_t kSocketPathRoom = sizeof(sockaddr_un::sun_path);

Error systemError(const char* code, const std::string& what) {
  return Error{code, what + ": " + std::strerror(errno)};
}

} // namespace

// sun_path also holds the ending null, so the length must stay below the room: with Linux's 108
// bytes, 107 characters still fit. The fallback hashes the text of dataDir, so both starts must
// spell the folder alike.
std::string instanceSocketPath(const std::string& dataDir, const std::string& runtimeDir) {
  std::string inFolder = dataDir + "/instance.sock";
  if (inFolder.size() < kSocketPathRoom)
    return inFolder;
  std::ostringstream name;
  name << runtimeDir << "/kelpmill-" << std::hex << std::hash<std::string>{}(dataDir) << ".sock";
  return name.str();
}

bool isPresentRequest(std::string_view message) {
  return message == kPresentRequest;
}

Result<InstanceLock> InstanceLock::acquire(const std::string& dataDir) {
  const std::string path = dataDir + "/instance.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    return systemError("lock", "cannot open " + path);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so the reason is kept first and put back before systemError reads
    // it.
    const int reason = errno;
    close(fd);
    if (reason == EWOULDBLOCK)
      return Error{"running", "Kelpmill is already running with the data folder " + dataDir};
    errno = reason;
    return systemError("lock", "cannot lock " + path);
  }
  return InstanceLock(fd);
}

// Leaves -1 behind, so the moved-from object's destructor does not close the descriptor and drop
// the lock.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  // The old descriptor goes to other, whose destructor closes it; until then the old lock stays
  // held.
  std::swap(fd_, other.fd_);
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0)
    close(fd_);
}

Status sendPresentRequest(const std::string& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= kSocketPathRoom)
    return Error{"connect", "the socket path is too long: " + socketPath};
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return systemError("connect", "cannot make a socket");
  Status status = std::monostate{};
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    status = systemError("connect", "cannot reach the running window at " + socketPath);
  else if (write(fd, kPresentRequest.data(), kPresentRequest.size()) !=
           static_cast<ssize_t>(kPresentRequest.size()))
    status = systemError("connect", "cannot ask the running window to come forward");
  close(fd);
  return status;
}

} // namespace kelpmill
