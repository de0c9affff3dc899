/*
 * Writes an event as its kind, a space and any detail, flushing every line so that it survives a
 * later crash.
 */
#include "event_log.h"

namespace kelpmill {

EventLog::EventLog(const char* path) {
  if (path != nullptr && *path != '\0')
    file_.open(path, std::ios::app);
}

void EventLog::write(std::string_view kind, std::string_view detail) {
  if (!file_.is_open())
    return;
  file_ << kind;
  if (!detail.empty())
    file_ << ' ' << detail;
  file_ << '\n';
  file_.flush();
}

} // namespace kelpmill
