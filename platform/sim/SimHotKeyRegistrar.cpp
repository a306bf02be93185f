/*
 * Keeps hot-key registrations and installed handlers in vectors behind one mutex, numbering each
 * handle and handler reference from 1 upward. Registration checks the masked combination against
 * its own entries and against the combinations tests mark as taken. A press looks up a live entry
 * and passes its id to deliver, which calls the handlers outside the lock.
 */
#include "platform/sim/SimHotKeyRegistrar.hpp"

#include <algorithm>

namespace vz {

Expected<HotKeyRegistrar::HandlerRef, std::int32_t> SimHotKeyRegistrar::installHandler(
    Handler handler) {
    std::lock_guard lock(mutex_);
    // A null handler is refused with paramError, just as every handler is while the registrar
    // refuses them.
    if (refusesHandlers_ || !handler) {
        return unexpected(paramError);
    }
    const HandlerRef ref = nextHandler_++;
    handlers_.emplace_back(ref, std::move(handler));
    return ref;
}

Expected<HotKeyRegistrar::Handle, std::int32_t> SimHotKeyRegistrar::registerHotKey(
    std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id) {
    std::lock_guard lock(mutex_);
    // Counted before any check, so refused calls show in registerCalls.
    ++registerCalls_;
    // Modifiers are masked with modifierKeys, so two requests that differ only in bits outside
    // that mask collide.
    const auto wanted = keys(keyCode, modifiers);
    const bool held = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return keys(e.keyCode, e.modifiers) == wanted;
    });
    if (held || taken_.contains(wanted)) {
        return unexpected(hotKeyExistsError);
    }
    const Handle handle = nextHandle_++;
    entries_.push_back(Entry{handle, keyCode, modifiers, id});
    return handle;
}

Expected<void, std::int32_t> SimHotKeyRegistrar::unregisterHotKey(Handle handle) {
    std::lock_guard lock(mutex_);
    ++unregisterCalls_;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.handle == handle; });
    if (it == entries_.end()) {
        // An unknown or already removed handle fails; handles only grow, so a removed one never
        // matches again.
        return unexpected(hotKeyInvalidError);
    }
    entries_.erase(it);
    return {};
}

void SimHotKeyRegistrar::take(std::uint32_t keyCode, std::uint32_t modifiers) {
    std::lock_guard lock(mutex_);
    taken_.insert(keys(keyCode, modifiers));
}

void SimHotKeyRegistrar::giveBack(std::uint32_t keyCode, std::uint32_t modifiers) {
    std::lock_guard lock(mutex_);
    taken_.erase(keys(keyCode, modifiers));
}

void SimHotKeyRegistrar::setRefusesHandlers(bool refuse) {
    std::lock_guard lock(mutex_);
    refusesHandlers_ = refuse;
}

bool SimHotKeyRegistrar::press(std::uint32_t keyCode, std::uint32_t modifiers) {
    std::optional<HotKeyID> id;
    {
        std::lock_guard lock(mutex_);
        const auto pressed = keys(keyCode, modifiers);
        for (const auto& entry : entries_) {
            // The first matching entry wins; registration refuses duplicates, so there is at most
            // one.
            if (keys(entry.keyCode, entry.modifiers) == pressed) {
                id = entry.id;
                break;
            }
        }
    }
    if (!id) {
        return false;
    }
    // The lock is released before delivering, so a handler may call back into the registrar
    // without blocking on the same mutex.
    deliver(id);
    return true;
}

std::int32_t SimHotKeyRegistrar::deliver(const std::optional<HotKeyID>& id) {
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(mutex_);
        // Handlers are copied newest first and called outside the lock; ones installed during
        // delivery wait for the next event.
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            handlers.push_back(it->second);
        }
    }
    std::int32_t status = eventNotHandledError;
    for (const auto& handler : handlers) {
        status = handler(id);
        // Any status other than eventNotHandledError ends the loop and is returned. If every
        // handler declines, the answer is eventNotHandledError.
        if (status != eventNotHandledError) {
            break;
        }
    }
    return status;
}

std::vector<SimHotKeyRegistrar::Entry> SimHotKeyRegistrar::registrations() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool SimHotKeyRegistrar::isRegistered(std::uint32_t keyCode, std::uint32_t modifiers) const {
    std::lock_guard lock(mutex_);
    const auto wanted = keys(keyCode, modifiers);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return keys(e.keyCode, e.modifiers) == wanted; });
}

std::optional<SimHotKeyRegistrar::Entry> SimHotKeyRegistrar::registration(std::uint32_t signature,
                                                                          std::uint32_t id) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
        if (entry.id.signature == signature && entry.id.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

std::size_t SimHotKeyRegistrar::handlerCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

int SimHotKeyRegistrar::registerCalls() const {
    std::lock_guard lock(mutex_);
    return registerCalls_;
}

int SimHotKeyRegistrar::unregisterCalls() const {
    std::lock_guard lock(mutex_);
    return unregisterCalls_;
}

}  // namespace vz
