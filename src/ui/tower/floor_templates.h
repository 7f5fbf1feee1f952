#pragma once
// The widget templates of the tower column, built in code under the names the tower balancing
// gives: "FloorUI_1Dock" ... "FloorUI_4Docks", "ConstructionFloorUI", "VipFloorUI",
// "RoofFloorUI", "BotFloorUI" and "BasementFloorUI". They need the dock and effect templates of
// RegisterTowerTemplates, which registers them too.

#include "engine/core/template_registry.h"

namespace floor_templates {

// Every widget spans the column's width, in the units of the tower canvas.
inline constexpr float Width = 540;
inline constexpr float FloorHeight = 176;
inline constexpr float ConstructionHeight = 120;
inline constexpr float VipHeight = 140;
inline constexpr float RoofHeight = 112;
inline constexpr float BotHeight = 88;
inline constexpr float BasementHeight = 56;

}  // namespace floor_templates

void RegisterFloorTemplates(engine::TemplateRegistry& templates);
