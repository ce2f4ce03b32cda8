// Sound files made by the tests: WAV byte by byte and Ogg Vorbis with libvorbis's encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

// A 16-bit PCM WAV of a sine tone; optionally with a chunk between "fmt " and "data", or without
// the "data" chunk.
std::string makeWav(int channels, int rate, int frames, bool chunkBetween = false, bool withData = true);

// An Ogg Vorbis file of a sine tone, encoded by libvorbis.
std::string makeOgg(int channels, int rate, int frames);

// Sets the dummy SDL audio driver unless the environment already names one.
void useDummyAudio();

}  // namespace soundtest
