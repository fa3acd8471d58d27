#include "mainwindow/MainWindowHooks.h"

namespace MainWindowHooks {

Hooks& hooks() {
  static Hooks installed;
  return installed;
}

}  // namespace MainWindowHooks
