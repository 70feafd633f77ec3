/*
 * Checks that an engine returns an installed service by its type and remembers the types it was
 * asked for in vain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine.h"

namespace fc {
namespace {

struct Installed {
  int value = 7;
};
struct Forgotten {};
struct AlsoForgotten {};

TEST(EngineServices, ServicesAskedForAndNotInstalledAreListedOnceInOrder) {
  Engine engine;
  engine.setService(std::make_shared<Installed>());
  EXPECT_EQ(engine.service<Installed>()->value, 7);
  EXPECT_TRUE(engine.missingServices().empty());
  // Six failed lookups, three per type, must still leave just two entries, ordered by first
  // request.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(engine.service<Forgotten>(), nullptr);
    EXPECT_EQ(engine.service<AlsoForgotten>(), nullptr);
  }
  EXPECT_EQ(engine.missingServices(),
            (std::vector<std::type_index>{typeid(Forgotten), typeid(AlsoForgotten)}));
}

}  // namespace
}  // namespace fc
