#pragma once

#include <QProxyStyle>

namespace vardeno {

// The style of the program's windows: the system's own, but the icons of the child windows' title
// bars and system menus are made when first drawn. Each child window asks for them as it is built,
// and making them reads Qt's icon files, which loads every image plugin: the start, whose child
// windows show no title bar, then loads none.
class ProgramStyle final : public QProxyStyle {
 public:
  // Over the style that Qt chose for the application.
  ProgramStyle();

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace vardeno
