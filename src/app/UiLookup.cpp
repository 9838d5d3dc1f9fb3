/*
 * Finds interface objects by the text they show and describes what an object is, shows and
 * accepts. The functions keep no state and read the scene afresh at each call. ByText compares
 * both sides through Normalize, so a text has to match as a whole, apart from case and outer
 * blanks.
 */
#include "app/UiLookup.h"

#include "platform/engine/Ui.h"

namespace app {

// Trims the view first and copies only what is left: "  Start Game\n" becomes "start game". Inner
// blanks stay, and bytes outside A to Z are untouched, which keeps UTF-8 text intact.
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
  // The first matching button that takes no input, kept in case no interactable one follows.
  engine::SceneObject* inert = nullptr;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    if (!button->enabled()) continue;
    if (Normalize(engine::VisibleText(*button->gameObject())) != wanted) continue;
    if (button->IsInteractable()) return button->gameObject();
    if (!inert) inert = button->gameObject();
  }
  // Comes before the labels, so a greyed-out button is found as the button and not as the label
  // inside it.
  if (inert) return inert;
  for (engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
    if (label->enabled() && Normalize(label->text) == wanted) return label->gameObject();
  }
  return nullptr;
}

std::optional<std::string> UiLookup::TextOf(const engine::SceneObject& object) {
  // Tested before the label, so an object that is both a button and a label gives the button's
  // visible text.
  if (object.GetComponent<engine::Button>() || object.GetComponent<engine::Dropdown>())
    return engine::VisibleText(object);
  if (const auto* label = object.GetComponent<engine::Text>(); label && label->enabled())
    return label->text;
  return std::nullopt;
}

std::vector<std::string> UiLookup::TextsIn(const engine::SceneObject& object) {
  std::vector<std::string> texts;
  // An inactive object ends the descent, so nothing below it is collected.
  if (!object.activeInHierarchy()) return texts;
  if (const auto* label = object.GetComponent<engine::Text>(); label && label->enabled())
    texts.push_back(label->text);
  // Depth first, parent before children: A with children B (holding C) and D gives A, B, C, D.
  for (const engine::SceneObject* child : object.children()) {
    std::vector<std::string> below = TextsIn(*child);
    texts.insert(texts.end(), below.begin(), below.end());
  }
  return texts;
}

// The order decides when an object has several components: a button drawn with an image is a
// "button", not an "image".
const char* UiLookup::TypeOf(const engine::SceneObject& o) {
  if (o.GetComponent<engine::Button>()) return "button";
  if (o.GetComponent<engine::Slider>()) return "slider";
  if (o.GetComponent<engine::Toggle>()) return "toggle";
  if (o.GetComponent<engine::Dropdown>()) return "dropdown";
  if (o.GetComponent<engine::Text>()) return "label";
  if (o.GetComponent<engine::Image>()) return "image";
  if (o.GetComponent<engine::Canvas>()) return "canvas";
  return "panel";
}

bool UiLookup::Interactable(const engine::SceneObject& o) {
  for (const engine::Selectable* s : o.GetComponents<engine::Selectable>())
    if (s->IsInteractable()) return true;
  return false;
}

}  // namespace app
