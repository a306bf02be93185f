/*
 * Tests the table that maps menu titles in several languages to their English names, along with
 * the helpers built on it. These cover English-key lookup from normalized titles, cross-language
 * name matching and detection of menu bars whose language can be read. They also cover Unicode
 * script classification, the per-script unsafe-title word lists, Thai open/close toggle parsing
 * and visible-text detection. The first two tests guard invariants of the table itself. Any new
 * row or translation must stay in NFC, carry every language code and give a localized key that
 * belongs to one English title only.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"

namespace vz {
namespace {

using Script = MenuLocalization::Script;
using Scripts = MenuLocalization::Scripts;

TEST(MenuLocalization, TableRowsCarryEveryLanguageInNormalFormC) {
    const auto& table = MenuLocalization::table();
    // The count and the index checks fix the table's order. Rows 60 and 61 share one English
    // title, so the English title is not a unique row key.
    ASSERT_EQ(table.size(), 84u);
    EXPECT_EQ(table.front().english, "File");
    EXPECT_EQ(table[60].english, "New Temporary Chat");
    EXPECT_EQ(table[61].english, "New Temporary Chat");
    EXPECT_EQ(table.back().english, "Chats");
    // languages() is the set of codes every row must carry, even when a code's list is empty.
    const std::set<std::string> languages(MenuLocalization::languages().begin(),
                                          MenuLocalization::languages().end());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& entry = table[i];
        std::set<std::string> codes;
        for (const auto& [code, titles] : entry.titles) {
            codes.insert(code);
            for (const auto& title : titles) {
                // Stored titles must already be in Normal Form C and must never be empty.
                EXPECT_EQ(Text::nfc(title), title) << entry.english;
                EXPECT_FALSE(title.empty()) << entry.english;
            }
            // Rows after the first 51 are known in Thai only.
            if (i >= 51 && code != "th") {
                EXPECT_TRUE(titles.empty()) << entry.english << " " << code;
            }
        }
        // Each row lists exactly the codes of languages(), no more and no fewer.
        EXPECT_EQ(codes, languages) << entry.english;
        // Every row has a Thai title except index 9, the Develop row.
        EXPECT_FALSE(entry.titles.at("th").empty() && i != 9) << entry.english;  // all but Develop
    }
}

TEST(MenuLocalization, NoLocalizedTitleBelongsToTwoEnglishTitles) {
    // English titles are collected first. A localized title equal to another row's English title,
    // such as German Link or French Format, then stays out of the meanings map.
    std::set<std::string> englishTitles;
    for (const auto& entry : MenuLocalization::table()) {
        englishTitles.insert(normalizedTitle(entry.english));
    }
    std::map<std::string, std::set<std::string>> meanings;
    for (const auto& entry : MenuLocalization::table()) {
        std::string english = normalizedTitle(entry.english);
        for (const auto& [code, titles] : entry.titles) {
            for (const auto& title : titles) {
                std::string key = normalizedTitle(title);
                // A title equal to its own row's English is skipped too, so only real translations
                // are counted.
                if (key != english && !englishTitles.contains(key)) {
                    meanings[key].insert(english);
                }
            }
        }
    }
    // Each translated key must mean one English title, and englishKeys must map it to that title's
    // normalized form.
    for (const auto& [key, english] : meanings) {
        EXPECT_EQ(english.size(), 1u) << key;
        EXPECT_EQ(MenuLocalization::englishKeys().at(key), *english.begin()) << key;
    }
    // The equal sizes show that englishKeys holds nothing beyond these translations, so English
    // titles themselves are not keys in it.
    EXPECT_EQ(MenuLocalization::englishKeys().size(), meanings.size());
}

TEST(MenuLocalization, EnglishKeysForEachLanguage) {
    struct Case {
        const char* title;
        const char* english;
    };
    // english() normalizes its input before lookup, so spaces, the ellipsis and the apostrophe
    // style do not matter. It returns the English title in table spelling, and an unknown title
    // comes back exactly as given.
    const Case cases[] = {
        {"ไฟล์", "File"},
        {"Ablage", "File"},
        {"Fichier", "File"},
        {"Archivo", "File"},
        {"ファイル", "File"},
        {"文件", "File"},
        {"  Ablage … ", "File"},
        {"Fenêtre", "Window"},
        {"ウインドウ", "Window"},
        {"Ouvrir l'élément récent…", "Open Recent"},
        {"Ouvrir l’élément récent", "Open Recent"},
        {"Seitenleiste ausblenden", "Hide Sidebar"},
        {"サイドバーを表示", "Show Sidebar"},
        {"แชต", "Chats"},
        {"แชตชั่วคราวใหม่", "New Temporary Chat"},
        {"แชทชั่วคราวใหม่", "New Temporary Chat"},
        {"เปิด/ปิดแถบด้านข้าง", "Toggle Sidebar"},
        {"Notiz nicht mehr anpinnen", "Unpin Note"},
        {"取消置顶备忘录", "Unpin Note"},
        {"Datei", "Datei"},  // unknown: unchanged, not lower-cased
        {"Window", "Window"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuLocalization::english(c.title), c.english) << c.title;
    }
    // englishKey expects an already normalized key and gives nullopt for mixed case or for an
    // English key. englishKeyOf normalizes first and falls back to the normalized input.
    EXPECT_EQ(MenuLocalization::englishKey("Ablage"), std::nullopt);  // not normalized
    EXPECT_EQ(MenuLocalization::englishKey("ablage"), "file");
    EXPECT_EQ(MenuLocalization::englishKey("format"), std::nullopt);  // the English title itself
    EXPECT_EQ(MenuLocalization::englishKeyOf("Bearbeiten…"), "edit");
    EXPECT_EQ(MenuLocalization::englishKeyOf("Datei"), "datei");
    // German "Link" and French "Format" are English titles of the table and keep that meaning.
    EXPECT_EQ(MenuLocalization::englishKeyOf("Link"), "link");
    EXPECT_EQ(MenuLocalization::englishKeyOf("Format"), "format");
}

TEST(MenuLocalization, NamesTheSameItemAcrossLanguages) {
    // names is true when both titles reach the same English key, whatever their languages.
    // Opposite commands such as Pin Tab and Unpin Tab stay distinct.
    EXPECT_TRUE(MenuLocalization::names("Fenêtre", "Fenster"));
    EXPECT_TRUE(MenuLocalization::names("Window", "ウインドウ"));
    EXPECT_TRUE(MenuLocalization::names("Format", "Formato"));
    EXPECT_TRUE(MenuLocalization::names("Tab", "Onglet"));
    EXPECT_TRUE(MenuLocalization::names("Tab", "tab"));  // a German "Tab" keys like the English
    EXPECT_FALSE(MenuLocalization::names("Fenster", "Ablage"));
    EXPECT_FALSE(MenuLocalization::names("Pin Tab", "Unpin Tab"));
}

TEST(MenuLocalization, ReadableMenuBars) {
    using Bar = std::vector<std::string>;
    // An empty bar counts as readable.
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{}));
    // With only the system and app menus there is nothing to judge, so a Cyrillic app name still
    // passes. Whitespace-only titles are ignored.
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "Программа"}));
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "App", " ", "\t"}));
    // Past the first two menus, one title the table knows in any listed language is enough, even
    // beside Cyrillic titles. Cyrillic alone fails.
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "App", "Ablage"}));
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "App", "ファイル", "編集"}));
    EXPECT_FALSE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "App", "Файл"}));
    EXPECT_TRUE(MenuLocalization::isReadableMenuBar(Bar{"Apple", "App", "Файл", "Window", "Окно"}));
    // A standard name counts only after the system and application menus.
    EXPECT_FALSE(MenuLocalization::isReadableMenuBar(Bar{"File", "Edit", "Файл"}));
}

TEST(MenuLocalization, Scripts) {
    // Only letters add a script, so digits, spaces and punctuation give none. Fullwidth Latin
    // counts as Latin, and a combining accent adds nothing beyond its base. Thai digits count as
    // Thai, while kana (even halfwidth) and the iteration mark count as CJK.
    EXPECT_EQ(MenuLocalization::scripts("12 - 3!"), Scripts{});
    EXPECT_EQ(MenuLocalization::scripts("Save"), Scripts{Script::latin});
    EXPECT_EQ(MenuLocalization::scripts("Ｓａｖｅ"), Scripts{Script::latin});
    EXPECT_EQ(MenuLocalization::scripts("e\u0301"), Scripts{Script::latin});
    EXPECT_EQ(MenuLocalization::scripts("เปิด PDF"), (Scripts{Script::thai, Script::latin}));
    EXPECT_EQ(MenuLocalization::scripts("๑๒"), Scripts{Script::thai});  // Thai digits
    EXPECT_EQ(MenuLocalization::scripts("新規々ウインドウ"), Scripts{Script::cjk});
    EXPECT_EQ(MenuLocalization::scripts("ｶﾅ"), Scripts{Script::cjk});
    EXPECT_EQ(MenuLocalization::scripts("Удалить"), Scripts{Script::other});
    // Hangul, like Cyrillic, falls under other.
    EXPECT_EQ(MenuLocalization::scripts("삭제"), Scripts{Script::other});
}

TEST(MenuLocalization, UnsafeTitlesPerScript) {
    // isUnsafeTitle flags titles by per-script stems and treats any letters in a script without
    // lists as unsafe. A title with no letters is never unsafe.
    const std::pair<const char*, bool> cases[] = {
        // No letters.
        {"123 - (4)", false},
        {"", false},
        // Scripts the lists do not cover.
        {"Удалить", true},
        {"Διαγραφή", true},
        // German, French, Spanish.
        {"Löschen", true},
        {"Papierkorb entleeren", true},
        {"Neu starten …", true},
        {"Neustart", true},
        {"Supprimer", true},
        {"Fermer la fenêtre", true},
        {"Borrar", true},
        {"Cerrar ventana", true},
        {"Force Quit", true},  // the stems apply to English titles too
        {"Format", false},
        {"Formato", false},
        {"Ablage", false},
        {"Afficher la barre latérale", false},
        {"Abrir recientes", false},
        // Thai.
        {"ปิดหน้าต่าง", true},
        {"ล้างประวัติ", true},
        {"เปิด/ปิด", true},
        {"เปิด/ปิดแถบด้านข้าง", false},
        {"เปิดไฟล์", false},
        {"ปักหมุดแท็บ", false},
        // Japanese and Chinese.
        {"削除", true},
        {"关闭", true},
        {"ウインドウを閉じる", true},
        {"新規ウインドウ", false},
        {"显示边栏", false},
    };
    for (const auto& [title, unsafe] : cases) {
        EXPECT_EQ(MenuLocalization::isUnsafeTitle(title), unsafe) << title;
    }
}

TEST(MenuLocalization, UnsafeThaiReadsOpenAndToggleWords) {
    // A bare close word is unsafe, and so is the open-close toggle word standing alone. The toggle
    // joined directly to a subject is not unsafe. A second close word later in the title makes it
    // unsafe again, and a doubled open word is not unsafe.
    EXPECT_TRUE(MenuLocalization::isUnsafeThai("ปิด"));
    EXPECT_TRUE(MenuLocalization::isUnsafeThai(" เปิดปิด "));  // a toggle word alone
    EXPECT_FALSE(MenuLocalization::isUnsafeThai("เปิดปิดเสียง"));
    EXPECT_TRUE(MenuLocalization::isUnsafeThai("เปิด/ปิดเสียง และปิด"));
    EXPECT_FALSE(MenuLocalization::isUnsafeThai("เปิดเปิด"));
    EXPECT_TRUE(MenuLocalization::isUnsafeThai("ทิ้ง"));
}

TEST(MenuLocalization, ThaiToggleSubjects) {
    // thaiToggleSubject drops the leading close word and surrounding spaces and returns what
    // follows. This holds only for an all-Thai title that names a setting.
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดเสียง"), "เสียง");
    EXPECT_EQ(MenuLocalization::thaiToggleSubject(" ปิด เสียง "), "เสียง");
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดโหมดมืด"), "โหมดมืด");
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดแถบแท็บ"), std::nullopt);  // names a tab
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิด"), std::nullopt);
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดเสียง Pro"), std::nullopt);  // not all Thai
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดหน้าต่าง"), std::nullopt);    // no setting
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("เปิดเสียง"), std::nullopt);
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดเสียงแล้วลบ"), std::nullopt);  // deletes
    EXPECT_EQ(MenuLocalization::thaiToggleSubject("ปิดเสียงปิด"), std::nullopt);     // closes again
}

TEST(MenuLocalization, ThaiPartnerMustBeWrittenTogether) {
    // hasThaiOnPartner looks for a sibling that has the open word written directly against the
    // same subject. Outer spaces are trimmed, but a space between the two words does not count.
    const std::vector<std::string> together = {"เปิดกล้อง", " เปิดเสียง "};
    const std::vector<std::string> spaced = {"เปิด เสียง"};
    EXPECT_TRUE(MenuLocalization::hasThaiOnPartner("ปิดเสียง", together));
    EXPECT_FALSE(MenuLocalization::hasThaiOnPartner("ปิดเสียง", spaced));
    // A close-window title names no setting, so it has no partner.
    EXPECT_FALSE(MenuLocalization::hasThaiOnPartner("ปิดหน้าต่าง", {"เปิดหน้าต่าง"}));
    // With no siblings there is no partner.
    EXPECT_FALSE(MenuLocalization::hasThaiOnPartner("ปิดเสียง", {}));
}

TEST(MenuLocalization, VisibleText) {
    // Any whitespace, including the ideographic space and NEL, is invisible, as are control
    // characters and the zero-width space. A lone combining mark is visible.
    EXPECT_FALSE(MenuLocalization::hasVisibleText(""));
    EXPECT_FALSE(MenuLocalization::hasVisibleText(" \t\n\u3000\u0085"));
    EXPECT_FALSE(MenuLocalization::hasVisibleText("\x01\x1F\u200B"));
    EXPECT_TRUE(MenuLocalization::hasVisibleText(" a "));
    EXPECT_TRUE(MenuLocalization::hasVisibleText("\u0301"));
}

TEST(MenuLocalization, IdentifierLists) {
    // Exactly eleven identifiers are listed, and membership is case-sensitive.
    EXPECT_EQ(unsafeMenuIdentifiers().size(), 11u);
    EXPECT_TRUE(unsafeMenuIdentifiers().contains("terminate:"));
    EXPECT_TRUE(unsafeMenuIdentifiers().contains("closeWindow:"));
    EXPECT_FALSE(unsafeMenuIdentifiers().contains("Terminate:"));
    // Two identifiers mark items that hold user content, such as recent documents.
    EXPECT_EQ(userContentMenuIdentifiers().size(), 2u);
    EXPECT_TRUE(userContentMenuIdentifiers().contains("_openRecentDocument:"));
}

}  // namespace
}  // namespace vz
