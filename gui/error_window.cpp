#include "error_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStringList>

#include "escape_key.h"
#include "layout.h"
#include "texts.h"

namespace vardeno {
namespace {

constexpr int kWidestLineTwips = 10800;

}  // namespace

ErrorWindow::ErrorWindow(Launcher& launcher) : QWidget(nullptr, Qt::Window), launcher_(launcher) {
  setObjectName(QStringLiteral("Form6"));
  setFont(WindowFont());
  setWindowTitle(QStringLiteral("ERRORE"));
  move(Pixels(2925), Pixels(3135));
  resize(TwipsSize(3615, 810));
  message_ = MakeCentredLabel(this, "Label1", TwipsRect(585, 240, 2565, 375),
                              FromSystemText(launcher_.ErrorMessage()));
  // The emulator's output is shown as it is, never read as markup.
  message_->setTextFormat(Qt::PlainText);
  CloseOnEscape(this);
}

void ErrorWindow::ShowMessage(const QString& message) {
  // An emulator's lines can be long: each is cut to the widest the window grows.
  const int widest = Pixels(kWidestLineTwips);
  QStringList lines = message.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    line = message_->fontMetrics().elidedText(line, Qt::ElideRight, widest);
  }
  message_->setAlignment(lines.size() > 1 ? Qt::AlignLeft | Qt::AlignTop
                                          : Qt::AlignHCenter | Qt::AlignTop);
  message_->setText(lines.join(QLatin1Char('\n')));
  message_->adjustSize();
  // The label grows with its text; the window grows with it, so that the message is never cut.
  const QSize needed(message_->x() + message_->width() + message_->x(),
                     message_->y() + message_->height() + message_->y());
  resize(size().expandedTo(needed));
}

void ErrorWindow::closeEvent(QCloseEvent* event) {
  launcher_.ErrorWindowClosed();
  event->accept();
}

}  // namespace vardeno
