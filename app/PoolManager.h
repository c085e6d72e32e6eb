#pragma once

#include "app/PoolAsset.h"
#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "state/Define.h"
#include "state/DefineClient.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetPackage;
}
struct EffectInfoJsonItem;

// Every screen, list item and scene object comes from here and goes back here; nothing is
// destroyed during the run. Objects are made from prefab templates in packages on first demand;
// a key that can appear several times keeps one idle spare, made by copying an instance. A
// screen key of the GameUI pool that begins with "UI" exists once.
//
// Package paths are relative to the data folder: "templates/ui/confirm/ui_confirm.bundle3d".
class PoolManager : public engine::Component, public FirstInstance<PoolManager> {
public:
    using IdleLists = std::map<std::string, std::vector<engine::NodeRef>, std::less<>>;

    // The first pool manager made becomes the instance until it or its node is destroyed.
    PoolManager();

    void SetDataDirectory(std::string dataDirectory) { m_DataDirectory = std::move(dataDirectory); }
    const std::string& DataDirectory() const { return m_DataDirectory; }

    // Fills the package table (the fixed rows and, once the tables are loaded, the monster models),
    // finds (or makes) the pool nodes, loads the sprite, shader and sound packages in that order.
    void Init();
    // One package row per monster type of the monster table, keyed by the row's model name.
    void InitMonsterModelDic();
    // One package row per effect, keyed by the effect name; the configuration store calls it.
    void InitEffectDic(const std::vector<EffectInfoJsonItem>& effects);

    // An object of the key, active, under the parent (or "Canvas" for GameUI and "Controller"
    // otherwise), at local position zero and scale one; none (and an error logged) when it cannot
    // be had.
    engine::Node* GetPoolObj(std::string_view key, PoolType poolType, engine::Node* parent = nullptr);
    // The component T of the taken object; none, with "UI没有该脚本，key = " logged, when it lacks it.
    template <class T>
    T* GetPoolObj(std::string_view key, PoolType poolType, engine::Node* parent = nullptr) {
        return RequireComponent<T>(GetPoolObj(key, poolType, parent), key);
    }
    // Whether the key names a template whose package is there; asks quietly, for buttons whose
    // screens may not be built yet.
    bool HasTemplate(std::string_view key) const;
    engine::Node* GetPoolUI(std::string_view key, engine::Node* parent = nullptr) {
        return GetPoolObj(key, PoolType::GameUI, parent);
    }
    template <class T> T* ShowUI(std::string_view key, engine::Node* parent = nullptr) {
        return GetPoolObj<T>(key, PoolType::GameUI, parent);
    }
    // The click-to-dismiss tip box "Item_ClickTips"; the action runs when it is closed.
    void ShowUIClickTips(const std::string& text, std::function<void()> action = {});
    // The confirmation dialog "UI_Confirm"; the action runs on confirm.
    void ShowUIConfirm(const std::string& text, std::function<void()> action);
    // The choice screen "UI_AdConfirm" between paying with diamonds (the action) and a rewarded
    // video of the type with its arguments.
    void ShowUIAdConfirm(AdType type, std::function<void()> actionDiamond, std::vector<std::string> args);

    // Hides the object: back under its pool's node, inactive, at the end of its key's idle list.
    void putPoolObj(engine::Node* object, PoolType poolType);

    // The monster type's model under the parent, scaled by the table's model scale; none when
    // the type has no row.
    engine::Node* GetPoolMonsterModel(int32_t id_monster, engine::Node* parent);

    // Opens a package by its path; none (and "读AB出错，url = " logged) when it cannot be read.
    std::unique_ptr<engine::AssetPackage> GetAB(const std::string& path) const;

    const PoolAsset* GetPoolSprite(std::string_view spriteName) const;
    const PoolAsset* GetPoolShader(std::string_view shaderName) const;
    const PoolAsset* GetPoolAudio(std::string_view audioName) const;

    // The file location of a package path.
    std::string GetUrl(const std::string& path) const;
    // The package path of a key in a folder: "templates/" + folder + "/" + lower-case key + ".bundle3d".
    static std::string PackagePath(std::string_view folder, std::string_view key);

    const std::map<std::string, std::string, std::less<>>& dicUrl() const { return m_DicUrl; }
    // The idle objects of a pool type, for inspection.
    const IdleLists& IdleObjects(PoolType poolType) const;

protected:
    void OnDestroy() override;

private:
    template <class T> static T* RequireComponent(engine::Node* object, std::string_view key) {
        if (!object)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (!component)
            LogMissingComponent(key);
        return component;
    }
    static void LogMissingComponent(std::string_view key);

    void FillFixedRows();
    void FindPoolNodes();
    void SetPoolObj(std::string_view key, PoolType poolType);
    // onPackage sees each package after its assets are read.
    void LoadAssets(const std::vector<std::string>& paths,
                    std::map<std::string, PoolAsset, std::less<>>& into,
                    const std::function<void(const engine::AssetPackage&)>& onPackage = {});
    template <class Self> static auto& ListsOf(Self& self, PoolType poolType);
    IdleLists& Lists(PoolType poolType);
    engine::Node* PoolNode(PoolType poolType) const;
    engine::Node* DefaultParent(PoolType poolType) const;

    std::string m_DataDirectory = ".";
    std::map<std::string, std::string, std::less<>> m_DicUrl;
    IdleLists poolGameObjList;
    IdleLists poolFightObjList;
    IdleLists poolEffectList;
    IdleLists poolModelList;
    IdleLists poolUIList;
    engine::NodeRef tranGameObjPool;
    engine::NodeRef tranFightObjPool;
    engine::NodeRef tranEffectPool;
    engine::NodeRef tranModelRolePool;
    engine::NodeRef tranUIPool;
    std::vector<std::string> listSpriteUrl;
    std::vector<std::string> listShaderUrl;
    std::vector<std::string> listAudioUrl;
    std::map<std::string, PoolAsset, std::less<>> poolSpriteList;
    std::map<std::string, PoolAsset, std::less<>> poolShaderList;
    std::map<std::string, PoolAsset, std::less<>> poolAudioList;
};
