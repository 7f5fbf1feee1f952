/*
 * Follows a value in a way that depends on the currency type: credits react to CreditsChanged,
 * whole-number currencies are polled each frame, and income is recomputed each frame. The first
 * two lead to EaseTo, and OnUpdate advances and draws the easing until it ends. currentAmount
 * holds the target, which during a count differs from the number on screen.
 */
#include "ui/tower/currency_ui.h"

#include <cmath>

#include "game/economy/currency_manager.h"
#include "game/economy/income_util.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"

double CurrencyUI::StoredAmount() const {
    const InventoryCurrencies& currencies = TransactionDBManager::Instance().Inventory().currencies;
    switch (type) {
        case Type::SpaceCash: return currencies.SpaceCash();
        case Type::Microchips: return currencies.MicroChips();
        case Type::Energy: return currencies.GetEnergy(TimeManager::UtcNow());
        case Type::Credits: return CurrencyManager::Instance().Credits();
        // Idle credits are a rate with no stored balance, so they fall through to 0.
        case Type::IdleCredits: break;
    }
    return 0;
}

void CurrencyUI::OnStart() {
    switch (type) {
        case Type::Credits:
            // The first amount is shown at once, without counting up from 0.
            currentAmount = StoredAmount();
            Show(currentAmount);
            Listen(CurrencyManager::Instance().CreditsChanged, engine::Action::Bind(this, &CurrencyUI::OnCreditsChanged));
            break;
        case Type::IdleCredits: ShowIncome(); break;
        case Type::SpaceCash:
        case Type::Microchips:
        case Type::Energy:
            currentAmount = StoredAmount();
            Show(currentAmount);
            break;
    }
    if (StatefulButton* clickable = button.Get()) {
        Listen(clickable->Clicked, engine::Delegate<void(StatefulButton&)>::Bind(this, &CurrencyUI::OnClicked));
    }
}

void CurrencyUI::OnUpdate(double deltaSeconds) {
    if (amountEasing) {
        // Advanced before the poll below, so a new target found in this frame starts from the
        // value just drawn.
        amountEasing->Increase(deltaSeconds);
        Show(amountEasing->Current());
        // Once the easing is gone, ShownAmount returns currentAmount, which is the target just
        // reached.
        if (amountEasing->EndReached()) amountEasing.reset();
    }
    if (IsWholeNumber()) {
        const double stored = StoredAmount();
        // Compared with the target rather than the number shown; otherwise a running count would
        // restart every frame.
        if (stored != currentAmount) EaseTo(stored);
    } else if (type == Type::IdleCredits) {
        ShowIncome();
    }
}

void CurrencyUI::EaseTo(double target) {
    // ShownAmount has to be read before currentAmount changes, since it returns that field when no
    // easing runs. Halfway from 100 to 200 it gives 150, so a new target of 300 counts from 150.
    amountEasing.emplace(ShownAmount(), target, EasingSeconds, SplineEasing::Linear);
    currentAmount = target;
}

void CurrencyUI::Show(double value) {
    LocalizableText* label = Label.Get();
    if (label == nullptr) return;
    if (IsWholeNumber()) {
        // Cuts the fraction off, so a count passing 7.9 shows 7 and a rising one reaches 8 only at
        // 8.
        label->SetText(static_cast<int>(std::trunc(value)));
    } else {
        label->SetText(NumberFormatUtil::DoubleToFormatedString(value, false));
    }
}

void CurrencyUI::ShowIncome() {
    LocalizableText* label = Label.Get();
    if (label == nullptr) return;
    const TowerContext* hub = TowerContext::Instance();
    const TowerBalancing* tower = hub != nullptr ? hub->CurrentTower() : nullptr;
    const double income =
        tower != nullptr ? IncomeUtil::getTowerIncomePerSecond(tower, TransactionDBManager::Instance().Towers(), false, false) : 0;
    // Recomputed every frame, but the text only changes with the income.
    if (shownIncome && *shownIncome == income) return;
    // The remembered income starts empty, so a first income of 0 is still written.
    shownIncome = income;
    label->SetText(NumberFormatUtil::DoubleToFormatedString(income, false));
}

void CurrencyUI::OnCreditsChanged() { EaseTo(CurrencyManager::Instance().Credits()); }

void CurrencyUI::OnClicked(StatefulButton&) {
    if (type != Type::SpaceCash) return;
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu(ShopType::PremiumCurrency);
}
