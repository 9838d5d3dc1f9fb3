/*
 * Keeps a list of playing voices matched by id to the frames it is given, and sums them into
 * output buffers. Update compares a frame with the list first and then does the least it can:
 * nothing, new settings, or a rebuilt list. Mix moves each voice's cursor and applied gain on, and
 * a rebuild carries both over, so a sound runs on unbroken.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceMixer::Update(const std::vector<Voice>& voices) {
  // Most frames bring the voices of the last one, often with the same settings too: then the
  // list is left as it is, or only the settings are written over.
  const Change change = ChangeFrom(voices);
  if (change == Change::None) return;
  const auto lock = Lock();
  if (change == Change::Settings) {
    // Stepping both lists together works because ChangeFrom found the same ids in the same order,
    // skipping voices without a clip as this loop does.
    auto p = playing_.begin();
    for (const Voice& v : voices)
      if (v.clip) (p++)->sound.Take(v);
    return;
  }
  next_.clear();
  repeatedIds_ = false;
  for (const Voice& v : voices) {
    if (!v.clip) continue;
    auto old = std::find_if(playing_.begin(), playing_.end(),
                            [&](const Playing& p) { return p.sound.id == v.id; });
    repeatedIds_ = repeatedIds_ || std::any_of(next_.begin(), next_.end(), [&](const Playing& p) {
                     return p.sound.id == v.id;
                   });
    if (old != playing_.end()) {
      // Moving the whole entry keeps its cursor, applied gain and ended flag. A finished sound
      // thus stays silent for as long as frames still list its id.
      Playing& kept = next_.emplace_back(std::move(*old));
      kept.sound.Take(v);
    } else {
      // The cursor counts clip frames: 0.5 s at 44100 Hz is 22050. The applied gain starts at the
      // target, so a new sound has no fade-in that would soften its attack.
      next_.push_back({Sound(v), v.position * v.clip->sampleRate(), v.gain, false});
    }
  }
  playing_.swap(next_);
}

VoiceMixer::Change VoiceMixer::ChangeFrom(const std::vector<Voice>& voices) const {
  // With an id given twice, the full update matches each copy as it always has.
  if (repeatedIds_) return Change::Voices;
  Change change = Change::None;
  auto p = playing_.begin();
  for (const Voice& v : voices) {
    if (!v.clip) continue;
    if (p == playing_.end() || p->sound.id != v.id) return Change::Voices;
    // The loop goes on after a settings change, since a later voice may still call for a rebuild.
    if (!p->sound.SameSettings(v)) change = Change::Settings;
    ++p;
  }
  return p == playing_.end() ? change : Change::Voices;
}

std::size_t VoiceMixer::voiceCount() const {
  const auto lock = Lock();
  return playing_.size();
}

void VoiceMixer::Mix(float* out, int frames, int channels, int rate) {
  if (!out || frames <= 0 || channels <= 0) return;
  const std::size_t count = static_cast<std::size_t>(frames) * channels;
  // Cleared before the rate is checked, so a rate of 0 gives silence and not old buffer contents.
  std::fill(out, out + count, 0.0f);
  if (rate <= 0) return;
  {
    const auto lock = Lock();
    for (Playing& p : playing_) MixVoice(p, out, frames, channels, rate);
  }
  // Held in range only after all voices are summed: 0.8 and 0.7 add to 1.5 and come out as 1.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Playing& p, float* out, int frames, int channels, int rate) {
  // A paused voice keeps its cursor and applied gain, so it resumes where it stopped.
  if (p.ended || p.sound.paused) return;
  const AudioClip& clip = *p.sound.clip;
  const std::int64_t length = clip.frames();
  if (length == 0) {
    p.ended = true;
    return;
  }
  const float* samples = clip.samples().data();
  const int clipChannels = clip.channels();
  // Clip frames per output frame: a 22050 Hz clip at a 44100 Hz output and pitch 1 steps by 0.5.
  const double step = static_cast<double>(clip.sampleRate()) / rate * p.sound.pitch;
  const float fromGain = p.appliedGain;
  const float toGain = p.sound.gain;
  for (int i = 0; i < frames; ++i) {
    if (p.cursor >= length) {
      if (!p.sound.loop) {
        p.ended = true;
        break;
      }
      p.cursor = std::fmod(p.cursor, static_cast<double>(length));
    }
    const auto i0 = static_cast<std::int64_t>(p.cursor);
    // The last clip frame blends into the first one when looping, and into itself otherwise, so no
    // read goes past the end.
    const std::int64_t i1 = i0 + 1 < length ? i0 + 1 : (p.sound.loop ? 0 : i0);
    const auto frac = static_cast<float>(p.cursor - static_cast<double>(i0));
    auto sample = [&](int channel) {
      const float a = samples[i0 * clipChannels + channel];
      const float b = samples[i1 * clipChannels + channel];
      return a + (b - a) * frac;
    };
    // Reaches the target on the last output frame: from 0 to 1 over 4 frames gives 0.25, 0.5, 0.75
    // and 1.
    const float gain = fromGain + (toGain - fromGain) * static_cast<float>(i + 1) / frames;
    float* frame = out + static_cast<std::size_t>(i) * channels;
    if (clipChannels == 1) {
      const float v = sample(0) * gain;
      for (int c = 0; c < channels; ++c) frame[c] += v;
    } else if (channels == 1) {
      frame[0] += 0.5f * (sample(0) + sample(1)) * gain;
    } else {
      frame[0] += sample(0) * gain;
      frame[1] += sample(1) * gain;
    }
    p.cursor += step;
  }
  p.appliedGain = toGain;
}

}  // namespace engine
