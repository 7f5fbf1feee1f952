/*
 * Each frame places the object at a fraction of the followed column's height, looking the column
 * up through the reference when it holds none.
 */
#include "ui/tower/parallax.h"

bool Parallax::DoSanityCheck(ISanityCheckLogger& logger) const { return reference.DoSanityCheck(this, logger); }

void Parallax::OnUpdate(double) {
    engine::RectTransform* column = followed.Get();
    if (column == nullptr) {
        column = reference.Reference();
        if (column == nullptr) return;
        followed = engine::ComponentHandle<engine::RectTransform>(column);
    }
    engine::Object& object = GetObject();
    // Takes the place from the column anew instead of adding steps, so no error builds up: at y =
    // -500 and factor 0.1 the object stands at -50.
    object.SetLocalPosition({object.LocalPosition().x, column->AnchoredPosition().y * factor});
}
