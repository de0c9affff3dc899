/*
 * Creates or checks the data folder and returns the first failure as an Error that names the path
 * and the system's reason.
 */
#include "data_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace kelpmill {

Status ensureDataFolder(const std::string& path) {
  namespace fs = std::filesystem;
  const auto failed = [&path](const std::string& reason) {
    return Error{"data-folder", "cannot use the data folder " + path + ": " + reason};
  };
  std::error_code error;
  const auto before = fs::status(path, error);
  if (!fs::exists(before)) {
    fs::create_directories(path, error);
    if (error)
      return failed(error.message());
    // Replaces the mode the umask left with owner-only access; a folder that was already there
    // keeps its mode.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
      return failed(error.message());
  } else if (!fs::is_directory(before)) {
    return failed("it is not a folder");
  }
  // Creating files in a folder takes both write and search permission.
  if (access(path.c_str(), W_OK | X_OK) != 0)
    return failed(std::strerror(errno));
  return std::monostate{};
}

} // namespace kelpmill
