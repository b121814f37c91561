// What the windows show besides the games: the preview, and which windows are open.
#include <utility>

#include "launcher.h"
#include "preview.h"

namespace vardeno {

void Launcher::ShowPreview() {
  PreviewDecision decision = DecidePreview(platform_, SelectedRomName());
  // The answers to earlier requests no longer count.
  ++pictureTicket_;
  pictureAwaited_ = decision.picture.has_value();
  if (!decision.picture) {
    changes_.pictureToLoad.reset();
    SetPreviewImageShown(false);
    return;
  }
  // What is shown stays until the picture has loaded, so that a picture that loads fast follows
  // the previous one without the placeholder in between.
  changes_.pictureToLoad = PictureRequest{.ticket = pictureTicket_,
                                          .path = std::move(*decision.picture),
                                          .keepAspectRatio = decision.keepAspectRatio};
}

bool Launcher::PictureLoaded(std::uint64_t ticket, bool loaded) {
  const bool awaited = pictureAwaited_ && ticket == pictureTicket_;
  if (awaited) {
    pictureAwaited_ = false;
    // A picture that cannot be loaded is no reason to keep another game's picture.
    SetPreviewImageShown(loaded);
  }
  NotifyNow();
  return awaited && loaded;
}

void Launcher::PictureStillLoading() {
  if (pictureAwaited_) {
    SetPreviewImageShown(false);
  }
  NotifyNow();
}

void Launcher::SetPreviewImageShown(bool shown) {
  if (previewImageShown_ != shown) {
    previewImageShown_ = shown;
    changes_.preview = true;
  }
}

void Launcher::ShowChild(ChildWindow child) {
  if (visibleChild_ != child) {
    visibleChild_ = child;
    changes_.windows = true;
  }
}

void Launcher::OpenOptionPanel() {
  ShowChild(emulatorChoice_ == Emulator::Mame32 ? ChildWindow::Mame32Panel
                                                : ChildWindow::MamePanel);
  NotifyNow();
}

void Launcher::CloseOptionPanel() {
  ShowChild(ChildWindow::Launcher);
  NotifyNow();
}

void Launcher::ShowAuthorWindow() {
  ShowChild(ChildWindow::Author);
  NotifyNow();
}

void Launcher::CloseAuthorWindow() {
  ShowChild(ChildWindow::Launcher);
  NotifyNow();
}

void Launcher::ShowHelpWindow() {
  if (!helpShown_) {
    helpShown_ = true;
    changes_.windows = true;
    changes_.helpToScreenCorner = true;
  }
  NotifyNow();
}

void Launcher::HelpWindowClosed() {
  helpShown_ = false;
  changes_.windows = true;
  NotifyNow();
}

void Launcher::ShowError(std::string message) {
  errorMessage_ = std::move(message);
  errorShown_ = true;
  changes_.windows = true;
}

void Launcher::ErrorWindowClosed() {
  errorShown_ = false;
  changes_.windows = true;
  NotifyNow();
}

}  // namespace vardeno
