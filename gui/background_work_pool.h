#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <vector>

#include "launcher/background_work.h"

namespace vardeno {

// Runs the launcher's slow work on threads of its own and hands each answer back on the GUI
// thread, from its event loop. Destroying it waits for the work that runs (each piece has a
// time limit) and drops the answers not yet handed back.
//
// The work asked for before a window's first frame waits for that frame, so that neither the
// threads nor the programs that they start share the processor with it.
class BackgroundWorkPool final : public QObject, public BackgroundWork {
  Q_OBJECT

 public:
  explicit BackgroundWorkPool(QWidget* firstPainted, QObject* parent = nullptr);
  ~BackgroundWorkPool() override;

  void Run(Job job) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartHeldWork();

  QThreadPool pool_;
  QPointer<QWidget> firstPainted_;
  bool holding_ = true;
  std::vector<Job> held_;
};

}  // namespace vardeno
