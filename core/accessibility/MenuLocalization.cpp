/*
 * Builds a fixed table of menu titles in English and six other languages, derives lookup maps from
 * it, and tests titles for destructive wording in each script they use. table() feeds
 * englishKeys(), which maps each localized normal form to an English normal form, and
 * displayTitles(), which maps that form back to a display title; english, englishKeyOf, names and
 * isReadableMenuBar read these maps. isUnsafeTitle first sorts a title's scripts with scripts(),
 * then applies Latin stems, the Thai test and the CJK word list to the scripts that are present.
 * The Thai toggle helpers match a "ปิด" item that turns a setting off with a sibling that turns it
 * on. Every table is a function-local static built on its first call.
 */
#include "core/accessibility/MenuLocalization.hpp"

#include <algorithm>
#include <initializer_list>

#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

using Titles = std::initializer_list<const char*>;

// Pairs the lists with languages() by position, so the parameter order th, de, fr, es, ja, zhHans
// must match that order, and a new language needs a parameter and a code added together.
MenuLocalization::Entry row(const char* english, Titles th, Titles de, Titles fr, Titles es,
                            Titles ja, Titles zhHans) {
    MenuLocalization::Entry entry;
    entry.english = english;
    const auto& codes = MenuLocalization::languages();
    // A language with an empty list still gets an entry holding an empty vector, which contributes
    // no key later.
    const Titles lists[] = {th, de, fr, es, ja, zhHans};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        entry.titles[codes[i]] = std::vector<std::string>(lists[i].begin(), lists[i].end());
    }
    return entry;
}

// A row that only Thai menus need; the other five languages get empty lists.
MenuLocalization::Entry thaiOnly(const char* english, Titles th) {
    return row(english, th, {}, {}, {}, {}, {});
}

// The Thai word for open, and the vowel that, written before thaiOff (close), makes it so.
constexpr std::string_view thaiOn = "เปิด";
// Three UTF-8 bytes; its size() is used as a byte offset when looking behind a match of thaiOff.
constexpr std::string_view thaiVowelE = "\u0E40";

// ASCII text is lowered byte by byte without calling Text::lowercased; any other text goes through
// Text::lowercased.
std::string lowercased(std::string_view text) {
    if (!Text::isAscii(text)) {
        return Text::lowercased(text);
    }
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Plain substring search, so "ลบ" matches anywhere inside a longer word, not only as a whole word.
bool containsAny(std::string_view text, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return text.find(word) != std::string_view::npos;
    });
}

// Replaces each non-overlapping occurrence from left to right, e.g. ("a/b/c", "/", "-") gives
// "a-b-c".
std::string replacingAll(std::string_view text, std::string_view target, std::string_view with) {
    // With an empty target, find would return the same position forever and the loop below would
    // never end.
    if (target.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // Each pass copies the text between the previous match and this one, then the replacement, and
    // resumes after the match.
    for (auto at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + target.size();
    }
    out.append(text.substr(from));
    return out;
}

// The English display title of each normalized English title (the first row that has it).
const MenuLocalization::TextMap& displayTitles() {
    // C++ runs this initializer once even when several threads make the first call at the same
    // time.
    static const MenuLocalization::TextMap map = [] {
        MenuLocalization::TextMap out;
        for (const auto& entry : MenuLocalization::table()) {
            out.emplace(normalizedTitle(entry.english), entry.english);
        }
        return out;
    }();
    return map;
}

// ASCII letters plus the listed fixed code-point ranges and single scalars count as Latin for
// scripts().
bool isLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x00AA || c == 0x00BA ||
           (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) ||
           (c >= 0x00C0 && c <= 0x024F) || (c >= 0x1E00 && c <= 0x1EFF);
}

// Any scalar inside these ranges counts as CJK; scripts() tests this after the Thai block and
// before the Latin test.
bool isCJK(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x31F0 && c <= 0x31FF) || c == 0x3005 ||
           c == 0x3007;
}

}  // namespace

// Repeated scripts in the list set the same bit again, so duplicates change nothing.
MenuLocalization::Scripts::Scripts(std::initializer_list<Script> scripts) {
    for (Script script : scripts) {
        insert(script);
    }
}

// Order matters: row() assigns its six title lists by index into this vector.
const std::vector<std::string>& MenuLocalization::languages() {
    static const std::vector<std::string> codes = {"th", "de", "fr", "es", "ja", "zh-Hans"};
    return codes;
}

// Two English titles appear twice to hold alternative Thai spellings; both rows map to the same
// English key, and displayTitles keeps the first. An empty list, such as Thai for "Develop", adds
// no localized key.
const std::vector<MenuLocalization::Entry>& MenuLocalization::table() {
    static const std::vector<Entry> entries = {
        row("File", {"ไฟล์"}, {"Ablage"}, {"Fichier"}, {"Archivo"}, {"ファイル"}, {"文件"}),
        row("Edit", {"แก้ไข"}, {"Bearbeiten"}, {"Édition"}, {"Edición"}, {"編集"}, {"编辑"}),
        row("View", {"มุมมอง"}, {"Darstellung"}, {"Présentation"}, {"Visualización"}, {"表示"},
            {"显示"}),
        row("Format", {"รูปแบบ"}, {"Format"}, {"Format"}, {"Formato"}, {"フォーマット"}, {"格式"}),
        row("Window", {"หน้าต่าง"}, {"Fenster"}, {"Fenêtre"}, {"Ventana"}, {"ウインドウ"}, {"窗口"}),
        row("Help", {"วิธีใช้"}, {"Hilfe"}, {"Aide"}, {"Ayuda"}, {"ヘルプ"}, {"帮助"}),
        row("Go", {"ไป"}, {"Gehe zu"}, {"Aller"}, {"Ir"}, {"移動"}, {"前往"}),
        row("Tools", {"เครื่องมือ"}, {"Werkzeuge"}, {"Outils"}, {"Herramientas"}, {"ツール"},
            {"工具"}),
        row("Tab", {"แท็บ"}, {}, {"Onglet"}, {"Pestaña"}, {"タブ"}, {"标签页"}),
        row("Develop", {}, {"Entwickler"}, {"Développement"}, {"Desarrollo"}, {"開発"}, {"开发"}),
        row("Services", {"บริการ"}, {"Dienste"}, {"Services"}, {"Servicios"}, {"サービス"},
            {"服务"}),
        row("Open Recent", {"เปิดล่าสุด"}, {"Benutzte Dokumente"},
            {"Ouvrir l’élément récent", "Ouvrir l'élément récent"}, {"Abrir recientes"},
            {"最近使った項目を開く"}, {"打开最近使用"}),
        row("Share", {"แชร์"}, {"Teilen"}, {"Partager"}, {"Compartir"}, {"共有"}, {"共享"}),
        row("Open With", {"เปิดด้วย"}, {"Öffnen mit"}, {"Ouvrir avec"}, {"Abrir con"},
            {"このアプリケーションで開く"}, {"打开方式"}),
        row("Bold", {"ตัวหนา"}, {"Fett"}, {"Gras"}, {"Negrita"}, {"ボールド"}, {"粗体"}),
        row("Italic", {"ตัวเอียง"}, {"Kursiv"}, {"Italique"}, {"Cursiva"}, {"イタリック"}, {"斜体"}),
        row("Copy", {"คัดลอก"}, {"Kopieren"}, {"Copier"}, {"Copiar"}, {"コピー"}, {"拷贝"}),
        row("Add Link", {"เพิ่มลิงก์"}, {"Link hinzufügen"}, {"Ajouter un lien"}, {"Añadir enlace"},
            {"リンクを追加"}, {"添加链接"}),
        row("Link", {"ลิงก์"}, {"Link"}, {"Lien"}, {"Enlace"}, {"リンク"}, {"链接"}),
        row("Rename", {"เปลี่ยนชื่อ"}, {"Umbenennen"}, {"Renommer"}, {"Renombrar"},
            {"名前を変更", "名称変更"}, {"重新命名"}),
        row("Get Info", {"ขอข้อมูล"}, {"Informationen"}, {"Lire les informations"},
            {"Obtener información"}, {"情報を見る"}, {"显示简介"}),
        row("Show Sidebar", {"แสดงแถบด้านข้าง"}, {"Seitenleiste einblenden"},
            {"Afficher la barre latérale"}, {"Mostrar barra lateral"}, {"サイドバーを表示"},
            {"显示边栏"}),
        row("Hide Sidebar", {"ซ่อนแถบด้านข้าง"}, {"Seitenleiste ausblenden"},
            {"Masquer la barre latérale"}, {"Ocultar barra lateral"}, {"サイドバーを非表示"},
            {"隐藏边栏"}),
        row("Show Reader", {"แสดงโปรแกรมอ่าน"}, {"Reader einblenden"}, {"Afficher le lecteur"},
            {"Mostrar lector"}, {"リーダーを表示"}, {"显示阅读器"}),
        row("Hide Reader", {"ซ่อนโปรแกรมอ่าน"}, {"Reader ausblenden"}, {"Masquer le lecteur"},
            {"Ocultar lector"}, {"リーダーを非表示"}, {"隐藏阅读器"}),
        row("Duplicate Tab", {"ทำสำเนาแท็บ"}, {"Tab duplizieren"}, {"Dupliquer l’onglet"},
            {"Duplicar pestaña"}, {"タブを複製"}, {"复制标签页"}),
        row("Pin Tab", {"ปักหมุดแท็บ"}, {"Tab fixieren"}, {"Épingler l’onglet"}, {"Fijar pestaña"},
            {"タブをピンで固定"}, {"固定标签页"}),
        row("Unpin Tab", {"เลิกปักหมุดแท็บ"}, {"Tab nicht mehr fixieren"}, {"Désépingler l’onglet"},
            {"Dejar de fijar pestaña"}, {"タブのピンを外す"}, {"取消固定标签页"}),
        row("New Folder", {"โฟลเดอร์ใหม่"}, {"Neuer Ordner"}, {"Nouveau dossier"}, {"Nueva carpeta"},
            {"新規フォルダ"}, {"新建文件夹"}),
        row("Go to Folder", {"ไปยังโฟลเดอร์"}, {"Gehe zum Ordner"}, {"Aller au dossier"},
            {"Ir a la carpeta"}, {"フォルダへ移動"}, {"前往文件夹"}),
        row("Show Path Bar", {"แสดงแถบเส้นทาง"}, {"Pfadleiste einblenden"},
            {"Afficher la barre du chemin d’accès"}, {"Mostrar barra de ruta"}, {"パスバーを表示"},
            {"显示路径栏"}),
        row("Hide Path Bar", {"ซ่อนแถบเส้นทาง"}, {"Pfadleiste ausblenden"},
            {"Masquer la barre du chemin d’accès"}, {"Ocultar barra de ruta"}, {"パスバーを非表示"},
            {"隐藏路径栏"}),
        row("Show Markup Toolbar", {"แสดงแถบเครื่องมือมาร์กอัป"}, {"Markierungswerkzeuge einblenden"},
            {"Afficher la barre d’outils d’annotation"},
            {"Mostrar barra de herramientas de marcación"}, {"マークアップツールバーを表示"},
            {"显示标记工具栏"}),
        row("Hide Markup Toolbar", {"ซ่อนแถบเครื่องมือมาร์กอัป"}, {"Markierungswerkzeuge ausblenden"},
            {"Masquer la barre d’outils d’annotation"},
            {"Ocultar barra de herramientas de marcación"}, {"マークアップツールバーを非表示"},
            {"隐藏标记工具栏"}),
        row("Annotate", {"ใส่คำอธิบายประกอบ"}, {"Anmerken"}, {"Annoter"}, {"Anotar"}, {"注釈"},
            {"注释"}),
        row("Adjust Size", {"ปรับขนาด"}, {"Größenkorrektur"}, {"Ajuster la taille"},
            {"Ajustar tamaño"}, {"サイズを調整"}, {"调整大小"}),
        row("Rotate Left", {"หมุนซ้าย"}, {"Nach links drehen"}, {"Faire pivoter vers la gauche"},
            {"Girar a la izquierda"}, {"左に回転"}, {"向左旋转"}),
        row("Rotate Right", {"หมุนขวา"}, {"Nach rechts drehen"}, {"Faire pivoter vers la droite"},
            {"Girar a la derecha"}, {"右に回転"}, {"向右旋转"}),
        row("Export as PDF", {"ส่งออกเป็น PDF"}, {"Als PDF exportieren"}, {"Exporter au format PDF"},
            {"Exportar como PDF"}, {"PDFとして書き出す"}, {"导出为PDF"}),
        row("Thumbnails", {"ภาพย่อ"}, {"Miniaturen"}, {"Vignettes"}, {"Miniaturas"}, {"サムネール"},
            {"缩略图"}),
        row("Show Inspector", {"แสดงตัวตรวจสอบ"}, {"Informationen einblenden"},
            {"Afficher l’inspecteur"}, {"Mostrar inspector"}, {"インスペクタを表示"},
            {"显示检查器"}),
        row("Hide Inspector", {"ซ่อนตัวตรวจสอบ"}, {"Informationen ausblenden"},
            {"Masquer l’inspecteur"}, {"Ocultar inspector"}, {"インスペクタを非表示"},
            {"隐藏检查器"}),
        row("Zoom In", {"ซูมเข้า"}, {"Vergrößern"}, {"Zoom avant"}, {"Ampliar"}, {"拡大"}, {"放大"}),
        row("Zoom Out", {"ซูมออก"}, {"Verkleinern"}, {"Zoom arrière"}, {"Reducir"}, {"縮小"},
            {"缩小"}),
        row("Actual Size", {"ขนาดจริง"}, {"Originalgröße"}, {"Taille réelle"}, {"Tamaño real"},
            {"実際のサイズ"}, {"实际大小"}),
        row("Zoom to Fit", {"ซูมให้พอดี"}, {"Passend zoomen"}, {"Taille ajustée"},
            {"Ajustar a la ventana"}, {"ウインドウに合わせる"}, {"缩放以适合"}),
        row("Checklist", {"รายการตรวจสอบ"}, {"Checkliste"}, {"Liste de pointage"},
            {"Lista de comprobación"}, {"チェックリスト"}, {"核对清单"}),
        row("Table", {"ตาราง"}, {"Tabelle"}, {"Tableau"}, {"Tabla"}, {"表"}, {"表格"}),
        row("Pin Note", {"ปักหมุดโน้ต"}, {"Notiz anpinnen"}, {"Épingler la note"}, {"Fijar nota"},
            {"メモをピンで固定"}, {"置顶备忘录"}),
        row("Unpin Note", {"เลิกปักหมุดโน้ต"}, {"Notiz nicht mehr anpinnen"}, {"Désépingler la note"},
            {"Dejar de fijar nota"}, {"メモのピンを外す"}, {"取消置顶备忘录"}),
        row("Show Attachments Browser", {"แสดงเบราว์เซอร์ไฟล์แนบ"}, {"Anhangübersicht einblenden"},
            {"Afficher le navigateur de pièces jointes"},
            {"Mostrar explorador de archivos adjuntos"}, {"添付ファイルブラウザを表示"},
            {"显示附件浏览器"}),
        thaiOnly("Insert", {"แทรก"}),
        thaiOnly("Data", {"ข้อมูล"}),
        thaiOnly("Freeze Panes", {"ตรึงแนว"}),
        thaiOnly("AutoFilter", {"ตัวกรองอัตโนมัติ"}),
        thaiOnly("Sort", {"เรียงลำดับ"}),
        thaiOnly("Conditional Formatting", {"การจัดรูปแบบตามเงื่อนไข"}),
        thaiOnly("Function", {"ฟังก์ชัน"}),
        thaiOnly("Rows", {"แถว"}),
        thaiOnly("Formula Builder", {"ตัวสร้างสูตร"}),
        thaiOnly("New Temporary Chat", {"แชตชั่วคราวใหม่"}),
        thaiOnly("New Temporary Chat", {"แชทชั่วคราวใหม่"}),
        thaiOnly("Toggle Sidebar", {"สลับเปิดปิดไซด์บาร์"}),
        thaiOnly("Toggle Sidebar", {"เปิด/ปิดแถบด้านข้าง"}),
        thaiOnly("Toggle Pinned Summary", {"เปิด/ปิดสรุปที่ปักหมุด"}),
        thaiOnly("Toggle navigation panel", {"เปิด/ปิดแผงการนำทาง"}),
        thaiOnly("Start Dictation", {"เริ่มการป้อนตามคำบอก"}),
        thaiOnly("Toggle Mini Chat", {"เปิด/ปิดมินิแชท"}),
        thaiOnly("Open Mini Chat", {"เปิดมินิแชท"}),
        thaiOnly("Next Model", {"โมเดลถัดไป"}),
        thaiOnly("Previous Model", {"โมเดลก่อนหน้า"}),
        thaiOnly("Make Text Bigger", {"ทำให้ข้อความใหญ่ขึ้น"}),
        thaiOnly("Make Text Smaller", {"ทำให้ข้อความเล็กลง"}),
        thaiOnly("Slide Show", {"การนำเสนอสไลด์"}),
        thaiOnly("Presenter View", {"มุมมองผู้นำเสนอ"}),
        thaiOnly("Rehearse with Coach", {"ซ้อมกับโค้ช"}),
        thaiOnly("Rehearse Timings", {"ซ้อมจับเวลา"}),
        thaiOnly("Record Slide Show", {"บันทึกการนำเสนอสไลด์"}),
        thaiOnly("Play from Start", {"เล่นตั้งแต่เริ่มต้น"}),
        thaiOnly("Notes Page", {"หน้าบันทึกย่อ"}),
        thaiOnly("Arrange", {"จัดเรียง"}),
        thaiOnly("Group", {"จัดกลุ่ม"}),
        thaiOnly("Selection Pane", {"บานหน้าต่างการเลือก"}),
        thaiOnly("Chats", {"แชท", "แชต"}),
    };
    return entries;
}

// Built in two passes: the first collects every English normal form so that the second can skip
// localized titles that are spelt like any English title.
const MenuLocalization::TextMap& MenuLocalization::englishKeys() {
    static const TextMap keys = [] {
        TextSet englishTitles;
        for (const auto& entry : table()) {
            englishTitles.insert(normalizedTitle(entry.english));
        }
        TextMap out;
        // For example German "Format" in the "Format" row has the same text as the English title
        // and is skipped, so it keeps its English meaning.
        for (const auto& entry : table()) {
            std::string english = normalizedTitle(entry.english);
            for (const auto& [language, titles] : entry.titles) {
                for (const auto& title : titles) {
                    std::string key = normalizedTitle(title);
                    // A title spelt as an English title of the table keeps its English meaning.
                    if (key == english || englishTitles.contains(key)) {
                        continue;
                    }
                    // insert_or_assign lets a later row win when two rows give the same localized
                    // title, unlike displayTitles, which keeps the first.
                    out.insert_or_assign(std::move(key), english);
                }
            }
        }
        return out;
    }();
    return keys;
}

// Lower-case normal forms compared with normalizedTitle output by isReadableMenuBar.
const MenuLocalization::TextSet& MenuLocalization::standardMenuNames() {
    static const TextSet names = {"file",   "edit", "view", "format",
                                  "window", "help", "go",   "tools"};
    return names;
}

// Stems without a space match as prefixes of a title's words; stems with a space, such as "neu
// starten", match as substrings of the whole lower-cased title, since no single word can start
// with a two-word stem.
const std::vector<std::string>& MenuLocalization::latinDestructiveStems() {
    // German, then French, then Spanish.
    static const std::vector<std::string> stems = {
        "lösch",      "losch",      "entfern",      "schließ",   "schliess",  "beend",
        "verwerf",    "zurücksetz", "papierkorb",   "abmeld",    "auswerf",   "entleer",
        "leeren",     "neustart",   "neu starten",  "ausschalt", "formatier", "deinstall",
        "vernicht",   "ausloggen",  "herunterfahr", "erzwing",   "supprim",   "effac",
        "retir",      "ferm",       "quitt",        "corbeille", "déconnex",  "déconnect",
        "éject",      "vider",      "réinitialis",  "redémarr",  "éteindr",   "formater",
        "désinstall", "revenir",    "détrui",       "rejet",     "enlev",     "purg",
        "terminer",   "tuer",       "forc",         "elimin",    "borr",      "suprim",
        "quitar",     "cerr",       "salir",        "papelera",  "desconect", "expuls",
        "vaciar",     "restablec",  "reinici",      "apag",      "formatear", "desinstal",
        "revertir",   "descart",    "destru",       "volver",    "restaur",   "forz",
        "terminar",   "finaliz",    "limpi",
    };
    return stems;
}

// Matched as substrings by containsAny, with no word split.
const std::vector<std::string>& MenuLocalization::thaiDestructiveWords() {
    static const std::vector<std::string> words = {
        "ลบ",           "ล้าง",    "ออกจาก", "ลงชื่อออก", "ถังขยะ",   "รีเซ็ต",    "ตั้งค่าใหม่",
        "ยกเลิกการติดตั้ง", "นำออก",  "เอาออก", "ทิ้ง",      "แปลงกลับ", "รีสตาร์ท",  "เริ่มการทำงานใหม่",
        "ปิดเครื่อง",      "ฟอร์แมต", "ทำลาย",  "ยุติ",      "บังคับ",    "ทำให้ว่าง", "ดีดออก",
    };
    return words;
}

// Matched as substrings of the lower-cased title; some words appear in both Chinese lists, which
// only repeats a match.
const std::vector<std::string>& MenuLocalization::cjkDestructiveWords() {
    // Japanese, then simplified Chinese, then traditional Chinese.
    static const std::vector<std::string> words = {
        "削除",
        "消去",
        "閉じる",
        "終了",
        "ゴミ箱",
        "リセット",
        "取り除く",
        "除去",
        "破棄",
        "ログアウト",
        "サインアウト",
        "取り出す",
        "アンインストール",
        "空にする",
        "再起動",
        "初期化",
        "クリア",
        "消す",
        "戻す",
        "復帰",
        "取り消",
        "強制",
        "删除",
        "抹掉",
        "移除",
        "关闭",
        "退出",
        "废纸篓",
        "清除",
        "还原",
        "复原",
        "推出",
        "注销",
        "登出",
        "重置",
        "重新启动",
        "关机",
        "格式化",
        "清空",
        "卸载",
        "放弃",
        "销毁",
        "终止",
        "去除",
        "丢弃",
        "强制",
        "刪除",
        "抹除",
        "移除",
        "關閉",
        "結束",
        "垃圾桶",
        "清除",
        "還原",
        "復原",
        "退出",
        "登出",
        "重置",
        "重新啟動",
        "關機",
        "格式化",
        "清空",
        "解除安裝",
        "放棄",
        "銷毀",
        "終止",
        "丟棄",
        "強制",
        "回復",
    };
    return words;
}

// isUnsafeThai reads entries 0 and 1 by index, so this list must keep at least two entries.
const std::vector<std::string>& MenuLocalization::thaiToggleWords() {
    static const std::vector<std::string> words = {"เปิด/ปิด", "เปิดปิด"};
    return words;
}

// thaiToggleSubject accepts a subject only when it starts with one of these words.
const std::vector<std::string>& MenuLocalization::thaiSettingWords() {
    static const std::vector<std::string> words = {
        "แถบ", "โหมด", "เสียง", "ไมโครโฟน", "กล้อง", "การแจ้งเตือน", "ไม้บรรทัด", "เส้นตาราง", "เส้นกริด",
    };
    return words;
}

const std::vector<std::string>& MenuLocalization::thaiObjectWords() {
    // "Presentation" is written with SARA AM and, by some apps, with NIKHAHIT and SARA AA.
    static const std::vector<std::string> words = {
        "หน้าต่าง", "แท็บ",   "เอกสาร", "ไฟล์",     "งานน\u0E33เสนอ", "งานน\u0E4D\u0E32เสนอ",
        "สมุดงาน", "ทั้งหมด", "แอป",    "โปรแกรม", "ประชุม",          "การโทร",
        "สาย",    "แชท",   "แชต",
    };
    return words;
}

// Two lookups: the localized normal form to the English normal form, then that form to its display
// title. "Ablage" yields "File"; "File" itself has no localized key and comes back unchanged, as
// does any unknown title.
std::string MenuLocalization::english(std::string_view title) {
    auto key = englishKey(normalizedTitle(title));
    if (!key) {
        return std::string(title);
    }
    // A key that englishKeys returns always comes from an entry's English title, which
    // displayTitles also holds; the fallback is kept anyway.
    const auto& titles = displayTitles();
    auto found = titles.find(*key);
    return found == titles.end() ? std::string(title) : found->second;
}

// The argument must already be normalized; nothing here normalizes it.
std::optional<std::string> MenuLocalization::englishKey(std::string_view normalized) {
    const auto& keys = englishKeys();
    auto found = keys.find(normalized);
    if (found == keys.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Unlike englishKey, an unknown title falls back to its own normal form, so English and localized
// titles end up in the same key space.
std::string MenuLocalization::englishKeyOf(std::string_view title) {
    std::string normalized = normalizedTitle(title);
    const auto& keys = englishKeys();
    auto found = keys.find(normalized);
    return found == keys.end() ? normalized : found->second;
}

// "Ablage" and "File" both reduce to the normal form of "File", so they compare equal; two unknown
// titles compare by their normal forms.
bool MenuLocalization::names(std::string_view a, std::string_view b) {
    return englishKeyOf(a) == englishKeyOf(b);
}

// The menu bar is read as untrusted only when at least one non-blank title follows the first two
// and none of them is a standard menu name, directly or through englishKeys.
bool MenuLocalization::isReadableMenuBar(const std::vector<std::string>& titles) {
    const auto& standard = standardMenuNames();
    const auto& keys = englishKeys();
    bool hasFurtherTitle = false;
    // The first two titles are the system menu and the application's own menu.
    for (std::size_t i = 2; i < titles.size(); ++i) {
        // Blank titles neither count as a further title nor match.
        if (Text::trimmingWhitespace(titles[i]).empty()) {
            continue;
        }
        hasFurtherTitle = true;
        std::string normalized = normalizedTitle(titles[i]);
        if (standard.contains(normalized)) {
            return true;
        }
        auto found = keys.find(normalized);
        // A localized title such as "Ablage" counts when englishKeys maps it to a name in
        // standardMenuNames.
        if (found != keys.end() && standard.contains(found->second)) {
            return true;
        }
    }
    // A bar with only the system and application menus, or only blank titles after them, counts as
    // readable.
    return !hasFurtherTitle;
}

// Collects the scripts of letters only: ASCII digits, spaces and punctuation add nothing, so "Zoom
// 100%" gives just latin.
MenuLocalization::Scripts MenuLocalization::scripts(std::string_view text) {
    Scripts out;
    for (char32_t c : Text::codePoints(text)) {
        // The whole Thai block, including its vowel and tone marks, counts as Thai.
        if (c >= 0x0E00 && c <= 0x0E7F) {
            out.insert(Script::thai);
        } else if (isCJK(c)) {
            out.insert(Script::cjk);
        } else if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                out.insert(Script::latin);
            }
        } else if (Text::isAlphabetic(c)) {
            if (isLatinLetter(c)) {
                out.insert(Script::latin);
            } else if (c < 0x0300 || c > 0x036F) {
                out.insert(Script::other);
            }
        }
    }
    return out;
}

bool MenuLocalization::isUnsafeTitle(std::string_view title) {
    return isUnsafeTitle(title, nullptr);
}

bool MenuLocalization::isUnsafeTitle(std::string_view title,
                                     const std::vector<std::string>& words) {
    return isUnsafeTitle(title, &words);
}

// A title mixing scripts is tested against the list of each script it holds, and any one hit makes
// it unsafe.
bool MenuLocalization::isUnsafeTitle(std::string_view title,
                                     const std::vector<std::string>* knownWords) {
    Scripts found = scripts(title);
    // The word lists cannot judge this script, so the title is unsafe whatever it says.
    if (found.contains(Script::other)) {
        return true;
    }
    std::string lower = lowercased(title);
    if (found.contains(Script::latin)) {
        std::vector<std::string> split;
        // The title is split into words only when the caller gave none; words refers either to the
        // caller's vector or to this local one.
        if (!knownWords) {
            split = lowercasedWords(title);
        }
        const auto& words = knownWords ? *knownWords : split;
        for (const auto& stem : latinDestructiveStems()) {
            // Each stem is tested in turn, returning on the first match; e.g. "ferm" is a prefix
            // of the word "fermer" in "Fermer la fenêtre".
            if (stem.find(' ') != std::string::npos) {
                if (lower.find(stem) != std::string::npos) {
                    return true;
                }
            } else if (std::any_of(words.begin(), words.end(), [&](const std::string& word) {
                           return word.starts_with(stem);
                       })) {
                return true;
            }
        }
    }
    // Passes the lower-cased title; lowercasing leaves the Thai characters unchanged.
    if (found.contains(Script::thai) && isUnsafeThai(lower)) {
        return true;
    }
    // CJK words are matched as substrings anywhere in the title, not as word prefixes.
    return found.contains(Script::cjk) && containsAny(lower, cjkDestructiveWords());
}

// Expects lower-cased text; the Thai tests themselves do not depend on case.
bool MenuLocalization::isUnsafeThai(std::string_view lower) {
    if (containsAny(lower, thaiDestructiveWords())) {
        return true;
    }
    // Works on a copy because the toggle words may be replaced below.
    std::string text(lower);
    const auto& toggles = thaiToggleWords();
    std::string trimmed = Text::trimmingWhitespace(lower);
    // A title that is only a toggle word keeps it, so "เปิด/ปิด" reaches the loop with a "ปิด"
    // after the slash and counts as unsafe; inside a longer title each toggle word becomes a space
    // first.
    if (std::find(toggles.begin(), toggles.end(), trimmed) == toggles.end()) {
        // An on/off toggle is not a close command.
        text = replacingAll(text, toggles[0], " ");
        text = replacingAll(text, toggles[1], " ");
    }
    std::string_view view = text;
    // Each match of "ปิด" is checked; the first one not preceded by the vowel E returns true, and
    // a title whose matches all belong to "เปิด" is safe.
    for (auto at = view.find(thaiOff); at != std::string_view::npos;
         at = view.find(thaiOff, at + 1)) {
        // Written after the vowel E it is "open", not "close".
        if (at < thaiVowelE.size() ||
            view.substr(at - thaiVowelE.size(), thaiVowelE.size()) != thaiVowelE) {
            return true;
        }
    }
    return false;
}

// "ปิดเสียง" yields "เสียง": it starts with "ปิด", the rest is Thai only, starts with a setting
// word, names no object and, given that hasRiskyWord also passes it, is returned.
std::optional<std::string> MenuLocalization::thaiToggleSubject(std::string_view title) {
    std::string text = Text::trimmingWhitespace(title);
    // "เปิด…" fails the prefix test because it starts with the vowel E, so only titles that turn
    // something off go on.
    if (!text.starts_with(thaiOff) || containsAny(text, thaiDestructiveWords())) {
        return std::nullopt;
    }
    std::string rest = Text::trimmingWhitespace(std::string_view(text).substr(thaiOff.size()));
    // Rejects a bare "ปิด" and a subject mixing in digits' neighbours of another script, such as
    // Latin or CJK letters.
    if (rest.empty() || !(scripts(rest) == Scripts{Script::thai})) {
        return std::nullopt;
    }
    const auto& settings = thaiSettingWords();
    if (std::none_of(settings.begin(), settings.end(),
                     [&](const std::string& word) { return rest.starts_with(word); })) {
        return std::nullopt;
    }
    // Closing a window, a tab, a document, a meeting or a chat is not a setting.
    if (containsAny(rest, thaiObjectWords()) || isUnsafeTitle(rest) || hasRiskyWord(rest)) {
        return std::nullopt;
    }
    return rest;
}

bool MenuLocalization::hasThaiOnPartner(std::string_view title,
                                        const std::vector<std::string>& siblings) {
    auto subject = thaiToggleSubject(title);
    if (!subject) {
        return false;
    }
    // The partner is "เปิด" joined directly to the subject, with no space, e.g. "เปิดเสียง".
    std::string partner = std::string(thaiOn) + *subject;
    return std::any_of(siblings.begin(), siblings.end(), [&](const std::string& sibling) {
        // Siblings are trimmed before an exact comparison, so " เปิดเสียง " matches but a sibling
        // with more text after the subject does not.
        return Text::trimmingWhitespace(sibling) == partner;
    });
}

// Returns on the first scalar that is none of the three kinds; empty text or text of only spaces
// and line breaks gives false.
bool MenuLocalization::hasVisibleText(std::string_view text) {
    for (char32_t c : Text::codePoints(text)) {
        if (!Text::isWhitespaceOrNewline(c) && !Text::isControl(c) && !Text::isFormat(c)) {
            return true;
        }
    }
    return false;
}

// Looked up by exact string, with no normalization; the transparent hash lets callers search with
// a string_view.
const MenuLocalization::TextSet& unsafeMenuIdentifiers() {
    static const MenuLocalization::TextSet identifiers = {
        "terminate:",
        "performClose:",
        "closeAll:",
        "delete:",
        "NSAlternateQuitMenuItem",
        "clearRecentDocuments:",
        "hide:",
        "hideOtherApplications:",
        "performCloseAll:",
        "closeTab:",
        "closeWindow:",
    };
    return identifiers;
}

// Also an exact-string set, searched the same way as unsafeMenuIdentifiers.
const MenuLocalization::TextSet& userContentMenuIdentifiers() {
    static const MenuLocalization::TextSet identifiers = {"_openRecentDocument:",
                                                          "_processRequest:"};
    return identifiers;
}

}  // namespace vz
