/*
 * Checks the rules that decide whether an address loads in the app, is handed to an outside
 * program or is refused. One table asks about the address alone, once for the top-level page and
 * once for any frame. A second adds what started the request and whether it wants a new window,
 * and the final tests cover handing over after a refusal and the scheme parser.
 */
#include "url_policy.h"

#include <gtest/gtest.h>

namespace kelpmill {
namespace {

// One address with three expected answers; topLevel and anyFrame differ where a frame may show
// content that must not replace the app's page.
struct UrlCase {
  const char* uri;
  bool openable;
  NavigationVerdict topLevel;
  NavigationVerdict anyFrame;
};

class UrlRules : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlRules, DecideWhereAnAddressGoes) {
  const auto& c = GetParam();
  EXPECT_EQ(isExternallyOpenable(c.uri), c.openable) << c.uri;
  EXPECT_EQ(topLevelNavigationVerdict(c.uri), c.topLevel) << c.uri;
  EXPECT_EQ(anyFrameNavigationVerdict(c.uri), c.anyFrame) << c.uri;
}

constexpr auto Allow = NavigationVerdict::Allow;
constexpr auto Open = NavigationVerdict::OpenExternal;
constexpr auto Refuse = NavigationVerdict::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Table, UrlRules,
    testing::Values(UrlCase{"kelpmill://app/index.html", false, Allow, Allow},
                    UrlCase{"KELPMILL://APP/#/page/abc", false, Allow, Allow},
                    UrlCase{"kelpmill://app", false, Allow, Allow},
                    UrlCase{"kelpmill://app.evil/x", false, Refuse, Refuse},
                    UrlCase{"kelpmill://other/index.html", false, Refuse, Refuse},
                    UrlCase{"https://example.com/a?b#c", true, Open, Allow},
                    UrlCase{"HTTP://example.com", true, Open, Allow},
                    UrlCase{"https:example.com", false, Refuse, Allow},
                    UrlCase{"mailto:someone@example.com", true, Open, Open},
                    UrlCase{"tel:+441234", true, Open, Open},
                    UrlCase{"mailto:", false, Refuse, Refuse},
                    UrlCase{"javascript:alert(1)", false, Refuse, Refuse},
                    UrlCase{"JavaScript:alert(1)", false, Refuse, Refuse},
                    UrlCase{"file:///etc/passwd", false, Refuse, Refuse},
                    UrlCase{"data:text/html,<script>", false, Refuse, Allow},
                    UrlCase{"blob:kelpmill://app/0f3c-9a", false, Refuse, Allow},
                    UrlCase{"blob:https://evil.example/0f3c", false, Refuse, Refuse},
                    UrlCase{"blob:kelpmill://app.evil/x", false, Refuse, Refuse},
                    UrlCase{"vbscript:msgbox", false, Refuse, Refuse},
                    UrlCase{"about:blank", false, Refuse, Allow},
                    UrlCase{"/relative/path", false, Refuse, Refuse},
                    UrlCase{"", false, Refuse, Refuse}));

struct RequestCase {
  const char* uri;
  bool newWindow;
  NavigationCause cause;
  NavigationVerdict verdict;
};

class Requests : public testing::TestWithParam<RequestCase> {};

TEST_P(Requests, OnlyALinkClickOpensAnOutsideAddress) {
  const auto& c = GetParam();
  EXPECT_EQ(requestVerdict(c.uri, c.newWindow, c.cause), c.verdict) << c.uri;
}

constexpr auto Click = NavigationCause::LinkClick;
constexpr auto Other = NavigationCause::Other;

INSTANTIATE_TEST_SUITE_P(
    Table, Requests,
    testing::Values(RequestCase{"https://example.com/", true, Click, Open},
                    RequestCase{"https://example.com/", true, Other, Refuse},
                    RequestCase{"mailto:a@example.com", false, Click, Open},
                    RequestCase{"mailto:a@example.com", false, Other, Refuse},
                    RequestCase{"kelpmill://app/index.html", true, Click, Refuse},
                    RequestCase{"kelpmill://app/#/home", false, Other, Allow},
                    // Frames may load these; the top frame is checked at its response.
                    RequestCase{"https://example.com/", false, Other, Allow},
                    RequestCase{"about:blank", false, Other, Allow},
                    RequestCase{"javascript:alert(1)", true, Click, Refuse},
                    RequestCase{"file:///etc/passwd", false, Click, Refuse}));

TEST(Requests, OnlyALinkClickIsHandedOverAfterARefusal) {
  EXPECT_TRUE(handsOverWhenRefused(NavigationCause::LinkClick));
  EXPECT_FALSE(handsOverWhenRefused(NavigationCause::Other)) << "a dropped link opens nothing";
}

// The result is lower-cased and leaves out the colon. A scheme must start with a letter, so a
// leading digit, a space or an empty name gives std::nullopt, as does text with no colon; plus,
// minus and dot are accepted after the first letter.
TEST(SchemeOf, LowerCasesAndRejectsMalformedSchemes) {
  EXPECT_EQ(schemeOf("HtTpS://x"), "https");
  EXPECT_EQ(schemeOf("a+b-c.d:x"), "a+b-c.d");
  EXPECT_EQ(schemeOf("1http://x"), std::nullopt);
  EXPECT_EQ(schemeOf(" http://x"), std::nullopt);
  EXPECT_EQ(schemeOf(":x"), std::nullopt);
  EXPECT_EQ(schemeOf("no-colon"), std::nullopt);
}

} // namespace
} // namespace kelpmill
