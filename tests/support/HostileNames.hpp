#pragma once

// Names as a hostile settings file or desktop entry gives them: a megabyte long (a desktop entry's
// as long as an entry that is read at all), with a bell, an escape sequence, a right-to-left
// override and line breaks. Shared by the settings pages'
// tests and their benchmark.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/base/Data.hpp"
#include "core/base/Defaults.hpp"

namespace vz::testing {

// "Big", the override, a bell, an escape sequence, `word`, a line break and a tab, then
// `length` bytes of "x". Drawn as it stands, "gnp.exe" would read "exe.png".
inline std::string hostileName(std::string_view word, std::size_t length = 1 << 20) {
    return "Big\u202E\a\x1B[31m" + std::string(word) + "\r\nsecond line\t" +
           std::string(length, 'x');
}

// An installed app whose desktop entry's Name is hostile (written with the entry's own escapes
// too); an app set's app with a hostile stored name; a bundle id that is itself hostile.
inline const std::string hostileEntryID = "org.example.Evil";
inline const std::string hostileSetID = "org.example.Other";
inline const std::string hostileBundleID = "org.example.\u202E\a" + std::string(1 << 20, 'z');
inline const std::string hostileActionID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// Writes the entry to `<folder>/org.example.Evil.desktop` and answers its path. Its name is
// `length` long, by default as long as it can be in an entry that is read (256 KB in all).
inline std::string writeHostileDesktopEntry(const std::string& folder,
                                            std::size_t length = (std::size_t{256} << 10) - 256) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + hostileEntryID + ".desktop";
    std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=Evil\\sApp\\nwith\\tescapes"
                        << "\u202E\a\x1B[31mgnp.exe" << std::string(length, 'y')
                        << "\nExec=/usr/bin/true\n";
    return path;
}

// Stores, as the settings file holds them, a custom command for the hostile entry's app, an app
// set for the second app with one item, pins for every app and for the entry's app, and the
// three apps switched off. Every name is hostile and `length` long; every menu title is hostile
// and as long as a stored title is read (`titleLength`), and one pin's title is longer, so that
// pin is not read at all.
inline void storeHostileSettings(Defaults& defaults, std::size_t length = 1 << 20,
                                 std::size_t titleLength = 900) {
    const auto json = [](const std::string& text) {
        std::string out = "\"";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 15];
            } else {
                out += c;
            }
        }
        return out + "\"";
    };
    const std::string actions = "[{\"id\":\"" + hostileActionID +
                                "\",\"name\":" + json(hostileName("gnp.exe", length)) +
                                ",\"symbol\":\"link\",\"kind\":\"url\",\"payload\":"
                                "\"https://example.com\",\"bundleID\":\"" +
                                hostileEntryID + "\",\"pinned\":true,\"timeout\":10.0}]";
    defaults.set("actions.v1.list", dataFromString(actions));
    const std::string sets =
        "{\"" + hostileSetID + "\":{\"bundleID\":\"" + hostileSetID +
        "\",\"appName\":" + json(hostileName("Other", length)) +
        ",\"items\":[{\"id\":\"7F9619FF-8B86-D011-B42D-00C04FC964FF\",\"paths\":[[\"File\"," +
        json(hostileName("Item", titleLength)) +
        "]],\"label\":" + json(hostileName("Label", length)) + "}],\"autoFill\":true}}";
    defaults.set("appSets.v1", dataFromString(sets));
    const auto path = [&](const char* menu, const char* word, std::size_t size) {
        return DefaultsValue(
            DefaultsValue::Array{DefaultsValue(menu), DefaultsValue(hostileName(word, size))});
    };
    const auto plain =
        DefaultsValue(DefaultsValue::Array{DefaultsValue("File"), DefaultsValue("Stray")});
    defaults.set("appPins",
                 DefaultsValue::Dictionary{
                     {hostileEntryID, DefaultsValue::Array{path("File", "Pinned", titleLength),
                                                           path("File", "Unread", length)}},
                     {hostileBundleID, DefaultsValue::Array{plain}}});
    defaults.set("globalPins", DefaultsValue::Array{path("Edit", "Global", titleLength)});
    defaults.set("settings.v1.offApps",
                 DefaultsValue::Array{DefaultsValue(hostileEntryID), DefaultsValue(hostileSetID),
                                      DefaultsValue(hostileBundleID)});
}

}  // namespace vz::testing
