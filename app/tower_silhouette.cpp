/*
 * Draws the tower from the ground up: floors with their windows first, then a roof sized from the
 * topmost floor, an antenna and a round light at its tip. Everything is derived from the element's
 * world rectangle, where y grows downwards.
 */
#include "tower_silhouette.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

void TowerSilhouette::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr || floorCount < 1) return;
    const engine::Rect area = rect->WorldRect();
    const engine::Palette& palette = engine::CurrentTheme().colors;

    // The roof and antenna take the top fifth; the floors share the rest, the widest at the bottom.
    const float roofHeight = area.h * 0.2f;
    // A height of 330 gives a roof part of 66 and, with 6 floors, 44 for each floor.
    const float floorHeight = (area.h - roofHeight) / static_cast<float>(floorCount);
    const float centerX = area.Center().x;
    float topWidth = area.w;
    for (int floor = 0; floor < floorCount; ++floor) {
        // Each floor loses 6% of the base width, so the sixth has 70% of it; widths stay positive
        // for up to 17 floors.
        const float width = area.w * (1.0f - 0.06f * static_cast<float>(floor));
        const float y = area.Bottom() - floorHeight * static_cast<float>(floor + 1);
        const engine::Rect body{centerX - width / 2, y + 2, width, floorHeight - 4};
        list.AddGradient(body, palette.hull, palette.hullShade, engine::GradientDirection::Vertical, 6);

        constexpr int Windows = 5;
        const float windowWidth = width / (Windows * 2.0f);
        // For a given floor the remainders of w * 7 by 5 are all different, so exactly one window
        // is dark: window 0 on floor 0, window 1 on floor 1.
        for (int w = 0; w < Windows; ++w) {
            // Some windows stay dark, in a fixed pattern, so the building looks lived in.
            if ((floor * 3 + w * 7) % 5 == 0) continue;
            const float x = body.x + windowWidth * (0.5f + 2.0f * static_cast<float>(w));
            list.AddRect({x, body.y + body.h * 0.3f, windowWidth, body.h * 0.4f}, palette.window, 2);
        }
        topWidth = width;
    }

    const float roofBottom = area.y + roofHeight;
    const float roofWidth = topWidth * 0.7f;
    list.AddPolygon({{centerX - roofWidth / 2, roofBottom},
                     {centerX + roofWidth / 2, roofBottom},
                     {centerX, area.y + roofHeight * 0.35f}},
                    palette.hullShade);
    list.AddRect({centerX - 1.5f, area.y, 3, roofHeight * 0.4f}, palette.hull);
    list.AddCircle({centerX, area.y + 2}, 4, palette.negative);
}
