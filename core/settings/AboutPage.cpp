/*
 * Derives the About page's texts and its Updates section from the bundle's info dictionary and the
 * AboutUpdates hooks. It also mirrors the updater's automatic-check flag in autoCheck_. Each query
 * calls the hooks afresh, so the page follows the updater once it exists.
 */
#include "core/settings/AboutPage.hpp"

#include "core/shell/UpdateChannel.hpp"
#include "core/shell/UpdateConfig.hpp"

namespace vz {

namespace {

// A value of the dictionary when it is there and a text.
std::optional<std::string> text(const std::optional<DefaultsValue::Dictionary>& info,
                                const char* key) {
    // An absent dictionary, an absent key and a value that is not a text all give none, so callers
    // treat them alike.
    if (!info) {
        return std::nullopt;
    }
    auto it = info->find(key);
    if (it == info->end()) {
        return std::nullopt;
    }
    if (const std::string* value = it->second.stringValue()) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace

AboutPage::AboutPage(AboutUpdates updates) : updates_(std::move(updates)) {}

std::string AboutPage::versionLine(const std::optional<DefaultsValue::Dictionary>& info) {
    const auto shortVersion = text(info, "CFBundleShortVersionString");
    if (!shortVersion) {
        return "Development build";
    }
    const auto build = text(info, "CFBundleVersion");
    // For short version 2.1 with build 2.1 the line is "Version 2.1"; with build 345 it is
    // "Version 2.1 (345)".
    if (build && *build != *shortVersion) {
        return "Version " + *shortVersion + " (" + *build + ")";
    }
    return "Version " + *shortVersion;
}

bool AboutPage::showsBetaBadge(const std::optional<DefaultsValue::Dictionary>& info) {
    return UpdateChannel::isBeta(text(info, "CFBundleShortVersionString"));
}

std::string AboutPage::privacyNote() const {
    if (updates_.enabled()) {
        return std::string(privacyNoteText) + " " + privacyNoteUpdates;
    }
    return privacyNoteText;
}

AboutPage::UpdatesContent AboutPage::updatesContent() const {
    // The notice wins over the controls: while aboutNotice gives a text, the controls are not
    // offered even if an updater exists.
    if (UpdateConfig::aboutNotice(updates_.enabled())) {
        return UpdatesContent::notice;
    }
    return updates_.updater() ? UpdatesContent::controls : UpdatesContent::nothing;
}

std::optional<std::string> AboutPage::notice() const {
    return UpdateConfig::aboutNotice(updates_.enabled());
}

void AboutPage::appeared() {
    SoftwareUpdater* updater = updates_.updater();
    // Without an updater the switch reads off, whatever it showed before.
    autoCheck_ = updater ? updater->automaticallyChecksForUpdates() : false;
}

void AboutPage::setAutoCheck(bool on) {
    autoCheck_ = on;
    if (SoftwareUpdater* updater = updates_.updater()) {
        updater->setAutomaticallyChecksForUpdates(on);
    }
}

void AboutPage::checkForUpdates() {
    SoftwareUpdater* updater = updates_.updater();
    if (!updater) {
        return;
    }
    // activate is optional, and the check goes ahead without it.
    if (updates_.activate) {
        updates_.activate();
    }
    updater->checkForUpdates();
}

}  // namespace vz
