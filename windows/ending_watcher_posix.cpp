#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "ending_watcher.h"

namespace vardeno {
namespace {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the self-pipe, for the signal handler; -1 while no watch is on.
std::atomic<int> signalPipeInput{-1};
// What the exit hook calls; null while no watch is on.
std::atomic<const std::function<void()>*> endAtExit{nullptr};

extern "C" void NoteSignal(int) {
  const int savedErrno = errno;
  const char byte = 0;
  // A full pipe already holds a byte that wakes the watch.
  [[maybe_unused]] const ssize_t written = ::write(signalPipeInput.load(), &byte, 1);
  errno = savedErrno;
}

// Qt's X11 layer calls exit() when the display connection breaks.
extern "C" void EndAtExit() {
  if (const std::function<void()>* end = endAtExit.exchange(nullptr)) {
    (*end)();
  }
}

class SignalWatch final : public QObject {
 public:
  explicit SignalWatch(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
      pipe_ = {-1, -1};
    } else {
      signalPipeInput.store(pipe_[1]);
      auto* notifier = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
      connect(notifier, &QSocketNotifier::activated, this, &SignalWatch::SignalNoted);
      CatchSignals();
    }
    static const bool hooked = std::atexit(EndAtExit) == 0;
    if (hooked) {
      endAtExit.store(&end_);
    }
  }

  ~SignalWatch() override {
    endAtExit.store(nullptr);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      if (caught_[i]) {
        ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
      }
    }
    signalPipeInput.store(-1);
    for (const int fd : pipe_) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }

  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  void CatchSignals() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      if (::sigaction(kEndingSignals[i], nullptr, &previous_[i]) != 0) {
        continue;
      }
      // A signal ignored from the start stays ignored, as nohup and background jobs expect.
      if (previous_[i].sa_handler == SIG_IGN) {
        continue;
      }
      caught_[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }

  void SignalNoted() {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    end_();
  }

  std::function<void()> end_;
  std::array<int, 2> pipe_{-1, -1};
  std::array<struct sigaction, kEndingSignals.size()> previous_{};
  std::array<bool, kEndingSignals.size()> caught_{};
};

}  // namespace

std::unique_ptr<QObject> WatchSystemEndings(const std::function<void()>& end) {
  return std::make_unique<SignalWatch>(end);
}

}  // namespace vardeno
