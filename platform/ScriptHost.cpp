#include "platform/ScriptHost.h"

#include "platform/LinuxScriptHost.h"

namespace Platform {

namespace {
std::shared_ptr<ScriptHost>& installed() {
  static std::shared_ptr<ScriptHost> host;
  return host;
}
}  // namespace

ScriptHost& scriptHost() {
  if (!installed()) installed() = std::make_shared<LinuxScriptHost>();
  return *installed();
}

void setScriptHost(std::shared_ptr<ScriptHost> host) { installed() = std::move(host); }

}  // namespace Platform
