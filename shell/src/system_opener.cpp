/*
 * Launches the default handler through GIO, or the replacement program through GLib, and turns a
 * failure of either into one Status. Success means only that the launch worked: nothing here waits
 * for the launched program or reads its exit code.
 */
#include "system_opener.h"

#include "glib_ptr.h"

#include <gio/gio.h>

#include <array>
#include <utility>

namespace kelpmill {

SystemOpener::SystemOpener(std::string replacementProgram)
    : program_(std::move(replacementProgram)) {}

Status SystemOpener::open(const std::string& uri) const {
  GError* rawError = nullptr;
  gboolean launched = FALSE;
  if (program_.empty()) {
    launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &rawError);
  } else {
    // An argument vector, never a shell line: the address cannot become a command.
    std::array<const char*, 3> argv{program_.c_str(), uri.c_str(), nullptr};
    // Without G_SPAWN_SEARCH_PATH the program must be given by its path, as PATH is not searched.
    launched = g_spawn_async(nullptr, const_cast<char**>(argv.data()), nullptr, G_SPAWN_DEFAULT,
                             nullptr, nullptr, nullptr, &rawError);
  }
  GErrorPtr error(rawError);
  if (launched == FALSE)
    return Error{"open-failed", error ? error->message : "the address could not be opened"};
  return std::monostate{};
}

} // namespace kelpmill
