/*
 * Decides whether a message from the page is accepted and turns it into a command. The sender is
 * checked first, by token and page address, and the command name only afterwards, so a message
 * from elsewhere gets the same answer whatever command it names.
 */
#include "bridge_message.h"

#include "url_policy.h"

namespace kelpmill {

namespace {

bool tokensEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  // The differences are gathered over the whole length, without stopping at the first, so that the
  // time taken does not show how many leading characters match.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

} // namespace

Result<BridgeCommand> parseBridgeMessage(const BridgeFields& fields, std::string_view expectedToken,
                                         std::string_view pageUri) {
  // An empty expected token refuses every message; without that test an empty token in the message
  // would count as equal.
  if (expectedToken.empty() || !fields.token || !tokensEqual(*fields.token, expectedToken) ||
      !isAppAddress(pageUri))
    return Error{"forbidden", "the message does not come from the app"};
  if (!fields.cmd)
    return Error{"malformed", "the message names no command"};

  const std::string& cmd = *fields.cmd;
  if (cmd == "plugin:opener|open_url") {
    if (!fields.url || !isExternallyOpenable(*fields.url))
      return Error{"refused", "only http, https, mailto and tel addresses are opened"};
    return BridgeCommand{BridgeCommand::Kind::OpenUrl, *fields.url};
  }
  if (cmd == "shell|ready")
    return BridgeCommand{BridgeCommand::Kind::Ready, {}};
  if (cmd == "shell|policy_violation")
    return BridgeCommand{BridgeCommand::Kind::PolicyViolation, fields.detail.value_or("")};
  return Error{"unknown-command", "unknown command " + cmd};
}

} // namespace kelpmill
