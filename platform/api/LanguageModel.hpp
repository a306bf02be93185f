#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace vz {

// An on-device language model, asked one request at a time: every request opens a session of
// its own with the given instructions and carries no conversation over. Requests start on the
// main thread and never block it; the model answers once, on any thread. A stop request on the
// token means the answer is no longer wanted (the model may still answer; it is then dropped).
class LanguageModel {
  public:
    enum class Availability {
        available,
        // No model on this system, or this device cannot run one.
        unsupported,
        // A model exists but is switched off by the user.
        notEnabled,
        // A model exists but is not ready yet (still downloading or preparing).
        notReady,
    };

    // A guided answer: a list of at least `minimum` and at most `maximum` values, each exactly
    // one of `values`, under the schema name `name`.
    struct Choices {
        std::string name;
        std::vector<std::string> values;
        int minimum = 0;
        int maximum = 0;
    };

    // The chosen values; none when the request failed or the answer was not such a list.
    using ChoicesAnswer = std::function<void(std::optional<std::vector<std::string>>)>;
    // The text of the answer; none when the request failed.
    using TextAnswer = std::function<void(std::optional<std::string>)>;

    virtual ~LanguageModel() = default;

    virtual Availability availability() const = 0;

    // Whether a guided answer over these choices can be asked for (its schema can be built);
    // when not, the caller asks for plain text instead.
    virtual bool acceptsChoices(const Choices& choices) const = 0;
    // Asks for a guided answer to `prompt`; the schema is not repeated in the prompt.
    virtual void choose(const std::string& instructions, const std::string& prompt,
                        const Choices& choices, std::stop_token stop, ChoicesAnswer done) = 0;
    // Asks for a plain-text answer to `prompt`.
    virtual void respond(const std::string& instructions, const std::string& prompt,
                         std::stop_token stop, TextAnswer done) = 0;
};

}  // namespace vz
