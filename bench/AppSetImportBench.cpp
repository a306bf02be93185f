// Importing an app-set file of the largest size the import reads must stay well under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "core/configuration/AppSetTransfer.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"

namespace {

using vz::AppSetTransfer;

const vz::SimProcessEnvironment& process() {
    static const vz::SimProcessEnvironment environment;
    return environment;
}

// Runs the import with a symbol check that accepts only "star", a key namer that turns a code into
// "K" followed by its number, and the US key layout, and keeps only whether it succeeded, so a
// rejected file shows as false rather than as a cost.
bool importOnce(const vz::Data& file) {
    auto result = AppSetTransfer::importSet(
        file, [](std::string_view name) { return name == "star"; },
        [](std::uint16_t code) { return "K" + std::to_string(code); }, "com.apple.keylayout.US",
        process());
    return result.has_value();
}

// A menu title of about `length` characters in one of several scripts.
std::string title(int item, int path, int depth, std::size_t length) {
    // Indexes below are taken modulo 10; the words mix plain Latin, accented, Thai and Japanese
    // text, so titles are not all ASCII.
    static const char* words[] = {"Arrange", "Ansicht", "Présentation", "เรียง", "表示",
                                  "Layout",  "Sidebar", "Columns",      "Zoom", "Guides"};
    // For item 2, path 1, depth 3 the word is words[(2 + 3) % 10], giving "Layout 2.1.3".
    std::string out = std::string(words[(item + depth) % 10]) + " " + std::to_string(item) + "." +
                      std::to_string(path) + "." + std::to_string(depth);
    // Whole words are appended until the size is reached, so a title can pass `length` by up to
    // one word; size() counts bytes, so Thai and Japanese words reach it in fewer characters.
    for (int i = 0; out.size() < length; ++i) {
        out += std::string(" ") + words[(item * 7 + path * 3 + i) % 10];
    }
    return out;
}

// The most work an accepted file can ask for: 40 buttons of four paths eight titles deep, and
// 40 commands, links with long payloads and keystrokes, filled up to the size limit.
vz::Data largestAcceptedFile() {
    nlohmann::json file = {
        {"format", "vuviduzo.appset"},      {"version", 1},
        {"bundleID", "com.example.Big"},    {"appName", "Big"},
        {"items", nlohmann::json::array()}, {"actions", nlohmann::json::array()}};
    for (int item = 0; item < 40; ++item) {
        // Odd items are buttons bound to "a1", "a3" … "a39"; the 20 even items carry menu paths
        // instead.
        if (item % 2) {
            file["items"].push_back({{"action", "a" + std::to_string(item)}, {"label", "Go"}});
            continue;
        }
        nlohmann::json paths = nlohmann::json::array();
        for (int path = 0; path < 4; ++path) {
            nlohmann::json titles = nlohmann::json::array();
            for (int depth = 0; depth < 8; ++depth) {
                // 20 items × 4 paths × 8 titles of about 150 bytes each gives 640 long titles.
                titles.push_back(title(item, path, depth, 150));
            }
            paths.push_back(titles);
        }
        file["items"].push_back({{"paths", paths}, {"label", "Button"}, {"symbol", "star"}});
    }
    for (int action = 0; action < 40; ++action) {
        const std::string ref = "a" + std::to_string(action);
        // Actions 1, 5, 9 … (10 of the 40) are keystrokes whose payload is JSON text; the other 30
        // are links, which are the only ones lengthened below.
        if (action % 4 == 1) {
            file["actions"].push_back({{"ref", ref},
                                       {"name", "Keys " + ref},
                                       {"kind", "keystroke"},
                                       {"payload", R"({"keyCode": )" + std::to_string(action) +
                                                       R"(, "modifiers": 256})"}});
        } else {
            file["actions"].push_back({{"ref", ref},
                                       {"name", "Link " + ref},
                                       {"kind", "url"},
                                       {"payload", "https://example.com/" + ref + "/"},
                                       {"scope", "app"}});
        }
    }
    // Lengthen the links until the file is as large as the import reads.
    std::size_t size = file.dump().size();
    for (auto& action : file["actions"]) {
        // Once the budget is met, the remaining links keep their short payloads.
        if (action["kind"] != "url" || size >= AppSetTransfer::maxFileBytes) {
            continue;
        }
        // Each link grows by at most 4,000 bytes, and the last one grown takes only the remainder;
        // 'p' needs no escaping in JSON, so the dump grows by exactly `add` and `size` stays equal
        // to the dumped size.
        const std::size_t add = std::min<std::size_t>(AppSetTransfer::maxFileBytes - size, 4000);
        action["payload"] = action["payload"].get<std::string>() + std::string(add, 'p');
        size += add;
    }
    const std::string text = file.dump();
    vz::Data data = vz::dataFromString(text);
    // A file that is too large or fails to import would time the rejection path, so the run stops
    // instead.
    if (data.size() > AppSetTransfer::maxFileBytes || !importOnce(data)) {
        std::abort();
    }
    return data;
}

// A file as large as the import reads whose texts are single characters made of thousands of
// combining marks out of canonical order: every normalisation and count must stay linear.
vz::Data hostileFile() {
    std::string marks = "Z";
    // Each step adds two marks of two UTF-8 bytes each: 1 + 4 × 11,250 = 45,001 bytes when the
    // loop ends.
    while (marks.size() < 45'000) {
        marks += "\u0300\u0316";
    }
    using nlohmann::json;
    json path = json::array({"View", marks});
    json file = {{"format", "vuviduzo.appset"},
                 {"version", 1},
                 {"bundleID", "com.example.Hostile"},
                 {"appName", marks},
                 {"items", json::array()},
                 {"actions", json::array()}};
    // The long text appears five times (app name, path title, two labels, keystroke label), and
    // the size check below keeps the total within what the import reads.
    file["items"].push_back({{"paths", json::array({path})}, {"label", marks}});
    file["items"].push_back({{"action", "k"}, {"label", marks}});
    file["actions"].push_back({{"ref", "k"},
                               {"name", "Keys"},
                               {"kind", "keystroke"},
                               {"payload", json({{"keyCode", 40}, {"label", marks}}).dump()}});
    vz::Data data = vz::dataFromString(file.dump());
    if (data.size() > AppSetTransfer::maxFileBytes || !importOnce(data)) {
        std::abort();
    }
    return data;
}

void importLargestAcceptedFile(benchmark::State& state) {
    // The file is built and checked once, outside the timed loop, so only the imports are
    // measured.
    const vz::Data file = largestAcceptedFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(importOnce(file));
    }
    // The bytes count gives throughput alongside the per-import time reported in milliseconds.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(importLargestAcceptedFile)->Unit(benchmark::kMillisecond);

void importHostileFile(benchmark::State& state) {
    // Same measurement as above, over the combining-mark file.
    const vz::Data file = hostileFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(importOnce(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(importHostileFile)->Unit(benchmark::kMillisecond);

}  // namespace
