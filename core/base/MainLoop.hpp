#pragma once

#include <functional>
#include <memory>

namespace vz {

// A scheduled timer. Cancelling it (or dropping the handle) guarantees the closure does not run
// again; call detach() to let a one-shot timer fire without keeping the handle.
class Timer {
  public:
    struct State {
        bool active = true;
        virtual ~State() = default;
        // Called once when the timer is cancelled, so a loop can release what backs it.
        virtual void onCancel() {}
    };

    Timer() = default;
    explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&& other) noexcept {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { cancel(); }

    // Stops the timer; a closure that has not run yet never runs.
    void cancel() {
        if (state_) {
            if (state_->active) {
                state_->active = false;
                state_->onCancel();
            }
            state_.reset();
        }
    }
    // Keeps the timer going after this handle is gone.
    void detach() { state_.reset(); }
    // True while the timer may still fire (a one-shot timer turns inactive once it has fired).
    bool isActive() const { return state_ && state_->active; }

  private:
    std::shared_ptr<State> state_;
};

// The main thread's loop. post() may be called from any thread; everything else runs on the main
// thread, and every closure runs on the main thread.
class MainLoop {
  public:
    using Task = std::function<void()>;
    virtual ~MainLoop() = default;

    // Runs the task on the main thread soon, after the tasks posted before it.
    virtual void post(Task task) = 0;
    // Runs the task once, `delay` seconds from now (main thread only).
    [[nodiscard]] virtual Timer schedule(double delay, Task task) = 0;
    // Runs the task every `interval` seconds until the timer is cancelled (main thread only).
    [[nodiscard]] virtual Timer scheduleRepeating(double interval, Task task) = 0;
    // Whether the caller runs on the loop's thread.
    virtual bool isMainThread() const = 0;

    // A one-shot timer that cannot be cancelled.
    void after(double delay, Task task) { schedule(delay, std::move(task)).detach(); }
};

// Stops the process with a message when called off the main thread: every model and controller
// is a main-thread object, and a call from elsewhere is a programming error that must not go on.
void requireMainThread(const MainLoop& loop, const char* where);

}  // namespace vz
