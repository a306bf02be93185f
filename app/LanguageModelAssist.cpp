/*
 * Asks a language model to pick, from an app's menu titles, up to MenuAsk::limit titles that match
 * a free-text request, and hands the result to deliver. It prefers a constrained choice among the
 * listed titles when the model accepts one; otherwise it asks for free text, one title per line,
 * and parses that.
 */
#include "app/LanguageModelAssist.hpp"

namespace vz {

const std::string& languageModelInstructions() {
    // Built once, on the first call, with the limit folded into the text.
    static const std::string instructions =
        "You help someone find a command in an app's menus. They describe what they want in "
        "their own words. From the list of menu item titles, choose up to " +
        std::to_string(MenuAsk::limit) +
        " titles that do what they want, best first. Use titles exactly as listed. If none fit, "
        "choose none.";
    return instructions;
}

std::string languageModelPrompt(const std::string& query, const MenuAsk::Titles& titles) {
    // Example: query "save" with titles Save and Print gives "Request: save", a blank line, "Menu
    // item titles:", "- Save" and "- Print", one per line, with no trailing newline.
    std::string prompt = "Request: " + query + "\n\nMenu item titles:\n";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            prompt += "\n";
        }
        prompt += "- " + titles[i];
    }
    return prompt;
}

void askLanguageModel(LanguageModel& model, const std::string& query, const MenuAsk::Titles& titles,
                      std::stop_token stop, MenuAsk::Deliver deliver) {
    // An unavailable model or an empty title list delivers an empty answer at once, without
    // calling the model.
    if (model.availability() != LanguageModel::Availability::available || titles.empty()) {
        deliver({});
        return;
    }
    const std::string prompt = languageModelPrompt(query, titles);
    const LanguageModel::Choices choices{"MenuTitle", titles, 0, MenuAsk::limit};
    if (model.acceptsChoices(choices)) {
        model.choose(languageModelInstructions(), prompt, choices, std::move(stop),
                     [deliver](std::optional<std::vector<std::string>> chosen) {
                         deliver(chosen ? std::move(*chosen) : MenuAsk::Titles{});
                     });
        return;
    }
    model.respond(languageModelInstructions(),
                  prompt + "\n\nAnswer with the chosen titles, one per line.", std::move(stop),
                  [deliver](std::optional<std::string> text) {
                      deliver(text ? MenuAsk::parse(*text) : MenuAsk::Titles{});
                  });
}

}  // namespace vz
