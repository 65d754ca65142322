// IMA ADPCM as WAV files carry it (format 0x11): four bits a sample, blocks
// that each start from a full sample. The browser build ships its sounds so,
// a quarter of their PCM size (web/adpcm.py writes them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

// Decodes whole blocks of `blockAlign` bytes (a shorter last block too) into
// interleaved 16-bit samples; false when the layout cannot be IMA ADPCM.
bool DecodeImaAdpcm(const std::uint8_t* data, std::size_t size, int channels, int blockAlign,
                    std::vector<std::int16_t>& out);

}  // namespace sl
