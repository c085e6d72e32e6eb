/*
 * Builds the battle scene for the tests and drives it frame by frame on a headless loop. The
 * constructor sets up tables, components, scene nodes and the listeners that feed the counters.
 * Monster and Picture turn plain entries into the records a battle is entered with; Enter,
 * PlayRound and PlaySwitch hand such records over and step the loop. Dialog lines are collected in
 * Step, so a line that shows only during a direct app.RunFrames call does not reach the dialogs
 * list.
 */
#include "BattleStage.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "state/MonsterInfo.h"

BattleStage::BattleStage() {
    // Seed and language are fixed so that random draws repeat from run to run and the Chinese
    // lines written out in the tests match.
    Common::SeedRandom(20261226);
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    tables = std::make_unique<JsonModule>(SB_TEST_DATA_DIR);
    EXPECT_TRUE(tables->Init());
    RegisterAppComponents();
    RegisterBattleUiComponents();
    RegisterStateTileComponents();
    RegisterStateUiComponents();
    // The builder is empty because the constructor creates the nodes itself once the scene is
    // active.
    app.Scenes().Register("GameScene", [](engine::Scene&) {});
    app.Scenes().LoadScene("GameScene");
    engine::Scene& scene = *app.Scenes().ActiveScene();
    canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({1280, 720});
    scene.CreateNode("Controller");
    scene.CreateNode("Main Camera")->AddComponent<engine::Camera>();
    engine::Node* root = scene.CreateNode("ParentManager");
    game = root->AddComponent<GameManager>();
    pool = root->AddComponent<PoolManager>();
    root->AddComponent<TipsModule>();
    root->AddComponent<AudioModule>()->UseBackend(std::make_unique<engine::NullAudioBackend>());
    pool->SetDataDirectory(SB_TEST_DATA_DIR);
    pool->Init();
    pool->InitEffectDic(tables->listEffectInfoJson);
    app.RunFrames(1, kFrame);
    // Entries with owner 5 thereby belong to the local player, and the name set below is the one
    // Picture gives to our role.
    game->id_info = kLocal;
    game->roleInfo->userName = "me";

    engine::Node* stage = scene.CreateNode("NodeFight");
    stage->SetLocalPosition({0, -100, 0});
    stage->CreateChild("NodeOur");
    stage->CreateChild("NodeEnemys");
    stage->AddComponent<FightController>();
    stage->AddComponent<FightAllActionController>();
    app.RunFrames(1, kFrame);

    // The fixture's address is the key under which the destructor removes these listeners again.
    EventCenter::AddListener<>(EventListenerType::RoundFinish, this, [this] { ++roundsFinished; });
    EventCenter::AddListener<>(EventListenerType::SwitchMonsterFinish, this, [this] { ++switchesFinished; });
    FightHandOff::SetWorldSide({[this] { ++backToWorld; }});
}

// The callbacks set by the constructor capture this fixture, so they are taken out before it is
// gone; a later broadcast would otherwise call into a destroyed object.
BattleStage::~BattleStage() {
    FightHandOff::SetWorldSide({});
    EventCenter::RemoveListener<>(EventListenerType::RoundFinish, this);
    EventCenter::RemoveListener<>(EventListenerType::SwitchMonsterFinish, this);
}

// Joins the entry into the '#'-separated record, whose first part is the monster's own
// '$'-separated string. {50, 27, 5, 0, 0, 0} gives
// "50$27$5$1$1$1$1$1_0$$5$0$40$40$20$20$20$20$20$10001_10002_-1_-1#0#0#0#True#-1#". Empty abStates
// leave two '$' side by side, which keeps the later fields in place. The fixed 40 before the hp is
// the maximum.
FightMonsterData BattleStage::Monster(const Entry& e) {
    FightMonsterData record;
    record.id_monsterSql = e.id;
    const std::string monster = std::to_string(e.id) + "$" + std::to_string(e.species) + "$" +
                                std::to_string(e.owner) + "$1$1$1$1$1_" + std::to_string(e.pos) + "$" +
                                e.abStates + "$5$0$40$" + std::to_string(e.hp) +
                                "$20$20$20$20$20$10001_10002_-1_-1";
    record.fightMonsterData = monster + "#" + std::to_string(e.team) + "#" + std::to_string(e.pos) + "#" +
                              std::to_string(e.fightPos) + "#" + (e.team == 0 ? "True" : "False") + "#-1#";
    return record;
}

// Our side becomes the first team and the other the second, with one role each. Entry::team is
// written into the monster strings unchecked, so callers have to set 0 for ours and 1 for theirs
// to match.
FightData BattleStage::Picture(const std::vector<Entry>& ours, const std::vector<Entry>& theirs,
                               FightState state, int32_t round) {
    FightData data;
    data.id_fight = 9;
    data.fightType = static_cast<int32_t>(FightType::WildMonster);
    data.curFightState = static_cast<int32_t>(state);
    data.curRound = round;
    for (const auto* side : {&ours, &theirs}) {
        FightRoleData role;
        role.userName = side == &ours ? "me" : "";
        for (const Entry& e : *side)
            role.listFMData.push_back(Monster(e));
        FightTeamData team;
        team.listFRData.push_back(std::move(role));
        data.listTeamData.push_back(std::move(team));
    }
    return data;
}

// Compares the text after each frame with the last line recorded, so a line that stays on screen
// is stored once, while A, B, A gives three entries. A line that comes and goes within one frame
// is missed.
void BattleStage::Step(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        app.RunFrames(1, kFrame);
        const std::string& text = Screen().DialogText();
        if (!text.empty() && (dialogs.empty() || dialogs.back() != text))
            dialogs.push_back(text);
    }
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more at the end for a change made by the last frame.
bool BattleStage::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kFrame) {
        if (condition())
            return true;
        Step(kFrame);
    }
    return condition();
}

void BattleStage::Enter(const FightData& data) {
    FightHandOff::EnterFight(data);
    Step(kFrame);
    // Lines from entering the battle are dropped, so a test sees what its own records produce.
    dialogs.clear();
}

// The count is taken before the broadcast and the old line blanked, so neither an earlier round
// nor a leftover text is taken for this one. The wait also ends on backToWorld, since a successful
// escape raises that and not roundsFinished. A test that plays on after an escape has to reset
// backToWorld first, or the wait ends at once.
void BattleStage::PlayRound(const FightData& picture, const std::vector<std::string>& records,
                            float maxSeconds) {
    const int before = roundsFinished;
    Screen().SetDiaLog("");
    dialogs.clear();
    EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, picture, records);
    EXPECT_TRUE(StepUntil([&] { return roundsFinished > before || backToWorld > 0; }, maxSeconds));
}

// Works as PlayRound does, but waits for SwitchMonsterFinish alone.
void BattleStage::PlaySwitch(const FightData& picture, const std::vector<std::string>& records,
                             float maxSeconds) {
    const int before = switchesFinished;
    Screen().SetDiaLog("");
    dialogs.clear();
    EventCenter::BroadCast(EventListenerType::UpdateFightSwitchData, picture, records);
    EXPECT_TRUE(StepUntil([&] { return switchesFinished > before; }, maxSeconds));
}

// An unknown id or an entry without a monster gives -999, so that a missing monster is not
// mistaken for a fallen one at 0.
int32_t BattleStage::Hp(int32_t id) const {
    const FightMonsterInfo* entry = Fight().GetFMInfoById(id);
    return entry && entry->monsterInfo ? entry->monsterInfo->curHp : -999;
}

std::string BattleStage::Name(int32_t species) const {
    return Text(tables->GetMonsterInfoJsonItemById(species)->idL_name);
}
