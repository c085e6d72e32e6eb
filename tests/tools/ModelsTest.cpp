// The generated content as the build packed it: every species' model plays its clips as the
// battle reads them, and every icon is the picture of its model.

#include "tools/gen_models/ModelRaster.h"
#include "tools/gen_models/Picture.h"

#include "config/AssetPackage.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/Prefab.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Species {
    std::string model;
    std::string icon;
};

// Reads the species from the built table, so new rows are covered without a change here. The
// result keeps the table's order, which the icon test relies on to match icons and species by
// index.
std::vector<Species> AllSpecies() {
    std::ifstream file(std::string(SB_TABLE_DIR) + "/monsterinfojson.json");
    const nlohmann::json document = nlohmann::json::parse(file);
    std::vector<Species> species;
    for (const auto& row : document.at("listMonsterInfoJson"))
        species.push_back({row.at("modelName"), row.at("iconName")});
    return species;
}

// The file name is the model's name in lower case, while the entry inside the package is looked up
// by the name as given: Monster_Test would be sought in monster_test.bundle3d. Gives null when the
// package does not open or lacks the entry.
std::unique_ptr<engine::Node> LoadModel(const std::string& model) {
    std::string lower = model;
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string error;
    const std::string path =
        std::string(SB_TEST_DATA_DIR) + "/templates/model/monster/" + lower + ".bundle3d";
    std::optional<AssetPackage> package = AssetPackage::Open(path, error);
    if (!package || !package->Find(model))
        return nullptr;
    return engine::Prefab::InstantiateText(package->Find(model)->data);
}

// A failed read is not reported here; callers check the width before they use the picture.
Picture Icon(const std::string& icon) {
    Picture picture;
    Picture::ReadPng(std::string(SB_TEST_DATA_DIR) + "/resources/" + icon + ".png", picture);
    return picture;
}

// The share of pixels whose colour or cover differs clearly between two pictures of one size.
float Difference(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba& p = a.At(x, y);
            const Rgba& q = b.At(x, y);
            const float cover = std::fabs(p.a - q.a);
            const float colour = std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
            // A pixel counts when only one picture clearly covers it, or when both cover it and a
            // colour channel is more than 0.2 apart. Alpha 1 against 0.3 counts; alpha 0.4 against
            // 0.6 does not, whatever the colours, because the cover differs by only 0.2 and the
            // first pixel is not above one half.
            if (cover > 0.5f || (p.a > 0.5f && q.a > 0.5f && colour > 0.2f))
                ++differing;
        }
    return static_cast<float>(differing) / static_cast<float>(a.Width() * a.Height());
}

// Gives each test a frame loop with an empty scene already loaded, in which models can be placed.
class ModelClips : public ::testing::Test {
protected:
    ModelClips() {
        loop.Scenes().Register("Start", [](engine::Scene&) {});
        loop.Scenes().LoadScene("Start");
    }
    engine::FrameLoop loop;
};

// The battle checks an attack every 0.12 s: it waits for normalised time 0.5 (the blow) and then
// 0.99 (back to idle). Both must come, and the strike must be at its farthest at the marked blow.
TEST_F(ModelClips, EverySpeciesStrikesAtItsMarkedBlowAndReturnsToIdle) {
    const std::vector<Species> species = AllSpecies();
    // Pins the size of the table, so lost rows cannot pass as fewer checks; adding a species means
    // raising this number.
    ASSERT_EQ(species.size(), 45u);
    for (const Species& s : species) {
        std::unique_ptr<engine::Node> model = LoadModel(s.model);
        ASSERT_NE(model, nullptr) << s.model;
        // The scene owns the model from here on, and the plain pointer is used until Destroy at
        // the end of the pass.
        engine::Node* placed = loop.Scenes().ActiveScene()->Add(std::move(model));
        auto* animator = placed->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << s.model;
        engine::Node* body = placed->Find("Body");
        ASSERT_NE(body, nullptr) << s.model;
        // Runs a frame without letting time pass, so the rest position is read before a clip has
        // moved the body.
        loop.Step(0);
        const engine::Vec3 rest = body->LocalPosition();
        for (const auto& [trigger, state] :
             {std::pair{"AttTrigger", "attack"}, std::pair{"SattTrigger", "special attack"}}) {
            const engine::AnimatorState* clip = animator->Controller().Find(state);
            ASSERT_NE(clip, nullptr);
            EXPECT_FLOAT_EQ(clip->blowTime, 0.5f) << s.model << " " << state;
            animator->SetTrigger(trigger);
            bool blow = false, end = false;
            float farthest = 0, atBlow = 0;
            // Allows at most 40 checks, or 4.8 seconds of play. The blow is remembered once seen,
            // because the checks that follow may already be past it.
            for (int check = 0; check < 40 && !end; ++check) {
                const float t = animator->NormalizedTime();
                blow = blow || (animator->IsName(state) && t >= clip->blowTime);
                end = animator->IsName(state) && t >= 0.99f;
                loop.Step(0.12f);
            }
            // Samples the clip in steps of a hundredth, starting it afresh each time so that a
            // position depends on t alone. The window of 0.005 around the blow lets only the
            // sample nearest to it set atBlow.
            for (float t = 0; t <= 1.0f; t += 0.01f) {
                animator->Play(state);
                animator->Advance(t * clip->length);
                const float reach = body->LocalPosition().z - rest.z;
                farthest = std::max(farthest, reach);
                if (std::fabs(t - clip->blowTime) < 0.005f)
                    atBlow = reach;
            }
            EXPECT_TRUE(blow && end) << s.model << " " << state << " never reached its blow or its end";
            EXPECT_GT(atBlow, 0.1f) << s.model << " " << state << " does not lunge";
            // The reach at the blow may fall short of the farthest sample by no more than a
            // thousandth.
            EXPECT_NEAR(atBlow, farthest, 1e-3f) << s.model << " " << state;
            animator->SetTrigger("IdleTrigger");
        }
        // Walking swings the legs from the hips; wings flap all the time.
        std::vector<engine::Vec3> limbRest;
        // The angles are taken before the run starts and kept in the order of Limbs(), so the loop
        // below can compare by index.
        for (const engine::LimbSwing& limb : animator->Limbs())
            limbRest.push_back(placed->Find(limb.path)->LocalEulerAngles());
        animator->SetTrigger("RunTrigger");
        loop.Step(0.15f);
        for (size_t i = 0; i < limbRest.size(); ++i) {
            const engine::Vec3 turned =
                placed->Find(animator->Limbs()[i].path)->LocalEulerAngles() - limbRest[i];
            // Both axes are added up, so a swing about either one counts.
            EXPECT_GT(std::fabs(turned.x) + std::fabs(turned.z), 10)
                << s.model << " " << animator->Limbs()[i].path;
        }
        animator->SetTrigger("HitTrigger");
        loop.Step(0.1f);
        // A recoil goes against the lunge, so the body has to be behind its rest position.
        EXPECT_LT(body->LocalPosition().z, rest.z) << s.model << " does not recoil";
        animator->SetTrigger("DieTrigger");
        loop.Step(2.0f);
        // Adding both angles lets a fall to the side pass as well as one forward or back.
        EXPECT_GT(std::fabs(body->LocalEulerAngles().z) + std::fabs(body->LocalEulerAngles().x), 80)
            << s.model << " does not fall";
        placed->Destroy();
        loop.Step(0);
    }
}

// Each icon is what the packed model looks like, and is unlike every other species' icon.
TEST(ModelIcons, EveryIconIsItsModelsPictureAndNoTwoAreAlike) {
    std::vector<Picture> icons;
    for (const Species& s : AllSpecies()) {
        std::unique_ptr<engine::Node> model = LoadModel(s.model);
        ASSERT_NE(model, nullptr) << s.model;
        Picture icon = Icon(s.icon);
        ASSERT_EQ(icon.Width(), 128) << s.icon;
        // Drawn at the icon's own width so that the two can be compared pixel by pixel. The model
        // is never placed in a scene, so no clip has moved it.
        const Picture render = RenderModel(*model, icon.Width());
        // Of the 16384 pixels in a 128 by 128 icon, at most 163 may differ.
        EXPECT_LT(Difference(icon, render), 0.01f) << s.icon << " is not drawn from " << s.model;
        icons.push_back(std::move(icon));
    }
    // Read again in the same order, so that species[i] names the owner of icons[i].
    std::vector<Species> species = AllSpecies();
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(Difference(icons[i], icons[j]), 0.12f)
                << species[i].icon << " looks like " << species[j].icon;
}

// Item icons read at tile size: each shows a figure (neither empty nor a filled square) and none is
// another's copy, tiers included.
TEST(SpriteIcons, EveryItemIconReadsAtSixtyFourAndNoTwoMatch) {
    std::ifstream file(std::string(SB_TABLE_DIR) + "/iteminfojson.json");
    const nlohmann::json document = nlohmann::json::parse(file);
    std::vector<std::string> names;
    std::vector<Picture> small;
    for (const auto& row : document.at("listItemInfoJson")) {
        const std::string name = row.at("iconName");
        Picture icon = Icon(name);
        ASSERT_EQ(icon.Width(), 128) << name;
        Picture tile(64, 64);
        tile.Draw(icon, 0, 0, 64);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                covered += tile.At(x, y).a > 0.5f ? 1 : 0;
        const float share = static_cast<float>(covered) / (64 * 64);
        // Of the 4096 pixels in the tile, at least 492 and at most 3686 may be covered.
        EXPECT_GT(share, 0.12f) << name << " is nearly empty";
        EXPECT_LT(share, 0.9f) << name << " is a filled square";
        names.push_back(name);
        small.push_back(std::move(tile));
    }
    // Like the species count, this has to be raised when an item is added to the table.
    ASSERT_EQ(small.size(), 74u);
    for (size_t i = 0; i < small.size(); ++i)
        for (size_t j = i + 1; j < small.size(); ++j)
            EXPECT_GT(Difference(small[i], small[j]), 0.04f) << names[i] << " looks like " << names[j];
}

} // namespace
