#pragma once

#include "result.h"

#include <string>

namespace kelpmill {

/// Hands addresses to the operating system's default handler, or, when the test build names
/// a replacement program, runs that with the address as its only argument (a recorder).
/// Callers have already checked the address with isExternallyOpenable.
class SystemOpener {
public:
  explicit SystemOpener(std::string replacementProgram);
  [[nodiscard]] Status open(const std::string& uri) const;

private:
  std::string program_;
};

} // namespace kelpmill
