#pragma once
// The loading look of the start screen: a rounded track in the panel look with a bright segment
// sweeping back and forth along it, and a row of dots that light up one after the other. It
// animates with the scaled frame time, so a paused game shows it still.

#include "engine/ui/graphic.h"

class LoadingIndicator : public engine::Graphic {
public:
    float sweepSeconds = 1.6f;  // one pass of the segment from end to end and back

    void Draw(engine::DrawList& list) const override;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    double elapsed_ = 0;
};
