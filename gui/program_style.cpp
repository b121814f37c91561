#include "program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

namespace vardeno {
namespace {

// An icon made the first time that it is drawn or measured.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The style's title bar icons are never null; asking must not make them.
  bool isNull() override { return made_ && made_->isNull(); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!made_) {
      made_ = make_();
    }
    return *made_;
  }

  std::function<QIcon()> make_;
  std::optional<QIcon> made_;
};

bool IsTitleBarIcon(QStyle::StandardPixmap icon) {
  switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
      return true;
    default:
      return false;
  }
}

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (option != nullptr || !IsTitleBarIcon(icon)) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  // Made for no widget: the one that asks may be gone by the time that the icon is drawn.
  return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), icon] {
    return base ? base->standardIcon(icon, nullptr, nullptr) : QIcon();
  }));
}

}  // namespace vardeno
