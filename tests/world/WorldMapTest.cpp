#include "app/startup/ClientComponents.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/SceneNavMesh.h"
#include "engine/prefab/Prefab.h"
#include "world/GameController.h"
#include "world/WorldMath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// The committed world scene baked as the game bakes it, without the fences (the pool brings
// those): every place of the map can be walked to from the birth point, and the walls leave only
// the passes open.
class WorldMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ClientComponents::RegisterAll();
        std::ifstream in(std::string(SB_SOURCE_DIR) + "/data/scenes/GameScene.json");
        std::stringstream text;
        text << in.rdbuf();
        s_Scene = engine::Prefab::InstantiateText(text.str()).release();
        ASSERT_NE(s_Scene, nullptr);
        s_Mesh = engine::SceneNavMesh::Bake(*s_Scene->FindDeep("Terrain"), GameController::NavSettings())
                     .release();
        ASSERT_NE(s_Mesh, nullptr);
        std::ifstream map(std::string(SB_SOURCE_DIR) + "/data/world/worldmap.json");
        s_Map = nlohmann::json::parse(map);
    }
    static void TearDownTestSuite() {
        delete s_Mesh;
        delete s_Scene;
    }

    // The walked length from the birth point to the place; none when it cannot be reached.
    static std::optional<float> WalkFromBirth(Vec3 place) {
        engine::NavAgent agent(*s_Mesh);
        if (!agent.Warp(kBirth) || !agent.SetDestination(place))
            return std::nullopt;
        auto corners = agent.RemainingCorners();
        if (corners.empty() || WorldMath::FlatDistance(corners.back(), place) > 1.5f)
            return std::nullopt;
        return agent.RemainingDistance();
    }

    static Vec3 At(const nlohmann::json& entry) {
        return {entry.at("pos")[0].get<float>(), 10, entry.at("pos")[1].get<float>()};
    }

    static constexpr Vec3 kBirth{61, 10, 65};
    inline static engine::Node* s_Scene = nullptr;
    inline static engine::NavMesh* s_Mesh = nullptr;
    inline static nlohmann::json s_Map;
};

TEST_F(WorldMapTest, EveryNpcGroupAndStoneCanBeWalkedToFromTheBirthPoint) {
    for (const char* list : {"npcs", "groups", "stones"})
        for (const nlohmann::json& entry : s_Map.at(list))
            EXPECT_TRUE(WalkFromBirth(At(entry)).has_value()) << list << " " << entry.at("id");
}

TEST_F(WorldMapTest, TheRegionsBeyondTheVillageAreReachedOnlyThroughTheirPasses) {
    // Into the wood: through the east gate at (90, 65), not straight across its wall.
    std::optional<float> wood = WalkFromBirth({100, 10, 90});
    ASSERT_TRUE(wood.has_value());
    EXPECT_GT(*wood, WorldMath::FlatDistance(kBirth, {100, 10, 90}) + 2);
    // The ruins lie south behind their wall: the way goes round by the marsh and the ruin gate.
    std::optional<float> ruins = WalkFromBirth({70, 10, 20});
    ASSERT_TRUE(ruins.has_value());
    EXPECT_GT(*ruins, 2 * WorldMath::FlatDistance(kBirth, {70, 10, 20}));
    // Inside a house nobody stands.
    EXPECT_FALSE(s_Mesh->NearestLocation({54, 10.1f, 60}, {0.3f, 1, 0.3f}).has_value());
}

} // namespace
