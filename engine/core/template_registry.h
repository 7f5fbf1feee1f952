#pragma once
// Templates: named factories that build an object tree, the stand-in for editor-made templates.
//
//     templates.Register("Ship", [](Object& root) {
//         root.AddComponent<ShipView>();
//         root.GetWorld().CreateObject("Hull", &root)->AddComponent<Sprite>();
//     });
//     Object* ship = templates.Instantiate("Ship", dock);      // named "Ship"
//     Object* asset = templates.Asset("Ship");                  // what a config refers to
//     Object* copy = templates.Instantiate(*asset, dock);
//
// A template asset is the template's tree built once outside every scene and never active, so
// its components can be read (ids, settings) but are never created or updated.

#include "engine/core/object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class World;

class TemplateRegistry {
public:
    using Builder = std::function<void(Object& root)>;

    explicit TemplateRegistry(World& world);

    // Adds or replaces a template.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Builds a new instance under `parent` (at the top of the loaded scene when null), named
    // after the template; its components are created once the whole tree is built, if it is
    // active in the hierarchy. Null, with an error logged, for an unknown name.
    Object* Instantiate(std::string_view name, Object* parent = nullptr);
    // A new instance of the template `original` was made from. Null, with an error logged, when
    // it was made from none.
    Object* Instantiate(const Object& original, Object* parent = nullptr);

    // The template's asset, built on first request; null for an unknown name.
    Object* Asset(std::string_view name);

private:
    Object* Build(const std::string& name, const Builder& builder, Object* root);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, InstanceId, std::less<>> assets_;
};

}  // namespace engine
