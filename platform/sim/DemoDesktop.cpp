// The demo desktop the program runs on where no real desktop backend exists.
#include <cstdio>
#include <cstdlib>

#include "platform/sim/SimDesktop.hpp"

namespace vz {

// The text is a raw string literal with static storage, so the returned view stays valid for the
// whole run and needs no copy. Each call answers the same text.
std::string_view SimDesktop::demoJSON() {
    // Layout of the description read by `fromJSON`: "trusted" is true, "self" gives the program's
    // own pid as 100, and "apps" lists seven apps with pids 501 to 507, each with a bundle id, a
    // name, its windows and its menu bar. In each app the first menu bears the app's name, and it
    // holds a hide item with identifier "hide:". Every app except the one with pid 502 also has a
    // quit item with identifier "terminate:". The Help menu comes last in every app, and its first
    // item has an empty title and the description "Search".
    return R"json({
  "trusted": true,
  "self": {"pid": 100},
  "apps": [
    {
      "pid": 501, "bundleID": "com.apple.Safari", "name": "Safari",
      "windows": ["Example Domain"],
      "menus": [
        {"title": "Safari", "items": [
          "About Safari", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide Safari", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit Safari", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "File", "items": [
          {"title": "New Window", "key": "n"},
          {"title": "New Private Window", "key": "n", "modifiers": 1},
          {"title": "New Tab", "key": "t"},
          {"title": "Open File…", "key": "o"},
          {"title": "Open Location…", "key": "l"}, "-",
          {"title": "Close Window", "key": "w", "modifiers": 1, "identifier": "performClose:"},
          {"title": "Close Tab", "key": "w", "identifier": "closeTab:"},
          {"title": "Save As…", "key": "s"},
          {"title": "Share", "items": ["Mail", "Messages", "AirDrop"]}, "-",
          "Export as PDF…", "-",
          {"title": "Print…", "key": "p"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Paste and Match Style", "key": "v", "modifiers": 3},
          {"title": "Delete", "identifier": "delete:"},
          {"title": "Select All", "key": "a"}, "-",
          {"title": "Find", "items": [
            {"title": "Find…", "key": "f"},
            {"title": "Find Next", "key": "g"},
            {"title": "Find Previous", "key": "g", "modifiers": 1}
          ]},
          {"title": "Spelling and Grammar", "items": [
            {"title": "Show Spelling and Grammar", "key": ":"},
            {"title": "Check Document Now", "key": ";"}
          ]}
        ]},
        {"title": "View", "items": [
          {"title": "Hide Toolbar", "key": "t", "modifiers": 2},
          {"title": "Show Tab Overview", "key": "\\", "modifiers": 1}, "-",
          {"title": "Show Reader", "key": "r", "modifiers": 1},
          {"title": "Translation", "items": ["Translate to English", "Show Original"]}, "-",
          {"title": "Actual Size", "key": "0"},
          {"title": "Zoom In", "key": "+"},
          {"title": "Zoom Out", "key": "-"}, "-",
          {"title": "Show Sidebar", "key": "l", "modifiers": 1}, "-",
          {"title": "Enter Full Screen", "key": "f", "modifiers": 4}
        ]},
        {"title": "History", "items": [
          {"title": "Show All History", "key": "y"},
          {"title": "Back", "key": "["},
          {"title": "Forward", "key": "]"},
          {"title": "Home", "key": "h", "modifiers": 1}, "-",
          {"title": "Reopen Last Closed Tab", "key": "t", "modifiers": 1},
          "Reopen All Windows from Last Session", "-",
          "Example Domain", "Vuviduzo Notes", "-",
          "Clear History…"
        ]},
        {"title": "Bookmarks", "items": [
          {"title": "Show Bookmarks", "key": "b", "modifiers": 2},
          {"title": "Add Bookmark…", "key": "d"}, "-",
          {"title": "Favorites", "items": ["Example Domain"]}
        ]},
        {"title": "Develop", "items": [
          {"title": "Show Web Inspector", "key": "i", "modifiers": 2},
          {"title": "Show JavaScript Console", "key": "c", "modifiers": 2}, "-",
          {"title": "Empty Caches", "key": "e", "modifiers": 2},
          "Disable Images"
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          "Move Tab to New Window", "Merge All Windows", "-",
          "Pin Tab", "Duplicate Tab", "-",
          "Bring All to Front", "-",
          {"title": "Example Domain", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "Safari Help"
        ]}
      ]
    },
    {
      "pid": 502, "bundleID": "com.apple.finder", "name": "Finder",
      "windows": ["Downloads"],
      "menus": [
        {"title": "Finder", "items": [
          "About Finder", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Empty Trash…", "glyph": 23, "virtualKey": 51, "modifiers": 1}, "-",
          {"title": "Services", "items": ["New Terminal at Folder", "New Terminal Tab at Folder"]}, "-",
          {"title": "Hide Finder", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All"
        ]},
        {"title": "File", "items": [
          {"title": "New Finder Window", "key": "n"},
          {"title": "New Folder", "key": "n", "modifiers": 1},
          {"title": "New Folder with Selection", "key": "n", "modifiers": 4},
          {"title": "New Smart Folder", "key": "n", "modifiers": 2},
          {"title": "New Tab", "key": "t"},
          {"title": "Open", "key": "o"},
          {"title": "Open With", "items": ["Preview", "TextEdit"]},
          {"title": "Close Window", "key": "w", "identifier": "performClose:"}, "-",
          {"title": "Get Info", "key": "i"},
          "Rename", "Compress",
          {"title": "Duplicate", "key": "d"},
          {"title": "Make Alias", "key": "a", "modifiers": 4},
          {"title": "Quick Look", "key": "y"}, "-",
          {"title": "Move to Trash", "glyph": 23, "virtualKey": 51}, "-",
          {"title": "Find", "key": "f"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Select All", "key": "a"}, "-",
          "Show Clipboard"
        ]},
        {"title": "View", "items": [
          {"title": "as Icons", "key": "1"},
          {"title": "as List", "key": "2"},
          {"title": "as Columns", "key": "3"},
          {"title": "as Gallery", "key": "4"}, "-",
          {"title": "Show Path Bar", "key": "p", "modifiers": 2},
          {"title": "Show Status Bar", "key": "/"},
          {"title": "Show Sidebar", "key": "s", "modifiers": 4}, "-",
          {"title": "Show Preview", "key": "p", "modifiers": 1}, "-",
          {"title": "Hide Toolbar", "key": "t", "modifiers": 2}
        ]},
        {"title": "Go", "items": [
          {"title": "Back", "key": "["},
          {"title": "Forward", "key": "]"}, "-",
          {"title": "Recents", "key": "f", "modifiers": 1},
          {"title": "Documents", "key": "o", "modifiers": 1},
          {"title": "Desktop", "key": "d", "modifiers": 1},
          {"title": "Downloads", "key": "l", "modifiers": 2},
          {"title": "Home", "key": "h", "modifiers": 1},
          {"title": "AirDrop", "key": "r", "modifiers": 1},
          {"title": "Applications", "key": "a", "modifiers": 1},
          {"title": "Utilities", "key": "u", "modifiers": 1}, "-",
          {"title": "Recent Folders", "items": ["Documents", "Downloads"]}, "-",
          {"title": "Go to Folder…", "key": "g", "modifiers": 1},
          {"title": "Connect to Server…", "key": "k"}
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          "Bring All to Front", "-",
          {"title": "Downloads", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "macOS Help", "Tips for Your Mac"
        ]}
      ]
    },
    {
      "pid": 503, "bundleID": "com.apple.Preview", "name": "Preview",
      "windows": ["report.pdf"],
      "menus": [
        {"title": "Preview", "items": [
          "About Preview", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide Preview", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit Preview", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "File", "items": [
          {"title": "Open…", "key": "o"},
          {"title": "Open Recent", "items": [
            {"title": "report.pdf", "identifier": "_openRecentDocument:"},
            {"title": "photo.jpg", "identifier": "_openRecentDocument:"}, "-",
            {"title": "Clear Menu", "identifier": "clearRecentDocuments:"}
          ]}, "-",
          {"title": "Close", "key": "w", "identifier": "performClose:"},
          {"title": "Save", "key": "s"},
          {"title": "Duplicate", "key": "s", "modifiers": 1},
          "Rename…", "Move To…", "-",
          "Export…", "Export as PDF…", "-",
          {"title": "Share", "items": ["Mail", "AirDrop"]}, "-",
          {"title": "Print…", "key": "p"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Delete", "identifier": "delete:"},
          {"title": "Select All", "key": "a"}, "-",
          {"title": "Insert", "items": ["Page from File…", "Blank Page"]},
          {"title": "Find", "items": [{"title": "Find…", "key": "f"}]}
        ]},
        {"title": "View", "items": [
          {"title": "Show Markup Toolbar", "key": "a", "modifiers": 1}, "-",
          {"title": "Content Only", "key": "1", "modifiers": 2},
          {"title": "Thumbnails", "key": "2", "modifiers": 2},
          {"title": "Table of Contents", "key": "3", "modifiers": 2},
          {"title": "Contact Sheet", "key": "6", "modifiers": 2}, "-",
          {"title": "Actual Size", "key": "0"},
          {"title": "Zoom to Fit", "key": "9"},
          {"title": "Zoom In", "key": "+"},
          {"title": "Zoom Out", "key": "-"}, "-",
          {"title": "Slideshow", "key": "f", "modifiers": 1}
        ]},
        {"title": "Go", "items": [
          "Previous Page", "Next Page",
          {"title": "Go to Page…", "key": "g", "modifiers": 2}
        ]},
        {"title": "Tools", "items": [
          {"title": "Adjust Color…", "key": "c", "modifiers": 2},
          "Adjust Size…", "-",
          {"title": "Rotate Left", "key": "l"},
          {"title": "Rotate Right", "key": "r"},
          "Flip Horizontal", "Flip Vertical", "-",
          {"title": "Annotate", "items": ["Rectangle", "Oval", {"title": "Text", "key": "t", "modifiers": 4}]}, "-",
          {"title": "Show Inspector", "key": "i"}
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          "Bring All to Front", "-",
          {"title": "report.pdf", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "Preview Help"
        ]}
      ]
    },
    {
      "pid": 504, "bundleID": "com.apple.TextEdit", "name": "TextEdit",
      "windows": ["Notes.rtf"],
      "menus": [
        {"title": "TextEdit", "items": [
          "About TextEdit", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide TextEdit", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit TextEdit", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "File", "items": [
          {"title": "New", "key": "n"},
          {"title": "Open…", "key": "o"},
          {"title": "Open Recent", "items": [{"title": "Notes.rtf", "identifier": "_openRecentDocument:"}]}, "-",
          {"title": "Close", "key": "w", "identifier": "performClose:"},
          {"title": "Save…", "key": "s"},
          {"title": "Duplicate", "key": "s", "modifiers": 1},
          "Rename…", "Move To…", "Export as PDF…", "-",
          {"title": "Share", "items": ["Mail", "Messages"]}, "-",
          {"title": "Show Properties", "key": "p", "modifiers": 2},
          {"title": "Page Setup…", "key": "p", "modifiers": 1},
          {"title": "Print…", "key": "p"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo Typing “hello”", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Paste and Match Style", "key": "v", "modifiers": 3},
          {"title": "Delete", "identifier": "delete:"},
          {"title": "Select All", "key": "a"}, "-",
          {"title": "Insert", "items": ["Line Break", "Page Break", {"title": "Link…", "key": "k"}]}, "-",
          {"title": "Find", "items": [
            {"title": "Find…", "key": "f"},
            {"title": "Find and Replace…", "key": "f", "modifiers": 2},
            {"title": "Find Next", "key": "g"}
          ]},
          {"title": "Substitutions", "items": ["Show Substitutions", {"title": "Smart Quotes", "mark": "✓"}]},
          {"title": "Transformations", "items": ["Make Upper Case", "Make Lower Case", "Capitalize"]},
          {"title": "Speech", "items": ["Start Speaking", "Stop Speaking"]}
        ]},
        {"title": "Format", "items": [
          {"title": "Font", "items": [
            {"title": "Show Fonts", "key": "t"},
            {"title": "Bold", "key": "b"},
            {"title": "Italic", "key": "i"},
            {"title": "Underline", "key": "u"}, "-",
            {"title": "Bigger", "key": "+"},
            {"title": "Smaller", "key": "-"}
          ]},
          {"title": "Text", "items": [
            {"title": "Align Left", "key": "{"},
            {"title": "Center", "key": "|"},
            "Justify",
            {"title": "Align Right", "key": "}"}
          ]}, "-",
          {"title": "Make Plain Text", "key": "t", "modifiers": 1}, "-",
          "Prevent Editing", "Wrap to Page"
        ]},
        {"title": "View", "items": [
          {"title": "Actual Size", "key": "0"},
          {"title": "Zoom In", "key": ".", "modifiers": 1},
          {"title": "Zoom Out", "key": ",", "modifiers": 1}, "-",
          {"title": "Enter Full Screen", "key": "f", "modifiers": 4}
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          "Bring All to Front", "-",
          {"title": "Notes.rtf", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "TextEdit Help"
        ]}
      ]
    },
    {
      "pid": 505, "bundleID": "com.apple.calculator", "name": "Calculator",
      "windows": ["Calculator"],
      "menus": [
        {"title": "Calculator", "items": [
          "About Calculator", "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide Calculator", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit Calculator", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "File", "items": [
          {"title": "Save Tape As…", "key": "s", "modifiers": 1},
          {"title": "Page Setup…", "key": "p", "modifiers": 1},
          {"title": "Print Tape…", "key": "p"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Select All", "key": "a"}
        ]},
        {"title": "View", "items": [
          {"title": "Basic", "key": "1"},
          {"title": "Scientific", "key": "2"},
          {"title": "Programmer", "key": "3"}, "-",
          "Show Thousands Separators", "-",
          {"title": "RPN Mode", "key": "r"}, "-",
          {"title": "Decimal Places", "items": ["0", "2", "4", "15"]}
        ]},
        {"title": "Convert", "items": [
          "Area…", "Currency…", "Energy or Work…", "Length…", "Temperature…"
        ]},
        {"title": "Speech", "items": ["Speaking Button Press", "Speaking Result"]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          {"title": "Show Paper Tape", "key": "t"}, "-",
          "Bring All to Front", "-",
          {"title": "Calculator", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "Calculator Help"
        ]}
      ]
    },
    {
      "pid": 506, "bundleID": "us.zoom.xos", "name": "zoom.us",
      "windows": ["Zoom Meeting"],
      "menus": [
        {"title": "zoom.us", "items": [
          "About Zoom", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide zoom.us", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit zoom.us", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Select All", "key": "a"}
        ]},
        {"title": "View", "items": [
          {"title": "Speaker View", "key": "w", "modifiers": 1},
          {"title": "Gallery View", "mark": "✓"}, "-",
          {"title": "Enter Full Screen", "key": "f", "modifiers": 1}
        ]},
        {"title": "Meeting", "items": [
          {"title": "Mute Audio", "key": "a", "modifiers": 1, "toggle": "Unmute Audio"},
          {"title": "Stop Video", "key": "v", "modifiers": 1, "toggle": "Start Video"}, "-",
          {"title": "Start Share", "key": "s", "modifiers": 1},
          {"title": "Record", "key": "r", "modifiers": 1},
          {"title": "Raise Hand", "key": "y", "modifiers": 10}, "-",
          {"title": "Participants", "key": "u"},
          {"title": "Chat", "key": "h", "modifiers": 1}, "-",
          "End Meeting",
          "Leave Meeting"
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          "Bring All to Front", "-",
          {"title": "Zoom Meeting", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "Zoom Help"
        ]}
      ]
    },
    {
      "pid": 507, "bundleID": "com.google.Chrome", "name": "Google Chrome",
      "settable": {"AXManualAccessibility": false},
      "windows": [
        {"title": "Meet – abc-defg-hij", "elements": [
          {"role": "AXToolbar", "children": [
            {"role": "AXButton", "description": "Back"},
            {"role": "AXButton", "description": "Reload"},
            {"role": "AXTextField", "description": "Address and search bar"}
          ]},
          {"role": "AXGroup", "children": [
            {"role": "AXGroup", "children": [
              {"role": "AXWebArea", "title": "Meet – abc-defg-hij",
               "url": "https://meet.google.com/abc-defg-hij", "children": [
                {"role": "AXHeading", "children": [
                  {"role": "AXStaticText", "title": "Weekly planning"}
                ]},
                {"role": "AXGroup", "description": "Call controls", "children": [
                  {"role": "AXButton", "description": "Turn off microphone (⌘ + d)",
                   "toggle": {"description": "Turn on microphone (⌘ + d)"}},
                  {"role": "AXButton", "description": "Turn off camera (⌘ + e)",
                   "toggle": {"description": "Turn on camera (⌘ + e)"}},
                  {"role": "AXButton", "description": "Raise hand (ctrl + ⌘ + h)"},
                  {"role": "AXButton", "description": "Present now"},
                  {"role": "AXButton", "description": "Leave call"}
                ]}
              ]}
            ]}
          ]}
        ]}
      ],
      "menus": [
        {"title": "Google Chrome", "items": [
          "About Google Chrome", "-",
          {"title": "Settings…", "key": ","}, "-",
          {"title": "Services", "items": ["Make New Sticky Note"]}, "-",
          {"title": "Hide Google Chrome", "key": "h", "identifier": "hide:"},
          {"title": "Hide Others", "key": "h", "modifiers": 2, "identifier": "hideOtherApplications:"},
          "Show All", "-",
          {"title": "Quit Google Chrome", "key": "q", "identifier": "terminate:"}
        ]},
        {"title": "File", "items": [
          {"title": "New Tab", "key": "t"},
          {"title": "New Window", "key": "n"},
          {"title": "New Incognito Window", "key": "n", "modifiers": 1},
          {"title": "Reopen Closed Tab", "key": "t", "modifiers": 1},
          {"title": "Open File…", "key": "o"},
          {"title": "Open Location…", "key": "l"}, "-",
          {"title": "Close Window", "key": "w", "modifiers": 1, "identifier": "performClose:"},
          {"title": "Close Tab", "key": "w"},
          {"title": "Save Page As…", "key": "s"}, "-",
          {"title": "Print…", "key": "p"}
        ]},
        {"title": "Edit", "items": [
          {"title": "Undo", "key": "z"},
          {"title": "Redo", "key": "z", "modifiers": 1}, "-",
          {"title": "Cut", "key": "x"},
          {"title": "Copy", "key": "c"},
          {"title": "Paste", "key": "v"},
          {"title": "Select All", "key": "a"}, "-",
          {"title": "Find", "items": [
            {"title": "Find…", "key": "f"},
            {"title": "Find Next", "key": "g"}
          ]}
        ]},
        {"title": "View", "items": [
          {"title": "Always Show Bookmarks Bar", "key": "b", "modifiers": 1}, "-",
          {"title": "Reload This Page", "key": "r"},
          {"title": "Enter Full Screen", "key": "f", "modifiers": 4}, "-",
          {"title": "Actual Size", "key": "0"},
          {"title": "Zoom In", "key": "+"},
          {"title": "Zoom Out", "key": "-"}
        ]},
        {"title": "History", "items": [
          {"title": "Home", "key": "h", "modifiers": 1},
          {"title": "Back", "key": "["},
          {"title": "Forward", "key": "]"}, "-",
          {"title": "Show Full History", "key": "y"}
        ]},
        {"title": "Bookmarks", "items": [
          {"title": "Bookmark Manager", "key": "b", "modifiers": 2},
          {"title": "Bookmark This Tab…", "key": "d"}
        ]},
        {"title": "Tab", "items": [
          "Duplicate Tab", "Pin Tab", "-",
          "Move Tab to New Window"
        ]},
        {"title": "Window", "items": [
          {"title": "Minimize", "key": "m"},
          "Zoom", "-",
          {"title": "Downloads", "key": "j", "modifiers": 1},
          "Extensions", "-",
          "Bring All to Front", "-",
          {"title": "Meet – abc-defg-hij", "mark": "✓"}
        ]},
        {"title": "Help", "items": [
          {"title": "", "description": "Search"},
          "Google Chrome Help"
        ]}
      ]
    }
  ]
})json";
}

// The text is parsed again on every call; `demoJSON` keeps no parsed copy.
std::shared_ptr<SimDesktop> SimDesktop::demo() {
    auto desktop = fromJSON(demoJSON());
    // A parse failure is not handed on to the caller: the message from `fromJSON` goes to standard
    // error and the process stops.
    if (!desktop) {
        // The description ships with the program; a fault in it is a programming error.
        std::fprintf(stderr, "vuviduzo: the demo desktop does not load: %s\n",
                     desktop.error().c_str());
        // `abort` ends the process at once without running exit handlers, so callers of `demo`
        // only ever see a loaded desktop.
        std::abort();
    }
    // On success the shared pointer held by the parse result is handed back as it stands.
    return *desktop;
}

}  // namespace vz
