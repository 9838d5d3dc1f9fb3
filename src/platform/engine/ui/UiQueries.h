#pragma once
// Reading the interface the way a person sees it: texts, draw order, what lies under a point.
// The renderer draws in the order of CollectUiElements and routes clicks through PickSelectable;
// the test driver finds buttons by their visible text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class SceneObject;
class Selectable;

// The text a person reads on the element: its own enabled Text, else the first enabled Text of
// its active descendants (depth-first; a button's label, a dropdown's caption); empty if none
// or the element is inactive.
std::string VisibleText(const SceneObject& element);

// First active button, in scene order, whose visible text equals text; null if none.
Button* FindButtonByText(std::string_view text);

struct UiElement {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;  // on screen, pixels, origin bottom-left
};

// Every active object under the active, enabled canvases, in draw order: canvases by ascending
// sort order (ties in scene order), each depth-first with a parent before its children and
// earlier siblings before later ones (later ones are drawn on top). A canvas inside another
// canvas is drawn as a canvas of its own.
std::vector<UiElement> CollectUiElements(const Vec2& screenSize);
// The same into `out` (emptied first), which keeps its capacity: the renderer's every frame
// allocates nothing once the list has grown to the interface's size.
void CollectUiElements(const Vec2& screenSize, std::vector<UiElement>& out);

// The widget a click at point (pixels, origin bottom-left) reaches: the topmost element there
// that catches clicks (an Image or Text with raycastTarget, or a widget itself), then the
// nearest widget on it or its ancestors. Null when nothing is hit, or when the hit element has
// no interactable widget (an overlay or a disabled button swallows the click).
Selectable* PickSelectable(const Vec2& point, const Vec2& screenSize);

}  // namespace engine
