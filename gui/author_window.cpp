#include "author_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "layout.h"
#include "push_button.h"

namespace vardeno {
namespace {

const QColor kLightGrey(192, 192, 192);

}  // namespace

AuthorWindow::AuthorWindow(Launcher& launcher, QWidget* parent)
    : QWidget(parent), launcher_(launcher), credits_(QStringLiteral(":/vardeno/credits.png")) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("VARDENO Autor info ...."));
  setFixedSize(TwipsSize(7500, 3555));
  QPalette greyBackground = palette();
  greyBackground.setColor(QPalette::Window, kLightGrey);
  greyBackground.setColor(QPalette::Button, kLightGrey);
  setPalette(greyBackground);
  setAutoFillBackground(true);

  closeButton_ = MakeControl<PushButton>(this, "Command1", TwipsRect(3000, 2880, 1335, 495),
                                         QStringLiteral("CLOSE"));
  connect(closeButton_, &QPushButton::clicked, this, [this] { launcher_.CloseAuthorWindow(); });
  // CLOSE is both the default and the cancel button.
  auto* closeKeys = new QShortcut(this);
  closeKeys->setKeys(
      {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)});
  closeKeys->setContext(Qt::WidgetWithChildrenShortcut);
  connect(closeKeys, &QShortcut::activated, closeButton_, &QPushButton::click);
}

void AuthorWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // On a scaled screen the credits are stretched; smoothly, not in blocks.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), credits_);
}

void AuthorWindow::closeEvent(QCloseEvent* event) {
  launcher_.CloseAuthorWindow();
  // The launcher decides which child is shown; the frame has hidden this one already.
  event->ignore();
}

}  // namespace vardeno
