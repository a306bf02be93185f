#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/base/DefaultsValue.hpp"
#include "core/shell/UpdateChannel.hpp"

namespace vz {

// Whether the program is configured for in-app updates, and the update texts.
struct UpdateConfig {
    // The information-dictionary entries holding the feed address and the public key (Ed25519,
    // 32 bytes in Base64) that update signatures are checked against.
    static constexpr const char* feedKey = "VZUpdateFeedURL";
    static constexpr const char* publicKeyKey = "VZUpdatePublicKey";
    static constexpr const char* downloadPage = "https://vuviduzo.app/download";

    // The one header every feed request carries.
    static const std::map<std::string, std::string>& httpHeaders();
    static const std::string& checkHelp();
    static const std::string& offNotice();

    // A feed over https (http only for "localhost") and a key of exactly 32 bytes.
    static bool canStart(const std::optional<DefaultsValue::Dictionary>& info);
    static bool isAllowedFeed(const std::string& feed);
    static bool isPublicKey(const std::string& key);

    static std::optional<std::string> aboutNotice(bool updatesEnabled);

    struct Page {
        std::string url;
        std::string help;
    };
    // Where the update item leads while in-app updates are off.
    static Page pageWhileOff(UpdateChannel channel);
    // What the update item tells when its page could not be opened: a title, and a sentence
    // with the page's address and the desktop's reason (a clause that follows a colon; empty
    // when the desktop gave none).
    static const std::string& pageFailedMessage();
    static std::string pageFailedText(const std::string& url, const std::string& reason);
};

}  // namespace vz
