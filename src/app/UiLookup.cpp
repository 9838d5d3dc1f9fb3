#include "app/UiLookup.h"

#include "platform/engine/Ui.h"

namespace app {

std::string UiLookup::Normalize(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

engine::SceneObject* UiLookup::ByText(std::string_view text) {
  const std::string wanted = Normalize(text);
  engine::SceneObject* inert = nullptr;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    if (!button->enabled()) continue;
    if (Normalize(engine::VisibleText(*button->gameObject())) != wanted) continue;
    if (button->IsInteractable()) return button->gameObject();
    if (!inert) inert = button->gameObject();
  }
  if (inert) return inert;
  for (engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
    if (label->enabled() && Normalize(label->text) == wanted) return label->gameObject();
  }
  return nullptr;
}

std::optional<std::string> UiLookup::TextOf(const engine::SceneObject& object) {
  if (object.GetComponent<engine::Button>() || object.GetComponent<engine::Dropdown>())
    return engine::VisibleText(object);
  if (const auto* label = object.GetComponent<engine::Text>(); label && label->enabled())
    return label->text;
  return std::nullopt;
}

}  // namespace app
