#include "test_hooks.h"

namespace kelpmill {

TestHooks testHooks() {
  return {};
}

} // namespace kelpmill
