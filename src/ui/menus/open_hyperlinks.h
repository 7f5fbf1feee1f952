#pragma once
// Makes the links of the rich-text label on the same object clickable: a click on a link opens
// the link's id with the system's URL opener. For the game's own texts only; operator texts are
// shown without it, so a message can carry no link the player would follow by a tap.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rich_text_label.h"

class OpenHyperlinks final : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    engine::ComponentHandle<engine::RichTextLabel> label;
};
