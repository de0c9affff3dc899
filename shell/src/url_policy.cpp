/*
 * Decides what happens to an address: load it in the window, hand it to the system or refuse it.
 * requestVerdict is the entry for navigation requests; it picks the strict rules for new windows
 * or the looser ones for frames, then tightens the answer by cause. Both sets of rules rest on
 * schemeOf and isAppAddress, which read the text alone and keep no state.
 */
#include "url_policy.h"

#include <algorithm>
#include <cctype>

namespace kelpmill {

namespace {

bool isSchemeChar(char c, bool first) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u) != 0)
    return true;
  // Digits and the three signs may follow but not lead, so "h2:" has a scheme and "2h:" has none.
  return !first && (std::isdigit(u) != 0 || c == '+' || c == '-' || c == '.');
}

} // namespace

std::optional<std::string> schemeOf(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0)
    return std::nullopt;
  std::string scheme;
  scheme.reserve(colon);
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(uri[i], i == 0))
      return std::nullopt;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(uri[i])));
  }
  return scheme;
}

bool isExternallyOpenable(std::string_view uri) {
  const auto scheme = schemeOf(uri);
  if (!scheme)
    return false;
  // Something must follow the colon: "tel:" is 4 long, not more than 3 + 1, and is refused.
  if (*scheme == "mailto" || *scheme == "tel")
    return uri.size() > scheme->size() + 1;
  if (*scheme != "http" && *scheme != "https")
    return false;
  // A web address needs an authority: "https:foo" is not one.
  const auto rest = uri.substr(scheme->size() + 1);
  return rest.size() > 2 && rest.substr(0, 2) == "//";
}

bool isAppAddress(std::string_view uri) {
  if (uri.size() < kAppOrigin.size())
    return false;
  const bool sameOrigin =
      std::equal(kAppOrigin.begin(), kAppOrigin.end(), uri.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
  if (!sameOrigin)
    return false;
  if (uri.size() == kAppOrigin.size())
    return true;
  const char next = uri[kAppOrigin.size()];
  return next == '/' || next == '?' || next == '#';
}

NavigationVerdict topLevelNavigationVerdict(std::string_view uri) {
  if (isAppAddress(uri))
    return NavigationVerdict::Allow;
  if (isExternallyOpenable(uri))
    return NavigationVerdict::OpenExternal;
  return NavigationVerdict::Refuse;
}

NavigationVerdict anyFrameNavigationVerdict(std::string_view uri) {
  if (isAppAddress(uri))
    return NavigationVerdict::Allow;
  const auto scheme = schemeOf(uri);
  if (scheme &&
      (*scheme == "https" || *scheme == "http" || *scheme == "about" || *scheme == "data"))
    return NavigationVerdict::Allow;
  // The app's own blob addresses: downloads of files it made (exports, backups).
  if (scheme && *scheme == "blob" && isAppAddress(uri.substr(scheme->size() + 1)))
    return NavigationVerdict::Allow;
  // http and https were allowed above, so only mailto and tel addresses can still get this
  // verdict.
  if (isExternallyOpenable(uri))
    return NavigationVerdict::OpenExternal;
  return NavigationVerdict::Refuse;
}

NavigationVerdict requestVerdict(std::string_view uri, bool newWindow, NavigationCause cause) {
  // An https link is OpenExternal for a new window but Allow for a frame, so a click on it leaves
  // the window only in the first case.
  auto verdict = newWindow ? topLevelNavigationVerdict(uri) : anyFrameNavigationVerdict(uri);
  // The window never opens a second one, even for the app's own pages.
  if (newWindow && verdict == NavigationVerdict::Allow)
    verdict = NavigationVerdict::Refuse;
  // Runs on the verdict left by the step above and covers new windows and frames alike: a script
  // that navigates to a "mailto:" address ends in Refuse.
  if (verdict == NavigationVerdict::OpenExternal && cause != NavigationCause::LinkClick)
    verdict = NavigationVerdict::Refuse;
  return verdict;
}

bool handsOverWhenRefused(NavigationCause cause) {
  return cause == NavigationCause::LinkClick;
}

} // namespace kelpmill
