/*
 * Walks a screen's conditional parts, skipping dead handles, and re-evaluates their conditions on
 * both show and hide.
 */
#include "ui/framework/conditional_sub_ui.h"

void ConditionalSubUIHelper::HandleOnShow(const ConditionalSubUIList& list) {
    for (const auto& handle : list) {
        ConditionalSubUI* element = handle.Get();
        if (element == nullptr) continue;
        element->GetObject().SetActive(element->ShouldBeVisible());
        // Tested after SetActive, because an inactive parent still keeps an enabled element from
        // being shown.
        if (element->GetObject().ActiveInHierarchy()) element->OnShow();
    }
}

void ConditionalSubUIHelper::HandleOnHide(const ConditionalSubUIList& list) {
    for (const auto& handle : list) {
        ConditionalSubUI* element = handle.Get();
        if (element == nullptr) continue;
        element->OnHide();
        element->GetObject().SetActive(element->ShouldBeVisible());
    }
}
