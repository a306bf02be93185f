/*
 * Wraps another menu reader: trust, scans and the fixed target pass straight through, while both
 * kinds of press first ask showsModalWindow on the guard's serial queue. A blocked app answers
 * disabled without reaching the wrapped reader; otherwise the press is forwarded unchanged with
 * the original completion.
 */
#include "app/ModalWindowGuard.hpp"

namespace vz {

ModalWindowGuard::ModalWindowGuard(std::shared_ptr<MenuReading> reader,
                                   std::function<bool(std::int32_t pid)> showsModalWindow,
                                   MainLoop& loop)
    : reader_(std::move(reader)),
      showsModalWindow_(std::move(showsModalWindow)),
      queue_(std::make_unique<SerialQueue>("vuviduzo.modal-windows", loop)) {}

bool ModalWindowGuard::isTrusted() const {
    return reader_->isTrusted();
}

void ModalWindowGuard::scan(std::int32_t pid, ScanDone done) {
    reader_->scan(pid, std::move(done));
}

void ModalWindowGuard::press(std::int32_t pid, std::vector<std::string> path, PressDone done) {
    whenReachable(pid, std::move(done),
                  [reader = reader_, pid, path = std::move(path)](PressDone pressed) {
                      reader->press(pid, path, std::move(pressed));
                  });
}

void ModalWindowGuard::pressContext(std::int32_t pid, ContextAction action, PressDone done) {
    whenReachable(pid, std::move(done),
                  [reader = reader_, pid, action = std::move(action)](PressDone pressed) {
                      reader->pressContext(pid, action, std::move(pressed));
                  });
}

std::optional<MenuTarget> ModalWindowGuard::fixedTarget() const {
    return reader_->fixedTarget();
}

void ModalWindowGuard::whenReachable(std::int32_t pid, PressDone done,
                                     std::function<void(PressDone)> press) {
    // The check runs as queued work and its answer reaches the second callback; when blocked, the
    // wrapped reader is never called.
    queue_->async([shows = showsModalWindow_, pid] { return shows(pid); },
                  [done = std::move(done), press = std::move(press)](bool blocked) {
                      if (blocked) {
                          done(PressResult::disabled);
                      } else {
                          press(done);
                      }
                  });
}

}  // namespace vz
