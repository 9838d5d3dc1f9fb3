// The pictures of the interfaces: content draws each of them, and every picture an interface
// asks for is there however the pictures were registered before (a missing one is an error
// line and a bare rectangle where a control should be).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayHost.h"
#include "content/RenderShowcase.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Ui.h"

namespace content::testing {
namespace {

struct InterfaceCase {
  std::string_view scene;
  // Images that must show a picture.
  std::vector<const char*> pictured;
};

class InterfacePicturesTest : public GameplayHost {
 protected:
  InterfacePicturesTest() { RegisterRenderShowcase(); }  // registered beside the game, as it runs

  static std::vector<std::string> MissingPictureLines(std::uint64_t since) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : engine::Log::Capture().Since(since).lines)
      if (line.level == engine::LogLevel::Error && line.text.find("picture") != std::string::npos)
        found.push_back(line.text);
    return found;
  }
};

TEST_F(InterfacePicturesTest, EveryPictureAnInterfaceAsksForIsDrawn) {
  const InterfaceCase cases[] = {
      {kGamePlayScene, {"steering", "coinIcon", "levelStar0", "coinimg"}},
      {kRenderShowcaseScene, {"steering", "coinIcon", "levelStar0", "raceBtn", "PauseBtn"}},
  };
  // Each interface alone, then each after the other one has registered its pictures.
  for (bool fresh : {true, false}) {
    for (const InterfaceCase& c : cases) {
      SCOPED_TRACE(std::string(c.scene) + (fresh ? ", no pictures before" : ", after another"));
      if (fresh) engine::Pictures::Clear();
      const std::uint64_t since = engine::Log::Capture().NextSeq();
      engine::Prefs::SetInt("Level", 1);
      ASSERT_TRUE(host_->world().LoadNow(std::string(c.scene), engine::LoadMode::Single));
      host_->Steps(2);  // the gameplay scene adds its control scene in its first frame
      EXPECT_EQ(MissingPictureLines(since), std::vector<std::string>{});
      for (const char* name : c.pictured) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* image = object->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->picture, nullptr) << name << " shows no picture";
      }
    }
  }
}

}  // namespace
}  // namespace content::testing
