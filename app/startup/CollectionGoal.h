#pragma once

#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplaySteps.h"
#include "app/startup/AutoplayWalkBack.h"
#include "app/startup/SealCardCatch.h"
#include "base/Vec3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MonsterInfo;

// The collection goal: it buys a superior seal card and a berry in the gold shop, catches a wild
// monster with the card, as a player would, for a second monster to work with; then through the
// monster, bag and profile screens it feeds the berry, puts the caught monster in the team and takes it out
// again, reorders the team by dragging, promotes the starter with a material monster, decomposes the caught
// monster, meets the refusals on the way (the last team member, a promotion without its material,
// decomposing a team member, a re-roll without diamonds), re-rolls the individual values with videos until
// their diamonds pay for one more, exchanges fragments for a monster and switches the portrait, then prints
// the state the server sent back. The promotion and the exchange need the server's starting stock (star
// sand, gold, a 1-star copy of the starter, fragments).
class CollectionGoal : public AutoplayGoal {
public:
    CollectionGoal();

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    void AddSteps();
    // The promotion page's preview, a refusal without the material, the material chosen on the
    // chooser, and the promotion, checked against the preview.
    void AddPromotion();
    // The species fragments chosen in the bag lead through the exchange screens to the new monster.
    void AddExchange();
    // Picks the shop's offer, buys one and waits for it in the bag.
    void AddPurchase(const std::string& what, int offer, int32_t id_item);

    // Ticks the catch goal inside this one; true once it caught.
    bool Catch(Context& context);
    // The panel's shown monster is the one wanted, after the list's next or previous button.
    bool Select(Context& context, const MonsterInfo* wanted, const std::string& button);

    std::unique_ptr<SealCardCatch> m_Catch = std::make_unique<SealCardCatch>();
    bool m_Caught = false;
    int32_t m_StarterId = -1;
    int32_t m_CaughtId = -1;
    std::optional<Vec3> m_CatchStart;
    int32_t m_SandBefore = 0;
    int32_t m_OwnedBefore = 0;
    int32_t m_DiamondsBefore = 0;
    int32_t m_StarsBefore = 0;
    int32_t m_MaterialId = -1;
    std::vector<std::string> m_PreviewStats;

    AutoplaySteps m_Steps{"collection"};
    // Back to where the catch began, before the screens to come.
    AutoplayWalkBack m_WalkBack{m_Steps, "a wild monster met on the way back", "collection: way back: "};

    int32_t m_GoldBefore = 0;
    int32_t m_ExpBefore = 0;
    int32_t m_LevelBefore = 0;
    std::string m_AttrBefore;
};
