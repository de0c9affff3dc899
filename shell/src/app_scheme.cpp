/*
 * Answers the web view's requests for the app's own scheme from the embedded assets. The
 * constructor registers the scheme with the context, WebKit then calls onRequest for a request,
 * and serve turns it into one response through respond or errorResponse. The totals in served_
 * grow with each answer, and AppWindow reads them when the page reports that it is ready.
 */
#include "app_scheme.h"

#include "glib_ptr.h"
#include "responder.h"
#include "url_policy.h"

#include <chrono>
#include <string>

namespace kelpmill {

AppScheme::AppScheme(WebKitWebContext* context, const AssetTable& assets) : assets_(assets) {
  const std::string scheme(kAppScheme);
  // The last argument is a destroy callback. It is null because AppWindow holds this object as a
  // member, so WebKit must not free it.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &AppScheme::onRequest, this,
                                         nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void AppScheme::onRequest(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<AppScheme*>(self)->serve(request);
}

void AppScheme::serve(WebKitURISchemeRequest* request) {
  const auto started = std::chrono::steady_clock::now();
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // An address that isAppAddress rejects gets a 404 without a look at the table. A null address is
  // tested as empty text, a null method counts as GET and a null path as empty.
  const AssetResponse answer =
      isAppAddress(uri != nullptr ? uri : "")
          ? respond(assets_, {method != nullptr ? method : "GET", path != nullptr ? path : ""},
                    Transport::Window)
          : errorResponse(404, Transport::Window);
  // Error answers count here too. The time covers building the answer, not the stream and headers
  // made below.
  served_.files += 1;
  served_.milliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

  const auto length = static_cast<gint64>(answer.body.size());
  // g_bytes_new copies the body. The stream may still be read after this method has returned and
  // answer is gone, so it must not point into answer.
  GBytesPtr bytes(g_bytes_new(answer.body.data(), answer.body.size()));
  GRef<GInputStream> stream =
      GRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));

  GRef<WebKitURISchemeResponse> response =
      GRef<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                        std::string(reasonPhrase(answer.status)).c_str());
  webkit_uri_scheme_response_set_content_type(response.get(), answer.contentType.c_str());
  // fetch() sees no content type unless it is a header too.
  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  for (const auto& header : answer.headers)
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

} // namespace kelpmill
