/*
 * Runs an HTTP server that answers from the embedded assets through respond, the function the
 * window's scheme uses too. For a message libsoup first raises request-started, where the common
 * headers are set, and later calls onRequest, which adds the answer's own headers, status and
 * body. No request arrives until listen has succeeded.
 */
#include "asset_server.h"

#include "responder.h"

namespace kelpmill {

AssetServer::AssetServer(const AssetTable& assets)
    : assets_(assets),
      server_(GRef<SoupServer>::adopt(soup_server_new("server-header", "Kelpmill", nullptr))) {
  // The null path makes this the handler for all paths, so an unknown one also reaches respond and
  // gets its answer there.
  soup_server_add_handler(server_.get(), nullptr, &AssetServer::onRequest, this, nullptr);
  startedHandler_ = g_signal_connect(server_.get(), "request-started",
                                     G_CALLBACK(&AssetServer::onRequestStarted), this);
}

AssetServer::~AssetServer() {
  // The signal and the handler were both registered with this object as their data, so they are
  // removed before the server is shut down.
  g_signal_handler_disconnect(server_.get(), startedHandler_);
  soup_server_remove_handler(server_.get(), nullptr);
  soup_server_disconnect(server_.get());
}

Result<std::string> AssetServer::listen(std::uint16_t port) {
  GRef<GInetAddress> loopback =
      GRef<GInetAddress>::adopt(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  GRef<GSocketAddress> address =
      GRef<GSocketAddress>::adopt(g_inet_socket_address_new(loopback.get(), port));
  GError* rawError = nullptr;
  const gboolean listening = soup_server_listen(server_.get(), address.get(),
                                                static_cast<SoupServerListenOptions>(0), &rawError);
  // Takes over the error, so that it is freed on every return below. It stays null when listening
  // worked.
  GErrorPtr error(rawError);
  if (listening == FALSE)
    return Error{"listen", error ? error->message : "cannot listen"};

  // With port 0 the system chooses the port, say 41327, so the address is read back from the
  // server and not put together from the argument.
  GSList* uris = soup_server_get_uris(server_.get());
  std::string text;
  if (uris != nullptr) {
    GCharPtr first(g_uri_to_string(static_cast<GUri*>(uris->data)));
    text = first.get();
  }
  // The list and its elements belong to the caller. text already holds its own copy of the first
  // address, and an empty list is fine here.
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (text.empty())
    return Error{"listen", "the server has no address"};
  return text;
}

void AssetServer::onRequestStarted(SoupServer* /*server*/, SoupServerMessage* message,
                                   gpointer /*self*/) {
  // Set before the request is even read, so the answers libsoup gives on its own (400 for a
  // malformed request) carry them too.
  auto* headers = soup_server_message_get_response_headers(message);
  for (const auto& header : commonHeaders(Transport::Http))
    soup_message_headers_replace(headers, header.name.c_str(), header.value.c_str());
}

void AssetServer::onRequest(SoupServer* /*server*/, SoupServerMessage* message, const char* path,
                            GHashTable* /*query*/, gpointer self) {
  const auto& assets = static_cast<AssetServer*>(self)->assets_;
  const char* method = soup_server_message_get_method(message);
  // Several Accept-Encoding headers are joined into one comma-separated text. Without any the
  // result is null, which is passed on as empty text.
  const char* accepted = soup_message_headers_get_list(
      soup_server_message_get_request_headers(message), "Accept-Encoding");
  const AssetResponse answer =
      respond(assets,
              {method != nullptr ? method : "", path != nullptr ? path : "",
               accepted != nullptr ? accepted : ""},
              Transport::Http);
  auto* headers = soup_server_message_get_response_headers(message);
  // Replacing instead of appending leaves one value for a header that onRequestStarted has already
  // set.
  for (const auto& header : answer.headers)
    soup_message_headers_replace(headers, header.name.c_str(), header.value.c_str());
  soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
  // libsoup sends the body after this function has returned, so it has to copy the bytes from the
  // local answer.
  soup_server_message_set_response(message, answer.contentType.c_str(), SOUP_MEMORY_COPY,
                                   answer.body.data(), answer.body.size());
}

} // namespace kelpmill
