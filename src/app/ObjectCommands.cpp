/*
 * Lets a driver inspect the world: find objects, describe them, read one property, or run frames
 * until a condition holds. A command is read into a target or a filter, matched against scene
 * objects and turned into a JSON answer, with mistakes reported as DriverError. Two static tables,
 * one of component types and one of properties, map the names in a command to functions on an
 * object, so a new name needs a new row there and a mention in the help text. Waiting is the one
 * operation here that runs frames; the others answer from the world as it stands.
 */
#include "app/ObjectCommands.h"

#include <functional>
#include <string>
#include <vector>

#include "app/DriverTarget.h"
#include "app/FrameRunner.h"
#include "app/UiLookup.h"
#include "engine/host/EngineHost.h"
#include "engine/host/ObjectLookup.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using engine::SceneObject;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// ---- component types by name ----

struct ComponentType {
  const char* name;
  std::function<bool(const SceneObject&)> has;
};

// Fixes the component type at compile time inside a function without captures, which lets a
// template call sit in a table searched by name at run time.
template <class C>
ComponentType TypeOf(const char* name) {
  return {name, [](const SceneObject& o) { return o.GetComponent<C>() != nullptr; }};
}

// Built on first use and kept until the program ends, so the references and pointers to its rows
// that ComponentTypeField and FindAll use stay valid.
const std::vector<ComponentType>& ComponentTypes() {
  static const std::vector<ComponentType> types = {
      TypeOf<engine::Button>("button"),
      TypeOf<engine::Slider>("slider"),
      TypeOf<engine::Toggle>("toggle"),
      TypeOf<engine::Dropdown>("dropdown"),
      TypeOf<engine::Text>("label"),
      TypeOf<engine::Image>("image"),
      TypeOf<engine::Canvas>("canvas"),
      TypeOf<engine::RectTransform>("rect"),
      TypeOf<engine::Rigidbody>("rigidbody"),
      TypeOf<engine::Collider>("collider"),
      TypeOf<engine::Camera>("camera"),
      TypeOf<engine::Light>("light"),
      TypeOf<engine::MeshRenderer>("mesh_renderer"),
  };
  return types;
}

const ComponentType& ComponentTypeField(const Json& command) {
  const std::string name = field::StringField(command, "component");
  std::string known;
  for (const ComponentType& type : ComponentTypes()) {
    // Only the given name is normalised, so the names in the table must already be in the form
    // that Normalize produces.
    if (UiLookup::Normalize(name) == type.name) return type;
    known += (known.empty() ? "" : ", ") + std::string(type.name);
  }
  throw DriverError("no component type \"" + name + "\"; the types are " + known);
}

// ---- find ----

Json Rect(const engine::Rect& r) {
  return Json::array({field::ShortNumber(r.x), field::ShortNumber(r.y), field::ShortNumber(r.width),
                      field::ShortNumber(r.height)});
}

// The common keys are there for any object, but "text", "line" and the screen fields are added
// only when the object has something to show for them. A reader of the answer has to test for
// those keys.
Json Describe(const SceneObject& object) {
  const engine::Transform& t = object.transform();
  Json answer{{"exists", true},
              {"active", object.activeInHierarchy()},
              {"activeSelf", object.activeSelf()},
              {"name", object.name()},
              {"tag", object.tag()},
              {"path", engine::ObjectLookup::FullPath(object)},
              {"position", field::ToJson(t.position())},
              {"rotation", field::ToJson(t.eulerAngles())}};
  if (auto text = UiLookup::TextOf(object)) answer["text"] = *text;
  if (auto* line = object.GetComponent<engine::LineRenderer>()) {
    Json points = Json::array();
    for (int i = 0; i < line->positionCount(); ++i)
      points.push_back(field::ToJson(line->GetPosition(i)));
    answer["line"] = points;
  }
  if (object.GetComponent<engine::RectTransform>()) {
    // Where it is on the screen, origin bottom-left, and what it shows.
    const engine::Rect r = engine::ScreenRectOf(object, engine::Input::screenSize());
    answer["type"] = UiLookup::TypeOf(object);
    answer["rect"] = Rect(r);
    answer["centre"] =
        Json::array({field::ShortNumber(r.center().x), field::ShortNumber(r.center().y)});
    answer["texts"] = UiLookup::TextsIn(object);
    answer["interactable"] = UiLookup::Interactable(object);
  }
  return answer;
}

Json Find(const Json& command, EngineHost&) {
  const DriverTarget target = DriverTarget::Read(command, true);
  SceneObject* object = target.Resolve();
  // A missing object is a normal answer here, whereas Get reports it as an error. This makes
  // "find" usable as a test for presence.
  if (!object) return Json{{"exists", false}, {"active", false}};
  return Describe(*object);
}

Json FindAll(const Json& command, EngineHost&) {
  const bool byPrefix = field::HasField(command, "prefix");
  const bool byType = field::HasField(command, "component");
  // One filter must be given, but it may be an empty prefix: "prefix": "" lists all objects, and
  // sending no filter at all is refused.
  if (!byPrefix && !byType) throw DriverError("missing field \"prefix\" or \"component\"");
  const std::string prefix = byPrefix ? field::StringField(command, "prefix") : "";
  const ComponentType* type = byType ? &ComponentTypeField(command) : nullptr;
  const bool activeOnly = field::HasField(command, "active") && field::BoolField(command, "active");
  Json objects = Json::array();
  for (SceneObject* object : engine::ObjectLookup::All()) {
    // A reverse search that starts at position 0 can match only there, so this is a starts-with
    // test that does not scan the rest of the name. Without the field the prefix is empty and
    // every name passes.
    if (object->name().rfind(prefix, 0) != 0) continue;
    if (type && !type->has(*object)) continue;
    if (activeOnly && !object->activeInHierarchy()) continue;
    Json entry{{"name", object->name()},
               {"path", engine::ObjectLookup::FullPath(*object)},
               {"active", object->activeInHierarchy()}};
    if (auto text = UiLookup::TextOf(*object)) entry["text"] = *text;
    objects.push_back(std::move(entry));
  }
  return Json{{"objects", std::move(objects)}};
}

// ---- get ----

struct Property {
  const char* name;
  // Null when the object has no such property.
  std::function<Json(const SceneObject&)> read;
};

// Turns a reader for component C into a reader for any object. An object without the component
// gives null, which Get reports as an error; false and 0 are not null, so a toggle that is off
// still answers.
template <class C, class F>
Property Of(const char* name, F read) {
  return {name, [read](const SceneObject& o) -> Json {
            const C* c = o.GetComponent<C>();
            return c ? Json(read(*c)) : Json();
          }};
}

// Rows are functions of the object, so a value is read at the moment of the command. "speed" is
// the length of the velocity: [3, 0, 4] reads as 5.
const std::vector<Property>& Properties() {
  static const std::vector<Property> properties = {
      {"text",
       [](const SceneObject& o) {
         auto text = UiLookup::TextOf(o);
         return text ? Json(*text) : Json();
       }},
      Of<engine::Slider>("value",
                         [](const engine::Slider& s) { return field::ShortNumber(s.value()); }),
      Of<engine::Toggle>("on", [](const engine::Toggle& t) { return t.isOn(); }),
      Of<engine::Dropdown>("index", [](const engine::Dropdown& d) { return d.value(); }),
      {"interactable",
       [](const SceneObject& o) {
         // Without a Selectable the property counts as missing, not as false, so asking a plain
         // label is an error and not a misleading answer.
         return o.GetComponent<engine::Selectable>() ? Json(UiLookup::Interactable(o)) : Json();
       }},
      {"active", [](const SceneObject& o) { return Json(o.activeInHierarchy()); }},
      {"position", [](const SceneObject& o) { return field::ToJson(o.transform().position()); }},
      {"rotation", [](const SceneObject& o) { return field::ToJson(o.transform().eulerAngles()); }},
      Of<engine::Rigidbody>("velocity",
                            [](const engine::Rigidbody& b) { return field::ToJson(b.velocity()); }),
      Of<engine::Rigidbody>(
          "angularVelocity",
          [](const engine::Rigidbody& b) { return field::ToJson(b.angularVelocity()); }),
      Of<engine::Rigidbody>(
          "speed",
          [](const engine::Rigidbody& b) { return field::ShortNumber(glm::length(b.velocity())); }),
  };
  return properties;
}

Json Get(const Json& command, EngineHost&) {
  const DriverTarget target = DriverTarget::Read(command, true);
  const std::string name = field::StringField(command, "property");
  const Property* property = nullptr;
  std::string known;
  // The loop goes on after a match; the full list of names is used only when nothing matched.
  for (const Property& p : Properties()) {
    if (p.name == name) property = &p;
    known += (known.empty() ? "" : ", ") + std::string(p.name);
  }
  // Checked before the object is looked up, so a misspelt property is reported even when the
  // object does not exist.
  if (!property) throw DriverError("no property \"" + name + "\"; the properties are " + known);
  SceneObject* object = target.Resolve();
  if (!object) throw DriverError("no object with " + target.Describe());
  Json value = property->read(*object);
  const std::string path = engine::ObjectLookup::FullPath(*object);
  if (value.is_null()) throw DriverError(path + " has no \"" + name + "\"");
  return Json{{"path", path}, {"property", name}, {"value", std::move(value)}};
}

// ---- wait ----

// What a wait waits for, tested once per frame, and how it stands when it gives up.
struct Condition {
  // Both functions own copies of what they use, because they are called after WaitCondition has
  // returned and its locals are gone.
  std::function<bool()> met;
  std::function<std::string()> describe;
};

// Checks the fields before any frame runs, so a mistake in the command fails at once and not after
// a long wait. The object itself need not exist yet, since a wait may be for its creation.
Condition WaitCondition(const Json& command) {
  if (field::HasField(command, "scene")) {
    const std::string scene = field::StringField(command, "scene");
    // Without this check a misspelt scene name would show up only as a time-out.
    if (!engine::Scenes::IsRegistered(scene)) throw DriverError("no scene named \"" + scene + "\"");
    if (field::HasField(command, "until") && field::StringField(command, "until") != "loaded")
      throw DriverError("a wait for a scene waits until it is \"loaded\"");
    return {[scene] { return engine::Scenes::Find(scene) != nullptr; },
            [scene] { return "scene \"" + scene + "\" to be loaded"; }};
  }
  const DriverTarget target = DriverTarget::Read(command, true);
  const std::string until =
      field::HasField(command, "until") ? field::StringField(command, "until") : "active";
  // Fails when just one of the two is present: "equals" without "until":"text", or the reverse.
  if (field::HasField(command, "equals") != (until == "text"))
    throw DriverError("\"until\":\"text\" goes with \"equals\" (the text to wait for)");
  // Resolves the target anew at each test, so objects created or destroyed while frames run are
  // noticed. An inactive object gives null as well, so "gone" is met by hiding an object as much
  // as by removing it.
  auto shown = [target] {
    SceneObject* o = target.Resolve();
    return o && o->activeInHierarchy() ? o : nullptr;
  };
  const std::string what = target.Describe();
  if (until == "active")
    return {[shown] { return shown() != nullptr; }, [what] { return what + " to be active"; }};
  // Accepts an inactive object too, unlike "active".
  if (until == "exists")
    return {[target] { return target.Resolve() != nullptr; },
            [what] { return what + " to exist"; }};
  if (until == "gone")
    return {[shown] { return shown() == nullptr; }, [what] { return what + " to be gone"; }};
  if (until == "interactable")
    return {[shown] {
              SceneObject* o = shown();
              return o && UiLookup::Interactable(*o);
            },
            [what] { return what + " to be interactable"; }};
  if (until == "text") {
    const std::string wanted = field::StringField(command, "equals");
    return {[shown, wanted] {
              SceneObject* o = shown();
              // No text is not the same as empty text: waiting for "" is not met by an object that
              // has no text at all.
              auto text = o ? UiLookup::TextOf(*o) : std::nullopt;
              return text && *text == wanted;
            },
            [shown, what, wanted] {
              // Read again when the message is built, so the error quotes the text at the time-out
              // and not the one at the start.
              SceneObject* o = shown();
              auto text = o ? UiLookup::TextOf(*o) : std::nullopt;
              return what + " to read \"" + wanted + "\" (it reads " +
                     (text ? "\"" + *text + "\"" : std::string("nothing")) + ")";
            }};
  }
  throw DriverError(
      "field \"until\" must be \"active\", \"exists\", \"gone\", \"interactable\", "
      "\"text\" or \"loaded\" (with \"scene\"), not \"" +
      until + "\"");
}

Json Wait(const Json& command, EngineHost& host) {
  const Condition condition = WaitCondition(command);
  const double timeout =
      field::HasField(command, "timeout") ? field::NumberField(command, "timeout") : 10.0;
  // The time-out becomes a number of frames, so it measures game time and does not depend on how
  // fast the machine runs them.
  const long long limit = FrameRunner::FramesFor(timeout, host.frameStep(), "timeout");
  FrameRunner frames(command, host);
  // False means the condition still did not hold when the frames ended. Stop::Done is the case
  // where the frame limit was used up; for any other stop the runner supplies the reason.
  if (!frames.RunWhile([&] { return !condition.met(); }, limit)) {
    if (frames.stopped() == FrameRunner::Stop::Done)
      throw DriverError("timed out after " + field::FormatNumber(timeout) + " s waiting for " +
                        condition.describe());
    throw DriverError(frames.Reason() + " waiting for " + condition.describe());
  }
  Json answer = FrameRunner::Clock(host);
  answer["frames"] = frames.framesRun();
  // Game time, derived from the frame count: 90 frames at a step of 1/60 s give 1.5.
  answer["seconds"] = static_cast<double>(frames.framesRun()) * host.frameStep();
  return answer;
}

}  // namespace

void AddObjectCommands(engine::DriverCommands& table) {
  const std::vector<engine::DriverField> target = DriverTarget::Fields(true);
  table.Add("find",
            "answers exists, active, position, rotation, path and text of an object (and a line's "
            "points); an "
            "interface object also gives type, rect [x, y, w, h] and centre on the screen "
            "(origin bottom-left), texts and interactable",
            target, Find);
  table.Add("find_all",
            "answers objects (name, path, active, text) whose name starts with prefix and/or "
            "that have a component of a type",
            {{"prefix", "start of the name (\"\" for every object)"},
             {"component",
              "button, slider, toggle, dropdown, label, image, canvas, rect, rigidbody, "
              "collider, camera, light or mesh_renderer"},
             {"active", "true: only objects active in the hierarchy"}},
            FindAll);
  // A copy, because "find" uses the shared target list as it is, while "get" and "wait" each add
  // fields of their own.
  std::vector<engine::DriverField> getFields = target;
  getFields.push_back({"property",
                       "text, value (slider), on (toggle), index (dropdown), interactable, "
                       "active, position, rotation, velocity, angularVelocity, speed (body)"});
  table.Add("get", "answers path, property and value of a property of an object", getFields, Get);
  std::vector<engine::DriverField> waitFields = target;
  waitFields.push_back({"until",
                        "\"active\" (default), \"exists\", \"gone\", \"interactable\" or "
                        "\"text\" (with equals)"});
  waitFields.push_back({"equals", "the text to wait for"});
  waitFields.push_back({"scene", "wait until this scene is loaded (instead of an object)"});
  waitFields.push_back({"timeout", "seconds of game time before an error (default 10)"});
  waitFields.push_back(FrameRunner::WallField());
  table.Add("wait",
            "runs frames until the condition holds (tested once per frame); answers frames, "
            "seconds; an error on time-out",
            waitFields, Wait);
}

}  // namespace app
