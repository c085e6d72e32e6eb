/*
 * Shows a refusal by its kind; Silent matches neither test, so nothing appears.
 */
#include "net/session/LocalRefusal.h"

#include "app/PoolManager.h"
#include "app/TipsModule.h"

void LocalRefusal::Show() const {
    if (kind == Kind::Tip)
        TipsModule::Instance()->AddTips(text);
    else if (kind == Kind::ClickTip)
        PoolManager::Instance()->ShowUIClickTips(text, nullptr);
}
