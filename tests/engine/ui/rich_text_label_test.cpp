/*
 * Lays out a label's rich text and asks the label which link lies under given screen points. The
 * test runs the layouter on the same run the label makes, so the expected link areas come from the
 * real layout and no glyph widths are written down here. It needs a usable font and is skipped
 * without one.
 */
#include "engine/ui/rich_text_label.h"

#include "engine/render/text_layout.h"
#include "ui_fixture.h"

namespace {

class RichTextLabelTest : public uitest::UiFixture {};

TEST_F(RichTextLabelTest, FindsTheLinkUnderAPointWhereItIsDrawn) {
    engine::RichTextLabel* label = MakeBox("Terms", canvas, {50, 100, 400, 60})->AddComponent<engine::RichTextLabel>();
    label->text = "Read the <link=\"terms\">terms</link> and <link=\"privacy\">privacy</link>.";
    label->fontSize = 20;

    const engine::TextRun run = label->MakeRun();
    EXPECT_TRUE(run.rich);
    const engine::TextLayout layout = engine::TextLayouter().Layout(run);
    if (layout.missingFonts) GTEST_SKIP() << "no font to lay the text out with";
    ASSERT_EQ(layout.linkAreas.size(), 2u);

    for (const engine::LinkArea& area : layout.linkAreas) {
        // Areas refer to their link by index, so the id is looked up through it.
        EXPECT_EQ(label->LinkAt(area.rect.Center()), layout.linkIds[static_cast<std::size_t>(area.link)]);
    }
    EXPECT_EQ(label->LinkAt(layout.linkAreas[0].rect.Center()), "terms");
    EXPECT_EQ(label->LinkAt({52, 110}), std::nullopt) << "the plain words before the link";
    EXPECT_EQ(label->LinkAt({500, 500}), std::nullopt);

    // Where the label moves, its links move with it.
    const engine::Vec2 before = layout.linkAreas[1].rect.Center();
    // The box was placed at y 100 and moves to 300, which is the 200 added to the old point below.
    engine::RectTransform::Ensure(label->GetObject()).SetAnchoredPosition({50, 300});
    EXPECT_EQ(label->LinkAt(before), std::nullopt);
    EXPECT_EQ(label->LinkAt(before + engine::Vec2{0, 200}), "privacy");
}

}  // namespace
