/*
 * Lends a pooled highlight to an owner and gives it back, with the caller's handle as the only
 * record of the loan. Taking twice keeps the first copy, and returning an empty handle does
 * nothing.
 */
#include "ui/framework/pooled_highlight.h"

#include "foundation/pooled_object_manager.h"

void TakeHighlight(Poolable* highlightTemplate, engine::Object& owner, engine::ObjectHandle& instance) {
    if (instance.Exists() || highlightTemplate == nullptr) return;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* highlight = pools != nullptr ? pools->GetObject(highlightTemplate) : nullptr;
    if (highlight == nullptr) return;
    highlight->SetParent(&owner, false);
    instance = engine::ObjectHandle(highlight);
}

void ReturnHighlight(engine::ObjectHandle& instance) {
    engine::Object* highlight = instance.Get();
    // The handle is cleared on every path, so a second return cannot release the same copy again.
    instance = {};
    if (highlight == nullptr) return;
    Poolable* pooled = highlight->GetComponent<Poolable>();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (pooled != nullptr && pools != nullptr) pools->ReleaseObject(pooled);
}
