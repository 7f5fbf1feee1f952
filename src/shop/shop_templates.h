#pragma once
// Registers the templates of the shop, the item inventory and the HUD's boost indicators, so the
// tower scene built next finds them by name.
//
//   ShopTemplates::Register(world.GetEngine().Templates());
//   BuildTowerScene(world);

namespace engine {
class TemplateRegistry;
}

namespace ShopTemplates {

void Register(engine::TemplateRegistry& templates);

}  // namespace ShopTemplates
