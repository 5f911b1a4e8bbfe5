#pragma once
// Little-endian numbers packed byte by byte, for the records of "Bjinit.dat" and "BJprob.dat".
// Never copied as structs: the layouts stay exact whatever the machine's byte order and padding.
#include <bit>
#include <cstdint>

namespace bj::le {

inline void PutU16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>(value >> 8);
}

inline uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

inline void PutI16(uint8_t* at, int16_t value) { PutU16(at, static_cast<uint16_t>(value)); }

inline int16_t GetI16(const uint8_t* at) { return static_cast<int16_t>(GetU16(at)); }

inline void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetU32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

// IEEE single precision, as its bits.
inline void PutFloat(uint8_t* at, float value) { PutU32(at, std::bit_cast<uint32_t>(value)); }

inline float GetFloat(const uint8_t* at) { return std::bit_cast<float>(GetU32(at)); }

}  // namespace bj::le
