/*
 * Looks up the link under a click on the rich-text label and passes its id to OpenMenuLink. The
 * label is fetched once, at creation.
 */
#include "ui/menus/open_hyperlinks.h"

#include <optional>
#include <string>

#include "ui/menus/link_platform.h"

void OpenHyperlinks::OnCreate() { label = engine::ComponentHandle<engine::RichTextLabel>(GetComponent<engine::RichTextLabel>()); }

void OpenHyperlinks::OnPointerClick(const engine::PointerEvent& event) {
    const engine::RichTextLabel* text = label.Get();
    if (text == nullptr) return;
    // A click beside every link yields no value and opens nothing.
    if (const std::optional<std::string> link = text->LinkAt(event.position)) OpenMenuLink(*link);
}
