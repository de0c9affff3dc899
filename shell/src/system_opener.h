#pragma once

#include "result.h"

#include <string>
#include <variant>

namespace kelpmill {

/// Nothing, or the error that stopped an action.
using Status = Result<std::monostate>;

/// Hands addresses to the operating system's default handler. When KELPMILL_OPENER names a
/// program, that program is run with the address as its only argument instead (tests use a
/// recorder). Callers have already checked the address with isExternallyOpenable.
class SystemOpener {
public:
  explicit SystemOpener(const char* replacementProgram);
  [[nodiscard]] Status open(const std::string& uri) const;

private:
  std::string program_;
};

} // namespace kelpmill
