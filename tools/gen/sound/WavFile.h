#pragma once

#include <filesystem>

#include "Synth.h"

namespace gen::sound {

/// Writes the sound as a 16-bit mono PCM WAV file at kSampleRate; throws std::runtime_error
/// naming the file on failure.
void writeWav(const std::filesystem::path& file, const Sound& sound);

}  // namespace gen::sound
