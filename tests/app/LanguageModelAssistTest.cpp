/*
 * Tests askLanguageModel against a scripted model. It checks the instructions and prompt sent, the
 * choice schema of up to three listed titles, and the plain-text fallback when the model refuses
 * that schema. It also checks that an unavailable model or an empty title list gets an empty
 * answer with no request at all. FakeModel records each request and calls its callback inline with
 * the answer set in its fields, so every ask completes before askLanguageModel returns.
 */
#include "app/LanguageModelAssist.hpp"

#include <gtest/gtest.h>

#include "platform/posix/UnavailableLanguageModel.hpp"

namespace vz {
namespace {

// A model that records its requests and answers as told.
class FakeModel final : public LanguageModel {
  public:
    // What availability() reports; the tests set notReady to check that nothing is asked.
    Availability available = Availability::available;
    // Whether the model takes the choice schema; false makes askLanguageModel use respond() with
    // plain text instead of choose().
    bool guided = true;
    // The answer choose() hands back; nullopt plays a failed request.
    std::optional<std::vector<std::string>> chosen;
    // The reply respond() hands back; nullopt plays a failed request.
    std::optional<std::string> text;

    struct Request {
        std::string instructions;
        std::string prompt;
        // Empty for plain-text requests, so a test can tell which of the two paths was taken.
        std::optional<Choices> choices;
    };
    std::vector<Request> requests;

    Availability availability() const override { return available; }
    bool acceptsChoices(const Choices&) const override { return guided; }
    void choose(const std::string& instructions, const std::string& prompt, const Choices& choices,
                std::stop_token, ChoicesAnswer done) override {
        requests.push_back({instructions, prompt, choices});
        done(chosen);
    }
    void respond(const std::string& instructions, const std::string& prompt, std::stop_token,
                 TextAnswer done) override {
        requests.push_back({instructions, prompt, std::nullopt});
        done(text);
    }
};

// Runs one ask and returns its answer. got is read right after the call, so the callback must
// already have run. An unanswered ask yields {"unanswered"}, which fails any comparison.
MenuAsk::Titles ask(LanguageModel& model, const MenuAsk::Titles& titles) {
    std::optional<MenuAsk::Titles> got;
    askLanguageModel(model, "make it bigger", titles, std::stop_token(),
                     [&](MenuAsk::Titles answer) { got = std::move(answer); });
    EXPECT_TRUE(got) << "every ask is answered";
    return got.value_or(MenuAsk::Titles{"unanswered"});
}

TEST(LanguageModelAssist, AsksForAtMostThreeOfTheTitles) {
    FakeModel model;
    // The model picks two of the three titles. The answer keeps them in the model's order.
    model.chosen = {{"Zoom In", "Bigger"}};
    EXPECT_EQ(ask(model, {"Zoom In", "Zoom Out", "Bigger"}),
              (MenuAsk::Titles{"Zoom In", "Bigger"}));
    ASSERT_EQ(model.requests.size(), 1u);
    const auto& request = model.requests[0];
    EXPECT_EQ(request.instructions,
              "You help someone find a command in an app's menus. They describe what they "
              "want in their own words. From the list of menu item titles, choose up to 3 titles "
              "that do what they want, best first. Use titles exactly as listed. If none fit, "
              "choose none.");
    EXPECT_EQ(request.prompt,
              "Request: make it bigger\n\nMenu item titles:\n- Zoom In\n- Zoom Out\n- Bigger");
    ASSERT_TRUE(request.choices);
    EXPECT_EQ(request.choices->name, "MenuTitle");
    EXPECT_EQ(request.choices->values, (std::vector<std::string>{"Zoom In", "Zoom Out", "Bigger"}));
    EXPECT_EQ(request.choices->minimum, 0);
    // Zero to three picks are allowed, so choosing none is a valid answer.
    EXPECT_EQ(request.choices->maximum, 3);

    model.chosen.reset();  // the request failed
    // A failed choose gives an empty list, not an error.
    EXPECT_EQ(ask(model, {"Zoom In"}), MenuAsk::Titles{});
}

TEST(LanguageModelAssist, FallsBackToPlainTextWhenTheModelCannotTakeTheSchema) {
    FakeModel model;
    model.guided = false;
    // One line carries a list number and another a dash and curly quotes. The expected result
    // shows both trimmed down to the listed titles.
    model.text = "1. Zoom In\n- \u201CBigger\u201D\n";
    EXPECT_EQ(ask(model, {"Zoom In", "Bigger"}), (MenuAsk::Titles{"Zoom In", "Bigger"}));
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_FALSE(model.requests[0].choices);
    // The fallback prompt is the same list followed by a request for one title per line.
    EXPECT_EQ(model.requests[0].prompt,
              "Request: make it bigger\n\nMenu item titles:\n- Zoom In\n- Bigger\n\nAnswer with "
              "the chosen titles, one per line.");
    model.text.reset();
    EXPECT_EQ(ask(model, {"Zoom In"}), MenuAsk::Titles{});
}

TEST(LanguageModelAssist, NoModelOrNoTitlesAsksNothing) {
    FakeModel model;
    model.available = LanguageModel::Availability::notReady;
    // A model that is not ready gets no request, and the answer is empty.
    EXPECT_EQ(ask(model, {"Zoom In"}), MenuAsk::Titles{});
    model.available = LanguageModel::Availability::available;
    // With no titles there is nothing to choose from, so again nothing is sent.
    EXPECT_EQ(ask(model, {}), MenuAsk::Titles{});
    EXPECT_TRUE(model.requests.empty());

    // UnavailableLanguageModel reports unsupported, and asking it also yields an empty list.
    UnavailableLanguageModel none;
    EXPECT_EQ(none.availability(), LanguageModel::Availability::unsupported);
    EXPECT_EQ(ask(none, {"Zoom In"}), MenuAsk::Titles{});
}

}  // namespace
}  // namespace vz
