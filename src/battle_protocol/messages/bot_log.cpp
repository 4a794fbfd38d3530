/*
 * Packs a bot's log into small deltas and unpacks it again. Shot counts and timed events travel as
 * two lists; the gaps between the shot counts let the reader weave both back into their first
 * order.
 */
#include "battle_protocol/messages/bot_log.h"

#include "engine/math/math.h"
#include "framework/serialization/serializer.h"

namespace battle_protocol {
namespace {

// One step is 0.2 seconds, so a byte spans at most 51 seconds between two events.
constexpr float kStepsPerSecond = 5;

struct ShotCount {
    uint8_t Gap = 0;  // entries since the last shot count
    uint8_t Shots = 0;
};

struct TimedEvent {
    uint8_t TimeSteps = 0;  // since the last event
    BotLog::EEvent Event{};
};

/// The log as it travels: the two kinds of entry apart.
struct PackedLog {
    static void Fields(auto io, auto& self) {
        // Both directions run this same list, so the alignment matches on both ends.
        io.Align2();
        io.List("targetShotsCount", As<uint16_t>, "targetShots", self.Counts, [&](auto& count) {
            io.Field("deltaI", count.Gap);
            io.Field("shots", count.Shots);
        });
        io.List("logsCount", As<uint16_t>, "logs", self.Events, [&](auto& event) {
            io.Field("timeDelta", event.TimeSteps);
            io.Field("event", event.Event);
        });
    }

    std::vector<ShotCount> Counts;
    std::vector<TimedEvent> Events;
};

}  // namespace

void BotLog::SaveAll(ISerializer& out, std::span<const BotLog> logs) {
    PackedLog packed;
    // Entries event, count, event, count give the gaps 1 and 2.
    size_t lastCountAt = 0;
    // Makes the first event's delta 0 when it opens the log.
    float lastTime = logs.empty() ? 0 : logs[0].Data;
    for (size_t at = 0; at < logs.size(); ++at) {
        const BotLog& entry = logs[at];
        if (entry.IsShotCount()) {
            packed.Counts.push_back(
                {static_cast<uint8_t>(at - std::exchange(lastCountAt, at)), Truncate<uint8_t>(entry.Data)});
        } else {
            // Fractions of a step are cut off: 0.5 seconds become 2 steps and are read as 0.4.
            const float seconds = entry.Data - std::exchange(lastTime, entry.Data);
            packed.Events.push_back({Truncate<uint8_t>(seconds * kStepsPerSecond), entry.Event});
        }
    }
    PackedLog::Fields(Saving(out), packed);
}

std::vector<BotLog> BotLog::LoadAll(ISerializer& in) {
    PackedLog packed;
    PackedLog::Fields(Loading(in), packed);

    std::vector<BotLog> logs(packed.Counts.size() + packed.Events.size());
    size_t at = 0;
    // Puts the counts at their places first; a gap that leads past the end throws.
    for (const ShotCount& count : packed.Counts)
        logs.at(at += count.Gap) = {EEvent::LastTragetShots, static_cast<float>(count.Shots)};

    size_t next = 0;
    float time = 0;
    for (BotLog& entry : logs) {
        // The remaining slots take the events in order, so this pass needs the one above.
        if (entry.IsShotCount()) continue;
        const TimedEvent& event = packed.Events.at(next++);
        entry = {event.Event, time += event.TimeSteps / kStepsPerSecond};
    }
    return logs;
}

}  // namespace battle_protocol
