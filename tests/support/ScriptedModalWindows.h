#pragma once
// A modal-window service for tests: shows the window without a modal loop, records its object
// name, and runs the next queued step on it (clicking its buttons, as the user would). A window
// the step leaves open is then hidden and deleted, so the call returns as a modal run would once
// the window has gone.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "controls/ModalWindowService.h"

class ScriptedModalWindows final : public Services::ModalWindowService {
 public:
  using Step = std::function<void(QDialog&)>;

  void runModal(QDialog& window) override;
  void queueStep(Step step) { steps_.append(std::move(step)); }

  QStringList shown;  // the object name of every window run, in order

 private:
  QList<Step> steps_;
};

// Installs a fresh scripted service for the lifetime of the object.
class ScopedModalWindows {
 public:
  ScopedModalWindows();
  ~ScopedModalWindows();
  ScriptedModalWindows* operator->() { return service_.get(); }

 private:
  std::shared_ptr<ScriptedModalWindows> service_;
};

// Deletes the windows that closed themselves (their deletion waits for the event loop).
void deleteClosedWindows();
