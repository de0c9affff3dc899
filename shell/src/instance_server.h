#pragma once

#include "glib_ptr.h"
#include "result.h"

#include <gio/gio.h>

#include <functional>
#include <string>

namespace kelpmill {

/// Listens where a second start of the same data folder calls (instanceSocketPath) and
/// brings the window forward when asked. Only the user can reach the socket: it lives in
/// the owner-only data or runtime folder. Hands `this` to the service's signal and to reads,
/// so it is neither copied nor moved; it cancels its reads and stops when it goes.
class InstanceServer {
public:
  /// Brings the window forward.
  using Present = std::function<void()>;

  explicit InstanceServer(Present present);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;
  InstanceServer(InstanceServer&&) = delete;
  InstanceServer& operator=(InstanceServer&&) = delete;

  /// Starts listening at `socketPath`, replacing a socket a crashed run left there (the
  /// caller holds the data folder's InstanceLock, so no live window owns it).
  [[nodiscard]] Status listen(const std::string& socketPath);

private:
  static gboolean onIncoming(GSocketService* service, GSocketConnection* connection,
                             GObject* source, gpointer self);
  static void onRead(GObject* stream, GAsyncResult* result, gpointer self);

  Present present_;
  GRef<GSocketService> service_;
  GRef<GCancellable> cancellable_;
  gulong handler_ = 0;
  std::string path_;
};

} // namespace kelpmill
