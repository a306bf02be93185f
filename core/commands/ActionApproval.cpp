#include "core/commands/ActionApproval.hpp"

#include "core/base/Crypto.hpp"
#include "core/commands/Keystroke.hpp"

namespace vz {

Data ActionApproval::message(CustomActionKind kind, const std::string& payload,
                             const std::optional<HotKey>& hotKey) {
    std::string text = kind.rawValue();
    text += '\0';
    if (kind == CustomActionKind::keystroke) {
        auto canonical = Keystroke::canonical(payload);
        text += canonical ? *canonical : "invalid:" + payload;
    } else {
        text += payload;
    }
    if (hotKey) {
        text += '\0';
        text += "hotkey=" + std::to_string(hotKey->keyCode) + ";" +
                std::to_string(hotKey->modifiers & HotKey::comparisonMask);
    }
    return dataFromString(text);
}

bool ActionApproval::constantTimeEqual(const Data& a, const Data& b) {
    return Crypto::constantTimeEqual(a, b);
}

}  // namespace vz
