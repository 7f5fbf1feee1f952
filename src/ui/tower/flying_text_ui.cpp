/*
 * Runs one showing of a pooled text. PlayAnim fills the labels and raises the active flag, and the
 * first update that finds the clip stopped clears the flag and hands the object back to its pool.
 */
#include "ui/tower/flying_text_ui.h"

#include "foundation/pooled_object_manager.h"

Logger FlyingTextUI::log("FlyingTextUI");

void FlyingTextUI::PlayAnim(const std::string& text) {
    active = true;
    for (const auto& handle : labels) {
        if (LocalizableText* label = handle.Get()) label->SetText(text);
    }
    if (engine::ClipPlayer* player = animationComp.Get()) player->Play();
}

void FlyingTextUI::OnPooledInit() {
    active = false;
    if (engine::ClipPlayer* player = animationComp.Get()) player->Rewind();
}

void FlyingTextUI::OnUpdate(double) {
    // Before PlayAnim the clip stands still too, so without the flag the text would go back
    // unshown.
    if (!active) return;
    const engine::ClipPlayer* player = animationComp.Get();
    // A missing clip player counts as a stopped clip.
    if (player != nullptr && player->IsPlaying()) return;
    active = false;
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(this);
}

bool FlyingTextUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    bool passed = true;
    for (const auto& handle : labels) {
        if (handle.Exists()) continue;
        logger.Log("Found null object in Labels List", this);
        passed = false;
    }
    return passed;
}
