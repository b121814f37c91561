#include "help_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include "escape_key.h"
#include "layout.h"

namespace vardeno {
namespace {

// Keys added later take a smaller font rather than run out of their room under the picture.
void FitIntoItsRoom(QLabel* label) {
  constexpr qreal kSmallestPoints = 5;
  QFont font = label->font();
  const auto height = [label](const QFont& tried) {
    return QFontMetrics(tried)
        .boundingRect(QRect(QPoint(0, 0), label->size()), Qt::TextWordWrap, label->text())
        .height();
  };
  while (height(font) > label->height() && font.pointSizeF() > kSmallestPoints) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  label->setFont(font);
}

}  // namespace

HelpWindow::HelpWindow(Launcher& launcher, const QString& keys)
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
  // Under the picture's heading "Keys", so that a new key shows without a new picture.
  keys_ = MakeControl<QLabel>(this, "Keys", TwipsRect(420, 4890, 4320, 870),
                              keys + QStringLiteral("; the game list's menu (right click, "
                                                    "Shift+F10) holds them all."));
  keys_->setWordWrap(true);
  keys_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitIntoItsRoom(keys_);
  CloseOnEscape(this);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  launcher_.HelpWindowClosed();
  event->accept();
}

}  // namespace vardeno
