/*
 * Queues entity changes as closures and later replays them in recorded order against a store,
 * where a creation's negative placeholder index is resolved to the entity really made.
 */
#include "engine/entities/command_buffer.h"

namespace engine {

Entity EntityCommandBuffer::CreateEntity(const Archetype& kinds) {
    // Indices count down from -1: the third creation gets -3, which `Playback` looks up at
    // `created[2]`.
    const Entity deferred{.Index = -++_deferredCount};
    _commands.push_back({deferred, nullptr, kinds});
    return deferred;
}

void EntityCommandBuffer::DestroyEntity(Entity entity) {
    Record(entity, [](EntityStore& store, Entity target) { store.DestroyEntity(target); });
}

void EntityCommandBuffer::Record(Entity target, Change change) {
    _commands.push_back({target, std::move(change), {}});
}

void EntityCommandBuffer::Playback(EntityStore& store) {
    _deferredCount = 0;
    std::vector<Entity> created;
    std::exception_ptr firstFailure;
    // Taking the list out first means that commands recorded during playback join a fresh list and
    // wait for the next one, instead of disturbing this loop.
    for (const Command& command : std::exchange(_commands, {})) {
        try {
            if (!command.change) {
                created.push_back(store.CreateEntity(command.kinds));
                continue;
            }
            command.change(store, command.target.IsDeferred() ? created.at(-command.target.Index - 1) : command.target);
        } catch (const std::exception&) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace engine
