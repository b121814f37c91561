#pragma once

#include <QCheckBox>

#include "launcher/option_set.h"

namespace vardeno {

// A check box that shows a check value: 0 unticked, 1 ticked, 2 greyed. The user only ticks and
// unticks it, as with the system's own two-state boxes; greyed comes from the settings alone.
class CheckValueBox final : public QCheckBox {
  Q_OBJECT

 public:
  explicit CheckValueBox(const QString& caption, QWidget* parent = nullptr);

  // The program's own change; not reported back.
  void ShowValue(CheckValue value);

 signals:
  void valueChanged(vardeno::CheckValue value);

 protected:
  void nextCheckState() override;
};

}  // namespace vardeno
