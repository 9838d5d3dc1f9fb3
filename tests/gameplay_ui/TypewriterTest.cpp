// The dialogue box's typewriter: letter timing, the go button, two chains, and pausing.
#include "GameUiFixture.h"

namespace gameplay_ui_testing {
namespace {

class TypewriterTest : public GameUiFixture {};

TEST_F(TypewriterTest, TypesOneLetterEvery40msThenShowsTheGoButton) {
  lines[2] = "Hello";
  LoadUi(3);  // the opening line of level 3 starts typing as the interface is created
  struct Moment {
    double at;  // seconds after the line started
    const char* text;
    bool goShown;
  };
  const Moment moments[] = {
      {0.03, "", false},      {0.05, "H", false},      {0.09, "He", false},
      {0.21, "Hello", false}, {0.235, "Hello", false}, {0.245, "Hello", true},
  };
  double now = 0;
  for (const Moment& m : moments) {
    Wait(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(Label("writer/dialogText"), m.text);
    EXPECT_EQ(Active("writer/goBtn"), m.goShown);
  }
  EXPECT_EQ(Starts(Sound().typingSound), 5);
}

TEST_F(TypewriterTest, EmptyLineShowsTheGoButtonAfter40ms) {
  lines[0] = "";
  LoadUi(1);
  Wait(0.035);
  EXPECT_FALSE(Active("writer/goBtn"));
  Wait(0.01);
  EXPECT_TRUE(Active("writer/goBtn"));
  EXPECT_EQ(Starts(Sound().typingSound), 0);
}

TEST_F(TypewriterTest, GoButtonClosesTheBoxAndTheNextLineReopensIt) {
  lines[0] = "Go";
  GameUIController* ui = LoadUi(1);
  Wait(0.2);
  ASSERT_TRUE(Click("writer/goBtn"));
  EXPECT_FALSE(Active("writer"));
  ui->ShowDialogue("Next");
  EXPECT_TRUE(Active("writer"));
  EXPECT_FALSE(Active("writer/goBtn"));
  Wait(0.17);
  EXPECT_EQ(Label("writer/dialogText"), "Next");
}

TEST_F(TypewriterTest, LineStartedWhileTypingRunsTwoChainsUntilTheFirstReachesTheEnd) {
  lines[0] = "ABCDEFGHIJ";
  GameUIController* ui = LoadUi(1);
  Wait(0.1);  // "AB" typed (0.04, 0.08); the first chain's next letter is due at 0.12
  ASSERT_EQ(Label("writer/dialogText"), "AB");
  ui->ShowDialogue("0123456789");  // the second chain types at 0.14, 0.18, ...
  Wait(0.03);
  EXPECT_EQ(Label("writer/dialogText"), "0");
  Wait(0.08);  // 0.21: letters at .12 .14 .16 .18 .20
  EXPECT_EQ(Label("writer/dialogText"), "01234");
  Wait(0.10);  // 0.31: the last letter came at 0.30
  EXPECT_EQ(Label("writer/dialogText"), "0123456789");
  EXPECT_FALSE(Active("writer/goBtn"));
  Wait(0.02);  // the first chain finds the line complete at 0.32 and stops both
  EXPECT_TRUE(Active("writer/goBtn"));
  Wait(0.5);
  EXPECT_EQ(Starts(Sound().typingSound), 2 + 10);
  EXPECT_EQ(Label("writer/dialogText"), "0123456789");
}

TEST_F(TypewriterTest, MissingOpeningLineShowsAnEmptyBoxAndSaysSo) {
  lines.resize(4);  // a scene holding fewer lines than levels
  const auto seq = engine::Log::Capture().NextSeq();
  LoadUi(5);
  EXPECT_EQ(LinesEqual(seq, "No opening line for level 5"), 1);
  Wait(0.05);
  EXPECT_TRUE(Active("writer/goBtn"));
}

}  // namespace
}  // namespace gameplay_ui_testing
