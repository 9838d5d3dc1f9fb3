// The SDL sound device: with no usable driver it falls back to SDL's dummy driver, which keeps
// pulling samples from our mixer in real time, so what plays can still be heard in the mix.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/SdlAudioDevice.h"
#include "platform/engine/Log.h"

namespace engine::desktop {
namespace {

AudioClipPtr Tone() {
  std::vector<float> samples(48000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / 48000);
  return AudioClip::Create("tone", 48000, 1, std::move(samples));
}

// Waits (real time, up to 30 s: the mixer's thread may be slow to run on a loaded machine)
// until the condition holds.
template <class Pred>
bool Within(Pred pred) {
  for (int i = 0; i < 3000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pred();
}

TEST(SdlSound, FallsBackToTheDummyDriverAndMixesWhatPlaysUntilPaused) {
  Log::SetConsoleEnabled(false);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open());
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(device.driver(), "dummy");
  // Silence before anything plays.
  ASSERT_TRUE(Within([&] { return device.framesMixed() > 0; }));
  EXPECT_EQ(device.latestPeak(), 0.0f);

  AudioFrame frame;
  Voice voice;
  voice.id = 1;
  voice.clip = Tone();
  voice.loop = true;
  voice.gain = 0.8f;
  frame.voices.push_back(voice);
  device.Submit(frame);
  EXPECT_TRUE(Within([&] { return device.latestPeak() > 0.3f; })) << device.latestPeak();

  frame.voices[0].paused = true;  // the global pause marks every voice paused
  device.Submit(frame);
  EXPECT_TRUE(Within([&] { return device.latestPeak() == 0.0f; })) << device.latestPeak();
}

// Without a sound card or server the device goes to the dummy driver at once: the sound
// libraries are not probed (they would print their complaints to the console) and one line says
// that sound is off.
TEST(SdlSound, WithNoDeviceSoundIsOffInOneLineAndTheConsoleStaysQuiet) {
  if (SdlAudioDevice::SoundDevicePresent()) GTEST_SKIP() << "this machine has a sound device";
  Log::SetConsoleEnabled(false);
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = chosen ? chosen : "";
  unsetenv("SDL_AUDIODRIVER");
  const std::uint64_t seq = Log::Capture().NextSeq();
  ::testing::internal::CaptureStderr();
  {
    SdlAudioDevice device;
    EXPECT_TRUE(device.Open());
    EXPECT_EQ(device.driver(), "dummy");
  }
  const std::string console = ::testing::internal::GetCapturedStderr();
  if (!kept.empty()) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  EXPECT_EQ(console, "");
  const auto lines = Log::Capture().Since(seq).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_NE(lines[0].text.find("Sound is off"), std::string::npos) << lines[0].text;
}

// Opened in the background, the device takes what was submitted before it ran and mixes it once
// it does.
TEST(SdlSound, OpenedInTheBackgroundMixesWhatWasSubmittedBefore) {
  Log::SetConsoleEnabled(false);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  device.OpenInBackground();
  AudioFrame frame;
  Voice voice;
  voice.id = 1;
  voice.clip = Tone();
  voice.loop = true;
  voice.gain = 0.8f;
  frame.voices.push_back(voice);
  device.Submit(frame);
  ASSERT_TRUE(device.WaitUntilOpen());
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(device.driver(), "dummy");
  EXPECT_TRUE(Within([&] { return device.latestPeak() > 0.3f; })) << device.latestPeak();
  device.Close();
  EXPECT_FALSE(device.WaitUntilOpen());
}

}  // namespace
}  // namespace engine::desktop
