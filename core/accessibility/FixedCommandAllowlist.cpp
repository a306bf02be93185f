/*
 * Answers the allowlist questions by looping over a lazily built entry list. Each query first
 * filters entries by bundle id, then matches the top-level menu by its folded title or by its
 * English key. contains and canonicalPath share one lookup helper, so they always agree on which
 * paths match. That helper then looks up the folded command in the entry's canonical map. covers
 * looks only at the menu and decides whether the list is the authority for it. Function-local
 * statics build the titles and entries once, and the language makes their initialisation
 * thread-safe.
 */
#include "core/accessibility/FixedCommandAllowlist.hpp"

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuTitle.hpp"

namespace vz {

namespace {

// The command titles in every listed language, grouped by language. The entry constructor folds
// each one, so a title ending in an ellipsis such as "Search Tabs…" is also found without it.
// Extra forms of a language, like the further Spanish ones, simply add more keys.
const std::vector<std::string>& chromeTabCommands() {
    static const std::vector<std::string> titles = {
        // English
        "New Tab to the Right",
        "New Tab Below",
        "Select Next Tab",
        "Select Previous Tab",
        "Duplicate Tab",
        "Duplicate Selected Tab",
        "Mute Site",
        "Mute Selected Site",
        "Pin Tab",
        "Pin Selected Tab",
        "Group Tab",
        "Group Selected Tab",
        "Close Other Tabs",
        "Close Tabs to the Right",
        "Close Tabs Below",
        "Move Tab to New Window",
        "Add Tab to New Split View",
        "Search Tabs…",
        // Thai
        "แท็บใหม่อยู่ด้านขวา",
        "แท็บใหม่ด้านล่าง",
        "เลือกแท็บถัดไป",
        "เลือกแท็บก่อนหน้า",
        "ทำซ้ำแท็บ",
        "ทำซ้ำแท็บที่เลือก",
        "ปิดเสียงเว็บไซต์",
        "ปิดเสียงเว็บไซต์ที่เลือก",
        "ปักหมุดแท็บ",
        "ปักหมุดแท็บที่เลือก",
        "จัดกลุ่มแท็บ",
        "จัดกลุ่มแท็บที่เลือก",
        "ปิดแท็บอื่นๆ",
        "ปิดแท็บทางด้านขวา",
        "ปิดแท็บด้านล่าง",
        "ย้ายแท็บไปที่หน้าต่างใหม่",
        "เพิ่มแท็บไปยังมุมมองแบบแยกใหม่",
        "ค้นหาในแท็บ…",
        // German
        "Neuer Tab rechts",
        "Neuen Tab unten hinzufügen",
        "Nächsten Tab auswählen",
        "Vorherigen Tab auswählen",
        "Tab duplizieren",
        "Ausgewählten Tab duplizieren",
        "Website stummschalten",
        "Ausgewählte Website stummschalten",
        "Tab anpinnen",
        "Ausgewählten Tab anpinnen",
        "Tab gruppieren",
        "Ausgewählten Tab zu neuer Gruppe hinzufügen",
        "Andere Tabs schließen",
        "Tabs rechts schließen",
        "Unten aufgeführte Tabs schließen",
        "Tab in ein neues Fenster verschieben",
        "Tab zu neuer geteilter Ansicht hinzufügen",
        "Tabs suchen…",
        // French
        "Nouvel onglet à droite",
        "Nouvel onglet en dessous",
        "Sélectionner l'onglet suivant",
        "Sélectionner l'onglet précédent",
        "Dupliquer l'onglet",
        "Dupliquer l'onglet sélectionné",
        "Couper le son du site",
        "Bloquer le site sélectionné",
        "Épingler l'onglet",
        "Épingler l'onglet sélectionné",
        "Regrouper les onglets",
        "Regrouper les onglets sélectionnés",
        "Fermer les autres onglets",
        "Fermer les onglets sur la droite",
        "Fermer les onglets en dessous",
        "Déplacer l'onglet vers une nouvelle fenêtre",
        "Ajouter l'onglet à une nouvelle vue fractionnée",
        "Rechercher dans les onglets…",
        // Spanish
        "Nueva pestaña a la derecha",
        "Nueva pestaña abajo",
        "Seleccionar siguiente pestaña",
        "Seleccionar pestaña anterior",
        "Duplicar pestaña",
        "Duplicar pestaña seleccionada",
        "Silenciar sitio",
        "Silenciar el sitio web seleccionado",
        "Fijar pestaña",
        "Fijar pestaña seleccionada",
        "Agrupar pestañas",
        "Agrupar pestañas seleccionadas",
        "Cerrar las demás pestañas",
        "Cerrar pestañas a la derecha",
        "Cerrar pestañas de abajo",
        "Mover pestaña a ventana nueva",
        "Añadir pestaña a nueva vista dividida",
        "Buscar en pestañas…",
        // Further Spanish forms
        "Duplicar la pestaña seleccionada",
        "Silenciar el sitio seleccionado",
        "Fijar la pestaña seleccionada",
        "Crear un grupo con la pestaña",
        "Crear un grupo con la pestaña seleccionada",
        "Mueve la pestaña a una ventana nueva",
        "Agregar pestaña a la nueva vista dividida",
        "Buscar pestañas…",
        // Japanese
        "右隣に新しいタブを開く",
        "下に新しいタブを追加",
        "次のタブを選択",
        "前のタブを選択",
        "タブを複製",
        "選択したタブを複製",
        "サイトをミュート",
        "選択したサイトをミュート",
        "タブを固定",
        "選択したタブを固定",
        "タブをグループ化する",
        "選択したタブをグループ化する",
        "他のタブをすべて閉じる",
        "右側のタブを閉じる",
        "下のタブを閉じる",
        "タブを新しいウィンドウに移動",
        "新しい分割ビューにタブを追加",
        "タブを検索…",
        // Chinese, simplified
        "在右侧新增标签页",
        "在下方新增标签页",
        "选择下一个标签",
        "选择上一个标签",
        "复制标签",
        "复制所选标签页",
        "将网站静音",
        "将所选网站静音",
        "固定标签页",
        "固定所选标签页",
        "为标签页建组",
        "为所选标签页建组",
        "关闭其他标签页",
        "关闭右侧标签页",
        "关闭下方标签页",
        "将标签页移至新窗口",
        "在拆分视图中显示标签页",
        "搜索标签页…",
    };
    return titles;
}

// The listed command of one entry that the path names, if any.
const std::string* command(const FixedMenuCommands& entry, std::string_view bundleID,
                           const FixedCommandAllowlist::Path& path) {
    // Only a two-component path can match: a top-level menu and one command directly inside it.
    // The menu alone, or a deeper submenu path, never counts.
    if (path.size() != 2 || !entry.bundleIDs().contains(bundleID)) {
        return nullptr;
    }
    // The menu matches if its folded title is one of the entry's listed menu titles. Otherwise it
    // matches when the localization table's English key for it equals the entry's English menu.
    if (!entry.menuTitles().contains(FixedMenuCommands::folded(path[0])) &&
        MenuLocalization::englishKeyOf(path[0]) != entry.englishMenu()) {
        return nullptr;
    }
    // Folding the command lets lower-case text, a dropped ellipsis or a curly apostrophe still
    // find the listed form. The returned pointer refers into the static entry, so it stays valid
    // after the call.
    auto found = entry.canonical().find(FixedMenuCommands::folded(path[1]));
    return found == entry.canonical().end() ? nullptr : &found->second;
}

}  // namespace

// Built on the first call and never changed, so the references handed out stay valid for the whole
// program. The entry's arguments are, in order: bundle ids, localized command-menu titles, the
// English key of that menu, English keys of the other menus, the app-menu word and the command
// titles.
const std::vector<FixedMenuCommands>& FixedCommandAllowlist::entries() {
    static const std::vector<FixedMenuCommands> list = {
        FixedMenuCommands({"com.google.Chrome", "com.google.Chrome.beta", "com.google.Chrome.dev",
                           "com.google.Chrome.canary"},
                          {"Tab", "แท็บ", "Onglet", "Pestaña", "タブ", "标签页"}, "tab",
                          {"file", "edit", "view", "history", "bookmarks", "profiles", "people",
                           "window", "help"},
                          "chrome", chromeTabCommands()),
    };
    return list;
}

// True as soon as any entry lists the command. It is the same test canonicalPath uses, without
// building a path.
bool FixedCommandAllowlist::contains(std::string_view bundleID, const Path& path) {
    for (const auto& entry : entries()) {
        if (command(entry, bundleID, path)) {
            return true;
        }
    }
    return false;
}

// Keeps the menu title exactly as given and replaces only the command with its listed spelling.
// For example, {"Tab", "search tabs"} becomes {"Tab", "Search Tabs…"}.
std::optional<FixedCommandAllowlist::Path> FixedCommandAllowlist::canonicalPath(
    std::string_view bundleID, const Path& path) {
    for (const auto& entry : entries()) {
        if (const std::string* title = command(entry, bundleID, path)) {
            return Path{path[0], *title};
        }
    }
    return std::nullopt;
}

// Unlike the other two queries, this one looks only at the top-level menu and accepts a path of
// any non-empty length.
bool FixedCommandAllowlist::covers(std::string_view bundleID, const Path& path) {
    if (path.empty()) {
        return false;
    }
    for (const auto& entry : entries()) {
        if (!entry.bundleIDs().contains(bundleID)) {
            continue;
        }
        // The command menu itself, recognised by folded title or by English key, is always
        // covered.
        if (entry.menuTitles().contains(FixedMenuCommands::folded(path[0]))) {
            return true;
        }
        std::string key = MenuLocalization::englishKeyOf(path[0]);
        if (key == entry.englishMenu()) {
            return true;
        }
        // A menu whose English key is one of the family's other known menus is left to other
        // rules. So is a menu whose normalized title contains the app-menu word, which marks the
        // app-name menu.
        if (entry.otherMenus().contains(key)) {
            continue;
        }
        if (normalizedTitle(path[0]).find(entry.appMenuWord()) != std::string::npos) {
            continue;
        }
        // Any remaining menu of a listed family is covered. So an unrecognised top-level menu of
        // such an app counts as the list's to decide.
        return true;
    }
    // Also false when no entry's family includes the bundle id.
    return false;
}

}  // namespace vz
