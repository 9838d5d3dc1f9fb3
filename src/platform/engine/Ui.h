#pragma once
// The interface model: plain data that the game writes and tests read; the desktop renderer
// draws it and routes clicks and touches to it. Fields without rules are public; values with
// rules (ranges, notifications) go through methods.
#include "platform/engine/Callbacks.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Color.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/PictureHandle.h"
#include "platform/engine/ui/Pictures.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/UiQueries.h"
