/*
 * Connects the map's tiles, close button and back key to the config's closed callback between the
 * first show and the last hide. A tile's click answers its tower id, while close and back share
 * one path that answers no choice. Listeners are added by hand, so each Add in OnShow needs its
 * matching Remove in OnHide.
 */
#include "ui/menus/map_screen.h"

#include "ui/framework/back_button_stack.h"

void MapScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &MapScreen::onBackButton));
    if (StatefulButton* button = closeButton.Get()) {
        // Add leaves nothing to hold on to, so OnHide takes the listener off by building an equal
        // delegate from the same object and method.
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &MapScreen::onCloseButton));
    }
    for (const engine::ComponentHandle<MapTowerUI>& handle : towerUI) {
        MapTowerUI* tile = handle.Get();
        if (tile == nullptr) continue;
        tile->Clicked.Add(engine::Delegate<void(MapTowerUI&)>::Bind(this, &MapScreen::onTowerClicked));
        // Starts the tile's own button listeners and refreshes it; until then its enter button
        // does not raise the Clicked added above.
        tile->OnShow();
    }
}

void MapScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &MapScreen::onBackButton));
    if (StatefulButton* button = closeButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &MapScreen::onCloseButton));
    }
    for (const engine::ComponentHandle<MapTowerUI>& handle : towerUI) {
        MapTowerUI* tile = handle.Get();
        if (tile == nullptr) continue;
        tile->OnHide();
        tile->Clicked.Remove(engine::Delegate<void(MapTowerUI&)>::Bind(this, &MapScreen::onTowerClicked));
    }
}

void MapScreen::OnDestroy() {
    // Covers a map destroyed while still shown: the stack is a shared instance and would otherwise
    // keep a callback bound to this object.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &MapScreen::onBackButton));
    IScreen::OnDestroy();
}

void MapScreen::onTowerClicked(MapTowerUI& tile) {
    if (config != nullptr) config->CallClosedCallback({true, tile.TowerId()});
}

void MapScreen::onBackButton() {
    // The close button comes through here too. The false flag marks the empty tower id as no
    // choice.
    if (config != nullptr) config->CallClosedCallback({false, {}});
}
