/*
 * RC4: the constructor runs the key schedule once, and apply runs the keystream, keeping i_, j_
 * and the state between calls.
 */
#include "engine/tables/Rc4.h"

#include <stdexcept>
#include <utility>

Rc4::Rc4(const uint8_t* key, size_t keyLength) {
  if (keyLength == 0) throw std::invalid_argument("RC4 needs a key");
  for (int n = 0; n < 256; ++n) state_[n] = static_cast<uint8_t>(n);
  uint8_t j = 0;
  for (int n = 0; n < 256; ++n) {
    j = static_cast<uint8_t>(j + state_[n] + key[n % keyLength]);
    std::swap(state_[n], state_[j]);
  }
}

// The keystream continues across calls, so two calls act like one call over both buffers joined; a
// new object restarts it.
void Rc4::apply(uint8_t* data, size_t length) {
  for (size_t n = 0; n < length; ++n) {
    i_ = static_cast<uint8_t>(i_ + 1);
    j_ = static_cast<uint8_t>(j_ + state_[i_]);
    std::swap(state_[i_], state_[j_]);
    data[n] ^= state_[static_cast<uint8_t>(state_[i_] + state_[j_])];
  }
}
