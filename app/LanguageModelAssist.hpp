#pragma once

#include <stop_token>
#include <string>

#include "core/search/MenuAsk.hpp"
#include "platform/api/LanguageModel.hpp"

namespace vz {

// The instructions of every language-model session of the assist, made once.
const std::string& languageModelInstructions();

// Asks the language model which of `titles` fit the request `query`: a guided answer of at most
// three of the titles, or, when the model cannot take that schema, a plain-text answer read one
// title per line. Delivers the titles as the model gave them (matching them to menu items is the
// search state's), or an empty list when there is no model, no title or no usable answer.
void askLanguageModel(LanguageModel& model, const std::string& query, const MenuAsk::Titles& titles,
                      std::stop_token stop, MenuAsk::Deliver deliver);

// The prompt of a request.
std::string languageModelPrompt(const std::string& query, const MenuAsk::Titles& titles);

}  // namespace vz
