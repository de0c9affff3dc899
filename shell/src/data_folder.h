#pragma once

#include "result.h"

#include <string>

namespace kelpmill {

/// Makes sure the data folder exists as a folder the program can write to, creating it and
/// its missing parents readable by the owner only. The web view would otherwise fail later
/// and far from the cause (the interface only sees that its database cannot be opened).
[[nodiscard]] Status ensureDataFolder(const std::string& path);

} // namespace kelpmill
