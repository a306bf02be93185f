/*
 * Keeps the row's keys in step with `Contents`. `set` matches incoming buttons to existing keys by
 * normalised id, reuses the matches, creates the missing keys and fades out or deletes the rest.
 * `layoutKeys` then places the keys left to right and slides moved keys through the shared
 * `FrameAnimator`. Keys fading out stay in `leaving_` and still count in `updateShownDigits`,
 * which maps each digit to the id of the key drawing it most opaquely. After each layout, and on
 * each move of the row, the frames go to the arrange callback in window coordinates.
 */
#include "ui/strip/StripRow.hpp"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/base/Text.hpp"
#include "core/configuration/NumberKeys.hpp"
#include "core/design/Curve.hpp"
#include "core/panel/InteractionMotion.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// The animator's key of a key's slide.
std::string slideKey(const StripKey* key) {
    // The key's address makes the animator key distinct per key, so the same slide can later be
    // cancelled or finished.
    return "slide-" + std::to_string(reinterpret_cast<std::uintptr_t>(key));
}

QRect between(const QRect& from, const QRect& to, double t) {
    // Each field is interpolated linearly and rounded; e.g. x from 0 to 11 at t = 0.5 gives
    // lround(5.5) = 6.
    auto at = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {at(from.x(), to.x()), at(from.y(), to.y()), at(from.width(), to.width()),
            at(from.height(), to.height())};
}

}  // namespace

StripRow::StripRow(QWidget* parent) : StripWidget(parent) {}

std::set<int> StripRow::badgesFor(const std::vector<StripButton>& buttons,
                                  const std::optional<std::set<int>>& badges) {
    if (badges) {
        // Explicit badges win; otherwise `NumberKeys::wanted` decides from each button's enabled
        // flag.
        return *badges;
    }
    std::vector<bool> enabled;
    for (const auto& b : buttons) {
        enabled.push_back(b.enabled);
    }
    return NumberKeys::wanted(true, enabled, false);
}

StripKey* StripRow::key(const std::string& id) const {
    for (StripKey* k : keys_) {
        if (k->button().id() == id) {
            return k;
        }
    }
    return nullptr;
}

void StripRow::set(Contents contents, bool animated) {
    contents_ = std::move(contents);
    // Reduce Motion turns off slides only; fades still follow `animated` and go to
    // `appear`/`disappear`.
    const bool animate = animated && !environment().reduceMotion();
    const bool fade = animated;
    // Buttons beyond `maxKeys` get no key.
    const std::size_t count = std::min(contents_.buttons.size(), maxKeys);
    const std::set<int> badges = badgesFor(contents_.buttons, contents_.badges);

    std::vector<StripKey*> next;
    std::vector<StripKey*> old = keys_;
    for (std::size_t i = 0; i < count; ++i) {
        const StripButton& b = contents_.buttons[i];
        const int index = static_cast<int>(i);
        // The same id (compared in normal form C) keeps its key.
        StripKey* k = nullptr;
        // Both ids are normalised, so ids that differ only in Unicode form match. The matched key
        // leaves `old`, so duplicate ids each take a separate key in order.
        const std::string id = Text::nfc(b.id());
        for (auto it = old.begin(); it != old.end(); ++it) {
            if (Text::nfc((*it)->button().id()) == id) {
                k = *it;
                old.erase(it);
                break;
            }
        }
        const bool fresh = k == nullptr;
        if (fresh) {
            k = new StripKey(this);
            k->setEnvironment(environment());
            connect(k, &StripKey::buttonPressed, this, &StripRow::buttonPressed);
            connect(k, &StripKey::menuRequested, this, &StripRow::menuRequested);
            // Any key's drawing change recomputes the digit map.
            connect(k, &StripKey::drawnChanged, this, &StripRow::updateShownDigits);
        }
        StripKey::Setup setup;
        setup.button = b;
        if (badges.contains(index)) {
            // Badges hold zero-based positions; the key shows position + 1.
            setup.number = index + 1;
        }
        setup.reservesNumber = StripLayout::reservesNumber(b, i);
        setup.maxWidth = contents_.keyCap;
        if (const auto found = contents_.states.find(index); found != contents_.states.end()) {
            setup.fixedState = found->second;
        }
        if (contents_.flashes != nullptr) {
            setup.flash = contents_.flashes->state(b.id());
        }
        k->setup(std::move(setup));
        k->setArrange(contents_.arrange, index);
        if (fresh) {
            // Only fresh keys are shown and faded in; reused keys keep their hover, flash and
            // presence.
            k->show();
            k->appear(fade);
        }
        next.push_back(k);
    }
    for (StripKey* gone : old) {
        if (fade) {
            leaving_.push_back(gone);
            // The key can be deleted before its fade ends, so the callback checks the guard first.
            QPointer<StripKey> guard(gone);
            gone->disappear([guard] {
                if (guard) {
                    guard->hide();
                    guard->deleteLater();
                }
            });
        } else {
            gone->hide();
            gone->deleteLater();
        }
    }
    // `keys_` now follows button order and no longer holds removed keys.
    keys_ = std::move(next);
    // The dragged key draws over its neighbours.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (contents_.arrange && contents_.arrange->isDragged(static_cast<int>(i))) {
            keys_[i]->raise();
        }
    }
    layoutKeys(animate);
}

void StripRow::updateShownDigits() {
    std::map<int, std::pair<double, std::string>> best;
    auto consider = [&](const StripKey* k) {
        const std::optional<int> number = k->drawnNumber();
        if (!number) {
            return;
        }
        // Entries are indexed by number - 1. Only a strictly higher opacity replaces a set entry,
        // so on a tie the earlier key keeps the digit, live keys before leaving ones.
        auto& entry = best[*number - 1];
        if (entry.second.empty() || k->drawnOpacity() > entry.first) {
            entry = {k->drawnOpacity(), k->button().id()};
        }
    };
    for (const StripKey* k : keys_) {
        consider(k);
    }
    for (const auto& gone : leaving_) {
        if (gone) {
            consider(gone);
        }
    }
    std::map<int, std::string> digits;
    for (auto& [index, entry] : best) {
        digits.emplace(index, std::move(entry.second));
    }
    // The signal fires only when the mapping actually changes.
    if (digits != shownDigits_) {
        shownDigits_ = std::move(digits);
        Q_EMIT shownDigitsChanged(shownDigits_);
    }
}

void StripRow::layoutKeys(bool animated) {
    double x = 0;
    const auto& arrange = contents_.arrange;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        StripKey* k = keys_[i];
        const int index = static_cast<int>(i);
        // Widths are rounded up the same way as in `sizeHint`, so positions and the total width
        // agree.
        const int width = static_cast<int>(std::ceil(k->faceWidth()));
        // The arrange offset moves only this key; `x` advances by widths alone, so offsets never
        // push neighbours.
        const double offset = arrange ? arrange->offset(index) : 0;
        const QRect target(static_cast<int>(std::round(x + offset)), 0, width,
                           static_cast<int>(M::buttonHeight));
        const bool dragged = arrange && arrange->isDragged(index);
        FrameAnimator& animator = FrameAnimator::forViews();
        // A slide needs all of these: animation on, a key that is not dragged (it follows the
        // pointer), already placed (width > 0, so new keys appear in place), visible, and actually
        // moving.
        if (animated && !dragged && k->geometry().width() > 0 && k->geometry() != target &&
            k->isVisible()) {
            animator.run(slideKey(k),
                         DesignTokens::Curve::easeOut(InteractionMotion::rowChangeDuration),
                         [key = QPointer<StripKey>(k), from = k->geometry(), target](double t) {
                             if (key) {
                                 key->setGeometry(between(from, target, t));
                             }
                         });
        } else {
            // Cancelling stops a running slide from later overwriting the new geometry.
            animator.cancel(slideKey(k));
            k->setGeometry(target);
        }
        x += width + M::buttonSpacing;
    }
    setFixedSize(sizeHint());
    updateGeometry();
    reportFrames();
}

QSize StripRow::sizeHint() const {
    double width = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        width += std::ceil(keys_[i]->faceWidth());
    }
    // n keys have n - 1 gaps, and an empty row has none; e.g. three 40-wide keys with 4 spacing
    // give 128.
    width += M::buttonSpacing * static_cast<double>(std::max<std::size_t>(keys_.size(), 1) - 1);
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(M::buttonHeight));
}

void StripRow::environmentChanged() {
    // A new environment lays the keys out again without slides.
    layoutKeys(false);
}

void StripRow::moveEvent(QMoveEvent* event) {
    StripWidget::moveEvent(event);
    // Moving the row changes its keys' window coordinates, so the frames are reported again.
    reportFrames();
}

void StripRow::reportFrames() {
    // Frames are reported only while arranging and only when a frames callback is set.
    if (!contents_.arrange || !contents_.arrange->frames) {
        return;
    }
    std::map<int, Rect> frames;
    QWidget* top = window();
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const QRect geometry = keys_[i]->geometry();
        // Frames are given relative to the top-level window, not to the row.
        const QPoint origin = mapTo(top, geometry.topLeft());
        frames[static_cast<int>(i)] =
            Rect(origin.x(), origin.y(), geometry.width(), geometry.height());
    }
    contents_.arrange->frames(frames);
}

void StripRow::finishAnimations() {
    FrameAnimator& animator = FrameAnimator::forViews();
    for (StripKey* k : keys_) {
        k->finishAnimations();
        // Finishing puts any running slide at its target at once.
        animator.finish(slideKey(k));
    }
    for (const auto& gone : leaving_) {
        if (gone) {
            gone->finishAnimations();
            animator.finish(slideKey(gone));
        }
    }
    // Leaving keys are dropped from the list once their animations have been ended.
    leaving_.clear();
}

}  // namespace vz
