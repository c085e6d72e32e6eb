#pragma once

#include "config/ConfigTables.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define SB_DECLARE_TABLE_LIST(Document, list) std::vector<Document::Row> list;

// The configuration tables: loaded once from DATA/json/NAME.bundle3d, kept in file order,
// read-only afterwards. Lookups scan from the first row, so a repeated id hides later rows;
// a lookup that finds nothing logs the table's error line and returns null.
class JsonModule {
public:
    using EffectIndexBuilder = std::function<void(const std::vector<EffectInfoJsonItem>&)>;

    // The first module created becomes the instance until it is destroyed.
    explicit JsonModule(std::string dataDirectory = ".");
    ~JsonModule();
    JsonModule(const JsonModule&) = delete;
    JsonModule& operator=(const JsonModule&) = delete;
    static JsonModule* Instance() { return s_Instance; }

    void SetDataDirectory(std::string dataDirectory) { m_DataDirectory = std::move(dataDirectory); }
    const std::string& DataDirectory() const { return m_DataDirectory; }
    // Called at the end of Init with the effect table, for the pool manager's effect index.
    void SetEffectIndexBuilder(EffectIndexBuilder builder) { m_EffectIndexBuilder = std::move(builder); }

    // Loads the twenty tables in their fixed order; false when any of them failed (and was logged).
    bool Init();
    // The text of a table's package (its first entry), or nothing when the package cannot be opened.
    std::optional<std::string> LoadJson(std::string_view jsonName) const;
    // Empties every table; for tests.
    void Reset();

    const AbStateInfoJsonItem* GetAbStateInfoJsonItemById(int32_t id) const;
    const ArenaGradeInfoJsonItem* GetArenaGradeInfoJsonItemById(int32_t id) const;
    const AdInfoJsonItem* GetAdInfoJsonItemById(int32_t id) const;
    const ButtonInfoJsonItem* GetButtonInfoJsonItemById(int32_t id) const;
    const CharacterInfoJsonItem* GetCharacterInfoJsonItemById(int32_t id) const;
    const MissionInfoJsonItem* GetMissionInfoJsonItemById(int32_t id) const;
    const DialogInfoJsonItem* GetDialogInfoJsonItemById(int32_t id) const;
    const EffectInfoJsonItem* GetEffectInfoJsonItemById(int32_t id) const;
    const MonsterInfoJsonItem* GetMonsterInfoJsonItemById(int32_t id) const;
    const MonsterStarInfoJsonItem* GetMonsterStarInfoJsonItemByStar(int32_t level_star) const;
    const PlotLevelInfoJsonItem* GetPlotLevelInfoJsonItemById(int32_t id) const;
    const NatureInfoJsonItem* GetNatureInfoJsonItemById(int32_t id) const;
    const NpcInfoJsonItem* GetNpcInfoJsonItemById(int32_t id) const;
    const SkillInfoJsonItem* GetSkillInfoJsonItemById(int32_t id) const;
    const ItemInfoJsonItem* GetItemInfoJsonItemById(int32_t id) const;
    const LanguageInfoJsonItem* GetLanguageInfoJsonItemById(int32_t id) const;
    const MonsterGroupInfoJsonItem* GetMonsterGroupInfoJsonItemById(int32_t id) const;

    // Every item row of the type, in file order; empty (and silent) when there is none.
    std::vector<const ItemInfoJsonItem*> GetItemInfoJsonItemByItemType(int32_t itemType) const;
    // The row's text in the current language, "" when the row is missing.
    std::string GetLanguageStrById(int32_t id) const;

    SB_CONFIG_TABLES(SB_DECLARE_TABLE_LIST)

private:
    template <class Document> bool LoadTable(std::vector<typename Document::Row>& list) const;

    // Atomic because a client that hosts the server in-process makes and drops modules on two threads.
    static std::atomic<JsonModule*> s_Instance;
    std::string m_DataDirectory;
    EffectIndexBuilder m_EffectIndexBuilder;
};

#undef SB_DECLARE_TABLE_LIST
