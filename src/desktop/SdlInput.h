#pragma once
// SDL's keyboard, mouse, finger and game-controller events written into the engine's input
// state. Positions are drawable pixels with the origin at the bottom-left corner.
#include <SDL.h>

#include <vector>

#include "platform/engine/Input.h"

namespace engine::desktop {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Open();  // starts the game-controller system and opens the connected pads
  void Close();

  // Before a batch of events: fingers that began or moved last frame now stand still, ended
  // ones are gone.
  void BeginEvents();
  // Applies one event. drawable is the surface size in pixels; windowToDrawable scales window
  // coordinates to them.
  void Apply(const SDL_Event& event, Vec2 drawable, float windowToDrawable);
  // After the batch: publishes fingers and game-controller axes and buttons.
  void EndEvents();
  // Every key, button and finger up (focus lost).
  void ReleaseAll();

  // Finger position in drawable pixels (origin bottom-left) of a finger event.
  static Vec2 FingerPoint(const SDL_TouchFingerEvent& finger, Vec2 drawable);
  static bool MapKey(SDL_Scancode code, Key& key);

 private:
  void OpenController(int deviceIndex);

  std::vector<Touch> touches_;
  std::vector<SDL_GameController*> controllers_;
  bool touchesChanged_ = false;
  bool padConnected_ = false;
  bool started_ = false;
};

}  // namespace engine::desktop
