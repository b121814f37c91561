#pragma once

// The frame's action that a key triggers, for the benches that press the program's own keys.

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace vardeno::bench {

inline QAction* ActionOfKey(const QWidget& frame, const QKeySequence& key) {
  for (QAction* action : frame.findChildren<QAction*>()) {
    if (action->shortcut() == key) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace vardeno::bench
