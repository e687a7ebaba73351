// What the fuzz harnesses share: reading the input, and a fresh platform and
// library for each input.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace tarn_fuzz {

// The input read front to back; past its end every read gives 0.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ == size_; }
  uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return static_cast<uint32_t>(u16() | (uint32_t{u16()} << 16)); }
  // A number below n (n > 0).
  uint32_t below(uint32_t n) { return u32() % n; }
  // Up to n bytes as a text (a zero byte ends it early).
  std::string text(size_t n);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A fresh platform and library for the next input. The displays of earlier
// inputs must have been freed: a record of one left in the library, or
// fullscreen left on, ends the run (abort) before the reset forgets it.
void fresh_platform();

}  // namespace tarn_fuzz
