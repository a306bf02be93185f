/*
 * Matches menu item titles against fixed tables of meeting commands, then works out a call's
 * microphone and camera state from which commands an app's menus offer. `normalize` brings a title
 * to the form the tables store, `classify` looks that key up in each kind's set in `allItems`
 * order, and `call` turns a list of classified kinds into a `MeetingCall`. The tables are
 * function-local statics, built on first use and shared by every caller.
 */
#include "core/meeting/MeetingTitles.hpp"

#include <algorithm>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// The order `classify` tries the kinds in; the sets below share no title, so the order changes
// only how many lookups are made, not the answer.
constexpr MeetingTitles::Item allItems[] = {
    MeetingTitles::Item::mute, MeetingTitles::Item::unmute, MeetingTitles::Item::stopVideo,
    MeetingTitles::Item::startVideo, MeetingTitles::Item::leave};

// A linear search, so repeated kinds in the list do no harm.
bool contains(const std::vector<MeetingTitles::Item>& items, MeetingTitles::Item kind) {
    return std::find(items.begin(), items.end(), kind) != items.end();
}

}  // namespace

// Every entry must already be in normalised form (lower case, no trailing periods or ellipsis),
// since `classify` looks up `normalize`'s output; an entry with a capital or a trailing period
// could never match.
const MeetingTitles::Titles& MeetingTitles::titles(Item kind) {
    static const Titles mute{"mute audio", "mute microphone", "mute mic", "mute", "mute myself"};
    static const Titles unmute{"unmute audio", "unmute microphone", "unmute mic", "unmute",
                               "unmute myself"};
    static const Titles stopVideo{"stop video",  "turn camera off", "turn off camera",
                                  "stop camera", "turn video off",  "turn off video"};
    static const Titles startVideo{"start video",  "turn camera on", "turn on camera",
                                   "start camera", "turn video on",  "turn on video"};
    static const Titles leave{"leave meeting", "leave call", "leave",
                              "hang up",       "end call",   "end meeting"};
    switch (kind) {
        case Item::mute:
            return mute;
        case Item::unmute:
            return unmute;
        case Item::stopVideo:
            return stopVideo;
        case Item::startVideo:
            return startVideo;
        // `leave` falls through to the return after the switch, which also answers any value
        // outside the enum.
        case Item::leave:
            break;
    }
    return leave;
}

std::string MeetingTitles::normalize(std::string_view title) {
    std::string text = Text::lowercased(Text::trimmingWhitespaceAndNewlines(title));
    // Suffixes are stripped repeatedly, so "Mute.." becomes "mute.", then "mute".
    for (;;) {
        if (text.ends_with(Text::ellipsis)) {
            text.resize(text.size() - Text::ellipsis.size());
        } else if (text.ends_with('.')) {
            text.pop_back();
        } else {
            break;
        }
    }
    // Trimmed again because dropping a period can expose a blank: "Mute ." leaves "mute " after
    // the loop.
    return Text::trimmingWhitespace(text);
}

std::optional<MeetingTitles::Item> MeetingTitles::classify(std::string_view title) {
    const std::string key = normalize(title);
    // A blank or all-period title gives no kind instead of looking up an empty key.
    if (key.empty()) {
        return std::nullopt;
    }
    for (Item kind : allItems) {
        if (titles(kind).contains(key)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<MeetingCall> MeetingTitles::call(MeetingApp app, std::int32_t pid,
                                               const std::vector<Item>& items) {
    // A menu offers the opposite of the current state, so an unmute item means the microphone is
    // muted; unmute is checked first, so muted wins when both appear.
    const MicState mic = contains(items, Item::unmute) ? MicState::muted
                         : contains(items, Item::mute) ? MicState::live
                                                       : MicState::unknown;
    // Likewise a start-video item means the camera is off, and it wins over a stop-video item.
    const CameraState camera = contains(items, Item::startVideo)  ? CameraState::off
                               : contains(items, Item::stopVideo) ? CameraState::on
                                                                  : CameraState::unknown;
    const bool canLeave = contains(items, Item::leave);
    // Example: {mute} alone gives a live microphone but an unknown camera and no leave, so no
    // call; {mute, stopVideo} gives a call with canLeave false; {leave} alone gives a call with
    // both states unknown.
    if (!canLeave && (mic == MicState::unknown || camera == CameraState::unknown)) {
        return std::nullopt;
    }
    return MeetingCall{.app = app,
                       .pid = pid,
                       .mic = mic,
                       .camera = camera,
                       .canLeave = canLeave,
                       .hasControls = true};
}

}  // namespace vz
