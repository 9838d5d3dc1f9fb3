#include "gameplay/PathDrawer.h"

#include <span>

#include "gameplay/DrawPath.h"
#include "gameplay/GameManager.h"
#include "platform/engine/NavAgent.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr const char* kReplanRoutine = "SetThePath";

engine::SceneObject* Marker(const std::string& mode, GameManager& director) {
  if (mode == "truckParking") return director.truckParkFbx.get();
  if (mode == "carParking") return director.carParkFbx.get();
  return nullptr;  // "carLoading": no destination
}

bool IsFollowMode(const std::string& mode) {
  return mode == "truckParking" || mode == "carParking" || mode == "carLoading";
}

}  // namespace

void PathDrawer::OnEnable() {
  agent = gameObject()->GetComponent<engine::NavAgent>();
  myLineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
  if (myLineRenderer) {
    myLineRenderer->startWidth = kLineWidth;
    myLineRenderer->endWidth = kLineWidth;
    myLineRenderer->setPositionCount(0);
  }
  // Switched off and on again (its routines stopped with it), the drawer goes on planning.
  if (started_ && !IsRoutineRunning(kReplanRoutine)) StartRoutine(kReplanRoutine, SetThePath());
}

void PathDrawer::OnStart() {
  started_ = true;
  StartRoutine(kReplanRoutine, SetThePath());
}

engine::Routine PathDrawer::SetThePath() {
  for (;;) {
    GameManager* director = GameManager::Instance.get();
    if (director) arrowDirection = director->parking;
    engine::SceneObject* marker = director ? Marker(arrowDirection, *director) : nullptr;
    if (agent && marker) agent->SetDestination(marker->transform().position());
    co_await timeToSetPath;
    if (agent) agent->ResetPath();
  }
}

engine::Vec3 PathDrawer::FollowPlace() const {
  const engine::Vec3 own = transform().position();
  if (!IsFollowMode(arrowDirection)) return engine::Vec3(0.0f);
  engine::SceneObject* followed = arrowDirection == "truckParking" ? truck.get() : car.get();
  // A vehicle that is missing (no car in level 1) leaves the drawer where it is.
  if (!followed) return own;
  const engine::Vec3 at = followed->transform().position();
  return {at.x, own.y, at.z};
}

void PathDrawer::OnUpdate() {
  const int n = agent ? static_cast<int>(agent->Corners().size()) : 0;
  agentPosition_.assign(static_cast<size_t>(n), engine::Vec3(0.0f));
  pathDrawerPosition_.assign(static_cast<size_t>(n), engine::Vec3(0.0f));
  const engine::Vec3 place = FollowPlace();
  for (int i = 0; i < n; ++i) {
    agentPosition_[static_cast<size_t>(i)] = agent->Corners()[static_cast<size_t>(i)];
    pathDrawerPosition_[static_cast<size_t>(i)] = place;
  }
  DrawPath{std::span(agentPosition_), std::span(pathDrawerPosition_)}.Run();
  // The point count follows the path every frame, also when it is empty, so a cleared or
  // missing path leaves no old points on screen.
  if (myLineRenderer) myLineRenderer->setPositionCount(n);
  for (int i = 0; i < n; ++i) {
    if (myLineRenderer) myLineRenderer->SetPosition(i, agentPosition_[static_cast<size_t>(i)]);
    transform().setPosition(pathDrawerPosition_[static_cast<size_t>(i)]);
  }
  // Without a path the drawer still goes with the vehicle: a plan that found no path (the
  // vehicle stood off the walkable mesh) must not leave it behind, or every later plan would
  // start from that same spot and the line would never come back.
  if (n == 0 && IsFollowMode(arrowDirection)) transform().setPosition(place);
}
