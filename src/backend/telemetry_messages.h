/*
 * Turns typed measurements into JSON with no central list of types. Each message class passes
 * itself to a template base, which reads its type name and fields at compile time, while the batch
 * holds them all through one abstract class. A caller gets a reference from Add and fills in the
 * fields; they are read only when PayloadText runs. The order of the calls in VisitFields is
 * therefore the order in the JSON, and a member not named there is not sent.
 */
#pragma once
// The measurements a telemetry batch carries. Each is one JSON object: first "type", then the
// class's fields in its own order. A batch's payload is the JSON array of its messages.

#include "transactions/json_fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TelemetrySubMessage {
public:
    // Virtual because a batch destroys its messages through pointers to this base.
    virtual ~TelemetrySubMessage() = default;
    virtual OrderedJson ToJsonObject() const = 0;
};

// Derived must be the inheriting class itself, since the cast below relies on it, and must offer
// messageType and a VisitFields that accepts the writer. A class lacking either fails to compile
// once it is used.
template <class Derived>
class TelemetrySubMessageOf : public TelemetrySubMessage {
public:
    OrderedJson ToJsonObject() const override {
        JsonFieldWriter writer;
        writer("type", std::string(Derived::messageType));
        // VisitFields is not const, as it hands out its fields by plain reference, so constness is
        // cast away here. This relies on the writer only reading the fields.
        const_cast<Derived&>(static_cast<const Derived&>(*this)).VisitFields(writer);
        return writer.Take();
    }
};

class FPSMessage_v2 : public TelemetrySubMessageOf<FPSMessage_v2> {
public:
    static constexpr std::string_view messageType = "fps_v2";
    float fps = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("fps", fps);
    }
};

// The duration is the session's total so far in seconds. Several messages can carry the same
// sessionId, each with a later total.
class SessionDurationMessage_v2 : public TelemetrySubMessageOf<SessionDurationMessage_v2> {
public:
    static constexpr std::string_view messageType = "sessionDuration_v2";
    std::string sessionId;
    float duration = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("sessionId", sessionId);
        fields("duration", duration);
    }
};

// The instance id tells one showing of a screen from another of the same name, and links the
// periodic reports to the one sent when the timing ends.
class ScreenDurationMessage_v2 : public TelemetrySubMessageOf<ScreenDurationMessage_v2> {
public:
    static constexpr std::string_view messageType = "screenDuration_v2";
    std::string screen;
    std::string instanceId;
    float duration = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("screen", screen);
        fields("instanceId", instanceId);
        fields("duration", duration);
    }
};

class SceneDurationMessage_v2 : public TelemetrySubMessageOf<SceneDurationMessage_v2> {
public:
    static constexpr std::string_view messageType = "sceneDuration_v2";
    std::string scene;
    std::string instanceId;
    float duration = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("scene", scene);
        fields("instanceId", instanceId);
        fields("duration", duration);
    }
};

// The adType and result fields hold the numeric values of the enums given to TrackAdImpression.
class AdImpressionMessage_v3 : public TelemetrySubMessageOf<AdImpressionMessage_v3> {
public:
    static constexpr std::string_view messageType = "adImpression_v3";
    std::string placement;
    float latency = 0;
    std::int32_t adType = 0;
    std::int32_t result = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("placement", placement);
        fields("latency", latency);
        fields("adType", adType);
        fields("result", result);
    }
};

class AdLatencyMessage : public TelemetrySubMessageOf<AdLatencyMessage> {
public:
    static constexpr std::string_view messageType = "adLatency";
    std::int32_t adType = 0;
    std::string instanceId;
    float latency = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("adType", adType);
        fields("instanceId", instanceId);
        fields("latency", latency);
    }
};

// Carries the two counts and not a quotient: 3 successes and 1 failure are sent as 3 and 1, so
// reports can be added up before a rate is worked out.
class AdFillRateMessage : public TelemetrySubMessageOf<AdFillRateMessage> {
public:
    static constexpr std::string_view messageType = "adFillRate";
    std::int32_t adType = 0;
    std::string instanceId;
    std::int32_t success = 0;
    std::int32_t fail = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("adType", adType);
        fields("instanceId", instanceId);
        fields("success", success);
        fields("fail", fail);
    }
};

// Counts the checks of one placement since the last report, split by outcome. Unlike durations,
// these start again from zero after each report.
class AdAvailabilityMessage : public TelemetrySubMessageOf<AdAvailabilityMessage> {
public:
    static constexpr std::string_view messageType = "adAvailability";
    std::string placement;
    std::string instanceId;
    std::int32_t available = 0;
    std::int32_t notAvailable = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("placement", placement);
        fields("instanceId", instanceId);
        fields("available", available);
        fields("notAvailable", notAvailable);
    }
};

// Used for immediate and gathered presses alike. The clickId belongs to the message, not to a
// single press, when count is above 1.
class ButtonMessage_v3 : public TelemetrySubMessageOf<ButtonMessage_v3> {
public:
    static constexpr std::string_view messageType = "button_v3";
    std::string name;
    std::int32_t count = 0;
    std::string clickId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("name", name);
        fields("count", count);
        fields("clickId", clickId);
    }
};

class ErrorMetricMessage : public TelemetrySubMessageOf<ErrorMetricMessage> {
public:
    static constexpr std::string_view messageType = "errorMetric";
    std::string name;
    std::int32_t count = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("name", name);
        fields("count", count);
    }
};

class EventMessage_v2 : public TelemetrySubMessageOf<EventMessage_v2> {
public:
    static constexpr std::string_view messageType = "event_v2";
    std::string name;
    float value = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("name", name);
        fields("value", value);
    }
};

// Coordinates are sent just as the caller passed them, with no scaling or range check, so their
// unit is up to the caller.
class HeatMapMessage : public TelemetrySubMessageOf<HeatMapMessage> {
public:
    static constexpr std::string_view messageType = "heatmap";
    std::string eventType;
    std::string context;
    float x = 0;
    float y = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("eventType", eventType);
        fields("context", context);
        fields("x", x);
        fields("y", y);
    }
};

class NotificationMessage : public TelemetrySubMessageOf<NotificationMessage> {
public:
    static constexpr std::string_view messageType = "notification";
    std::string id;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
    }
};

// The number of stars is not checked against a range before it is sent.
class RatingMessage : public TelemetrySubMessageOf<RatingMessage> {
public:
    static constexpr std::string_view messageType = "rating";
    std::int32_t stars = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("stars", stars);
    }
};

// The messages of one batch, in the order added, and when the batch was made.
struct TelemetryBatch {
    std::int32_t time = 0;  // seconds since 1970-01-01 UTC
    std::vector<std::unique_ptr<TelemetrySubMessage>> messages;

    bool Empty() const { return messages.empty(); }
    // Messages live on the heap, so the returned reference stays valid when a later Add makes the
    // vector grow. It ends with the batch, or when its message is removed; moving the batch leaves
    // the message where it is.
    template <class Message>
    Message& Add() {
        auto message = std::make_unique<Message>();
        Message& added = *message;
        messages.push_back(std::move(message));
        return added;
    }
    // "[" + the messages' JSON joined by "," + "]".
    std::string PayloadText() const;
};
