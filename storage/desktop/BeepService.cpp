/*
 * Keeps one replaceable beep function in a function-local static; beep() calls it only when one is
 * installed.
 */
#include "storage/desktop/BeepService.h"

namespace Services {
namespace {
std::function<void()>& installed() {
  static std::function<void()> beeper;
  return beeper;
}
}  // namespace

void beep() {
  if (installed()) installed()();
}

void setBeeper(std::function<void()> beeper) { installed() = std::move(beeper); }
}  // namespace Services
