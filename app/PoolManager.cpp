/*
 * Hands out scene nodes by key, takes them back for reuse, and serves sprite, shader and sound
 * data by name. Init fills m_DicUrl, which maps a key to its package path, and sets up the pool
 * nodes before it loads the asset packages. GetPoolObj takes the front of a key's idle list and
 * has SetPoolObj make more when needed; putPoolObj hides a node and appends it to the list again.
 * Taking and returning must name the same PoolType, since each type has its own lists and pool
 * node, and a node's name must stay its key.
 */
#include "app/PoolManager.h"

#include "app/AdConfirmScreen.h"
#include "app/BundleAssetPackage.h"
#include "app/Item_ClickTips.h"
#include "app/UI_Confirm.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>

namespace {

// A folder below "templates/" and the keys whose packages lie in it; FillFixedRows turns each key
// into one m_DicUrl entry.
struct FolderKeys {
    const char* folder;
    std::initializer_list<const char*> keys;
};

const FolderKeys kFixedRows[] = {
    {"effect", {"Teleport_4"}},
    {"fightobj", {"FightMonsterObj"}},
    {"gameobj", {"GameMonsterObj", "MonsterGroupObj", "NpcBlockObj", "NpcObj", "RoleObj"}},
    {"model/obj", {"Fence"}},
    {"ui", {"UI_Game", "TipsHit"}},
    {"ui/adconfirm", {"UI_AdConfirm"}},
    {"ui/common",
     {"Item_Button", "Item_FMIcon", "Item_Item", "Item_Monster", "Item_Reward", "Item_RewardMoney",
      "Item_StarUseMonster", "Item_Text", "Item_TopMoney", "Item_UseItem", "UI_ChooseMonster"}},
    {"ui/confirm", {"UI_Confirm"}},
    {"ui/fightui",
     {"FightFinishUI", "Item_FightMonsterInfo", "Item_FightChooseMonster", "Item_FightSkill",
      "Item_FightSwitchMonster", "UI_Fight", "UI_FightChooseMonster", "UI_FightChooseSealCard",
      "UI_FightSwitchMonster", "UI_FightUseItem"}},
    {"ui/loadingui", {"LoginUI", "RegisterUI", "UI_LoadingScene"}},
    {"ui/tips", {"Item_ClickTips", "Item_ClickTipsMax", "Item_Tips", "UI_ItemTips", "UI_SkillTips"}},
    {"ui/ui_game/abstate", {"Item_AbState"}},
    {"ui/ui_game/arena", {"Item_ArenaBox", "Item_ArenaGrade", "Item_ArenaRank", "UI_Arena"}},
    {"ui/ui_game/bag", {"Item_UIBag", "UI_Bag"}},
    {"ui/ui_game/connect", {"UI_Connect", "UI_ConnectLost"}},
    {"ui/ui_game/createrole", {"UI_CreateRole"}},
    {"ui/ui_game/dialog", {"UI_Dialog"}},
    {"ui/ui_game/exchangemonster", {"Item_ExchangeMonster", "UI_EMChoosePatch", "UI_ExchangeMonster"}},
    {"ui/ui_game/game", {"Item_UIGame_Mission", "Item_UIGame_Near"}},
    {"ui/ui_game/guide", {"UI_Guide"}},
    {"ui/ui_game/mission", {"Item_DailyMission", "Item_DailyWeek", "UI_Mission"}},
    {"ui/ui_game/monster",
     {"Item_PanelMonster", "Item_UIChooseMonster", "Item_UIMonster", "Item_UIFightMonster", "UI_Monster",
      "UI_MonsterInfo", "UI_MonsterNewInfo", "UI_MonsterSkill", "UI_MonsterUseItem"}},
    {"ui/ui_game/nature", {"Item_NatureTips", "UI_NatureTips"}},
    {"ui/ui_game/reward", {"UI_Reward"}},
    {"ui/ui_game/shop", {"Item_GoldShop", "UI_GoldShop"}},
    {"ui/ui_game/skill", {"Item_Skill", "UI_ChangeSkill"}},
    {"ui/ui_game/switchroleicon", {"Item_RoleIcon", "UI_SwitchRoleIcon"}},
    {"ui/ui_game/user", {"UI_User"}},
};

const char* const kSpritePackages[] = {"image/pack_arena",      "image/pack_button", "image/pack_common",
                                       "image/pack_guide",      "image/pack_item",   "image/pack_menuicon",
                                       "image/pack_monstericon"};
const char* const kShaderPackages[] = {"shader/3dtext_shader"};
const char* const kAudioPackages[] = {"audio/audio_game_1", "audio/audio_fight_1", "audio/sound_button_click",
                                      "audio/sound_button_close"};

constexpr std::string_view kPackageSuffix = ".bundle3d";

template <size_t N> std::vector<std::string> PackageList(const char* const (&paths)[N]) {
    std::vector<std::string> list;
    for (const char* path : paths) {
        list.push_back(std::string(path) + std::string(kPackageSuffix));
    }
    return list;
}

engine::Node* FindInScene(std::string_view path) {
    engine::FrameLoop* loop = engine::FrameLoop::CurrentOrNull();
    return loop ? loop->Scenes().Find(path) : nullptr;
}

// The pool node at a path below the root, made when it is not there yet.
engine::Node* EnsurePath(engine::Node& root, std::string_view path) {
    engine::Node* node = &root;
    while (!path.empty()) {
        // For "NodePool/GameObjPool" the first turn takes "NodePool" and leaves "GameObjPool"; the
        // second finds no slash, takes the whole rest and leaves an empty path, which ends the
        // loop.
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        engine::Node* child = node->FindChild(name);
        node = child ? child : node->CreateChild(std::string(name));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

// The pointer leads into the map itself and stays good until LoadAssets clears that map, so
// callers must not keep it across another Init.
const PoolAsset* FindAsset(const std::map<std::string, PoolAsset, std::less<>>& assets, std::string_view name,
                           std::string_view failure) {
    auto found = assets.find(name);
    if (found == assets.end()) {
        Log::Error(std::string(failure) + std::string(name));
        return nullptr;
    }
    return &found->second;
}

// True for "UI_Confirm" in the GameUI pool, false for "Item_Tips" there and for any key of another
// pool type. GetPoolObj makes no spare copy of such a screen.
bool IsSingleScreen(std::string_view key, PoolType poolType) {
    return poolType == PoolType::GameUI && key.starts_with("UI");
}

} // namespace

PoolManager::PoolManager() {
    ClaimInstance();
}

void PoolManager::OnDestroy() {
    ReleaseInstance();
}

std::string PoolManager::PackagePath(std::string_view folder, std::string_view key) {
    std::string lower(key);
    // Only the key is lowered; the folder is used as given. The lambda takes unsigned char because
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "templates/" + std::string(folder) + "/" + lower + std::string(kPackageSuffix);
}

std::string PoolManager::GetUrl(const std::string& path) const {
    return m_DataDirectory + "/" + path;
}

// The data directory must be set before this call, since the asset packages are opened here
// through GetUrl.
void PoolManager::Init() {
    FillFixedRows();
    InitMonsterModelDic();
    FindPoolNodes();
    listSpriteUrl = PackageList(kSpritePackages);
    listShaderUrl = PackageList(kShaderPackages);
    listAudioUrl = PackageList(kAudioPackages);
    // The sprites are also pictures that images can draw by name.
    LoadAssets(listSpriteUrl, poolSpriteList, [](const engine::AssetPackage& package) {
        engine::TextureLibrary::Instance().AddSprites(package);
    });
    LoadAssets(listShaderUrl, poolShaderList);
    LoadAssets(listAudioUrl, poolAudioList);
}

void PoolManager::FillFixedRows() {
    for (const FolderKeys& row : kFixedRows) {
        for (const char* key : row.keys) {
            m_DicUrl[key] = PackagePath(row.folder, key);
        }
    }
}

// Can be called again once the tables are loaded: entries are assigned by key, so a repeat, or
// several monsters sharing one model, just writes the same path again.
void PoolManager::InitMonsterModelDic() {
    const JsonModule* tables = JsonModule::Instance();
    if (!tables) {
        return;
    }
    for (const MonsterInfoJsonItem& row : tables->listMonsterInfoJson) {
        m_DicUrl[row.modelName] = PackagePath("model/monster", row.modelName);
    }
}

void PoolManager::InitEffectDic(const std::vector<EffectInfoJsonItem>& effects) {
    for (const EffectInfoJsonItem& row : effects) {
        m_DicUrl[row.effectName] = PackagePath("effect", row.effectName);
    }
}

// The scene object pools hang below this manager's own node, while the UI pool hangs below the
// canvas. EnsurePath reuses nodes that are already there, so a second call does not double them.
void PoolManager::FindPoolNodes() {
    engine::Node* own = GetNode();
    if (own) {
        tranGameObjPool = EnsurePath(*own, "NodePool/GameObjPool")->Ref();
        tranFightObjPool = EnsurePath(*own, "NodePool/FightObjPool")->Ref();
        tranEffectPool = EnsurePath(*own, "NodePool/EffectPool")->Ref();
        tranModelRolePool = EnsurePath(*own, "NodePool/ModelRolePool")->Ref();
    }
    engine::Node* canvas = FindInScene("Canvas");
    // Without a canvas tranUIPool is not set here. While PoolNode gives null for GameUI,
    // SetPoolObj makes no UI objects and putPoolObj leaves them where they are.
    if (!canvas) {
        Log::Error("Pool找不到Canvas，界面无处缓存");
        return;
    }
    tranUIPool = EnsurePath(*canvas, "UIPool")->Ref();
}

// Replaces the whole content of the map. Packages are read in list order, and a name that occurs
// again in a later package overwrites the earlier entry. The first package that cannot be opened
// ends the loading: what was read before it stays, the rest of the list is not tried.
void PoolManager::LoadAssets(const std::vector<std::string>& paths,
                             std::map<std::string, PoolAsset, std::less<>>& into,
                             const std::function<void(const engine::AssetPackage&)>& onPackage) {
    into.clear();
    for (const std::string& path : paths) {
        std::unique_ptr<engine::AssetPackage> package = GetAB(path);
        if (!package) {
            Log::Error("资源路径有问题: " + path);
            return;
        }
        for (const std::string& name : package->AssetNames()) {
            // An asset whose text cannot be read is stored with empty data, so looking it up still
            // succeeds.
            into[name] = PoolAsset{name, package->ReadText(name).value_or("")};
        }
        if (onPackage)
            onPackage(*package);
    }
}

std::unique_ptr<engine::AssetPackage> PoolManager::GetAB(const std::string& path) const {
    std::string error;
    std::unique_ptr<BundleAssetPackage> package = BundleAssetPackage::Open(GetUrl(path), error);
    if (!package) {
        Log::Error("读AB出错，url = " + path);
    }
    return package;
}

// Self is PoolManager or const PoolManager, so a single switch serves both Lists and IdleObjects
// and the result is const exactly when the manager is. GameUI leaves the switch and shares the
// final return with any value outside the enumeration.
template <class Self> auto& PoolManager::ListsOf(Self& self, PoolType poolType) {
    switch (poolType) {
    case PoolType::GameObj:
        return self.poolGameObjList;
    case PoolType::FightObj:
        return self.poolFightObjList;
    case PoolType::Effect:
        return self.poolEffectList;
    case PoolType::Model:
        return self.poolModelList;
    case PoolType::GameUI:
        break;
    }
    return self.poolUIList;
}

PoolManager::IdleLists& PoolManager::Lists(PoolType poolType) {
    return ListsOf(*this, poolType);
}

const PoolManager::IdleLists& PoolManager::IdleObjects(PoolType poolType) const {
    return ListsOf(*this, poolType);
}

// The result can be null, so SetPoolObj and putPoolObj test it before use. A new pool type needs a
// case both here and in ListsOf, or it falls through to the UI pool.
engine::Node* PoolManager::PoolNode(PoolType poolType) const {
    switch (poolType) {
    case PoolType::GameObj:
        return tranGameObjPool.Get();
    case PoolType::FightObj:
        return tranFightObjPool.Get();
    case PoolType::Effect:
        return tranEffectPool.Get();
    case PoolType::Model:
        return tranModelRolePool.Get();
    case PoolType::GameUI:
        break;
    }
    return tranUIPool.Get();
}

// Looked up by name on each call, with nothing cached; null when there is no frame loop or no such
// node, and GetPoolObj then leaves the object's parent as it is.
engine::Node* PoolManager::DefaultParent(PoolType poolType) const {
    return FindInScene(poolType == PoolType::GameUI ? "Canvas" : "Controller");
}

// Adds idle objects in one of two ways. A key without a list has its package opened and the
// templates in it instantiated; a key with a list gets a clone of its front object. Cloning needs
// an object that is still idle, so an empty list stays empty, and GetPoolObj therefore asks for a
// copy while one is left.
void PoolManager::SetPoolObj(std::string_view key, PoolType poolType) {
    auto row = m_DicUrl.find(key);
    if (row == m_DicUrl.end()) {
        Log::Error("Pool里并没有该资源路径 key = " + std::string(key));
        return;
    }
    IdleLists& lists = Lists(poolType);
    engine::Node* poolNode = PoolNode(poolType);
    if (!poolNode) {
        Log::Error("Pool节点不存在, key = " + std::string(key));
        return;
    }
    // The name given here is the key of the list, and putPoolObj finds the list by it later. The
    // object is made inactive before it joins the pool node, so it does not show while idle.
    auto place = [&](std::unique_ptr<engine::Node> object, const std::string& name) {
        object->SetName(name);
        object->SetActive(false);
        object->SetLocalPosition({});
        engine::Node* placed = poolNode->AddChild(std::move(object));
        lists[name].push_back(placed->Ref());
    };

    if (auto existing = lists.find(key); existing != lists.end()) {
        engine::Node* first = existing->second.empty() ? nullptr : existing->second.front().Get();
        if (first) {
            place(engine::Prefab::Clone(*first), std::string(key));
        }
        return;
    }
    std::unique_ptr<engine::AssetPackage> package = GetAB(row->second);
    if (!package) {
        Log::Error("资源路径有问题: " + GetUrl(row->second));
        return;
    }
    // One package may hold several templates, and each is listed under its own asset name. Names
    // that already have a list are skipped, so they gain no extra object. The requested key gets a
    // list only if an asset has exactly that name, case included.
    for (const std::string& name : package->AssetNames()) {
        if (lists.contains(name)) {
            continue;
        }
        if (std::unique_ptr<engine::Node> object = engine::Prefab::Instantiate(*package, name)) {
            place(std::move(object), name);
        }
    }
}

// For a repeatable key the first call instantiates one object, clones it to make two, and takes
// the front, leaving one spare. The next call finds that one, clones it again and takes the front.
// After two returns the list holds three and nothing is cloned. A single screen goes from one to
// none, so asking for it while it is shown logs an error and gives null.
engine::Node* PoolManager::GetPoolObj(std::string_view key, PoolType poolType, engine::Node* parent) {
    IdleLists& lists = Lists(poolType);
    if (!lists.contains(key)) {
        SetPoolObj(key, poolType);
    }
    // The iterator stays valid through the SetPoolObj call below, because inserting into a
    // std::map does not invalidate iterators; the added clone is visible through it.
    auto list = lists.find(key);
    if (list != lists.end() && list->second.size() == 1 && !IsSingleScreen(key, poolType)) {
        SetPoolObj(key, poolType);
    }
    if (list == lists.end() || list->second.empty()) {
        Log::Error("Error, 缓存池该预设已用完 key = " + std::string(key));
        return nullptr;
    }
    // The reference is copied before the erase, which destroys the list's own element. An entry
    // whose node is gone is thus dropped from the list even though the call then gives null.
    engine::NodeRef taken = list->second.front();
    list->second.erase(list->second.begin());
    engine::Node* object = taken.Get();
    if (!object) {
        Log::Error("item为null, key = " + std::string(key));
        return nullptr;
    }
    engine::Node* target = parent ? parent : DefaultParent(poolType);
    if (target) {
        object->SetParent(target);
    }
    object->SetActive(true);
    // Position and scale are relative to the parent, so they are set after SetParent. The reset
    // also clears what the last user left, such as the height a tip had risen to.
    object->SetLocalPosition({});
    object->SetLocalScale(engine::Vec3::One());
    // Anchors in opposite corners with zero offsets stretch a screen over its whole parent,
    // whatever the parent's size. Other UI objects, such as "Item_Tips", keep their own anchors
    // and size.
    if (poolType == PoolType::GameUI && object->Name().starts_with("UI")) {
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsets({0, 0}, {0, 0});
        }
    }
    return object;
}

void PoolManager::putPoolObj(engine::Node* object, PoolType poolType) {
    if (!object) {
        return;
    }
    IdleLists& lists = Lists(poolType);
    engine::Node* poolNode = PoolNode(poolType);
    // A node already below its pool node has been returned. Listing it a second time would let two
    // later calls take the same node, so a repeated return does nothing.
    if (!poolNode || object->Parent() == poolNode) {
        return;
    }
    // The search goes by the node's current name. A node renamed while in use, or returned under a
    // pool type that has no list of that name, is reported and stays as it is.
    auto list = lists.find(object->Name());
    if (list == lists.end()) {
        Log::Error("不存在回收的key->" + object->Name());
        return;
    }
    object->SetParent(poolNode);
    object->SetActive(false);
    list->second.push_back(object->Ref());
}

bool PoolManager::HasTemplate(std::string_view key) const {
    auto row = m_DicUrl.find(key);
    if (row == m_DicUrl.end())
        return false;
    std::error_code error;
    // The error_code overload makes a failed file query answer false where the other overload
    // would throw.
    return std::filesystem::is_regular_file(GetUrl(row->second), error);
}

engine::Node* PoolManager::GetPoolMonsterModel(int32_t id_monster, engine::Node* parent) {
    const JsonModule* tables = JsonModule::Instance();
    const MonsterInfoJsonItem* row = tables ? tables->GetMonsterInfoJsonItemById(id_monster) : nullptr;
    if (!row) {
        return nullptr;
    }
    engine::Node* model = GetPoolObj(row->modelName, PoolType::Model, parent);
    // GetPoolObj resets the scale to one, so the table's scale has to be applied after it. A null
    // parent puts the model below "Controller".
    if (model) {
        model->SetLocalScale({row->modelScale, row->modelScale, row->modelScale});
    }
    return model;
}

// If the box cannot be had, the action is neither run nor kept, so callers must not rely on it
// alone for a step that has to happen.
void PoolManager::ShowUIClickTips(const std::string& text, std::function<void()> action) {
    if (auto* tips = ShowUI<Item_ClickTips>("Item_ClickTips")) {
        tips->Init(text, std::move(action));
    }
}

// "UI_Confirm" is a single screen: a request made while it is already shown finds no idle object,
// and its action is dropped.
void PoolManager::ShowUIConfirm(const std::string& text, std::function<void()> action) {
    if (auto* confirm = ShowUI<UI_Confirm>("UI_Confirm")) {
        confirm->Init(text, std::move(action));
    }
}

void PoolManager::ShowUIAdConfirm(AdType type, std::function<void()> actionDiamond,
                                  std::vector<std::string> args) {
    // The component is asked for by the type AdConfirmScreen, and Init is reached only when the
    // taken node has one.
    if (auto* screen = ShowUI<AdConfirmScreen>("UI_AdConfirm")) {
        screen->Init(type, std::move(actionDiamond), std::move(args));
    }
}

// Called from the RequireComponent template in the header. By then the node has already been taken
// and activated, and it is not put back.
void PoolManager::LogMissingComponent(std::string_view key) {
    Log::Error("UI没有该脚本，key = " + std::string(key));
}

const PoolAsset* PoolManager::GetPoolSprite(std::string_view spriteName) const {
    return FindAsset(poolSpriteList, spriteName, "获取Sprite失败，spriteName = ");
}

const PoolAsset* PoolManager::GetPoolShader(std::string_view shaderName) const {
    return FindAsset(poolShaderList, shaderName, "获取Shader失败，shaderName = ");
}

const PoolAsset* PoolManager::GetPoolAudio(std::string_view audioName) const {
    return FindAsset(poolAudioList, audioName, "获取Audio失败，audioName = ");
}
