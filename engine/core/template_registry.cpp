/*
 * Builds object trees from named builder functions, either as instances in the world or as one
 * cached asset per name. `Instantiate` and `Asset` both create a root, pass it to `Build` and
 * bracket the work with the world's construction calls, so components are created after the tree
 * is complete. Inside a larger construction, such as a scene build, creation waits for the
 * outermost one to end.
 */
#include "engine/core/template_registry.h"

#include "engine/core/world.h"
#include "engine/system/engine_log.h"

namespace engine {

TemplateRegistry::TemplateRegistry(World& world) : world_(world) {}

void TemplateRegistry::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool TemplateRegistry::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

Object* TemplateRegistry::Build(const std::string& name, const Builder& builder, Object* root) {
    root->templateName_ = name;
    // A builder that throws does not cost the caller the object: the root comes back with whatever
    // was added before the failure.
    try {
        builder(*root);
    } catch (const std::exception& e) {
        WriteLog(LogChannel::Error, "Building template " + name + " failed: " + e.what());
    }
    return root;
}

Object* TemplateRegistry::Instantiate(std::string_view name, Object* parent) {
    const auto found = builders_.find(name);
    if (found == builders_.end()) {
        WriteLog(LogChannel::Error, "Template not found: " + std::string(name));
        return nullptr;
    }
    // A copy, because the builder may register this same name again while it runs.
    const Builder builder = found->second;
    world_.BeginConstruction();
    Object* root = Build(found->first, builder, world_.CreateObject(found->first, parent));
    world_.EndConstruction();
    return root;
}

// Runs the builder now registered under the original's template name, so later changes to
// `original` itself are not carried over.
Object* TemplateRegistry::Instantiate(const Object& original, Object* parent) {
    if (original.TemplateName().empty()) {
        WriteLog(LogChannel::Error, "Cannot copy " + original.Name() + ": it was not made from a template.");
        return nullptr;
    }
    return Instantiate(original.TemplateName(), parent);
}

Object* TemplateRegistry::Asset(std::string_view name) {
    if (const auto known = assets_.find(name); known != assets_.end()) {
        // The cache holds an id, not a pointer: once the asset is destroyed the lookup gives null,
        // and a new one is built and replaces the entry.
        if (Object* asset = world_.FindObject(known->second)) return asset;
    }
    const auto found = builders_.find(name);
    if (found == builders_.end()) {
        WriteLog(LogChannel::Error, "Template not found: " + std::string(name));
        return nullptr;
    }
    const Builder builder = found->second;
    world_.BeginConstruction();
    Object* asset = Build(found->first, builder, world_.CreateAssetObject(found->first));
    world_.EndConstruction();
    assets_[found->first] = asset->Id();
    return asset;
}

}  // namespace engine
