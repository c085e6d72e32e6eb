/*
 * Checks how the pool creates, hands out and takes back nodes, and how it serves sprites, shaders,
 * sounds, monster models and effects by name. The PoolRulesTest cases write small packages into a
 * temporary folder that the app uses as its data folder, so a package must be written before the
 * first request that needs it. The BuiltPackagesTest cases run on the fixture's default data
 * instead. A failed request shows as a null result, mostly paired with a line in the captured log.
 */
#include "AppFixture.h"
#include "PackageFolder.h"

#include "app/UI_Confirm.h"
#include "config/JsonModule.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Text.h"

#include <algorithm>

#include <filesystem>

namespace {

// PackageFolder must stay the first base: bases are constructed in this order, and AppFixture's
// constructor already needs the folder's path.
class PoolRulesTest : protected PackageFolder, public AppFixture {
protected:
    // Clearing the log drops whatever starting the app wrote, so a case that expects no errors
    // judges only its own requests.
    PoolRulesTest() : AppFixture(folder.Path().string()) { log.Clear(); }

    // The key's package, as the pool's table places it, holding one template of the key.
    void WriteTemplateOf(const std::string& key) { Write(pool->dicUrl().at(key), {{key, Template(key)}}); }
};

TEST_F(PoolRulesTest, FirstRequestLoadsThePackageOnceAndKeepsACopiedSpare) {
    WriteTemplateOf("Item_Text");
    engine::Node* first = pool->GetPoolObj("Item_Text", PoolType::GameUI);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), canvasNode);
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(first->Name(), "Item_Text");
    // One request made two nodes: the one handed out and one left idle as the source for later
    // copies.
    EXPECT_EQ(Idle(PoolType::GameUI, "Item_Text"), 1u);

    // Later objects are copies of the spare: the package is not read again.
    std::filesystem::remove(folder.Path() / pool->dicUrl().at("Item_Text"));
    engine::Node* second = pool->GetPoolObj("Item_Text", PoolType::GameUI);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second->GetComponent<engine::Text>(), nullptr);
    // The count is still one after the second request, so a copy was made to replace the node that
    // went out.
    EXPECT_EQ(Idle(PoolType::GameUI, "Item_Text"), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A key and whether the pool keeps an idle copy of it beyond the node it hands out.
struct TopUpCase {
    const char* key;
    bool keepsSpare;
};

class PoolTopUpTest : public PoolRulesTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(PoolTopUpTest, OnlyScreensWhoseKeyBeginsWithUIExistOnce) {
    const TopUpCase& c = GetParam();
    WriteTemplateOf(c.key);
    ASSERT_NE(pool->GetPoolUI(c.key), nullptr);
    // For LoginUI the first request leaves one idle node and the second succeeds. For UI_Confirm
    // it leaves none and the second yields null. "UI" elsewhere in the key, as in LoginUI, does
    // not count.
    EXPECT_EQ(Idle(PoolType::GameUI, c.key), c.keepsSpare ? 1u : 0u);
    EXPECT_EQ(pool->GetPoolUI(c.key) != nullptr, c.keepsSpare);
}

INSTANTIATE_TEST_SUITE_P(Keys, PoolTopUpTest,
                         ::testing::Values(TopUpCase{"LoginUI", true}, TopUpCase{"RegisterUI", true},
                                           TopUpCase{"FightFinishUI", true}, TopUpCase{"Item_Tips", true},
                                           TopUpCase{"UI_Confirm", false},
                                           TopUpCase{"UI_LoadingScene", false}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(PoolRulesTest, AShownSingleScreenIsRefusedUntilItIsReturned) {
    WriteTemplateOf("UI_Confirm");
    engine::Node* shown = pool->GetPoolUI("UI_Confirm");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pool->GetPoolUI("UI_Confirm"), nullptr);
    // Exactly one line is expected, because the first request succeeded and only the second was
    // refused.
    EXPECT_EQ(log.Count(LogLevel::Error, "Error, 缓存池该预设已用完 key = UI_Confirm"), 1);

    pool->putPoolObj(shown, PoolType::GameUI);
    EXPECT_FALSE(shown->IsActiveSelf());
    // The same pointer comes back: the returned node itself is reused, not a fresh copy.
    EXPECT_EQ(pool->GetPoolUI("UI_Confirm"), shown);
}

TEST_F(PoolRulesTest, ReturningTwiceLeavesOneIdleEntry) {
    WriteTemplateOf("UI_Confirm");
    engine::Node* shown = pool->GetPoolUI("UI_Confirm");
    pool->putPoolObj(shown, PoolType::GameUI);
    // Without a check for nodes already idle, this second return would list the node twice, and
    // two later requests could then share one screen.
    pool->putPoolObj(shown, PoolType::GameUI);
    EXPECT_EQ(Idle(PoolType::GameUI, "UI_Confirm"), 1u);
}

TEST_F(PoolRulesTest, ObjectsGoUnderTheCanvasTheControllerOrTheParentGiven) {
    WriteTemplateOf("UI_Confirm");
    WriteTemplateOf("RoleObj");
    WriteTemplateOf("Item_Text");

    engine::Node* screen = pool->GetPoolUI("UI_Confirm");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Parent(), canvasNode);
    // Anchors at the parent's opposite corners with zero offsets stretch the screen over the whole
    // canvas, whatever size its template gives.
    auto* rect = screen->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), engine::Vec2(0, 0));

    engine::Node* role = pool->GetPoolObj("RoleObj", PoolType::GameObj);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->Parent(), controller);

    // An explicit parent takes the place of the canvas, and the item sits at that parent's origin
    // at its normal scale.
    engine::Node* item = pool->GetPoolObj("Item_Text", PoolType::GameUI, screen);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), screen);
    EXPECT_EQ(item->LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(item->LocalScale(), engine::Vec3::One());

    // A returned node leaves the controller for the holder of its pool type, so it no longer
    // follows its former parent.
    pool->putPoolObj(role, PoolType::GameObj);
    EXPECT_EQ(role->Parent(), root->Find("NodePool/GameObjPool"));
}

TEST_F(PoolRulesTest, APackageOfSeveralTemplatesFillsEveryKey) {
    // The package is found through the first key only, yet it carries a template for the second as
    // well.
    Write(pool->dicUrl().at("GameMonsterObj"),
          {{"GameMonsterObj", Template("GameMonsterObj")}, {"MonsterGroupObj", Template("MonsterGroupObj")}});
    ASSERT_NE(pool->GetPoolObj("GameMonsterObj", PoolType::GameObj), nullptr);
    // MonsterGroupObj has not been requested yet, so its idle node can only come from loading the
    // other key's package.
    EXPECT_EQ(Idle(PoolType::GameObj, "MonsterGroupObj"), 1u);
    EXPECT_NE(pool->GetPoolObj("MonsterGroupObj", PoolType::GameObj), nullptr);
    EXPECT_EQ(Idle(PoolType::GameObj, "MonsterGroupObj"), 1u);
}

TEST_F(PoolRulesTest, FailuresAreLoggedAndYieldNone) {
    // This key is missing from the pool's path table, so the request fails before a package is
    // looked for.
    EXPECT_EQ(pool->GetPoolUI("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool里并没有该资源路径 key = Nothing"));

    // This key is in the table but its package was not written, so the failure comes from reading
    // the file and is logged with both the relative and the full path.
    EXPECT_EQ(pool->GetPoolUI("Item_Item"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "读AB出错，url = templates/ui/common/item_item.bundle3d"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "资源路径有问题: " + pool->GetUrl("templates/ui/common/item_item.bundle3d")));

    // The error names the node, which shows that a returned node's name serves as its pool key. An
    // unknown one is left where it was.
    engine::Node* stranger = canvasNode->CreateChild("Stranger");
    pool->putPoolObj(stranger, PoolType::GameUI);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "不存在回收的key->Stranger"));
    EXPECT_EQ(stranger->Parent(), canvasNode);

    WriteTemplateOf("Item_Text");
    // The package loads, but its template has only a Text component, so the typed request finds no
    // UI_Confirm on the node and yields null.
    EXPECT_EQ(pool->GetPoolObj<UI_Confirm>("Item_Text", PoolType::GameUI), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI没有该脚本，key = Item_Text"));
}

TEST_F(PoolRulesTest, ADestroyedIdleObjectIsReported) {
    WriteTemplateOf("UI_Confirm");
    engine::Node* shown = pool->GetPoolUI("UI_Confirm");
    pool->putPoolObj(shown, PoolType::GameUI);
    // The node is destroyed while the pool still lists it as idle. The next request must notice
    // this rather than hand out a dead node.
    shown->Destroy();
    app.RunFrames(1, kFrame);
    EXPECT_EQ(pool->GetPoolUI("UI_Confirm"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "item为null, key = UI_Confirm"));
}

TEST_F(PoolRulesTest, AMissingSpritePackageStopsLoadingSprites) {
    // The arena and common packages are written but the button one is not. Loading goes in the
    // order arena, button, common and stops at the gap, so panel_bg is not served although its
    // package exists.
    Write("image/pack_arena.bundle3d", {{"arena_box", "{}"}});
    Write("image/pack_common.bundle3d", {{"panel_bg", "{}"}});
    pool->Init();
    EXPECT_NE(pool->GetPoolSprite("arena_box"), nullptr);
    EXPECT_EQ(pool->GetPoolSprite("panel_bg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "资源路径有问题: image/pack_button.bundle3d"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取Sprite失败，spriteName = panel_bg"));
}

TEST_F(PoolRulesTest, MonsterModelsComeScaledByTheirTableRow) {
    JsonModule tables(SB_TEST_DATA_DIR);
    ASSERT_TRUE(tables.Init());
    pool->InitMonsterModelDic();
    // Name, package path and scale all come from this row, so the case holds for whatever the
    // table lists first.
    const MonsterInfoJsonItem& row = tables.listMonsterInfoJson.front();
    // The package is written after the dictionary is filled but before the model is requested,
    // which is when it is read.
    Write(PoolManager::PackagePath("model/monster", row.modelName),
          {{row.modelName, Template(row.modelName)}});

    engine::Node* model = pool->GetPoolMonsterModel(row.id, controller);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), row.modelName);
    EXPECT_EQ(model->LocalScale(), engine::Vec3(row.modelScale, row.modelScale, row.modelScale));
    // An id with no table row yields null.
    EXPECT_EQ(pool->GetPoolMonsterModel(-5, controller), nullptr);
}

TEST_F(PoolRulesTest, EffectsArePackedUnderTheEffectFolder) {
    // Filling the dictionary needs no package on disk. The key keeps its case while the file name
    // is lowered: Hit_Fire becomes hit_fire.bundle3d.
    pool->InitEffectDic({EffectInfoJsonItem{1, "Hit_Fire", 0, 0, 0, 0}});
    EXPECT_EQ(pool->dicUrl().at("Hit_Fire"), "templates/effect/hit_fire.bundle3d");
}

using BuiltPackagesTest = AppFixture;

TEST_F(BuiltPackagesTest, SpritesShadersAndSoundsAreServedByName) {
    EXPECT_NE(pool->GetPoolSprite("btn_blue"), nullptr);
    EXPECT_NE(pool->GetPoolShader("3dtext_shader"), nullptr);
    for (const char* clip : {"audio_game_1", "audio_fight_1", "sound_button_click", "sound_button_close"}) {
        EXPECT_NE(pool->GetPoolAudio(clip), nullptr) << clip;
    }
    // This must come before the lookups below, which log errors on purpose.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    EXPECT_EQ(pool->GetPoolShader("nope"), nullptr);
    EXPECT_EQ(pool->GetPoolAudio("nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取Shader失败，shaderName = nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取Audio失败，audioName = nope"));
}

// The seconds until the effect's last particle has gone; every layer must end by then.
float PlayLength(const engine::Node& effect) {
    // Layers run side by side, so the longest one counts, not their sum. A delay of 0.2, a
    // duration of 0.5 and a lifetime of 0.8 give 1.5, since a particle born at the very end still
    // lives its full lifetime. An effect without layers gives 0.
    float length = 0;
    for (const engine::ParticleEffect* layer : effect.GetComponentsInChildren<engine::ParticleEffect>(true)) {
        EXPECT_FALSE(layer->Looping()) << effect.Name() << ": a looping layer never ends";
        length = std::max(length, layer->Delay() + layer->Duration() + layer->Lifetime());
    }
    return length;
}

TEST_F(BuiltPackagesTest, EveryTableEffectAndTheSealRingAreServedAndEndBeforeTheyAreRemoved) {
    JsonModule tables(SB_TEST_DATA_DIR);
    ASSERT_TRUE(tables.Init());
    ASSERT_EQ(tables.listEffectInfoJson.size(), 50u);
    pool->InitEffectDic(tables.listEffectInfoJson);
    for (const EffectInfoJsonItem& row : tables.listEffectInfoJson) {
        engine::Node* effect = pool->GetPoolObj(row.effectName, PoolType::Effect);
        ASSERT_NE(effect, nullptr) << row.effectName;
        // Checked separately because an effect without layers would have length 0 and pass the
        // next check.
        EXPECT_FALSE(effect->GetComponentsInChildren<engine::ParticleEffect>(true).empty()) << row.effectName;
        // The small margin absorbs rounding in the float sums.
        EXPECT_LE(PlayLength(*effect), row.deleteTime + 1e-4f) << row.effectName;
    }
    // The ring's length is not held against a removal time here; it must only play for a while and
    // have no looping layer.
    engine::Node* ring = pool->GetPoolObj("Teleport_4", PoolType::Effect);
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(PlayLength(*ring), 0);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

} // namespace
