// The generator's body builder: every plan stands on its feet at its height, every part a
// description may name adds shapes, and a name it does not know stops the build.

#include "tools/gen_models/BodyPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The model name is what error messages start with, and the height is the 1.5 that the height test
// compares against.
CreatureLook Look(const std::string& plan, std::vector<std::string> parts = {}) {
    CreatureLook look;
    look.model = "Monster_Test";
    look.plan = plan;
    look.parts = std::move(parts);
    look.height = 1.5f;
    look.palette = {
        {0.8f, 0.3f, 0.2f, 1}, {0.2f, 0.3f, 0.8f, 1}, {1, 0.8f, 0.7f, 1}, {0, 0, 0, 1}, {1, 1, 0.5f, 1}};
    return look;
}

TEST(BodyPlan, EveryPlanStandsAtItsHeight) {
    for (const char* plan :
         {"quadruped", "biped", "bird", "serpent", "fish", "blob", "plant", "shell", "insect", "ghost"}) {
        std::string error;
        std::optional<ModelBody> body = BuildBody(Look(plan), error);
        ASSERT_TRUE(body) << plan << ": " << error;
        // Both start far outside the size of a body, so the first part sets them.
        float low = 1e9f, high = -1e9f;
        for (const ModelPart& part : body->parts) {
            // The position counts as the middle of a part, so half its height reaches each way: a
            // part at 0.75 with scale 1.5 spans 0 to 1.5. Rotation is not taken into account.
            low = std::min(low, part.position.y - part.scale.y * 0.5f);
            high = std::max(high, part.position.y + part.scale.y * 0.5f);
        }
        EXPECT_GT(low, -0.05f) << plan << " sinks below its feet";
        // With the tolerance of 0.3, tops from about 1.2 to 1.8 pass.
        EXPECT_NEAR(high, 1.5f, 0.3f) << plan;
        EXPECT_TRUE(std::any_of(body->parts.begin(), body->parts.end(),
                                [](const ModelPart& p) { return p.name == "EyeL"; }))
            << plan << " has no eyes";
    }
}

TEST(BodyPlan, EveryPartNameAddsShapes) {
    const char* const parts[] = {
        "antennae",   "armour",     "bell",      "beak",      "cap",       "cheeks",       "chimes",
        "claws",      "crest",      "crown",     "ear_tufts", "ears_long", "ears_pointed", "ears_round",
        "eye_stalks", "fins",       "flower",    "gem",       "horns",     "horns_curl",   "lantern",
        "leaves",     "mane",       "quills",    "shell",     "snout",     "spikes",       "spiral",
        "spots",      "stinger",    "stripes",   "tail_bolt", "tail_fan",  "tail_flame",   "tail_long",
        "tail_puff",  "tail_short", "tail_wisp", "throat",    "tusks",     "whiskers",     "wings"};
    std::string error;
    // A quadruped without extras gives the count that each build below has to exceed.
    const size_t bare = BuildBody(Look("quadruped"), error)->parts.size();
    for (const char* part : parts) {
        // Each part is built alone, so one that adds nothing cannot hide behind another that does.
        std::optional<ModelBody> body = BuildBody(Look("quadruped", {part}), error);
        ASSERT_TRUE(body) << part << ": " << error;
        EXPECT_GT(body->parts.size(), bare) << part << " adds nothing";
    }
}

TEST(BodyPlan, UnknownPlansAndPartsAreRefusedByName) {
    std::string error;
    EXPECT_FALSE(BuildBody(Look("dragon"), error));
    EXPECT_EQ(error, "Monster_Test: unknown plan \"dragon\"");
    // A known part comes first, so the message has to pick out the second name.
    EXPECT_FALSE(BuildBody(Look("quadruped", {"horns", "tail_spiky"}), error));
    // The string still held the first refusal, so an exact match also shows that a new message
    // replaces the old one.
    EXPECT_EQ(error, "Monster_Test: unknown part \"tail_spiky\"");
}

TEST(BodyPlan, LegsAndWingsHangOnPivotsThatSwingInPairs) {
    std::string error;
    std::optional<ModelBody> body = BuildBody(Look("bird", {"wings"}), error);
    ASSERT_TRUE(body) << error;
    // Gives the end iterator when no pivot has the name.
    auto pivot = [&](const std::string& name) {
        return std::find_if(body->pivots.begin(), body->pivots.end(),
                            [&](const ModelPivot& p) { return p.name == name; });
    };
    ASSERT_NE(pivot("HipL"), body->pivots.end());
    ASSERT_NE(pivot("ShoulderR"), body->pivots.end());
    // Half a cycle apart, as with phases 0 and 0.5, so one leg goes forward while the other goes
    // back.
    EXPECT_FLOAT_EQ(std::abs(pivot("HipL")->phase - pivot("HipR")->phase), 0.5f);
    EXPECT_TRUE(pivot("ShoulderL")->wing);
    EXPECT_EQ(pivot("HipL")->position.x, -pivot("HipR")->position.x);
    for (const ModelPart& part : body->parts) {
        // The last letter picks the side: a name ending in L must hang on ShoulderL, one with
        // another ending on ShoulderR.
        if (part.name.starts_with("Wing")) {
            EXPECT_EQ(part.pivot, part.name.back() == 'L' ? "ShoulderL" : "ShoulderR") << part.name;
        }
    }
}

} // namespace
