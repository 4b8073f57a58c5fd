#pragma once
// A menu-scene test: the harness with the game's built atlases registered, the profile read from
// (and saved into) the harness's scratch folder and the text table loaded. The singletons go
// after the stage has let its scenes leave, so their exit hooks still find them.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

class ZDEncrypt;

namespace menutest {

void loadGameAtlases();
// The profile of a returning player: first runs done, the hub reached before.
void makeReturningPlayer(ZDEncrypt* profile);
// Bytes of the save file, empty when there is none.
std::string saveFileBytes();

class MenuSceneTest : public ::testing::Test {
protected:
    explicit MenuSceneTest(qmtest::HarnessOptions options = {});
    ~MenuSceneTest() override;

    ZDEncrypt* profile() const;
    // Taps the centre of the node (world space).
    void tapNode(const engine::Node* node) { h.tap(qmtest::Harness::centerOf(node)); }
    size_t effectCount(const std::string& path);

    qmtest::Harness h;
};

}  // namespace menutest
