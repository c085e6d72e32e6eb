/*
 * Takes a monster model from the pool; when the species has no template there, a starter's model
 * stands in, scaled to the species' own table size.
 */
#include "world/WorldModels.h"

#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"

#include <iterator>

namespace {

// Kindlepup, Ripplet and Sproutle, whose models always ship.
constexpr int32_t kStarters[] = {21, 27, 30};

} // namespace

engine::Node* WorldModels::Take(int32_t id_monster, engine::Node* parent) {
    PoolManager* pool = PoolManager::Instance();
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster);
    if (!pool || !row)
        return nullptr;
    if (pool->HasTemplate(row->modelName))
        return pool->GetPoolMonsterModel(id_monster, parent);
    const int32_t stand_in = kStarters[static_cast<uint32_t>(id_monster) % std::size(kStarters)];
    engine::Node* model = pool->GetPoolMonsterModel(stand_in, parent);
    if (model)
        model->SetLocalScale({row->modelScale, row->modelScale, row->modelScale});
    return model;
}
