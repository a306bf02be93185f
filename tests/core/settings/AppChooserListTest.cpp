/*
 * Checks how AppChooserList::rows builds chooser rows from installed applications. Apps marked not
 * listed are left out, rows sort by name and then by id, and a search keeps only the rows it
 * finds. Also checks the text emptyText gives for an empty list. Every search runs against the one
 * shared `installed` list.
 */
#include <gtest/gtest.h>

#include "core/settings/AppChooserList.hpp"

namespace vz {

// gtest finds PrintTo by argument-dependent lookup in Row's namespace, so a failed EXPECT_EQ
// prints each row as its id and quoted name rather than raw bytes.
void PrintTo(const AppChooserList::Row& row, std::ostream* out) {
    *out << row.id << " \"" << row.name << "\"";
}

namespace {

using App = InstalledApplications::App;
using Row = AppChooserList::Row;

// The writer's name holds a tab, a newline and a trailing space, which its row shows as
// "LibreOffice Writer". "nameless" has no name, so its row shows its id.
const std::vector<App> installed = {
    {.id = "org.xfce.mousepad", .name = "Mousepad", .icon = "org.xfce.mousepad"},
    {.id = "libreoffice-writer", .name = "\tLibreOffice\nWriter ", .icon = "libreoffice-writer"},
    {.id = "gnumeric", .name = "Gnumeric", .icon = "gnumeric"},
    {.id = "org.example.editor", .name = "Éditeur de texte"},
    {.id = "nameless"},
    {.id = "nm-applet", .name = "Network", .listed = false},
    {.id = "org.example.Twin", .name = "mousepad"},
};

TEST(AppChooserList, ListsAppsByNameAndKeepsThoseASearchFinds) {
    const Row mousepad{"org.xfce.mousepad", "Mousepad", "org.xfce.mousepad"};
    // The twin's name matches mousepad's apart from case, so the two are ordered by id:
    // "org.example.Twin" comes before "org.xfce.mousepad" because 'e' < 'x'.
    const Row twin{"org.example.Twin", "mousepad", ""};
    const Row writer{"libreoffice-writer", "LibreOffice Writer", "libreoffice-writer"};
    const Row gnumeric{"gnumeric", "Gnumeric", "gnumeric"};
    const Row editor{"org.example.editor", "Éditeur de texte", ""};
    const Row nameless{"nameless", "nameless", ""};
    struct Case {
        const char* search;
        std::vector<Row> rows;
    };
    // "Éditeur" sorts first and "editeur" finds it, so both sorting and search ignore case and the
    // accent. "office writer" finds the writer but "writer office" finds nothing.
    const Case cases[] = {
        // Not listed in menus: never offered. Names alike: by id.
        {"", {editor, gnumeric, writer, twin, mousepad, nameless}},
        {"  ", {editor, gnumeric, writer, twin, mousepad, nameless}},
        {"WRITER", {writer}},
        {"editeur", {editor}},
        {"xfce", {mousepad}},
        {"gnu", {gnumeric}},
        {"network", {}},
        {"office writer", {writer}},
        {"writer office", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppChooserList::rows(installed, c.search), c.rows) << c.search;
    }
    // The search is trimmed, its newline becomes a space and it is quoted. An empty search gets a
    // message about the menus instead.
    EXPECT_EQ(AppChooserList::emptyText(" calc "), "No app matches “calc”.");
    EXPECT_EQ(AppChooserList::emptyText("a\nb"), "No app matches “a b”.");
    EXPECT_EQ(AppChooserList::emptyText(""), "No apps are installed in the desktop’s menus.");
}

}  // namespace
}  // namespace vz
