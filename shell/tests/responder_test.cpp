/*
 * Runs requests through respond against a table of fixture assets and checks status, headers and
 * body for both transports, the app window and HTTP. One parameterized suite holds what all tested
 * answers share, errors included; another covers how an Accept-Encoding value is judged. The last
 * test joins the two by following one asset through packed, plain and window answers.
 */
#include "responder.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelpmill {
// Has to stay outside the unnamed namespace below: declared in there it would have internal
// linkage and could not bind to a definition in another source file.
std::span<const AssetEntry> fixtureAssets();
}

namespace kelpmill {
namespace {

// Gives the value of the first header whose name matches exactly, case included. A header that is
// absent yields std::nullopt, which keeps it distinct from one sent with an empty value.
std::optional<std::string> header(const AssetResponse& answer, std::string_view name) {
  for (const auto& h : answer.headers)
    if (h.name == name)
      return h.value;
  return std::nullopt;
}

struct ResponseCase {
  const char* method;
  const char* path;
  int status;
};

class EveryResponse : public testing::TestWithParam<ResponseCase> {};

// Error answers are pages too: without the policy a 404 or 405 body would run unrestricted.
TEST_P(EveryResponse, CarriesTheCommonHeadersOverBothTransports) {
  const auto& c = GetParam();
  const AssetTable table(fixtureAssets());
  for (const auto transport : {Transport::Window, Transport::Http}) {
    const auto answer = respond(table, {c.method, c.path}, transport);
    EXPECT_EQ(answer.status, c.status) << c.method << ' ' << c.path;
    EXPECT_EQ(header(answer, "Content-Security-Policy"), contentSecurityPolicy(transport));
    EXPECT_EQ(header(answer, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(header(answer, "Cache-Control"), "no-cache");
    EXPECT_FALSE(answer.contentType.empty());
    // Allow must be present on a 405 and absent on every other status, so the expected value is
    // itself optional.
    EXPECT_EQ(header(answer, "Allow"),
              c.status == 405 ? std::optional<std::string>("GET, HEAD") : std::nullopt);
  }
}

// The rows also fix the order of checks: GET with the target "*" is a 400, but OPTIONS with the
// same target is a 405, so the method is judged before the path. Methods are case-sensitive, hence
// 405 for "get", and a path without its leading slash is a 400 rather than a 404.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryResponse,
    testing::Values(ResponseCase{"GET", "/", 200}, ResponseCase{"HEAD", "/logo.svg", 200},
                    ResponseCase{"GET", "/missing.js", 404}, ResponseCase{"GET", "", 400},
                    ResponseCase{"GET", "*", 400}, ResponseCase{"GET", "index.html", 400},
                    ResponseCase{"POST", "/index.html", 405}, ResponseCase{"OPTIONS", "*", 405},
                    ResponseCase{"get", "/", 405}));

TEST(ContentSecurityPolicy, ListsEveryDirectiveAndRefusesFramingOverHttp) {
  const std::string window =
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: blob: https: asset:; media-src 'self' blob: https:; "
      "font-src 'self' data:; connect-src 'self'; frame-src https:; object-src 'none'; "
      "base-uri 'self'";
  EXPECT_EQ(contentSecurityPolicy(Transport::Window), window);
  // The two policies differ by the framing directive alone, which is appended for HTTP.
  EXPECT_EQ(contentSecurityPolicy(Transport::Http), window + "; frame-ancestors 'none'");
}

struct EncodingCase {
  const char* acceptEncoding;
  bool brotli;
};

class AcceptEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(AcceptEncoding, AllowsBrotliOnlyWhenTheBrowserDoes) {
  EXPECT_EQ(acceptsBrotli(GetParam().acceptEncoding), GetParam().brotli)
      << GetParam().acceptEncoding;
}

// An explicit br entry outweighs the wildcard: "*" accepts Brotli, yet "*, br;q=0" does not. A
// weight of zero in any spelling, or one that is not a number, counts as a refusal. Names match
// whole and without regard to case, so "BR" passes and "brotli" fails.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptEncoding,
    testing::Values(EncodingCase{"br", true}, EncodingCase{"gzip, deflate, br, zstd", true},
                    EncodingCase{"BR", true}, EncodingCase{"gzip;q=1.0, br ; q=0.5", true},
                    EncodingCase{"br;q=0", false}, EncodingCase{"br;q=0.000", false},
                    EncodingCase{"br;q=abc", false}, EncodingCase{"*", true},
                    EncodingCase{"*;q=0", false}, EncodingCase{"*, br;q=0", false},
                    EncodingCase{"gzip, deflate", false}, EncodingCase{"brotli", false},
                    EncodingCase{"identity", false}, EncodingCase{"", false},
                    EncodingCase{",,;;==", false}));

TEST(Responder, SendsTheStoredBytesPackedOnlyOverHttpToBrowsersThatTakeThem) {
  const AssetTable table(fixtureAssets());
  const auto* entry = table.find("/app.js");
  ASSERT_NE(entry, nullptr);
  // These are the compressed bytes as they lie in the table, whereas table.read gives the unpacked
  // text that the plain answers below are compared with.
  const std::string stored(reinterpret_cast<const char*>(entry->data), entry->compressedSize);

  const auto packed = respond(table, {"GET", "/app.js", "gzip, br"}, Transport::Http);
  EXPECT_EQ(packed.body, stored);
  EXPECT_EQ(header(packed, "Content-Encoding"), "br");
  EXPECT_EQ(header(packed, "Vary"), "Accept-Encoding");
  EXPECT_EQ(packed.contentType, "text/javascript; charset=utf-8");

  const auto plain = respond(table, {"GET", "/app.js", "gzip"}, Transport::Http);
  EXPECT_EQ(plain.body, table.read("/app.js").value());
  EXPECT_EQ(header(plain, "Content-Encoding"), std::nullopt);
  EXPECT_EQ(header(plain, "Vary"), "Accept-Encoding") << "caches must keep both apart";

  const auto window = respond(table, {"GET", "/app.js", "br"}, Transport::Window);
  EXPECT_EQ(window.body, table.read("/app.js").value()) << "WebKit's scheme takes plain bytes";
  EXPECT_EQ(header(window, "Content-Encoding"), std::nullopt);

  const auto missing = respond(table, {"GET", "/missing.js", "br"}, Transport::Http);
  EXPECT_EQ(header(missing, "Content-Encoding"), std::nullopt) << "errors are plain text";
}

} // namespace
} // namespace kelpmill
