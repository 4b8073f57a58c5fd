// Every game suite runs with the scene folders wired together as the game wires them at start.
#include <gtest/gtest.h>

#include "flow/KORGameFlow.h"

namespace {

class GameWiring : public ::testing::Environment {
public:
    void SetUp() override { wireGameScenes(); }
};

const ::testing::Environment* const kWiring = ::testing::AddGlobalTestEnvironment(new GameWiring);

}  // namespace
