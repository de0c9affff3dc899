#include "responder.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelpmill {
std::span<const AssetEntry> fixtureAssets();
}

namespace kelpmill {
namespace {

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
    EXPECT_EQ(header(answer, "Allow"),
              c.status == 405 ? std::optional<std::string>("GET, HEAD") : std::nullopt);
  }
}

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
  EXPECT_EQ(contentSecurityPolicy(Transport::Http), window + "; frame-ancestors 'none'");
}

} // namespace
} // namespace kelpmill
