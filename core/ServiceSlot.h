#pragma once
// Where a service interface's installed implementation is kept: Default until one is installed,
// and a fresh Default again when none (null) is installed. Used by the .cpp that owns the service.
#include <memory>

namespace Services {

template <typename Service, typename Default>
class ServiceSlot {
 public:
  static Service& get() { return *installed(); }
  static void set(std::shared_ptr<Service> service) {
    installed() = service ? std::move(service) : std::make_shared<Default>();
  }

 private:
  static std::shared_ptr<Service>& installed() {
    static std::shared_ptr<Service> service = std::make_shared<Default>();
    return service;
  }
};

}  // namespace Services
