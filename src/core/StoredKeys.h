#pragma once
// Every key the game keeps in the stored settings, with its type and its value when absent.
// Other code names keys through this table and never spells a key itself.
#include <string>
#include <string_view>
#include <vector>

#include "core/StoredKey.h"
#include "platform/engine/SqliteStore.h"

namespace StoredKeys {

// The coin balance (CurrencyController). A new player starts with 0.
inline constexpr IntKey Coins{"Coins", 0};
// The 1-based level being played; per-level tables use the value minus 1.
inline constexpr IntKey Level{"Level", 0};
// The highest level the player may start; 21 once level 20 is finished.
inline constexpr IntKey UnlockedLevel{"UnlockedLevel", 0};
// The selected truck, 0 to 3 (VehicleController).
inline constexpr IntKey Vehicle{"Vehicle", 0};
// Rewarded videos watched towards the truck on show in the garage, 0 to 3.
inline constexpr IntKey WatchedVideos{"WatchedVideos", 0};
// The volumes the settings view and the main menu keep.
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};
inline constexpr FloatKey SFXVolume{"SFXVolume", 1.0f};
// The volumes as last applied by the sound controller.
inline constexpr FloatKey MusicVol{"MusicVol", 1.0f};
inline constexpr FloatKey SfxVol{"SfxVol", 1.0f};
// Control scheme: "SteeringWheel", "Buttons" or "Gyro"; empty until chosen.
inline constexpr StringKey Controls{"Controls", ""};
// Side of the pedals: "left" or "right"; empty until chosen.
inline constexpr StringKey DriveSide{"DriveSide", ""};
// "P" once the privacy policy is accepted; only its presence counts.
inline constexpr StringKey Privacy{"Privacy", ""};
// Running total of rewards claimed through the rewards integrations.
inline constexpr IntKey MY_REWARD_KEY{"MY_REWARD_KEY", 0};
// The parking aids switched in the settings: 1 on (a new player's choice), 0 off.
inline constexpr IntKey ParkingSensors{"ParkingSensors", 1};
inline constexpr IntKey DistanceReadout{"DistanceReadout", 1};

// Trucks 0 to 3 each have an unlock key "Vehicle<id>" (string, unlocked when exactly "true").
inline constexpr int kVehicleCount = 4;
inline constexpr std::string_view kVehicleUnlocked = "true";
std::string VehicleUnlockKey(int id);

// One row of the table, for readers that go by name (the test driver, diagnostics).
struct Entry {
  std::string name;
  engine::StoreType type;
  engine::StoreValue absent;
};
// Every key above, the four unlock keys included, in table order.
const std::vector<Entry>& All();
// The row of `name`, or nullptr for a key the game does not use.
const Entry* Find(std::string_view name);

}  // namespace StoredKeys
