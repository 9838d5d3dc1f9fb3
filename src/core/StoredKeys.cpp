/*
 * Builds one table of the settings keys with their store types and absent values, and finds rows
 * in it by name. The Row overloads take the type from the key itself, so a row cannot disagree
 * with its key. All makes the table on first use and never changes it afterwards, which keeps the
 * pointers that Find returns valid.
 */
#include "core/StoredKeys.h"

namespace StoredKeys {

// Id 2 gives "Vehicle2"; the id is not checked against kVehicleCount.
std::string VehicleUnlockKey(int id) {
  return std::string(Vehicle.name()) + std::to_string(id);
}

namespace {
Entry Row(const IntKey& k) {
  return {std::string(k.name()), engine::StoreType::Int, k.absent()};
}
Entry Row(const FloatKey& k) {
  return {std::string(k.name()), engine::StoreType::Float, k.absent()};
}
Entry Row(const StringKey& k) {
  return {std::string(k.name()), engine::StoreType::String, std::string(k.absent())};
}

std::vector<Entry> BuildTable() {
  std::vector<Entry> rows = {Row(Coins), Row(Level), Row(UnlockedLevel), Row(Vehicle)};
  for (int id = 0; id < kVehicleCount; ++id)
    rows.push_back({VehicleUnlockKey(id), engine::StoreType::String, std::string()});
  for (Entry e : {Row(WatchedVideos), Row(MusicVolume), Row(SFXVolume), Row(MusicVol), Row(SfxVol),
                  Row(Controls), Row(DriveSide), Row(Privacy), Row(MY_REWARD_KEY),
                  Row(ParkingSensors), Row(DistanceReadout)})
    rows.push_back(std::move(e));
  return rows;
}
}  // namespace

const std::vector<Entry>& All() {
  static const std::vector<Entry> table = BuildTable();
  return table;
}

const Entry* Find(std::string_view name) {
  for (const Entry& e : All())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace StoredKeys
