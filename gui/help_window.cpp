#include "help_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>

#include "escape_key.h"
#include "layout.h"

namespace vardeno {

HelpWindow::HelpWindow(Launcher& launcher)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      launcher_(launcher) {
  setObjectName(QStringLiteral("Form5"));
  setFont(WindowFont());
  setWindowTitle(QStringLiteral("Help Vardeno  "));
  setFixedSize(TwipsSize(5100, 5940));
  helpPicture_ = MakeControl<QLabel>(this, "Image1", TwipsRect(240, 0, 4680, 5805));
  helpPicture_->setPixmap(QPixmap(QStringLiteral(":/vardeno/help.png")));
  // The picture has the control's size; on a scaled screen it is stretched smoothly.
  helpPicture_->setScaledContents(true);
  CloseOnEscape(this);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  launcher_.HelpWindowClosed();
  event->accept();
}

}  // namespace vardeno
