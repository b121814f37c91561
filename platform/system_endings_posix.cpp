#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "system_endings.h"

namespace vardeno {
namespace {

struct CaughtSignal {
  int signal;
  void (*handler)(int);
};

// The write end of the self-pipe, for the signal handler; -1 while no watch is on.
std::atomic<int> signalPipeInput{-1};
// What the exit hook calls; null while no watch is on.
std::atomic<const std::function<void()>*> endAtExit{nullptr};

extern "C" void IgnoreSignal(int) {}

extern "C" void NoteSignal(int) {
  const int savedErrno = errno;
  const char byte = 0;
  // A full pipe already holds a byte that wakes the watch.
  [[maybe_unused]] const ssize_t written = ::write(signalPipeInput.load(), &byte, 1);
  errno = savedErrno;
}

constexpr std::array kCaughtSignals = {
    CaughtSignal{SIGTERM, NoteSignal},
    CaughtSignal{SIGHUP, NoteSignal},
    CaughtSignal{SIGINT, NoteSignal},
    // A display connection that breaks while the program writes to it must fail the write, which
    // Qt's X11 layer answers by exiting, rather than kill the program. Unlike an ignored signal,
    // a caught one is back at its default in the programs started from here.
    CaughtSignal{SIGPIPE, IgnoreSignal},
};

// Qt's X11 layer calls exit() when the display connection breaks. What the hook touches lives
// on: the watch (on the heap, which unhooks itself when it goes) and what main() holds, since
// exit() unwinds no stack. An exception may not leave it, which would end the program at once.
extern "C" void EndAtExit() noexcept {
  if (const std::function<void()>* end = endAtExit.exchange(nullptr)) {
    try {
      (*end)();
    } catch (...) {
      std::fputs("vardeno: the program's end failed; the settings may not be saved\n", stderr);
    }
  }
}

class SignalWatch final : public QObject, public SystemEndingWatch {
 public:
  explicit SignalWatch(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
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
    for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
      if (caught_[i]) {
        ::sigaction(kCaughtSignals[i].signal, &previous_[i], nullptr);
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
    for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
      const auto [signal, handler] = kCaughtSignals[i];
      // A signal ignored from the start stays ignored, as nohup and background jobs expect.
      if (::sigaction(signal, nullptr, &previous_[i]) != 0 || previous_[i].sa_handler == SIG_IGN) {
        continue;
      }
      struct sigaction action {};
      action.sa_handler = handler;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      caught_[i] = ::sigaction(signal, &action, nullptr) == 0;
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
  std::array<struct sigaction, kCaughtSignals.size()> previous_{};
  std::array<bool, kCaughtSignals.size()> caught_{};
};

}  // namespace

std::unique_ptr<SystemEndingWatch> WatchSystemEndings(std::function<void()> end) {
  return std::make_unique<SignalWatch>(std::move(end));
}

}  // namespace vardeno
