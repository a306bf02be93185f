#pragma once

#include <cstddef>
#include <vector>

namespace vz {

// The widgets of one kind that a list lays out, kept and reused from one layout to the next:
// each layout takes the parts it needs in order, and the ones left over are hidden.
template <class Part>
class PartPool {
  public:
    // Starts a layout.
    void restart() { used_ = 0; }
    // The next part, made by `make` when every kept one is in use.
    template <class Make>
    Part* next(Make make) {
        if (used_ == parts_.size()) {
            parts_.push_back(make());
        }
        return parts_[used_++];
    }
    // Hides the parts this layout did not take.
    void hideRest() {
        for (std::size_t i = used_; i < parts_.size(); ++i) {
            parts_[i]->hide();
        }
    }

    // The parts in use, in order.
    std::vector<Part*> used() const {
        return std::vector<Part*>(parts_.begin(),
                                  parts_.begin() + static_cast<std::ptrdiff_t>(used_));
    }
    std::size_t count() const { return used_; }
    Part* at(std::size_t index) const { return index < used_ ? parts_[index] : nullptr; }

  private:
    std::vector<Part*> parts_;
    std::size_t used_ = 0;
};

}  // namespace vz
