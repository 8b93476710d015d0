/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * call. The header's sizes are worked out from the sample count beforehand, so they must agree
 * with what the sample loop appends.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace gen::sound {
namespace {

// WAV is little-endian whatever the machine, so every field is written byte by byte.
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFFU);
  out += static_cast<char>((v >> 8U) & 0xFFU);
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFFU));
  put16(out, static_cast<std::uint16_t>(v >> 16U));
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Sound& sound) {
  constexpr std::uint16_t channels = 1;
  constexpr std::uint16_t bits = 16;
  constexpr std::uint32_t blockAlign = channels * bits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(sound.size() * blockAlign);
  std::string out = "RIFF";
  // The bytes that follow this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * blockAlign);
  put16(out, static_cast<std::uint16_t>(blockAlign));
  put16(out, bits);
  out += "data";
  put32(out, dataBytes);
  for (const double s : sound.samples()) {
    // Clamping first keeps the result within 16 bits: 1.0 becomes 32767 and -1.0 becomes -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    put16(out, static_cast<std::uint16_t>(value));
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing flushes the buffered bytes, so the check below also catches a write that fails only
  // then.
  stream.close();
  if (!stream) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace gen::sound
