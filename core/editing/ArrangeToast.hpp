#pragma once

#include <optional>
#include <string>

#include <functional>

#include "core/base/Published.hpp"
#include "core/editing/ArrangeUndo.hpp"
#include "core/editing/ToastHold.hpp"

namespace vz {

// The state of the small pill under the strip after a button of the live strip was moved,
// removed or added: the change on offer for undoing and the line the pill shows, or the removal
// hint while a dragged button is about to be removed. The strip arranger owns it and sets it; the
// footer pill shows it. Main thread only.
struct ArrangeToast {
    static constexpr const char* initialText = "Moved \u201CUndo\u201D";

    // The change on offer; none when nothing can be undone.
    Published<std::optional<ArrangeUndo>> undo;
    // The pill's line: the offered change's text, kept when the offer is withdrawn.
    Published<std::string> text{std::string(initialText)};
    // A dragged button is in the removal state, or a removal is being animated.
    Published<bool> removeHint{false};
    // The pill's views report what holds it open (the pointer on it, focus on its Undo button,
    // the screen reader's focus); the arranger sets it.
    std::function<void(ToastHold::Reason, bool)> holdChanged;

    // Whether the pill has something to show.
    bool canUndo() const { return undo.get().has_value() || removeHint.get(); }

    // Takes over the offered change's text (whoever sets `undo` calls it afterwards).
    void syncText() {
        if (undo.get() && undo.get()->text != text.get()) {
            text.set(undo.get()->text);
        }
    }
};

}  // namespace vz
