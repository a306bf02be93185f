/*
 * Reads the subrole of a process's focused element in two time-limited messages, first the focused
 * element and then its subrole, and turns each platform error code into a KeystrokeGuard read
 * through `classify`. A missing value counts as a read with no value rather than a failure, and
 * text is returned in normal form C.
 */
#include "core/commands/FocusedSubrole.hpp"

#include "core/base/Text.hpp"
#include "platform/api/FocusedElement.hpp"

namespace vz {

std::optional<KeystrokeGuard::SubroleRead> FocusedSubrole::classify(std::int32_t error) {
    using Read = KeystrokeGuard::SubroleRead;
    switch (error) {
        case FocusedElement::success:
            return std::nullopt;
        case FocusedElement::noValue:
        case FocusedElement::attributeUnsupported:
            return Read::withValue(std::nullopt);
        case FocusedElement::cannotComplete:
            return Read::timeout();
        default:
            return Read::failure();
    }
}

KeystrokeGuard::SubroleRead FocusedSubrole::read(FocusedElement& source, std::int32_t pid,
                                                 float timeout) {
    using Read = KeystrokeGuard::SubroleRead;
    const auto focused = source.copyFocusedElement(pid, timeout);
    if (!focused) {
        // `classify` gives none only for success, which cannot come with an error here, so
        // `value_or` turns that case into a failure.
        return classify(focused.error()).value_or(Read::failure());
    }
    // A read that yields no element gives nothing to ask a subrole of, so it ends as a failure.
    if (focused->kind != FocusedElement::ElementRead::Kind::element) {
        return Read::failure();
    }
    const auto subrole = source.copySubrole(focused->element, timeout);
    if (!subrole) {
        return classify(subrole.error()).value_or(Read::failure());
    }
    if (subrole->kind == FocusedElement::TextRead::Kind::text) {
        return Read::withValue(Text::nfc(subrole->text));
    }
    return Read::withValue(std::nullopt);
}

}  // namespace vz
