#include "asset_server.h"

#include "responder.h"

#include <cstring>

namespace kelpmill {

AssetServer::AssetServer(const AssetTable& assets)
    : assets_(assets),
      server_(GRef<SoupServer>::adopt(soup_server_new("server-header", "Kelpmill", nullptr))) {
  soup_server_add_handler(server_.get(), nullptr, &AssetServer::onRequest, this, nullptr);
}

AssetServer::~AssetServer() {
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
  GErrorPtr error(rawError);
  if (listening == FALSE)
    return Error{"listen", error ? error->message : "cannot listen"};

  GSList* uris = soup_server_get_uris(server_.get());
  std::string text;
  if (uris != nullptr) {
    GCharPtr first(g_uri_to_string(static_cast<GUri*>(uris->data)));
    text = first.get();
  }
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (text.empty())
    return Error{"listen", "the server has no address"};
  return text;
}

void AssetServer::onRequest(SoupServer* /*server*/, SoupServerMessage* message, const char* path,
                            GHashTable* /*query*/, gpointer self) {
  const auto& assets = static_cast<AssetServer*>(self)->assets_;
  const char* method = soup_server_message_get_method(message);
  auto* headers = soup_server_message_get_response_headers(message);
  if (std::strcmp(method, "GET") != 0 && std::strcmp(method, "HEAD") != 0) {
    soup_message_headers_append(headers, "Allow", "GET, HEAD");
    soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
    return;
  }
  const AssetResponse answer = respond(assets, path != nullptr ? path : "/");
  soup_message_headers_append(headers, "Content-Security-Policy",
                              answer.contentSecurityPolicy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
  soup_server_message_set_response(message, answer.contentType.c_str(), SOUP_MEMORY_COPY,
                                   answer.body.data(), answer.body.size());
}

} // namespace kelpmill
