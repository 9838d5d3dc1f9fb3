// The update prompt against the remote "VersionUpdate".
#include <locale>

#include "engine_core/WorldFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "remote/VersionUpdater.h"

namespace {

class VersionUpdaterTest : public engine::testing::WorldFixture {
 protected:
  // The panel starts hidden, and the updater gets pointers to the fixture's own data and panel.
  // The list of opened addresses is shared by the whole process, so it is emptied here to keep an
  // earlier test's entries out.
  VersionUpdaterTest() {
    panel = engine::CreateObject("UpdatePanel");
    panel->SetActive(false);
    updater = engine::CreateObject("VersionUpdater")->AddComponent<VersionUpdater>();
    updater->remoteConfigAdsData = &data;
    updater->_Pannel = panel;
    updater->applicationId = "com.haulpark.truckpark";
    engine::Application::ClearOpenedUrls();
  }
  // The version is global to the application, so it is cleared for the tests that follow.
  ~VersionUpdaterTest() override { engine::Application::SetVersion(""); }

  // Runs one comparison and returns whether the panel is visible afterwards. Passing true for
  // before shows the panel first, so a false result proves that the check hid it and did not just
  // leave it hidden.
  bool Shown(const char* running, double remote, bool before = false) {
    engine::Application::SetVersion(running);
    data.UpdateVersionStatus(remote);
    panel->SetActive(before);
    updater->IsUpdateVersionAvailable();
    return panel->activeSelf();
  }

  RemoteConfigAdsData data;
  engine::SceneObject* panel = nullptr;
  VersionUpdater* updater = nullptr;
};

TEST_F(VersionUpdaterTest, ShowsOnlyForANewerRemoteVersion) {
  EXPECT_TRUE(Shown("1.3", 1.4));
  EXPECT_FALSE(Shown("1.3", 1.3, true));
  EXPECT_FALSE(Shown("1.3", 1.2, true));
  EXPECT_TRUE(Shown("0.1.0", 0.2)) << "the build's own three-part version is compared too";
  EXPECT_FALSE(Shown("0.1.0", 0.1, true));
  EXPECT_FALSE(Shown("1.3", 0, true)) << "a remote 0 never prompts";
  // The two "dev" rows belong together: the panel keeps its state whether it was visible or
  // hidden, even though the remote 9 is high.
  EXPECT_TRUE(Shown("dev", 9, true)) << "an unreadable version leaves the panel as it was";
  EXPECT_FALSE(Shown("dev", 9, false));
}

TEST_F(VersionUpdaterTest, ACommaLocaleStillReadsTheVersionWithAPoint) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // A default-constructed locale is a copy of the current global one, so it must be taken before
  // the next line replaces it.
  const std::locale saved;
  std::locale::global(std::locale(std::locale::classic(), new Comma));
  // These checks are EXPECT and not ASSERT, so a failure still reaches the line that restores the
  // locale.
  EXPECT_TRUE(Shown("1.3", 1.4));
  EXPECT_TRUE(Shown("1.3", 12)) << "read as 13, the running version would hide the panel";
  EXPECT_FALSE(Shown("1.3", 1.2, true));
  std::locale::global(saved);
}

TEST_F(VersionUpdaterTest, TheControlsHideThePanelAndOpenTheStorePage) {
  ASSERT_TRUE(Shown("1.3", 1.4));
  updater->Status(false);
  EXPECT_FALSE(panel->activeSelf());
  updater->VersionUpdateLink();
  // The address is the store prefix followed by the applicationId set in the fixture.
  EXPECT_EQ(engine::Application::OpenedUrls(),
            std::vector<std::string>{"market://details?id=com.haulpark.truckpark"});
}

}  // namespace
