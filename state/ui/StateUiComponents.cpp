/*
 * Ties screen and tile classes to the names by which they are looked up, then hands two screen
 * openers to the session modules. The pool calls in the screens ask for their tiles and follow-up
 * screens by these same strings. The function only fills registries and setters; it opens no
 * screen itself.
 */
#include "state/ui/StateUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "net/session/ClientOtherModule.h"
#include "net/session/ClientRewardModule.h"
#include "state/ui/Item_ExchangeMonster.h"
#include "state/ui/Item_GoldShop.h"
#include "state/ui/Item_NatureTips.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_Skill.h"
#include "state/ui/Item_StarUseMonster.h"
#include "state/ui/Item_UIBag.h"
#include "state/ui/Item_UIMonster.h"
#include "state/ui/Item_UseItem.h"
#include "state/ui/UI_Bag.h"
#include "state/ui/UI_ChangeSkill.h"
#include "state/ui/UI_ChooseMonster.h"
#include "state/ui/UI_EMChoosePatch.h"
#include "state/ui/UI_ExchangeMonster.h"
#include "state/ui/UI_GoldShop.h"
#include "state/ui/UI_Monster.h"
#include "state/ui/UI_MonsterInfo.h"
#include "state/ui/UI_MonsterNewInfo.h"
#include "state/ui/UI_MonsterSkill.h"
#include "state/ui/UI_MonsterUseItem.h"
#include "state/ui/UI_NatureTips.h"
#include "state/ui/UI_Reward.h"
#include "state/ui/UI_SkillTips.h"
#include "state/ui/UI_User.h"

void RegisterStateUiComponents() {
    using engine::ComponentRegistry;
    // The compiler checks the class but not the string, so a misspelt name still builds and shows
    // up only when something asks for it. A renamed class needs its string here, the pool calls
    // and the FindComponent paths looked at together.
    ComponentRegistry::Register<Item_ExchangeMonster>("Item_ExchangeMonster");
    ComponentRegistry::Register<Item_GoldShop>("Item_GoldShop");
    ComponentRegistry::Register<Item_NatureTips>("Item_NatureTips");
    ComponentRegistry::Register<Item_PanelMonster>("Item_PanelMonster");
    ComponentRegistry::Register<Item_Skill>("Item_Skill");
    ComponentRegistry::Register<Item_StarUseMonster>("Item_StarUseMonster");
    ComponentRegistry::Register<Item_UIBag>("Item_UIBag");
    ComponentRegistry::Register<Item_UIMonster>("Item_UIMonster");
    ComponentRegistry::Register<Item_UseItem>("Item_UseItem");
    ComponentRegistry::Register<UI_Bag>("UI_Bag");
    // This class also implements ChangeSkillScreen, so code that knows only that interface can
    // fill the screen from a ChangeSkillInfo.
    ComponentRegistry::Register<UI_ChangeSkill>("UI_ChangeSkill");
    ComponentRegistry::Register<UI_ChooseMonster>("UI_ChooseMonster");
    ComponentRegistry::Register<UI_EMChoosePatch>("UI_EMChoosePatch");
    ComponentRegistry::Register<UI_ExchangeMonster>("UI_ExchangeMonster");
    ComponentRegistry::Register<UI_GoldShop>("UI_GoldShop");
    ComponentRegistry::Register<UI_Monster>("UI_Monster");
    ComponentRegistry::Register<UI_MonsterInfo>("UI_MonsterInfo");
    ComponentRegistry::Register<UI_MonsterNewInfo>("UI_MonsterNewInfo");
    ComponentRegistry::Register<UI_MonsterSkill>("UI_MonsterSkill");
    ComponentRegistry::Register<UI_MonsterUseItem>("UI_MonsterUseItem");
    ComponentRegistry::Register<UI_NatureTips>("UI_NatureTips");
    ComponentRegistry::Register<UI_Reward>("UI_Reward");
    ComponentRegistry::Register<UI_SkillTips>("UI_SkillTips");
    ComponentRegistry::Register<UI_User>("UI_User");
    // The module receives the function rather than a screen object, so nothing has to be created
    // at registration and the session code can open the screen without knowing its class.
    ClientRewardModule::Instance().SetRewardScreen(&UI_Reward::Show);
    ClientOtherModule::Instance().SetNewMonsterScreen(&UI_MonsterNewInfo::Show);
}
