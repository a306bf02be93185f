/*
 * Builds an editor place by passing its label and symbol through AppSetItem's cleaning functions.
 * The accessors read a custom-command id or menu paths out of the content, each only when the
 * content is of the matching kind.
 */
#include "core/editing/EditorItem.hpp"

#include "core/configuration/AppSetItem.hpp"

namespace vz {

EditorItem::EditorItem(UUID id, Content content, const std::optional<std::string>& label,
                       const std::optional<std::string>& symbol)
    : id(id),
      content(std::move(content)),
      label(AppSetItem::cleanLabel(label)),
      symbol(AppSetItem::cleanSymbol(symbol)) {}

std::optional<UUID> EditorItem::actionID() const {
    if (const auto* action = content.asAction()) {
        return action->id;
    }
    return std::nullopt;
}

std::optional<std::vector<EditorItem::Path>> EditorItem::menuPaths() const {
    if (const auto* menu = content.asMenu()) {
        return menu->paths;
    }
    return std::nullopt;
}

}  // namespace vz
