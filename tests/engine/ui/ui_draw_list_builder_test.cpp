/*
 * Builds the draw list for small canvas trees and checks which commands come out, in what order,
 * and with which alpha, clip and geometry. Images without a sprite become filled rectangles,
 * images with one become image commands, and texts become text commands. Most tests give their
 * elements plain colours and read the order of the fills back as a list of colours. The builder
 * works from the tree as it stands, so a change shows in the next build without a frame step.
 */
#include "engine/ui/ui_draw_list_builder.h"

#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_culled.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <optional>

namespace {

using engine::Color;
using engine::DrawList;
using engine::FillRectCommand;
using engine::Rect;

constexpr Color Red = Color::Rgb(0xFF0000);
constexpr Color Green = Color::Rgb(0x00FF00);
constexpr Color Blue = Color::Rgb(0x0000FF);
constexpr Color Grey = Color::Rgb(0x808080);

class UiDrawListBuilderTest : public uitest::UiFixture {
protected:
    // Builds into the one shared list, replacing what the last build left there. The reference and
    // pointers to its commands describe the latest build only.
    const DrawList& Build() {
        engine::BuildUiDrawList(World(), list);
        return list;
    }

    // The filled rectangles in drawing order, with what was in force for each.
    struct Drawn {
        Rect rect;
        Color color;
        float alpha;
        // Empty where no mask is in force.
        std::optional<Rect> clip;
        // Compares floats exactly, which works here because the alphas used, such as 0.5, have an
        // exact binary form.
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    // Rebuilds on each call and returns copies, so a result outlives the next build. Commands
    // other than fills are skipped, so an image with a sprite would not appear.
    std::vector<Drawn> Rects() {
        std::vector<Drawn> drawn;
        for (const engine::DrawCommand& command : Build().Commands()) {
            if (const auto* fill = std::get_if<FillRectCommand>(&command.shape)) drawn.push_back({fill->rect, fill->color, command.alpha, command.clip});
        }
        return drawn;
    }

    DrawList list;
};

TEST_F(UiDrawListBuilderTest, ASmallTreeIsDrawnInSiblingOrderWithAlphaAndClip) {
    MakeImage("Background", canvas, {0, 0, 540, 960}, Grey);
    engine::Image* dialog = MakeImage("Dialog", canvas, {100, 100, 300, 400}, Red);
    // The group's alpha applies to the dialog's own image as well as to what is below it.
    dialog->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Image* list = MakeImage("List", &dialog->GetObject(), {20, 20, 260, 200}, Green);
    list->GetObject().AddComponent<engine::RectMask>();
    // Lands on the screen at x 100 + 20 = 120 and y 100 + 20 + 150 = 270, reaching to 370, while
    // the mask ends at 320. The command keeps the full rectangle and carries the clip beside it.
    MakeImage("Row", &list->GetObject(), {0, 150, 260, 100}, Blue);
    MakeImage("Hidden", canvas, {0, 0, 10, 10})->GetObject().SetActive(false);
    MakeImage("Culled", canvas, {0, 0, 10, 10})->culled = true;

    const Rect clip{120, 120, 260, 200};
    EXPECT_EQ(Rects(), (std::vector<Drawn>{
                           {{0, 0, 540, 960}, Grey, 1, std::nullopt},
                           {{100, 100, 300, 400}, Red, 0.5f, std::nullopt},
                           {{120, 120, 260, 200}, Green, 0.5f, std::nullopt},  // a mask does not clip its own image
                           {{120, 270, 260, 100}, Blue, 0.5f, clip},
                       }));

    // Nested groups multiply; a group at alpha 0 hides its whole subtree.
    list->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    // The last fill is the row, which sits under both groups: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Rects().back().alpha, 0.25f);
    dialog->GetObject().GetComponent<engine::CanvasGroup>()->alpha = 0;
    // The background is the one fill outside the dialog.
    EXPECT_EQ(Rects().size(), 1u);
}

// A marked row scrolled out of a masked list draws nothing, children included, and comes back
// once it meets the mask again; an unmarked row is left to the clip, and nothing is culled where
// no mask clips.
TEST_F(UiDrawListBuilderTest, AMarkedSubtreeOutsideItsClipIsSkippedUntilItMeetsTheClipAgain) {
    // Covers y 100..400 on the screen, which is also the clip for its children.
    engine::Image* viewport = MakeImage("Viewport", canvas, {0, 100, 540, 300}, Grey);
    viewport->GetObject().AddComponent<engine::RectMask>();
    // At y 420..520 it lies wholly under the clip. Its colour matches that of the unclipped row,
    // so the two are told apart by their place in the order.
    engine::Image* below = MakeImage("Below", &viewport->GetObject(), {0, 320, 540, 100}, Red);
    below->GetObject().AddComponent<engine::ClipCulled>();
    MakeImage("BelowChild", &below->GetObject(), {10, 10, 50, 50}, Green);
    MakeImage("Unmarked", &viewport->GetObject(), {0, 420, 540, 100}, Blue);
    engine::Image* outside = MakeImage("Unclipped", canvas, {0, 900, 540, 100}, Red);
    outside->GetObject().AddComponent<engine::ClipCulled>();
    // Drawn first from here on, which puts its red ahead of the viewport's grey.
    outside->GetObject().SetSiblingIndex(0);

    const auto colors = [this] {
        std::vector<Color> drawn;
        for (const Drawn& d : Rects()) drawn.push_back(d.color);
        return drawn;
    };
    EXPECT_EQ(colors(), (std::vector<Color>{Red, Grey, Blue})) << "the unclipped row, the viewport and the unmarked row";

    // Now at y 350..450 with the clip ending at 400. The child follows to 360..410 and is drawn
    // again although it has no mark of its own.
    engine::RectTransform::Ensure(below->GetObject()).SetAnchoredPosition({0, 250});  // half in view
    EXPECT_EQ(colors(), (std::vector<Color>{Red, Grey, Red, Green, Blue}));
}

TEST_F(UiDrawListBuilderTest, CanvasesAreDrawnBySortOrderAndSiblingMovesReorder) {
    // The fixture's own canvas has sort order 0 and so falls between these two.
    engine::Object* popup = MakeCanvas("Popup", 10);  // made first among the two, drawn last
    engine::Object* behind = MakeCanvas("Behind", -5);
    MakeImage("PopupPanel", popup, {0, 0, 10, 10}, Blue);
    MakeImage("BehindPanel", behind, {0, 0, 10, 10}, Grey);
    engine::Image* first = MakeImage("First", canvas, {0, 0, 10, 10}, Red);
    MakeImage("Second", canvas, {0, 0, 10, 10}, Green);

    auto colors = [this] {
        std::vector<Color> found;
        for (const Drawn& drawn : Rects()) found.push_back(drawn.color);
        return found;
    };
    EXPECT_EQ(colors(), (std::vector<Color>{Grey, Red, Green, Blue}));
    // Index 1 puts it after "Second"; the other canvases keep their places.
    first->GetObject().SetSiblingIndex(1);
    EXPECT_EQ(colors(), (std::vector<Color>{Grey, Green, Red, Blue}));
    // The object stays active and only its canvas component is switched off, which is enough to
    // drop everything on it.
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(colors(), (std::vector<Color>{Grey, Green, Red}));
}

TEST_F(UiDrawListBuilderTest, SpritesTurnWithTheirObjectAndTextsFillTheirRectangle) {
    // The number just has to come back in the command; no texture is loaded for it.
    const engine::TextureId picture{42};
    engine::Image* ship = MakeImage("Ship", canvas, {100, 100, 80, 40}, Red);
    ship->sprite = engine::Sprite::FromTexture("ship", picture, Rect{0, 0, 16, 8});
    // The anchored position stays {100, 100} but now places the centre and not the top-left
    // corner.
    engine::RectTransform::Ensure(ship->GetObject()).SetPivot({0.5f, 0.5f});
    ship->GetObject().SetLocalRotation(90);
    engine::Text* label = MakeBox("Label", canvas, {10, 20, 200, 30})->AddComponent<engine::Text>();
    label->text = "Hello";
    label->fontSize = 18;

    Build();
    const std::vector<const engine::ImageCommand*> images = list.All<engine::ImageCommand>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->texture, picture);
    EXPECT_EQ(images[0]->tint, Red);
    EXPECT_EQ(images[0]->source, (Rect{0, 0, 16, 8}));
    EXPECT_FLOAT_EQ(images[0]->rotationDegrees, 90);
    // The unturned rectangle, centred where the pivot was placed.
    EXPECT_EQ(images[0]->dest, (Rect{60, 80, 80, 40}));

    const std::vector<const engine::TextCommand*> texts = list.All<engine::TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->run.text, "Hello");
    EXPECT_EQ(texts[0]->run.box, (Rect{10, 20, 200, 30}));
    EXPECT_FLOAT_EQ(texts[0]->run.size, 18);
    EXPECT_FALSE(texts[0]->run.rich);

    ship->SetNativeSize();
    // The size comes from the sprite's 16 x 8 source rectangle and replaces the 80 x 40 of the
    // box.
    EXPECT_EQ(ship->GetRectTransform()->Size(), (engine::Vec2{16, 8}));
}

}  // namespace
