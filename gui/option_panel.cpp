#include "option_panel.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include "check_value_box.h"
#include "layout.h"
#include "option_list_box.h"
#include "push_button.h"
#include "texts.h"

namespace vardeno {
namespace {

// Where each field's controls stand, in the panel's order; a choice field's label is above it.
struct FieldPlace {
  OptionField field;
  const char* control;
  std::array<int, 4> place;  // left, top, width, height in twips
  const char* label;
  std::array<int, 4> labelPlace;
};

constexpr std::array<FieldPlace, kOptionFieldCount> kFieldPlaces = {{
    {ChoiceField::Resolution, "Combo2", {240, 1440, 1095, 315}, "Label1", {240, 1200, 1095, 255}},
    {ChoiceField::VgaFreq, "Combo1", {1560, 1440, 1095, 315}, "Label2", {1560, 1200, 1095, 255}},
    {ChoiceField::PixelDoubling,
     "Combo4",
     {2880, 1440, 1095, 315},
     "Label3(1)",
     {2880, 1200, 1095, 255}},
    {ChoiceField::Sound, "Combo3", {4200, 1440, 2175, 315}, "Label3(0)", {4200, 1200, 2175, 255}},
    {CheckField::Scanlines, "Check2", {6480, 1440, 1215, 255}, nullptr, {}},
    {CheckField::Vesa, "Check3", {6480, 1680, 1215, 255}, nullptr, {}},
    {CheckField::Ntsc, "Check4", {6480, 1920, 1215, 255}, nullptr, {}},
    {CheckField::Cheat, "Check1", {6480, 2160, 1215, 255}, nullptr, {}},
}};

// Each field of the table has its place, once.
static_assert([] {
  std::array<bool, kOptionFieldCount> placed{};
  for (const FieldPlace& place : kFieldPlaces) {
    const std::size_t index = TableIndex(place.field);
    if (place.control == nullptr || placed[index]) {
      return false;
    }
    placed[index] = true;
  }
  return true;
}());

QRect Place(const std::array<int, 4>& twips) {
  return TwipsRect(twips[0], twips[1], twips[2], twips[3]);
}

void ShowFieldText(OptionListBox* box, const std::string& fieldText) {
  box->ShowText(FromOptionText(fieldText));
}

}  // namespace

OptionPanel::OptionPanel(Launcher& launcher, Emulator emulator, QWidget* parent)
    : QWidget(parent), launcher_(launcher), emulator_(emulator) {
  setObjectName(emulator == Emulator::Mame ? QStringLiteral("Form3") : QStringLiteral("Form4"));
  setFixedSize(TwipsSize(7785, 5475));
  CreateControls();
  ShowOptions();
}

void OptionPanel::CreateControls() {
  const bool mame = emulator_ == Emulator::Mame;
  heading_ = MakeControl<QLabel>(this, "Image1",
                                 mame ? TwipsRect(0, 0, 4740, 840) : TwipsRect(0, 0, 5280, 840));
  heading_->setPixmap(QPixmap(mame ? QStringLiteral(":/vardeno/heading_mame.png")
                                   : QStringLiteral(":/vardeno/heading_mame32.png")));
  // The picture has the control's size; on a scaled screen it is stretched smoothly.
  heading_->setScaledContents(true);
  resetCaption_ = MakeCentredLabel(this, "Label3(2)", TwipsRect(6000, 240, 1335, 255),
                                   QStringLiteral("Reset   to default"));
  applyButton_ = MakeControl<PushButton>(this, "Command2", TwipsRect(6000, 480, 1335, 375),
                                         QStringLiteral("Apply"));
  for (const FieldPlace& place : kFieldPlaces) {
    const FieldDescriptor& descriptor = Descriptor(place.field);
    QWidget* control = nullptr;
    if (const auto* choice = std::get_if<ChoiceField>(&place.field)) {
      MakeCentredLabel(this, place.label, Place(place.labelPlace),
                       FromOptionText(descriptor.caption));
      control = choiceFields_[static_cast<std::size_t>(*choice)] =
          MakeChoiceField(place.control, Place(place.place), *choice);
    } else {
      const CheckField check = std::get<CheckField>(place.field);
      control = checkFields_[static_cast<std::size_t>(check)] =
          MakeCheckField(place.control, Place(place.place), check);
    }
    // The MAME choice may start today's MAME, which has no use for some fields.
    if (mame && !descriptor.todays.note.empty()) {
      control->setToolTip(FromOptionText(descriptor.todays.note));
    }
  }
  exitButton_ = MakeControl<PushButton>(
      this, "Command1", mame ? TwipsRect(720, 4680, 6255, 495) : TwipsRect(600, 4680, 6255, 495),
      QStringLiteral("Exit configure"));

  connect(applyButton_, &QPushButton::clicked, this,
          [this] { launcher_.ResetOptionsToDefaults(emulator_); });
  connect(exitButton_, &QPushButton::clicked, this, [this] { launcher_.CloseOptionPanel(); });
  // Esc leaves the panel as "Exit configure" does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, exitButton_, &QPushButton::click);
}

OptionListBox* OptionPanel::MakeChoiceField(const char* name, const QRect& place,
                                            ChoiceField field) {
  auto* combo = MakeControl<OptionListBox>(this, name, place);
  for (const std::string_view entry : Descriptor(field).entries) {
    combo->addItem(FromOptionText(entry));
  }
  connect(combo, &QComboBox::editTextChanged, this, [this, field](const QString& text) {
    launcher_.SetOptionText(emulator_, field, ToOptionText(text));
  });
  return combo;
}

CheckValueBox* OptionPanel::MakeCheckField(const char* name, const QRect& place, CheckField field) {
  auto* box =
      MakeControl<CheckValueBox>(this, name, place, FromOptionText(Descriptor(field).caption));
  connect(box, &CheckValueBox::valueChanged, this,
          [this, field](CheckValue value) { launcher_.SetOptionCheck(emulator_, field, value); });
  return box;
}

void OptionPanel::ShowOptions() {
  const OptionSet& options = launcher_.Options(emulator_);
  for (const FieldPlace& place : kFieldPlaces) {
    if (const auto* choice = std::get_if<ChoiceField>(&place.field)) {
      ShowFieldText(choiceFields_[static_cast<std::size_t>(*choice)], options.Text(*choice));
    } else {
      const CheckField check = std::get<CheckField>(place.field);
      checkFields_[static_cast<std::size_t>(check)]->ShowValue(options.Check(check));
    }
  }
}

void OptionPanel::FocusFirstList() {
  choiceFields_[static_cast<std::size_t>(std::get<ChoiceField>(kFieldPlaces.front().field))]
      ->setFocus();
}

}  // namespace vardeno
