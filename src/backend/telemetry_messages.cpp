#include "backend/telemetry_messages.h"

std::string TelemetryBatch::PayloadText() const {
    std::string text = "[";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i > 0) text += ',';
        // Names come from the game and the screens; a stray byte must not lose the batch.
        text += messages[i]->ToJsonObject().dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
    text += ']';
    return text;
}
