#pragma once
// Small helpers that lay the gallery pages out in the game's theme: every element is pinned to
// its parent's top-left corner and placed by its own top-left corner, so a page reads as a list
// of boxes in screen units.

#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

class GalleryBuilder {
public:
    explicit GalleryBuilder(engine::World& world) : world_(world), theme_(engine::CurrentTheme()) {}

    engine::Object* Box(const char* name, engine::Object* parent, engine::Rect box);
    engine::Image* Fill(const char* name, engine::Object* parent, engine::Rect box, engine::Color color);
    engine::Image* Panel(const char* name, engine::Object* parent, engine::Rect box, const engine::PanelLook& look);

    template <class T = engine::Text>
    T* Label(const char* name, engine::Object* parent, engine::Rect box, std::string text, float size,
             engine::Color color, engine::HorizontalAlign align = engine::HorizontalAlign::Left) {
        T* label = Box(name, parent, box)->template AddComponent<T>();
        label->text = std::move(text);
        label->fontSize = size;
        label->color = color;
        label->horizontalAlign = align;
        label->verticalAlign = engine::VerticalAlign::Middle;
        label->raycastTarget = false;
        return label;
    }

    // A small muted heading above a group of widgets.
    engine::Text* Caption(engine::Object* parent, float x, float y, float width, std::string text);

    // A toolkit button with the theme's looks per state, its label on top.
    engine::Button* ThemedButton(const char* name, engine::Object* parent, engine::Rect box,
                                 const engine::ButtonLook& look, const char* text);

    engine::World& World() { return world_; }
    const engine::Theme& Theme() const { return theme_; }
    // The labels of the themed buttons, in the order they were made.
    const std::vector<engine::Text*>& ButtonLabels() const { return labels_; }

private:
    engine::World& world_;
    const engine::Theme& theme_;
    std::vector<engine::Text*> labels_;
};
