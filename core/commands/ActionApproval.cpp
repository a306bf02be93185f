/*
 * Tracks approval of guarded custom actions. Each approval stores, under the action's id in
 * defaults, a Base64 HMAC-SHA256 of the action's kind, payload and hot key, keyed with the key
 * from keys_. need recomputes that code and compares it with the stored one, which tells an
 * unchanged action from a new or edited one. approve writes a record and prune drops the records
 * of actions no longer kept; both hold one process-wide lock.
 */
#include "core/commands/ActionApproval.hpp"

#include <map>
#include <mutex>

#include "core/base/Crypto.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/commands/KeystrokeDenylist.hpp"

namespace vz {

namespace {

using Records = std::map<std::string, std::string>;

// Approving (on the approvals queue) and pruning (on the main thread) each read, change and
// write the whole record; one at a time, or one undoes what the other just wrote.
std::mutex& recordsLock() {
    // A function-local static, so it is built once even when first reached from two threads.
    static std::mutex lock;
    return lock;
}

// The stored records; none when the value is missing or not a dictionary of texts.
std::optional<Records> readRecords(const Defaults& defaults) {
    const auto dictionary = defaults.dictionary(ActionApproval::key);
    if (!dictionary) {
        return std::nullopt;
    }
    Records records;
    for (const auto& [id, value] : *dictionary) {
        const auto* text = value.stringValue();
        if (!text) {
            // One non-text value discards the whole dictionary: need then reports firstRun for
            // every action, and approve rewrites the records starting from empty.
            return std::nullopt;
        }
        records.emplace(id, *text);
    }
    return records;
}

void writeRecords(const Records& records, Defaults& defaults) {
    DefaultsValue::Dictionary dictionary;
    for (const auto& [id, text] : records) {
        dictionary.emplace(id, DefaultsValue(text));
    }
    defaults.set(ActionApproval::key, DefaultsValue(std::move(dictionary)));
}

}  // namespace

Data ActionApproval::message(CustomActionKind kind, const std::string& payload,
                             const std::optional<HotKey>& hotKey) {
    std::string text = kind.rawValue();
    // NUL separators keep the fields apart, so a kind and payload cannot run together into another
    // pair's text.
    text += '\0';
    if (kind == CustomActionKind::keystroke) {
        // Keystrokes are signed in canonical form when one exists; an unparsable payload is signed
        // with an "invalid:" prefix.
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

bool ActionApproval::isGuarded(const CustomAction& action) {
    switch (action.kind) {
        case CustomActionKind::shortcut:
        case CustomActionKind::url:
        case CustomActionKind::app:
            return false;
        case CustomActionKind::keystroke: {
            const auto keystroke = Keystroke::parse(action.payload);
            // An unparsable keystroke is guarded, and so is one on the denylist; every other
            // keystroke needs no approval.
            return !keystroke || KeystrokeDenylist::isDenied(*keystroke);
        }
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            return true;
    }
    // A kind outside the switch is guarded.
    return true;
}

std::optional<std::string> ActionApproval::mac(const CustomAction& action,
                                               const std::optional<HotKey>& hotKey) const {
    // Without a key there is no code, which need reports as notKept and approve treats as nothing
    // to do.
    const auto secret = keys_ ? keys_->key() : std::nullopt;
    if (!secret) {
        return std::nullopt;
    }
    return Crypto::base64Encode(
        Crypto::hmacSha256(*secret, message(action.kind, action.payload, hotKey)));
}

ActionApproval::Need ActionApproval::need(const CustomAction& action,
                                          const std::optional<HotKey>& hotKey,
                                          const Defaults& defaults) const {
    if (!isGuarded(action)) {
        return Need::none;
    }
    const auto computed = mac(action, hotKey);
    if (!computed) {
        return Need::notKept;
    }
    const auto records = readRecords(defaults);
    if (!records) {
        return Need::firstRun;
    }
    const auto entry = records->find(action.id.uuidString());
    if (entry == records->end()) {
        return Need::firstRun;
    }
    // A record that is not Base64 counts as none.
    const auto stored = Crypto::base64Decode(entry->second);
    // Both sides are decoded so that the comparison runs on raw bytes in constant time.
    const auto expected = Crypto::base64Decode(*computed);
    if (!stored || !expected) {
        return Need::firstRun;
    }
    return constantTimeEqual(*stored, *expected) ? Need::none : Need::changed;
}

void ActionApproval::approve(const CustomAction& action, const std::optional<HotKey>& hotKey,
                             Defaults& defaults) const {
    if (!isGuarded(action)) {
        return;
    }
    const auto code = mac(action, hotKey);
    if (!code) {
        return;
    }
    // The lock covers only the read, change and write, after the code has been computed.
    std::lock_guard guard(recordsLock());
    auto records = readRecords(defaults).value_or(Records{});
    records.insert_or_assign(action.id.uuidString(), *code);
    writeRecords(records, defaults);
}

void ActionApproval::prune(const std::set<UUID>& keeping, Defaults& defaults) {
    std::lock_guard guard(recordsLock());
    const auto records = readRecords(defaults);
    // Unreadable records are left as they are, not rewritten.
    if (!records) {
        return;
    }
    std::set<std::string> kept;
    for (const auto& id : keeping) {
        kept.insert(id.uuidString());
    }
    Records left;
    for (const auto& [id, text] : *records) {
        // Example: records for A and B with keeping {A} write back only A.
        if (kept.count(id)) {
            left.emplace(id, text);
        }
    }
    writeRecords(left, defaults);
}

}  // namespace vz
