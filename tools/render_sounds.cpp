// Writes every synthesised sound effect and music loop as a 16-bit WAV, to be checked by ear or
// with sox, and prints how long the synthesis took.
//   render_sounds [output-dir]      (default /tmp/brimvale-sounds)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "core/audio/game_music.h"
#include "core/audio/game_sounds.h"

namespace {

// Writes the value's bytes as they lie in memory. WAV fields are little-endian, so this matches
// the format on a little-endian machine. Callers name T outright because its size is the width of
// the field.
template <class T>
void Put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Writes a 44-byte header and then the samples. The first size is the file's length less its first
// 8 bytes, hence 36 + bytes: one second of mono at 44100 Hz has 88200 bytes of data and stores
// 88236.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto& data = clip.data();
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto bytes = static_cast<std::uint32_t>(data.size() * 2);
  out.write("RIFF", 4);
  Put<std::uint32_t>(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put<std::uint32_t>(out, 16);
  Put<std::uint16_t>(out, 1);
  Put<std::uint16_t>(out, channels);
  Put<std::uint32_t>(out, rate);
  Put<std::uint32_t>(out, rate * channels * 2);
  Put<std::uint16_t>(out, static_cast<std::uint16_t>(channels * 2));
  Put<std::uint16_t>(out, 16);
  out.write("data", 4);
  Put<std::uint32_t>(out, bytes);
  // Without the clamp a sample of 1.2 would become 39320, beyond what 16 bits can hold. The ends
  // map to 32767 and -32767.
  for (float s : data) Put<std::int16_t>(out, static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  return static_cast<bool>(out);
}

// Returns milliseconds. main calls this before it reads the clip's data, so that the synthesis
// falls inside the measured time.
double Synthesise(const engine::AudioClip& clip) {
  const auto start = std::chrono::steady_clock::now();
  clip.LoadAudioData();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/brimvale-sounds";
  std::filesystem::create_directories(dir);

  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (const auto& effect : brimvale::GameSounds::Effects())
    for (const auto& clip : effect.Clips) clips.push_back(clip);
  // Effects come first in the list, so this count is also the index of the first music loop; the
  // loop below uses it to pick the total to add to.
  const std::size_t effectClips = clips.size();
  for (auto track : {brimvale::MusicTrack::Field, brimvale::MusicTrack::Battle, brimvale::MusicTrack::GoldRush,
                     brimvale::MusicTrack::TargetPractice})
    clips.push_back(brimvale::GameMusic::Track(track));

  double effectsMs = 0.0;
  double musicMs = 0.0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const double ms = Synthesise(*clips[i]);
    (i < effectClips ? effectsMs : musicMs) += ms;
    // Taken from the samples before WriteWav clamps them, so a peak above 1 shows a clip that is
    // cut off in its file.
    float peak = 0.0f;
    for (float s : clips[i]->data()) peak = std::max(peak, std::fabs(s));
    std::printf("%-24s %7.3f s  peak %5.3f  %7.2f ms\n", clips[i]->name().c_str(), clips[i]->length(), peak, ms);
    // The first file that cannot be written ends the run, and later clips are neither synthesised
    // nor written.
    if (!WriteWav(dir / (clips[i]->name() + ".wav"), *clips[i])) {
      std::fprintf(stderr, "cannot write %s\n", (dir / clips[i]->name()).c_str());
      return 1;
    }
  }
  std::printf("%zu effect clips in %.1f ms, %zu music loops in %.1f ms; written to %s\n", effectClips, effectsMs,
              clips.size() - effectClips, musicMs, dir.c_str());
  return 0;
}
