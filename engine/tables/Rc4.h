#pragma once
// The RC4 stream cipher, keyed once; apply() enciphers (and equally deciphers) in place.
#include <array>
#include <cstddef>
#include <cstdint>

class Rc4 {
 public:
  Rc4(const uint8_t* key, size_t keyLength);
  void apply(uint8_t* data, size_t length);

 private:
  std::array<uint8_t, 256> state_{};
  uint8_t i_ = 0;
  uint8_t j_ = 0;
};
