/*
 * Defines the built-in menu strips of 27 apps beyond Safari, Finder and Preview, with one accessor
 * per app and a list of them all. Each accessor builds its MenuPreset in a function-local static
 * on the first call and returns a reference that stays valid for the rest of the program. If
 * threads race on that first call, the language makes them wait for the single build. A slot is
 * made from zero or more menu paths, optional keys, a symbol name and a label, through three small
 * helpers that choose the PresetSlot constructor. all() calls every accessor in a fixed order and
 * copies each result into its own vector.
 */
#include "core/configuration/MorePresets.hpp"

#include <string>
#include <string_view>

namespace vz {

namespace {

using Path = MenuPreset::Path;

// Builds a slot from menu paths only, with no keys. The label is turned into a std::string so that
// the matching PresetSlot constructor is chosen. Overloads are chosen by argument count: a
// three-argument call lands here, so its middle string is the symbol. A four-argument call goes to
// the overload below, where the second argument is the keys.
PresetSlot slot(std::vector<Path> paths, const char* symbol, const char* label) {
    return PresetSlot(std::move(paths), symbol, std::string(label));
}

// Builds a slot from menu paths plus keys, which are passed to PresetSlot along with the flag
// true. Example: the Figma Auto Layout call has four arguments, so "⇧A" becomes the keys,
// "rectangle.3.group" the symbol and "Auto Layout" the label.
PresetSlot slot(std::vector<Path> paths, std::string_view keys, const char* symbol,
                const char* label) {
    return PresetSlot(std::move(paths), keys, true, symbol, label);
}

// Builds a slot from keys alone, with no menu paths given here, through PresetSlot::keysOnly and
// the same true flag.
PresetSlot keysOnly(std::string_view keys, const char* symbol, const char* label) {
    return PresetSlot::keysOnly(keys, true, symbol, label);
}

// The editors built on the same code share their menus and key bindings.
MenuPreset codeEditor(const char* bundleID) {
    // Each call builds a new MenuPreset from the same slot list, and only the bundle id differs.
    // vsCode() and cursor() therefore each keep their own copy, and an edit here reaches both. The
    // Terminal slot gives View › Terminal first and Terminal › New Terminal as its alternative.
    return MenuPreset{
        bundleID,
        {
            slot({{"View", "Terminal"}, {"Terminal", "New Terminal"}}, "⌃`", "terminal",
                 "Terminal"),
            keysOnly("⇧⌥F", "text.alignleft", "Format"),
            keysOnly("⌘\\", "rectangle.split.2x1", "Split"),
            slot({{"View", "Appearance", "Zen Mode"}}, "⌘K Z", "rectangle.center.inset.filled",
                 "Zen"),
            slot({{"View", "Source Control"}}, "⌃⇧G", "arrow.triangle.branch", "Git"),
            keysOnly("⌘,", "gearshape", "Settings"),
        },
    };
}

}  // namespace

const MenuPreset& MorePresets::chrome() {
    // Built on the first call and never changed afterwards. Later calls return the same object, so
    // callers may keep the reference. Every Chrome slot has a single path and no keys.
    static const MenuPreset preset{
        "com.google.Chrome",
        {
            slot({{"Tab", "Duplicate Tab"}}, "plus.square.on.square", "Duplicate"),
            slot({{"Tab", "Pin Tab"}}, "pin", "Pin Tab"),
            slot({{"Tab", "Mute Site"}}, "speaker.slash", "Mute"),
            slot({{"Tab", "Search Tabs"}}, "magnifyingglass", "Find Tab"),
            slot({{"Tab", "Move Tab to New Window"}}, "macwindow.badge.plus", "To Window"),
            slot({{"View", "Developer", "Developer Tools"}}, "hammer", "DevTools"),
            slot({{"Tab", "Group Tab"}}, "square.stack", "Group"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::arc() {
    // Most Arc slots list a Tabs-menu path and a File-menu path for the same command. MenuPreset
    // documents the first path of a slot as its key and maps a stored path that names a later
    // alternative onto that key. Reordering the paths therefore changes which path a slot is
    // stored under.
    static const MenuPreset preset{
        "company.thebrowser.Browser",
        {
            slot({{"File", "New Little Arc"}}, "rectangle.on.rectangle", "Little Arc"),
            slot({{"View", "Toggle Sidebar"}, {"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"Tabs", "Copy URL"}, {"File", "Copy URL"}}, "link", "Copy URL"),
            slot({{"Tabs", "Duplicate Tab"}, {"File", "Duplicate Tab"}}, "plus.square.on.square",
                 "Duplicate"),
            slot({{"Tabs", "Pin Tab"}, {"File", "Pin Tab"}}, "pin", "Pin Tab"),
            slot({{"View", "Developer", "Developer Tools"}, {"View", "Developer Tools"}}, "hammer",
                 "DevTools"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::vsCode() {
    // Shares codeEditor's slots with cursor(); the two presets differ only in bundle id.
    static const MenuPreset preset = codeEditor("com.microsoft.VSCode");
    return preset;
}

const MenuPreset& MorePresets::xcode() {
    // Each Xcode slot has one path. Each title of a path stands for one menu level, so Re-Indent
    // sits three levels deep under Editor › Structure.
    static const MenuPreset preset{
        "com.apple.dt.Xcode",
        {
            slot({{"File", "Open Quickly"}}, "magnifyingglass", "Quick Open"),
            slot({{"Product", "Build"}}, "hammer", "Build"),
            slot({{"Editor", "Canvas"}}, "rectangle.righthalf.inset.filled", "Canvas"),
            slot({{"Editor", "Minimap"}}, "map", "Minimap"),
            slot({{"Editor", "Structure", "Re-Indent"}}, "increase.indent", "Re-Indent"),
            slot({{"Navigate", "Reveal in Project Navigator"}}, "scope", "Reveal"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::cursor() {
    // Same slots as vsCode(). The bundle id string is used exactly as written, since MenuPreset
    // documents bundle ids as compared case-sensitively.
    static const MenuPreset preset = codeEditor("com.todesktop.230313mzl4w4u92");
    return preset;
}

const MenuPreset& MorePresets::figma() {
    // All six Figma slots carry keys as well as a path, so each of them goes through the
    // four-argument slot overload. Tidy Up lists an Object-menu path with an Arrange-menu path as
    // its alternative.
    static const MenuPreset preset{
        "com.figma.Desktop",
        {
            slot({{"Object", "Add Auto Layout"}}, "⇧A", "rectangle.3.group", "Auto Layout"),
            slot({{"Edit", "Copy as", "Copy as PNG"}}, "⇧⌘C", "photo", "Copy PNG"),
            slot({{"Object", "Tidy Up"}, {"Arrange", "Tidy Up"}}, "⌃⌥T", "square.grid.2x2",
                 "Tidy Up"),
            slot({{"View", "Hide UI"}}, "⌘\\", "eye.slash", "Hide UI"),
            slot({{"Object", "Create Component"}}, "⌥⌘K", "diamond", "Component"),
            slot({{"File", "Export"}}, "⇧⌘E", "square.and.arrow.up", "Export"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::slack() {
    // Slack mixes three kinds of slot. There are keys-only slots, path slots that also carry keys,
    // and the To-dos slot, which has three alternative paths and no keys. A stored path that names
    // any of the three belongs to the To-dos slot.
    static const MenuPreset preset{
        "com.tinyspeck.slackmacgap",
        {
            keysOnly("⇧⌘H", "headphones", "Huddle"),
            keysOnly("⇧⌘Space", "mic.slash", "Mute"),
            slot({{"Go", "All Unreads"}, {"Go", "Unread Messages"}}, "⇧⌘A", "envelope.badge",
                 "Unreads"),
            slot({{"Go", "Threads"}}, "⇧⌘T", "bubble.left.and.bubble.right", "Threads"),
            slot({{"Go", "To-dos"}, {"Go", "Later"}, {"Go", "Saved Items"}}, "checklist", "To-dos"),
            keysOnly("⇧Esc", "checkmark.circle", "Mark Read"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::notion() {
    // The Sidebar and Comments slots each pair a Toggle title with a Show title in the same View
    // menu. Either title then finds the same slot.
    static const MenuPreset preset{
        "notion.id",
        {
            slot({{"View", "Toggle Sidebar"}, {"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"File", "Copy Link"}, {"Edit", "Copy Link"}}, "link", "Copy Link"),
            slot({{"View", "Toggle Full Width"}}, "arrow.left.and.right", "Wide"),
            slot({{"View", "Toggle Dark Mode"}}, "moon", "Dark"),
            slot({{"File", "Export"}}, "square.and.arrow.up", "Export"),
            slot({{"View", "Toggle Comments"}, {"View", "Show Comments"}}, "text.bubble",
                 "Comments"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::mail() {
    // The Unread slot lists four paths: a flat item and a Mark submenu, each in both the Unread
    // and the Read wording. MenuPreset documents toggle keys as replacing only a leading word.
    // Here the two titles differ after "Mark as", so both wordings have to be listed.
    static const MenuPreset preset{
        "com.apple.mail",
        {
            slot({{"Mailbox", "Get All New Mail"}, {"Mailbox", "Get New Mail"}},
                 "tray.and.arrow.down", "Get Mail"),
            slot({{"Message", "Archive"}}, "archivebox", "Archive"),
            slot({{"Message", "Mark as Unread"},
                  {"Message", "Mark as Read"},
                  {"Message", "Mark", "as Unread"},
                  {"Message", "Mark", "as Read"}},
                 "envelope.badge", "Unread"),
            slot({{"Message", "Remind Me"}}, "clock", "Remind Me"),
            slot({{"View", "Show Sidebar"}, {"View", "Show Mailbox List"}}, "sidebar.left",
                 "Mailboxes"),
            slot({{"Format", "Make Plain Text"}, {"Format", "Make Rich Text"}}, "textformat",
                 "Plain Text"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::notes() {
    // Every Notes slot has one path except Folders, where Show Folders is the alternative to Show
    // Sidebar.
    static const MenuPreset preset{
        "com.apple.Notes",
        {
            slot({{"Format", "Checklist"}}, "checklist", "Checklist"),
            slot({{"Format", "Table"}}, "tablecells", "Table"),
            slot({{"File", "Pin Note"}}, "pin", "Pin Note"),
            slot({{"Format", "Title"}}, "textformat.size.larger", "Title"),
            slot({{"View", "Show Attachments"}}, "paperclip", "Attachments"),
            slot({{"View", "Show Sidebar"}, {"View", "Show Folders"}}, "sidebar.left", "Folders"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::messages() {
    // Fonts lists a Font-submenu path and a flat Format path of different lengths. Paths of
    // different lengths are never the same slot under sameSlot, so both are needed. Spelling sits
    // three levels deep.
    static const MenuPreset preset{
        "com.apple.MobileSMS",
        {
            slot({{"View", "Make Text Bigger"}}, "textformat.size.larger", "Bigger"),
            slot({{"View", "Make Text Smaller"}}, "textformat.size.smaller", "Smaller"),
            slot({{"Edit", "Emoji & Symbols"}}, "face.smiling", "Emoji"),
            slot({{"Edit", "Start Dictation"}}, "mic", "Dictate"),
            slot({{"Edit", "Spelling and Grammar", "Check Spelling While Typing"}},
                 "textformat.abc", "Spelling"),
            slot({{"Format", "Font", "Show Fonts"}, {"Format", "Show Fonts"}}, "textformat",
                 "Fonts"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::pages() {
    // Every Pages slot has one path. Export PDF descends File, then Export To, then PDF.
    static const MenuPreset preset{
        "com.apple.iWork.Pages",
        {
            slot({{"View", "Page Thumbnails"}}, "sidebar.left", "Thumbnails"),
            slot({{"Insert", "Comment"}}, "text.bubble", "Comment"),
            slot({{"Insert", "Page Break"}}, "arrow.down.to.line", "Page Break"),
            slot({{"Edit", "Track Changes"}}, "pencil.line", "Track"),
            slot({{"File", "Export To", "PDF"}}, "doc.richtext", "Export PDF"),
            slot({{"View", "Show Ruler"}}, "ruler", "Ruler"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::keynote() {
    // The Keynote strip has seven slots, each with a single path and no keys.
    static const MenuPreset preset{
        "com.apple.iWork.Keynote",
        {
            slot({{"Play", "Play Slideshow"}}, "play", "Play"),
            slot({{"Play", "Rehearse Slideshow"}}, "timer", "Rehearse"),
            slot({{"View", "Show Presenter Notes"}}, "note.text", "Notes"),
            slot({{"View", "Light Table"}}, "square.grid.3x3", "Light Table"),
            slot({{"Slide", "Skip Slide"}}, "eye.slash", "Skip Slide"),
            slot({{"File", "Export To", "PDF"}}, "doc.richtext", "Export PDF"),
            slot({{"Insert", "Comment"}}, "text.bubble", "Comment"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::numbers() {
    // MenuPreset documents matches as requiring the item's key to begin with the preset's key.
    // "Add Rows Below" does not begin with "Add Row Below", so the plural wording gets its own
    // path, and the same holds for the column slot.
    static const MenuPreset preset{
        "com.apple.iWork.Numbers",
        {
            slot({{"Insert", "Formula", "Sum"}}, "sum", "Sum"),
            slot({{"Table", "Add Row Below"}, {"Table", "Add Rows Below"}}, "plus.rectangle",
                 "Add Row"),
            slot({{"Table", "Add Column After"}, {"Table", "Add Columns After"}},
                 "rectangle.split.3x1", "Add Column"),
            slot({{"Table", "Freeze Header Rows"}}, "snowflake", "Freeze Rows"),
            slot({{"Organize", "Show Sort Options"}}, "arrow.up.arrow.down", "Sort"),
            slot({{"File", "Export To", "Excel"}}, "tablecells", "To Excel"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::terminal() {
    // The two Mark slots each list a Navigate-submenu path and a Marks-submenu path. The Previous
    // and Next titles stay distinct, so the two buttons never share a slot.
    static const MenuPreset preset{
        "com.apple.Terminal",
        {
            slot({{"View", "Split Pane"}, {"Window", "Split Pane"}}, "rectangle.split.1x2",
                 "Split"),
            slot({{"Shell", "Show Inspector"}}, "info.circle", "Inspector"),
            slot({{"Edit", "Navigate", "Jump to Previous Mark"},
                  {"Edit", "Marks", "Jump to Previous Mark"}},
                 "arrow.up.to.line", "Prev Mark"),
            slot(
                {{"Edit", "Navigate", "Jump to Next Mark"}, {"Edit", "Marks", "Jump to Next Mark"}},
                "arrow.down.to.line", "Next Mark"),
            slot({{"View", "Bigger"}}, "textformat.size.larger", "Bigger"),
            slot({{"View", "Smaller"}}, "textformat.size.smaller", "Smaller"),
            slot({{"View", "Show Tab Bar"}}, "menubar.rectangle", "Tab Bar"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::calendar() {
    // Each view slot pairs a "By" title with the bare title, for example "By Week" and "Week".
    // "Week" does not begin with "By Week", so under the documented prefix match each wording
    // needs its own path.
    static const MenuPreset preset{
        "com.apple.iCal",
        {
            slot({{"View", "Go to Date"}}, "calendar.badge.clock", "Go to Date"),
            slot({{"View", "By Day"}, {"View", "Day"}}, "1.square", "Day"),
            slot({{"View", "By Week"}, {"View", "Week"}}, "7.square", "Week"),
            slot({{"View", "By Month"}, {"View", "Month"}}, "calendar", "Month"),
            slot({{"View", "Show Calendar List"}}, "sidebar.left", "Calendars"),
            slot({{"View", "Show Declined Events"}}, "xmark.circle", "Declined"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::photos() {
    // "Unfavorite" does not begin with "Favorite", so it is listed beside "Favorite" and "Add to
    // Favorites" as an alternative. The Info slot takes its paths from two different top menus.
    static const MenuPreset preset{
        "com.apple.Photos",
        {
            slot({{"Image", "Favorite"}, {"Image", "Unfavorite"}, {"Image", "Add to Favorites"}},
                 "heart", "Favorite"),
            slot({{"Image", "Rotate Right"}, {"Image", "Rotate Clockwise"}}, "rotate.right",
                 "Rotate"),
            slot({{"Window", "Info"}, {"Image", "Get Info"}}, "info.circle", "Info"),
            slot({{"Image", "Duplicate"}}, "plus.square.on.square", "Duplicate"),
            slot({{"File", "Export", "Export"}}, "square.and.arrow.up", "Export"),
            slot({{"Image", "Adjust Date and Time"}}, "calendar.badge.clock", "Edit Date"),
            slot({{"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::quickTime() {
    // Every QuickTime slot has one path. The strip has seven buttons, including both the screen
    // and the audio recording items.
    static const MenuPreset preset{
        "com.apple.QuickTimePlayerX",
        {
            slot({{"File", "New Screen Recording"}}, "record.circle", "Screen Rec"),
            slot({{"Edit", "Trim"}}, "scissors", "Trim"),
            slot({{"Edit", "Rotate Left"}}, "rotate.left", "Rotate"),
            slot({{"Edit", "Split Clip"}}, "square.split.2x1", "Split"),
            slot({{"View", "Loop"}}, "repeat", "Loop"),
            slot({{"View", "Float on Top"}}, "pin", "On Top"),
            slot({{"File", "New Audio Recording"}}, "mic", "Audio Rec"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::zoom() {
    // Raise Hand and Lower Hand are listed as alternatives of one slot, so either title reaches
    // the Hand button. Participants and Chat each offer a Meeting-menu path and a View-menu path.
    static const MenuPreset preset{
        "us.zoom.xos",
        {
            slot({{"Meeting", "Mute Audio"}}, "mic.slash", "Mute"),
            slot({{"Meeting", "Stop Video"}}, "video", "Video"),
            slot({{"Meeting", "Start Share"}, {"Meeting", "Share Screen"}},
                 "rectangle.on.rectangle", "Share"),
            slot({{"Meeting", "Show Participants"}, {"View", "Show Participants"}}, "person.2",
                 "People"),
            slot({{"Meeting", "Show Chat"}, {"View", "Show Chat"}}, "bubble.left", "Chat"),
            slot({{"Meeting", "Raise Hand"}, {"Meeting", "Lower Hand"}}, "hand.raised", "Hand"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::word() {
    // The Spelling slot pairs a three-title path with a two-title path. Track Changes lists its
    // two items inside the same submenu.
    static const MenuPreset preset{
        "com.microsoft.Word",
        {
            slot({{"Tools", "Word Count"}}, "number", "Words"),
            slot({{"Tools", "Track Changes", "Highlight Changes"},
                  {"Tools", "Track Changes", "Track Changes"}},
                 "pencil.line", "Track"),
            slot({{"Insert", "Comment"}, {"Insert", "New Comment"}}, "text.bubble", "Comment"),
            slot({{"Insert", "Break", "Page Break"}}, "arrow.down.to.line", "Page Break"),
            slot({{"View", "Sidebar", "Navigation"}, {"View", "Navigation Pane"}}, "sidebar.left",
                 "Navigation"),
            slot({{"View", "Focus"}}, "scope", "Focus"),
            slot({{"Tools", "Spelling and Grammar", "Editor"}, {"Tools", "Spelling and Grammar"}},
                 "textformat.abc", "Spelling"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::powerPoint() {
    // MenuPreset documents bundle ids as compared case-sensitively, so the casing of this id is
    // part of the lookup and must stay as written.
    static const MenuPreset preset{
        "com.microsoft.Powerpoint",
        {
            slot({{"Slide Show", "Play from Start"}}, "play", "Play"),
            slot({{"Slide Show", "Presenter View"}, {"View", "Presenter View"}},
                 "person.crop.rectangle", "Presenter"),
            slot({{"Slide Show", "Rehearse with Coach"}, {"Slide Show", "Rehearse Timings"}},
                 "timer", "Rehearse"),
            slot({{"Slide Show", "Record Slide Show"}}, "record.circle", "Record"),
            slot({{"View", "Notes Page"}}, "note.text", "Notes"),
            slot({{"Arrange", "Group"}}, "square.on.square.dashed", "Group"),
            slot({{"Arrange", "Selection Pane"}}, "list.bullet.rectangle", "Selection"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::excel() {
    // "AutoFilter" and "Filter" are alternatives. Neither title begins with the other, so both are
    // listed.
    static const MenuPreset preset{
        "com.microsoft.Excel",
        {
            slot({{"Window", "Freeze Panes"}}, "snowflake", "Freeze"),
            slot({{"Data", "AutoFilter"}, {"Data", "Filter"}}, "line.3.horizontal.decrease.circle",
                 "Filter"),
            slot({{"Data", "Sort"}}, "arrow.up.arrow.down", "Sort"),
            slot({{"Format", "Conditional Formatting"}}, "paintpalette", "Conditional"),
            slot({{"Insert", "Function"}}, "function", "Function"),
            slot({{"Insert", "Rows"}}, "plus.rectangle", "Add Rows"),
            slot({{"View", "Formula Builder"}}, "wand.and.stars", "Builder"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::claude() {
    // Every slot here has one path and no keys, and six of the seven sit directly under View.
    static const MenuPreset preset{
        "com.anthropic.claudefordesktop",
        {
            slot({{"View", "Command Palette"}}, "command.square", "Commands"),
            slot({{"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"View", "Show Terminal"}}, "terminal", "Terminal"),
            slot({{"View", "Show Files"}}, "folder", "Files"),
            slot({{"View", "Show Changes"}}, "plusminus", "Changes"),
            slot({{"View", "Show Browser"}}, "globe", "Browser"),
            slot({{"View", "Split View", "New Session on the Right"}}, "rectangle.split.2x1",
                 "Split"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::chatGPT() {
    // Six single-path slots. The titles are kept in the app's own capitalization, for example
    // "Toggle navigation panel".
    static const MenuPreset preset{
        "com.openai.codex",
        {
            slot({{"View", "Toggle Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"File", "New Temporary Chat"}}, "bubble.left", "Temp Chat"),
            slot({{"View", "Toggle Pinned Summary"}}, "pin", "Summary"),
            slot({{"View", "Toggle navigation panel"}}, "sidebar.right", "Panel"),
            slot({{"View", "Switch between Chat and tabs"}}, "arrow.left.arrow.right", "Chat/Tabs"),
            slot({{"Edit", "Start Dictation"}}, "mic", "Dictate"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::gemini() {
    // Mini Chat lists a View-menu path and a File-menu path; every other slot has a single path.
    static const MenuPreset preset{
        "com.google.GeminiMacOS",
        {
            slot({{"View", "Toggle Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"File", "New Temporary Chat"}}, "bubble.left", "Temp Chat"),
            slot({{"View", "Toggle Mini Chat"}, {"File", "Open Mini Chat"}},
                 "rectangle.inset.bottomright.filled", "Mini Chat"),
            slot({{"Edit", "Next Model"}}, "chevron.right.circle", "Next Model"),
            slot({{"Edit", "Previous Model"}}, "chevron.left.circle", "Prev Model"),
            slot({{"View", "Make Text Bigger"}}, "textformat.size.larger", "Bigger"),
            slot({{"View", "Make Text Smaller"}}, "textformat.size.smaller", "Smaller"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::miro() {
    // The titles are written in the app's own sentence case. They are compared through toggle
    // keys, so the casing of the source text is kept here.
    static const MenuPreset preset{
        "com.electron.realtimeboard",
        {
            slot({{"File", "Copy board link"}}, "link", "Copy Link"),
            slot({{"File", "Open recently closed board"}}, "arrow.uturn.backward", "Reopen"),
            slot({{"File", "Select next tab"}}, "arrow.right.square", "Next Tab"),
            slot({{"File", "Select previous tab"}}, "arrow.left.square", "Prev Tab"),
            slot({{"View", "Show spell check"}}, "textformat.abc", "Spelling"),
            slot({{"View", "Actual Size"}}, "1.magnifyingglass", "Actual Size"),
        },
    };
    return preset;
}

const MenuPreset& MorePresets::postman() {
    // Six single-path slots, four of them under View.
    static const MenuPreset preset{
        "com.postmanlabs.mac",
        {
            slot({{"View", "Show Postman Console"}}, "terminal", "Console"),
            slot({{"View", "Toggle Left Sidebar"}}, "sidebar.left", "Sidebar"),
            slot({{"View", "Toggle Right Sidebar"}}, "sidebar.right", "Right Bar"),
            slot({{"View", "Toggle Two-Pane View"}}, "rectangle.split.2x1", "Two-Pane"),
            slot({{"File", "New Runner Tab"}}, "play.square.stack", "Runner"),
            slot({{"View", "Toggle Workbench"}}, "wrench.and.screwdriver", "Workbench"),
        },
    };
    return preset;
}

const std::vector<MenuPreset>& MorePresets::all() {
    // Filled on the first call by calling every accessor above, which also builds any of their
    // statics not yet built. Each entry is a copy, equal under the defaulted operator== to what
    // its accessor returns. The 27 bundle ids are all distinct. A new accessor must be added here
    // too, or it does not appear in the list.
    static const std::vector<MenuPreset> presets = {
        chrome(),   arc(),      vsCode(),  xcode(),     cursor(), figma(),   slack(),
        notion(),   mail(),     notes(),   messages(),  pages(),  keynote(), numbers(),
        terminal(), calendar(), photos(),  quickTime(), zoom(),   word(),    powerPoint(),
        excel(),    claude(),   chatGPT(), gemini(),    miro(),   postman(),
    };
    return presets;
}

}  // namespace vz
