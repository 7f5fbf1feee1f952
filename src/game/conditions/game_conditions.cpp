/*
 * Hands sixteen condition types to the condition registry, one call per type, and keeps no state
 * of its own. A new condition type needs both its include above and a Register call below; without
 * the call, stored condition lists that hold it would not find it in the registry.
 */
#include "game/conditions/game_conditions.h"

#include "game/conditions/ab_group_condition.h"
#include "game/conditions/credit_condition.h"
#include "game/conditions/crew_condition.h"
#include "game/conditions/floor_condition.h"
#include "game/conditions/install_version_condition.h"
#include "game/conditions/lifecycle_state_condition.h"
#include "game/conditions/menu_condition.h"
#include "game/conditions/microchip_condition.h"
#include "game/conditions/player_level_condition.h"
#include "game/conditions/premium_purchase_condition.h"
#include "game/conditions/survey_condition.h"
#include "game/conditions/tower_condition.h"
#include "game/conditions/tower_floor_condition.h"
#include "game/conditions/tutorial_id_condition.h"
#include "game/conditions/ui_manager_condition.h"
#include "game/conditions/vip_condition.h"
#include "script/condition_registry.h"

void RegisterGameConditions() {
    // Register<T> refuses a uuid that is already taken, which makes a second call a no-op.
    ConditionRegistry::Register<ABGroupCondition>();
    // Each type here needs a uuid of its own: if two shared one, the earlier call would keep it
    // and the later type would stay unregistered. With distinct uuids the order of these calls
    // does not matter.
    ConditionRegistry::Register<CreditCondition>();
    ConditionRegistry::Register<CrewCondition>();
    ConditionRegistry::Register<FloorCondition>();
    ConditionRegistry::Register<InstallVersionCondition>();
    ConditionRegistry::Register<LifecycleStateCondition>();
    ConditionRegistry::Register<MenuCondition>();
    ConditionRegistry::Register<MicrochipCondition>();
    ConditionRegistry::Register<PlayerLevelCondition>();
    ConditionRegistry::Register<PremiumPurchaseCondition>();
    ConditionRegistry::Register<SurveyCondition>();
    ConditionRegistry::Register<TowerCondition>();
    ConditionRegistry::Register<TowerFloorCondition>();
    ConditionRegistry::Register<TutorialIdCondition>();
    ConditionRegistry::Register<UIManagerCondition>();
    ConditionRegistry::Register<VipCondition>();
}
