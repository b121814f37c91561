#pragma once

#include <QObject>
#include <QThreadPool>

#include "launcher/background_work.h"

namespace vardeno {

// Runs the launcher's slow work on threads of its own and hands each answer back on the GUI
// thread, from its event loop. Destroying it waits for the work that runs (each piece has a
// time limit) and drops the answers not yet handed back.
class BackgroundWorkPool final : public QObject, public BackgroundWork {
  Q_OBJECT

 public:
  explicit BackgroundWorkPool(QObject* parent = nullptr);
  ~BackgroundWorkPool() override;

  void Run(Job job) override;

 private:
  QThreadPool pool_;
};

}  // namespace vardeno
