// A perf run of the built program as the README starts one: the switch holds the report's path,
// the program drives its own strip over the synthetic app on Qt's offscreen platform, writes the
// report and ends by itself. The test waits for the program to end (bounded), never for a time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

using testing::Child;

// The longest a whole run may take before the test gives up on it (the script takes about a
// minute on an idle machine).
constexpr int runLimitMilliseconds = 140000;

Child startPerfRun(const std::string& configHome, const std::string& runtimeDir,
                   const std::string& output) {
    return testing::startProgramWith(
        configHome, runtimeDir,
        {"QT_QPA_PLATFORM=offscreen", "VUVIDUZO_DESKTOP=simulated", "VUVIDUZO_PERFTEST=" + output});
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The count of a series in the report (0 when it is missing).
int count(const nlohmann::json& report, const std::string& name) {
    if (!report.contains(name)) {
        return 0;
    }
    return report.at(name).value("n", 0);
}

// The run writes its report and ends with status 0; a run whose report cannot be written, or
// that another copy stops, says so and ends with status 1.
TEST(PerfRun, TheRunWritesItsReportRemovesItsStoreAndEnds) {
    testing::TempDir config;
    testing::TempDir runtime;
    testing::TempDir out;
    testing::TempDir otherRuntime;
    const std::string output = out.file("report.json");
    // A second run at once, whose report cannot be written.
    Child run = startPerfRun(config.path(), runtime.path(), output);
    Child lost = startPerfRun(config.path(), otherRuntime.path(), out.file("missing/report.json"));
    ASSERT_TRUE(run.started() && lost.started()) << "could not start " << VZ_PROGRAM_PATH;

    // A run beside a copy that runs already (in the same runtime folder) stops at once and fails.
    ASSERT_TRUE(run.waitFor("Vuviduzo is running.")) << run.output();
    Child blocked = startPerfRun(config.path(), runtime.path(), out.file("blocked.json"));
    ASSERT_TRUE(blocked.started());
    ASSERT_TRUE(blocked.waitFor("quit the running Vuviduzo first")) << blocked.output();
    int status = blocked.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << blocked.output();
    EXPECT_EQ(WEXITSTATUS(status), 1) << blocked.output();
    EXPECT_NE(blocked.output().find("Vuviduzo is already running"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.file("blocked.json")));

    ASSERT_TRUE(run.waitFor("Vuviduzo stopped.", runLimitMilliseconds)) << run.output();
    status = run.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << run.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << run.output();
    EXPECT_EQ(run.output().find("perftest: could not write output"), std::string::npos)
        << run.output();

    const std::string text = readFile(output);
    const auto report = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(report.is_object()) << text;
    EXPECT_EQ(text.rfind("{\n  \"", 0), 0u) << "pretty-printed";
    std::vector<std::string> names;
    for (const auto& [name, value] : report.items()) {
        names.push_back(name);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const std::filesystem::path artifacts = VZ_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    std::ofstream(artifacts / "perf-report.json") << text;

    EXPECT_GE(report.at("test.buttons").value("p50", 0.0), 3) << text;
    // The hover steps, and the moves of the presses that cross the keys.
    EXPECT_GE(count(report, "hover.enter_to_frame_ms"), 30) << text;
    EXPECT_LT(report.at("hover.enter_to_frame_ms").value("max", 1e9), 10000) << text;
    EXPECT_GE(count(report, "press.down_to_visual_ms"), 30) << text;
    EXPECT_TRUE(report.contains("main.stall_ms"));
    EXPECT_TRUE(report.contains("main.stall_ms.press"));
    EXPECT_TRUE(report.contains("slider.events_per_s")) << text;
    EXPECT_FALSE(report.contains("slider.event_at"));
    EXPECT_EQ(count(report, "strip.open.end_fully_visible"), 20);
    // One result per gesture: four lifts, two moves, one removal.
    EXPECT_EQ(count(report, "reorder.lifted"), 4) << text;
    EXPECT_EQ(count(report, "reorder.settled"), 4) << text;
    EXPECT_EQ(count(report, "reorder.committed"), 2) << text;
    EXPECT_EQ(count(report, "reorder.removed"), 1) << text;
    EXPECT_EQ(report.at("reorder.committed").value("p50", 0.0), 1) << text;
    EXPECT_EQ(report.at("reorder.removed").value("p50", 0.0), 1) << text;
    EXPECT_TRUE(std::filesystem::exists(output + ".drop.txt"));

    // Nothing of the run stays in the settings folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.path())) {
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }

    ASSERT_TRUE(lost.waitFor("perftest: could not write output", runLimitMilliseconds))
        << lost.output();
    ASSERT_TRUE(lost.waitFor("Vuviduzo stopped.", runLimitMilliseconds)) << lost.output();
    status = lost.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << lost.output();
    EXPECT_EQ(WEXITSTATUS(status), 1) << "a run without its report fails";
    EXPECT_FALSE(std::filesystem::exists(out.file("missing")));
}

}  // namespace
}  // namespace vz
