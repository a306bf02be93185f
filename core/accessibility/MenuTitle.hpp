#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// No menu title is longer: the desktop's menus are read up to half of it. A pin or an app set's
// item stored with a longer title names no command of any app, and is not read; a face made of
// a title reads no further.
inline constexpr std::size_t longestTitleBytes = 1024;
// Whether every title of a stored path is within `longestTitleBytes`.
bool isReadablePath(const std::vector<std::string>& path);

// The normal form of a menu title, through which every title comparison goes: trimmed of white
// space and line breaks, one trailing "…" and then one trailing "..." dropped (each time trimming
// spaces again), and lower-cased.
std::string normalizedTitle(std::string_view title);

// The title trimmed of white space and line breaks, without a trailing "…" or "..." and the
// spaces before it; the letter case is kept.
std::string withoutTrailingEllipsis(std::string_view title);

// The lower-cased words of a text: split at every character that is neither a letter nor a
// number, empty pieces dropped, order and repeats kept.
std::vector<std::string> lowercasedWords(std::string_view text);

// Whether the text names a destructive command in English words: one of its words is a
// destructive verb, or a run of its words is a destructive phrase. A verb inside a longer word
// does not count.
bool hasRiskyWord(std::string_view text);
// The same test over the text's words (lowercasedWords).
bool hasRiskyWords(const std::vector<std::string>& words);

}  // namespace vz
