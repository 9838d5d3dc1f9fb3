/*
 * Answers what the interface shows and what lies under a point. The elements of the active
 * canvases are gathered into one list, ordered by canvas sort order and then parent before child,
 * so later entries lie on top. Picking walks that list backwards and lets the first element that
 * catches clicks decide. The text queries walk the scene objects directly instead.
 */
#include "platform/engine/ui/UiQueries.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

// An object's own texts come before its children's, depth-first. Whether the object itself is
// active is left to the caller; VisibleText checks it.
const Text* FirstShownText(const SceneObject& object) {
  for (const Text* t : object.GetComponents<Text>())
    if (t->enabled() && !t->text.empty()) return t;
  for (const SceneObject* child : object.children())
    if (child->activeInHierarchy())
      if (const Text* t = FirstShownText(*child)) return t;
  return nullptr;
}

void CollectUnder(SceneObject& object, Canvas& canvas, const Vec2& screen,
                  std::vector<UiElement>& out) {
  out.push_back({&object, &canvas, ScreenRectOf(object, screen)});
  for (SceneObject* child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    // FindCanvases lists it separately if it is active and enabled; if its canvas is disabled,
    // this subtree adds no elements.
    if (child->GetComponent<Canvas>()) continue;  // drawn as a canvas of its own
    CollectUnder(*child, canvas, screen, out);
  }
}

// Active, enabled canvases of the active objects from `object` down, depth-first.
void FindCanvases(SceneObject& object, std::vector<Canvas*>& out) {
  if (object.isDestroyed() || !object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* canvas = dynamic_cast<Canvas*>(component.get());
        canvas && canvas->isActiveAndEnabled())
      out.push_back(canvas);
  for (SceneObject* child : object.children()) FindCanvases(*child, out);
}

// An enabled widget catches clicks even without an image or text that does.
bool CatchesClicks(const SceneObject& object) {
  for (const Image* image : object.GetComponents<Image>())
    if (image->enabled() && image->raycastTarget) return true;
  for (const Text* text : object.GetComponents<Text>())
    if (text->enabled() && text->raycastTarget) return true;
  for (const Selectable* widget : object.GetComponents<Selectable>())
    if (widget->enabled()) return true;
  return false;
}

// Climbs from the element hit, so a click on a button's label finds the button. The canvas's own
// object is still checked, but nothing above it.
Selectable* WidgetOn(SceneObject& hit, const Canvas& canvas) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    for (Selectable* widget : o->GetComponents<Selectable>())
      if (widget->enabled()) return widget;
    if (o == canvas.gameObject()) break;
  }
  return nullptr;
}

}  // namespace

std::string VisibleText(const SceneObject& element) {
  if (!element.activeInHierarchy()) return {};
  const Text* text = FirstShownText(element);
  return text ? text->text : std::string();
}

// The whole text must match. A button that can be used wins over an earlier one that cannot, which
// is returned only when no usable one matches.
Button* FindButtonByText(std::string_view text) {
  Button* fallback = nullptr;
  for (Button* button : FindObjectsOfType<Button>()) {
    if (VisibleText(*button->gameObject()) != text) continue;
    if (button->IsInteractable()) return button;
    if (!fallback) fallback = button;
  }
  return fallback;
}

std::vector<UiElement> CollectUiElements(const Vec2& screenSize) {
  std::vector<UiElement> out;
  CollectUiElements(screenSize, out);
  return out;
}

void CollectUiElements(const Vec2& screenSize, std::vector<UiElement>& out) {
  // Emptied first, so without a world the caller gets no elements left from an earlier call.
  out.clear();
  World* world = World::Current();
  if (!world) return;
  // The canvases in scene order, in a scratch list that keeps its capacity from frame to frame.
  thread_local std::vector<Canvas*> canvases;
  // The list outlives the call and still holds the last call's pointers.
  canvases.clear();
  world->ForEachLoadedScene([&](Scene& scene) {
    for (SceneObject* root : scene.roots()) FindCanvases(*root, canvases);
  });
  // Stable by sort order: an insertion sort of the few canvases, which unlike std::stable_sort
  // needs no buffer.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  for (Canvas* c : canvases) CollectUnder(*c->gameObject(), *c, screenSize, out);
}

Selectable* PickSelectable(const Vec2& point, const Vec2& screenSize) {
  const std::vector<UiElement> elements = CollectUiElements(screenSize);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.Contains(point) || !CatchesClicks(*it->object)) continue;
    Selectable* widget = WidgetOn(*it->object, *it->canvas);
    // The search ends here even without a usable widget: a plain image or a disabled button on top
    // blocks the widgets beneath it.
    return widget && widget->IsInteractable() ? widget : nullptr;
  }
  return nullptr;
}

}  // namespace engine
