// The entry point of the game's and the runner's test programs: the scenes
// their tests load hold the game's components, so the game's types are
// registered with the engine's (the engine's tests use GoogleTest's own
// entry point and never see them).

#include <gtest/gtest.h>

#include "scenarios/game_scenario_types.h"

int main(int argc, char** argv) {
  creak::testing::UseGameTypes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
