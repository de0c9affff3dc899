#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace kelpmill {

/// Appends one line per shell event (readiness, opened and refused addresses, blocked
/// content) to the file named by KELPMILL_EVENT_LOG, so tests and support can see what the
/// window did. Does nothing when the variable is unset.
class EventLog {
public:
  explicit EventLog(const char* path);
  void write(std::string_view kind, std::string_view detail = {});

private:
  std::ofstream file_;
};

} // namespace kelpmill
