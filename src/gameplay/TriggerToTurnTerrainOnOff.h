#pragma once
// A switch volume of the off-road trail: entered by a player vehicle, it gives the off-road set
// its state, switches its collider set on, changes the music (birds in the hills, the driving
// loop on the road) and switches itself off, so it acts once per level.
#include "core/AudioClips.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class TriggerToTurnTerrainOnOff : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneObject> offRoadEnv;
  engine::Ref<engine::SceneObject> TerrainCol;
  bool isTerrainOnOff = false;
  AudioClips clips = AudioClips::gamePlay;
  float volume = 0.4f;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
