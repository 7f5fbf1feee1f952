/*
 * Sends toolkit taps and injected clicks through one handler: the check delegate may drop the
 * click, then the UI manager gets the interface id, then `Clicked` is raised. Creation enters the
 * button in the manager's registry. The `registered` flag lets OnDestroy and the destructor both
 * take it out without doing so twice.
 */
#include "ui/framework/simple_button.h"

#include "ui/framework/pooled_highlight.h"
#include "ui/framework/ui_manager.h"

SimpleButton::~SimpleButton() {
    if (registered) UIManager::Instance().UnregisterUI(this);
}

void SimpleButton::OnCreate() {
    engine::Button::OnCreate();
    transition = Transition::None;
    // An id given through SetButtonId before creation is kept; otherwise the bare prefix serves as
    // the id.
    if (!interfaceIdSet) interfaceId = idPrefix;
    if (!canvasRenderer.Exists()) canvasRenderer = engine::ComponentHandle<engine::Graphic>(TargetGraphic());
    UIManager::Instance().RegisterUI(this);
    registered = true;
    toolkitClick = engine::Button::Clicked.Subscribe(engine::Action::Bind(this, &SimpleButton::HandleClick));
}

void SimpleButton::OnDestroy() {
    toolkitClick.End();
    engine::Button::Clicked.Clear();
    DisableHighlight();
    if (registered) UIManager::Instance().UnregisterUI(this);
    registered = false;
}

void SimpleButton::HandleClick() {
    if (checkDelegate && !checkDelegate(*this)) return;
    UIManager::Instance().NotifyButtonClicked(interfaceId);
    Clicked.Invoke(*this);
}

void SimpleButton::SetButtonId(const std::string& id) {
    const std::string newId = idPrefix + id;
    interfaceIdSet = true;
    if (newId == interfaceId) return;
    // The button leaves the registry while it still has the old id and returns under the new one.
    // With prefix "shop_" and id "3" it moves from "shop_" to "shop_3". Before creation only the
    // stored id changes.
    if (registered) UIManager::Instance().UnregisterUI(this);
    interfaceId = newId;
    if (registered) UIManager::Instance().RegisterUI(this);
}

void SimpleButton::EnableHighlight() { TakeHighlight(highlightTemplate, GetObject(), highlightInstance); }

void SimpleButton::DisableHighlight() { ReturnHighlight(highlightInstance); }

void SimpleButton::ShowUI() {
    if (engine::Graphic* renderer = canvasRenderer.Get()) renderer->culled = false;
}

// Culling leaves the object active and registered, so InjectClick still goes through while the
// button is hidden.
void SimpleButton::HideUI() {
    if (engine::Graphic* renderer = canvasRenderer.Get()) renderer->culled = true;
}

// Like the stateful button: an inactive object is not seen, whatever its renderer says.
bool SimpleButton::IsVisible() const {
    const engine::Graphic* renderer = canvasRenderer.Get();
    return renderer != nullptr && !renderer->culled && GetObject().ActiveInHierarchy();
}

Vector3 SimpleButton::Position() const {
    const engine::Vec2 position = GetObject().Position();
    return {position.x, position.y, 0};
}
