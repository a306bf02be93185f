// The output volume over a sound server that the test starts itself: PulseAudio with one null
// sink, on a socket in a folder of the test's own, so nothing of the user's sound is touched.
// Outside changes are made, and what was written is read back, with the server's own `pactl`.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "core/live/VolumeControl.hpp"
#include "platform/desktop/PulseAudioHardware.hpp"
#include "tests/support/Eventually.hpp"
#include "tests/support/TempDir.hpp"

namespace vz {
namespace {

using testing::eventually;

// A PulseAudio server with a stereo null sink as its default output.
class SoundServer {
  public:
    // The folder holds the server's runtime and config directories, its log and its socket; the
    // destructor stops the server, so a test that never calls stop still leaves no server running.
    explicit SoundServer(const std::string& folder) : folder_(folder) {}
    ~SoundServer() { stop(); }

    // SetUp skips every test unless both the server and its command-line client can be found on
    // the PATH.
    static bool installed() {
        return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
               !QStandardPaths::findExecutable("pactl").isEmpty();
    }

    // The one address used both by pactl's -s and by the hardware under test: a folder of /tmp/x
    // gives "unix:/tmp/x/native".
    std::string address() const { return "unix:" + socket(); }

    // HOME and the XDG directories point into the folder, so the server keeps its state and finds
    // its configuration only there. With -n no default script is loaded, so the two -L modules are
    // all it has: the null sink and the native protocol on the test's socket with anonymous
    // access. The server does not exit when idle and refuses client requests to exit.
    bool start() {
        std::filesystem::create_directories(folder_ + "/runtime");
        std::filesystem::create_directories(folder_ + "/config");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(folder_));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_ + "/runtime"));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder_ + "/config"));
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QString::fromStdString(folder_ + "/server.log"));
        process_.setStandardErrorFile(QString::fromStdString(folder_ + "/server.log"));
        process_.start("pulseaudio",
                       {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                        "--disallow-exit", "-L", "module-null-sink", "-L",
                        QString::fromStdString("module-native-protocol-unix auth-anonymous=1 "
                                               "socket=" +
                                               socket())});
        // A started process is not yet a ready server, so readiness is polled with `pactl info`
        // until it reports the null sink as the default.
        if (!process_.waitForStarted(10'000)) {
            return false;
        }
        return eventually([this] { return pactl({"info"}).contains("Default Sink: null"); }, 20);
    }

    // The server is asked to terminate and is killed only after 10 s without finishing. When it is
    // already NotRunning, as on a second call from the destructor, only the socket removal runs.
    // The error_code overload keeps a missing socket file from throwing.
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10'000)) {
                process_.kill();
                process_.waitForFinished(10'000);
            }
        }
        std::error_code ignored;
        std::filesystem::remove(socket(), ignored);
    }

    // Returns pactl's standard output, or an empty string when it does not finish within 10 s; the
    // exit code is not checked here.
    QString pactl(const QStringList& arguments) const {
        QProcess tool;
        tool.start("pactl", QStringList{"-s", QString::fromStdString(address())} + arguments);
        if (!tool.waitForFinished(10'000)) {
            tool.kill();
            tool.waitForFinished();
            return {};
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // The default sink's channel volumes in the server's units, as pactl reads them.
    std::vector<std::uint32_t> channels() const {
        // The first line reads like "Volume: front-left: 65536 / 100% / 0.00 dB,   front-right:
        // 65536 / …". The regex takes the digits between a colon and a slash: {65536, 65536}.
        // "Volume:" alone does not match, and the balance on the second line is skipped.
        const QString text = pactl({"get-sink-volume", "@DEFAULT_SINK@"});
        std::vector<std::uint32_t> out;
        static const QRegularExpression raw(R"(:\s*(\d+)\s*/)");
        const QString firstLine = text.section('\n', 0, 0);
        for (auto match = raw.globalMatch(firstLine); match.hasNext();) {
            out.push_back(match.next().captured(1).toUInt());
        }
        return out;
    }

    // Values such as "30%" or "150%" go to pactl unchanged; success means it finished within 10 s
    // with exit code 0.
    bool setVolume(const QString& volume) const {
        QProcess tool;
        tool.start("pactl", {"-s", QString::fromStdString(address()), "set-sink-volume",
                             "@DEFAULT_SINK@", volume});
        return tool.waitForFinished(10'000) && tool.exitCode() == 0;
    }

  private:
    std::string socket() const { return folder_ + "/native"; }

    std::string folder_;
    QProcess process_;
};

// Counts the hardware's change notices, which arrive on its own thread.
class Notices {
  public:
    // The observer is registered here and removed in the destructor, so no notice reaches a
    // destroyed counter. Notices come from the hardware's thread, so the count is changed under
    // the mutex and waiters are woken.
    explicit Notices(AudioHardware& hardware) : hardware_(hardware) {
        id_ = hardware.addObserver([this] {
            std::lock_guard lock(mutex_);
            ++count_;
            changed_.notify_all();
        });
    }
    ~Notices() { hardware_.removeObserver(id_); }

    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // Waits for a notice after the `seen`-th one; false when none comes within the bound.
    bool after(int seen) {
        // Because the wait has a predicate, a notice that arrived before the wait began still
        // counts. A false return means 20 s passed with the count still at `seen`.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return count_ > seen; });
    }

  private:
    AudioHardware& hardware_;
    AudioHardware::ObserverId id_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// PulseAudio's normal volume of 100 % is this many raw units, and the tests take raw / full as the
// 0…1 volume, so 30 % is about 19661 units and reads as about 0.30.
constexpr std::uint32_t full = 65536;

class PulseAudioHardwareTest : public ::testing::Test {
  protected:
    // The server is created here but not started, so each test picks its own moment; the last test
    // connects before any server runs.
    void SetUp() override {
        if (!SoundServer::installed()) {
            GTEST_SKIP() << "PulseAudio is not installed (Debian packages pulseaudio and "
                            "pulseaudio-utils).";
        }
        server_ = std::make_unique<SoundServer>(folder_.path());
    }

    // Each call gives a new hardware object bound to this test's server address.
    std::shared_ptr<PulseAudioHardware> connect() {
        return std::make_shared<PulseAudioHardware>(PulseAudioHardware::Options{
            .server = server_->address(), .retryAfter = 0.05, .writeTimeout = 5});
    }

    // Waits until the hardware reads what the server says.
    static bool reads(const PulseAudioHardware& hardware, std::vector<std::uint32_t> channels) {
        // Updates reach the hardware asynchronously, so this polls until its default sink shows
        // exactly these raw channel values.
        return eventually([&] {
            auto sink = hardware.defaultSink();
            return sink && sink->channels == channels;
        });
    }

    testing::TempDir folder_;
    std::unique_ptr<SoundServer> server_;
};

TEST_F(PulseAudioHardwareTest, ReadsTheDefaultSinkAndFollowsChangesMadeOutside) {
    ASSERT_TRUE(server_->start());
    auto hardware = connect();
    Notices notices(*hardware);
    ASSERT_TRUE(reads(*hardware, {full, full}));
    const auto sink = hardware->defaultSink();
    EXPECT_EQ(sink->name, "null");

    const VolumeControl control(hardware);
    const auto elements = control.elements();
    ASSERT_TRUE(elements);
    // The test holds the control's device to the sink's index plus one, with element 0, the whole
    // device, as its only element.
    EXPECT_EQ(elements->device, sink->index + 1);
    EXPECT_EQ(elements->elements, std::vector<AudioHardware::Element>{0});
    EXPECT_EQ(control.current(), 1.0f);

    // Another program turns it down; then past 100 %, which reads as full.
    const int seen = notices.count();
    ASSERT_TRUE(server_->setVolume("30%"));
    ASSERT_TRUE(notices.after(seen));
    // The expected values are what the server reports, because pactl turns "30%" into whole raw
    // units.
    ASSERT_TRUE(reads(*hardware, server_->channels()));
    EXPECT_NEAR(*control.current(), 0.30f, 0.001f);
    // 150 % is 98304 raw units, above full, and the control reads it as 1.0.
    ASSERT_TRUE(server_->setVolume("150%"));
    ASSERT_TRUE(reads(*hardware, server_->channels()));
    EXPECT_EQ(control.current(), 1.0f);
}

TEST_F(PulseAudioHardwareTest, WritesClampedVolumesWholeAndPerChannel) {
    ASSERT_TRUE(server_->start());
    auto hardware = connect();
    ASSERT_TRUE(reads(*hardware, {full, full}));
    const VolumeControl control(hardware);
    const AudioHardware::DeviceID device = control.elements()->device;

    struct Case {
        float written;
        std::uint32_t expected;
    };
    // Expected per channel: 0.5 gives 32768; 1.7 is clamped to 65536; -0.3 and NaN both give 0;
    // 0.25 gives 16384.
    for (const Case& c : {Case{0.5f, full / 2}, Case{1.7f, full}, Case{-0.3f, 0},
                          Case{std::nanf(""), 0}, Case{0.25f, full / 4}}) {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(control.set(c.written));
        EXPECT_EQ(server_->channels(), (std::vector<std::uint32_t>{c.expected, c.expected}));
        EXPECT_NEAR(*control.current(), c.expected / double(full), 1e-4);
    }

    // One channel alone; then the whole, which keeps the balance between them.
    ASSERT_TRUE(hardware->setVolume(0.5f, device, 2));
    EXPECT_EQ(server_->channels(), (std::vector<std::uint32_t>{full / 4, full / 2}));
    EXPECT_NEAR(*hardware->volume(device, 1), 0.25f, 1e-4);
    EXPECT_NEAR(*hardware->volume(device, 2), 0.5f, 1e-4);
    EXPECT_NEAR(*hardware->volume(device, 0), 0.5f, 1e-4);
    ASSERT_TRUE(hardware->setVolume(1.0f, device, 0));
    EXPECT_EQ(server_->channels(), (std::vector<std::uint32_t>{full / 2, full}));

    // A stereo sink has elements 1 and 2, so element 3 and the device after this one are both
    // refused.
    EXPECT_TRUE(hardware->isVolumeSettable(device, 2));
    EXPECT_FALSE(hardware->isVolumeSettable(device, 3));
    EXPECT_FALSE(hardware->setVolume(0.5f, device, 3));
    EXPECT_FALSE(hardware->setVolume(0.5f, device + 1, 0));
}

TEST_F(PulseAudioHardwareTest, WithoutAServerThereIsNoDeviceUntilOneStarts) {
    auto hardware = connect();
    Notices notices(*hardware);
    const VolumeControl control(hardware);
    EXPECT_FALSE(hardware->defaultOutputDevice());
    EXPECT_FALSE(control.isAvailable());
    EXPECT_EQ(control.current(), std::nullopt);
    EXPECT_FALSE(control.set(0.5f));

    // The server starts late, and later goes away.
    ASSERT_TRUE(server_->start());
    // The first notice the hardware sends once the late server appears.
    ASSERT_TRUE(notices.after(0));
    ASSERT_TRUE(reads(*hardware, {full, full}));
    EXPECT_TRUE(control.isAvailable());
    const int seen = notices.count();
    server_->stop();
    // Stopping the server has to bring a fresh notice, and the control then reports that no device
    // is available.
    ASSERT_TRUE(notices.after(seen));
    EXPECT_TRUE(eventually([&] { return !control.isAvailable(); }));
    EXPECT_FALSE(control.set(0.5f));
}

}  // namespace
}  // namespace vz
