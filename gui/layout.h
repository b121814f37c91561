#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <utility>

namespace vardeno {

// The windows are laid out in twips. At 96 dpi a logical pixel is 15 twips; Qt scales logical
// pixels for other screens.
constexpr int Pixels(int twips) {
  return twips / 15;
}

constexpr int Twips(int pixels) {
  return pixels * 15;
}

inline QSize TwipsSize(int width, int height) {
  return {Pixels(width), Pixels(height)};
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

// The controls' sizes were chosen for the system's 8-point dialog font; these fonts have its
// widths, so that every caption fits its control.
QFont WindowFont();

// Creates a control on `parent` under its own name (the name a reader finds it by) and places it.
template <typename Control, typename... Args>
Control* MakeControl(QWidget* parent, const char* name, const QRect& place, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  return control;
}

inline QLabel* MakeCentredLabel(QWidget* parent, const char* name, const QRect& place,
                                const QString& caption) {
  auto* label = MakeControl<QLabel>(parent, name, place, caption);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace vardeno
