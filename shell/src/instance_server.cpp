/*
 * Accepts connections on a Unix socket and calls present_ when the bytes received are a present
 * request. listen binds the path, onIncoming starts one asynchronous read for a connection, and
 * onRead checks the result. It all runs from the GLib main loop, so nothing is answered until that
 * loop runs. Reads can finish after the server has been destroyed, which is why they share one
 * cancellable.
 */
#include "instance_server.h"

#include "single_instance.h"

#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

#include <string_view>
#include <utility>

namespace kelpmill {

InstanceServer::InstanceServer(Present present)
    : present_(std::move(present)), service_(GRef<GSocketService>::adopt(g_socket_service_new())),
      cancellable_(GRef<GCancellable>::adopt(g_cancellable_new())) {
  handler_ =
      g_signal_connect(service_.get(), "incoming", G_CALLBACK(&InstanceServer::onIncoming), this);
}

InstanceServer::~InstanceServer() {
  // Pending reads complete later from the main loop, with the cancelled error that tells onRead to
  // leave `self` alone.
  g_cancellable_cancel(cancellable_.get());
  g_signal_handler_disconnect(service_.get(), handler_);
  g_socket_service_stop(service_.get());
  g_socket_listener_close(G_SOCKET_LISTENER(service_.get()));
  // path_ is set only once listen has succeeded, so a server that never listened removes no file.
  if (!path_.empty())
    g_unlink(path_.c_str());
}

Status InstanceServer::listen(const std::string& socketPath) {
  // Binding fails while a file exists at the path, even if nobody listens there. A missing file is
  // the normal case, so the result is not checked.
  g_unlink(socketPath.c_str());
  GRef<GSocketAddress> address =
      GRef<GSocketAddress>::adopt(g_unix_socket_address_new(socketPath.c_str()));
  GError* rawError = nullptr;
  const gboolean added = g_socket_listener_add_address(
      G_SOCKET_LISTENER(service_.get()), address.get(), G_SOCKET_TYPE_STREAM,
      G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &rawError);
  GErrorPtr error(rawError);
  if (added == FALSE)
    return Error{"listen", "cannot listen at " + socketPath + ": " +
                               (error ? error->message : "unknown error")};
  path_ = socketPath;
  g_socket_service_start(service_.get());
  return std::monostate{};
}

gboolean InstanceServer::onIncoming(GSocketService* /*service*/, GSocketConnection* connection,
                                    GObject* /*source*/, gpointer self) {
  auto* server = static_cast<InstanceServer*>(self);
  // The read holds the connection until it ends.
  auto* input = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  // The stream's data now refers to the connection, which in turn owns the stream; onRead breaks
  // this cycle by clearing the entry.
  g_object_set_data_full(G_OBJECT(input), "connection", g_object_ref(connection), g_object_unref);
  // Only one read is made, so a request counts only if it arrives whole in that read, within
  // kMaxInstanceMessage bytes.
  g_input_stream_read_bytes_async(input, kMaxInstanceMessage, G_PRIORITY_DEFAULT,
                                  server->cancellable_.get(), &InstanceServer::onRead, self);
  return TRUE;
}

void InstanceServer::onRead(GObject* stream, GAsyncResult* result, gpointer self) {
  GError* rawError = nullptr;
  GBytesPtr bytes(g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &rawError));
  GErrorPtr error(rawError);
  // A cancelled read's server is gone: `self` must not be touched.
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE)
    return;
  // Drops the reference taken in onIncoming, so the connection can close; no reply is sent.
  g_object_set_data(stream, "connection", nullptr);
  if (!bytes)
    return;
  gsize size = 0;
  // A peer that closes without sending gives zero bytes, for which GLib may return a null pointer.
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  if (isPresentRequest(std::string_view(data != nullptr ? data : "", size)))
    static_cast<InstanceServer*>(self)->present_();
}

} // namespace kelpmill
