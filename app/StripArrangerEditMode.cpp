/*
 * Links the published StripEditSession to the model's arrangement slots and the host. Each method
 * reads the current slots, changes the session through the Published wrapper, and passes any store
 * changes (operations, undo) to the host. begin and end notify editModeChanged; reset ends the
 * session without notifying.
 */
#include "app/StripArrangerEditMode.hpp"

#include "core/strip/StripModel.hpp"

namespace vz {

StripArrangerEditMode::StripArrangerEditMode(StripModel& model,
                                             Published<StripEditSession>& session, Host& host)
    : model_(model), session_(session), host_(host) {}

void StripArrangerEditMode::begin() {
    const auto slots = model_.arrangementSlots();
    session_.modify([&](StripEditSession& session) { session.begin(slots); });
    host_.editModeChanged();
}

void StripArrangerEditMode::end() {
    // Ending an edit mode that is already off does nothing and does not notify the host.
    if (!isOn()) {
        return;
    }
    session_.modify([](StripEditSession& session) { session.end(); });
    host_.editModeChanged();
}

void StripArrangerEditMode::handle(StripEditKey key) {
    // The key is handled on a copy, which is republished only when the key changed it. The effect
    // runs afterwards, so the host sees the new selection; `done` goes through `end()` and so
    // notifies.
    StripEditSession session = session_.get();
    const StripEditSession::Effect effect = session.handle(key, model_.arrangementSlots());
    if (!(session == session_.get())) {
        session_.set(session);
    }
    using Kind = StripEditSession::Effect::Kind;
    switch (effect.kind) {
        case Kind::done:
            end();
            break;
        case Kind::undo:
            host_.undo();
            break;
        case Kind::operation:
            host_.apply(effect.operation);
            break;
        case Kind::nothing:
            break;
    }
}

void StripArrangerEditMode::select(int index) {
    if (!isOn()) {
        return;
    }
    const auto slots = model_.arrangementSlots();
    // An index outside the slots is ignored. The selection is stored as the slot's button id.
    if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) {
        session_.modify([&](StripEditSession& session) {
            session.selectedID = slots[static_cast<std::size_t>(index)].buttonID;
        });
    }
}

void StripArrangerEditMode::reselect(int near) {
    session_.modify(
        [&](StripEditSession& session) { session.reselect(model_.arrangementSlots(), near); });
}

void StripArrangerEditMode::describe(StripRowArrange& arrange) const {
    if (!isOn()) {
        return;
    }
    const auto slots = model_.arrangementSlots();
    arrange.selected = session_.get().selectedIndex(slots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int index = static_cast<int>(i);
        std::vector<StripRowArrange::Action> actions;
        // The init-capture copies each operation into its callback, and `lifetime_.guard` ties
        // each callback to this edit mode. Slots that offer no actions get no entry in
        // `arrange.actions`.
        for (auto& [name, operation] : StripEditSession::accessibilityActions(index, slots)) {
            actions.push_back(
                {name, lifetime_.guard([this, operation = operation] { host_.apply(operation); })});
        }
        if (!actions.empty()) {
            arrange.actions[index] = std::move(actions);
        }
    }
}

void StripArrangerEditMode::reset() {
    // The session is touched only when it is on or holds a selection, so an idle session is not
    // republished.
    if (session_.get().isOn || session_.get().selectedID) {
        session_.modify([](StripEditSession& session) { session.end(); });
    }
}

}  // namespace vz
