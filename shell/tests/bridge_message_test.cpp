/*
 * Checks which page messages the bridge parser turns into commands and which error code it gives
 * for the rest. One test follows an accepted address through to the command's kind and argument; a
 * table then covers refusals for a bad token, a foreign page, a bad command and a bad address.
 */
#include "bridge_message.h"

#include <gtest/gtest.h>

namespace kelpmill {
namespace {

constexpr const char* kToken = "0123456789abcdef";
constexpr const char* kPage = "kelpmill://app/index.html#/home";

// Carries the right token, so a refusal of these fields must come from the address or the page.
BridgeFields openUrl(const char* url) {
  return BridgeFields{"plugin:opener|open_url", url, kToken, std::nullopt};
}

TEST(BridgeMessage, OpensAllowedAddresses) {
  const auto command = parseBridgeMessage(openUrl("https://example.com/"), kToken, kPage);
  // ASSERT stops the test here, because value() may only be read from a successful result.
  ASSERT_TRUE(command.ok());
  EXPECT_EQ(command.value().kind, BridgeCommand::Kind::OpenUrl);
  EXPECT_EQ(command.value().argument, "https://example.com/");
}

// The page is a field of its own because one case sends a good message from a foreign address.
struct RejectCase {
  const char* name;
  BridgeFields fields;
  const char* page;
  const char* code;
};

class BridgeRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(BridgeRejects, Malformed) {
  const auto& c = GetParam();
  const auto command = parseBridgeMessage(c.fields, kToken, c.page);
  ASSERT_FALSE(command.ok()) << c.name;
  EXPECT_EQ(command.error().code, c.code) << c.name;
}

// The wrong token differs from the expected one only in its last character, and the short one is a
// prefix of it, so comparing part of the token would let one of them through. The later cases
// carry the right token and so reach the checks of the command and address.
INSTANTIATE_TEST_SUITE_P(
    Table, BridgeRejects,
    testing::Values(
        RejectCase{"no token",
                   {"shell|ready", std::nullopt, std::nullopt, std::nullopt},
                   kPage,
                   "forbidden"},
        RejectCase{"wrong token",
                   {"shell|ready", std::nullopt, "0123456789abcdeX", std::nullopt},
                   kPage,
                   "forbidden"},
        RejectCase{
            "short token", {"shell|ready", std::nullopt, "0123", std::nullopt}, kPage, "forbidden"},
        RejectCase{"remote page", openUrl("https://example.com/"), "https://evil.example/",
                   "forbidden"},
        RejectCase{
            "no command", {std::nullopt, std::nullopt, kToken, std::nullopt}, kPage, "malformed"},
        RejectCase{"unknown command",
                   {"shell|exec", std::nullopt, kToken, std::nullopt},
                   kPage,
                   "unknown-command"},
        RejectCase{"no url",
                   {"plugin:opener|open_url", std::nullopt, kToken, std::nullopt},
                   kPage,
                   "refused"},
        RejectCase{"javascript", openUrl("javascript:alert(1)"), kPage, "refused"},
        RejectCase{"file", openUrl("file:///etc/passwd"), kPage, "refused"},
        RejectCase{"data", openUrl("data:text/html,x"), kPage, "refused"}),
    [](const testing::TestParamInfo<RejectCase>& info) {
      // GoogleTest allows no spaces in parameter names, so "wrong token" becomes "wrong_token".
      // Names must also stay unique within the table.
      std::string name = info.param.name;
      for (auto& c : name)
        if (c == ' ')
          c = '_';
      return name;
    });

// Both sides carry the same text, so a plain equality check would accept this message; it must
// still fail.
TEST(BridgeMessage, EmptyExpectedTokenNeverMatches) {
  const BridgeFields fields{"shell|ready", std::nullopt, "", std::nullopt};
  EXPECT_FALSE(parseBridgeMessage(fields, "", kPage).ok());
}

} // namespace
} // namespace kelpmill
