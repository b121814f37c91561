/*
 * Builds the option form for one emulator and keeps its fields in step with the launcher. Values
 * flow in through ShowOptions, which copies the launcher's option set into the controls, and flow
 * out through signal handlers that pass each change straight back. The panel keeps no option
 * values of its own beyond what the controls show. Text crosses between Windows-1252 on the
 * launcher's side and Unicode in Qt, so it is converted in both directions.
 */
#include "option_panel.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "check_value_box.h"
#include "launcher/code_page.h"
#include "layout.h"
#include "option_list_box.h"

namespace vardeno {
namespace {

// QString::fromStdString expects UTF-8, so the stored Windows-1252 bytes are converted first: é is
// the single byte E9 in the field and C3 A9 in UTF-8.
void ShowFieldText(OptionListBox* box, const ChoiceField& field) {
  box->ShowText(QString::fromStdString(Utf8FromWindows1252(field.Text())));
}

}  // namespace

OptionPanel::OptionPanel(Launcher& launcher, Emulator emulator, QWidget* parent)
    : QWidget(parent), launcher_(launcher), emulator_(emulator) {
  setObjectName(emulator == Emulator::Mame ? QStringLiteral("Form3") : QStringLiteral("Form4"));
  // The controls sit at absolute positions, so the size is fixed. At 15 twips to the pixel (96
  // dpi) the form is 519 by 365 pixels.
  setFixedSize(TwipsSize(7785, 5475));
  CreateControls();
  // Must follow CreateControls, since it dereferences the field pointers, which are null until
  // then.
  ShowOptions();
}

// Both emulators share one layout; only the heading and the left edge of the exit button differ.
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
  applyButton_ = MakeControl<QPushButton>(this, "Command2", TwipsRect(6000, 480, 1335, 375),
                                          QStringLiteral("Apply"));
  resolutionCaption_ = MakeCentredLabel(this, "Label1", TwipsRect(240, 1200, 1095, 255),
                                        QStringLiteral("Resolution"));
  resolutionBox_ =
      MakeChoiceField("Combo2", TwipsRect(240, 1440, 1095, 315), TextOption::Resolution);
  vgaFreqCaption_ =
      MakeCentredLabel(this, "Label2", TwipsRect(1560, 1200, 1095, 255), QStringLiteral("Vgafreq"));
  vgaFreqBox_ = MakeChoiceField("Combo1", TwipsRect(1560, 1440, 1095, 315), TextOption::VgaFreq);
  pixelDoublingCaption_ = MakeCentredLabel(this, "Label3(1)", TwipsRect(2880, 1200, 1095, 255),
                                           QStringLiteral("Pixel doubling"));
  pixelDoublingBox_ =
      MakeChoiceField("Combo4", TwipsRect(2880, 1440, 1095, 315), TextOption::PixelDoubling);
  soundCaption_ = MakeCentredLabel(this, "Label3(0)", TwipsRect(4200, 1200, 2175, 255),
                                   QStringLiteral("Sound"));
  soundBox_ = MakeChoiceField("Combo3", TwipsRect(4200, 1440, 2175, 315), TextOption::Sound);
  scanlinesBox_ = MakeCheckField("Check2", TwipsRect(6480, 1440, 1215, 255),
                                 QStringLiteral("Scanlines"), CheckOption::Scanlines);
  vesaBox_ = MakeCheckField("Check3", TwipsRect(6480, 1680, 1215, 255), QStringLiteral("VESA"),
                            CheckOption::Vesa);
  ntscBox_ = MakeCheckField("Check4", TwipsRect(6480, 1920, 1215, 255), QStringLiteral("NTSC"),
                            CheckOption::Ntsc);
  cheatBox_ = MakeCheckField("Check1", TwipsRect(6480, 2160, 1215, 255), QStringLiteral("Cheat"),
                             CheckOption::Cheat);
  exitButton_ = MakeControl<QPushButton>(
      this, "Command1", mame ? TwipsRect(720, 4680, 6255, 495) : TwipsRect(600, 4680, 6255, 495),
      QStringLiteral("Exit configure"));

  // The handler only tells the launcher; the fields show the defaults once ShowOptions is called
  // again.
  connect(applyButton_, &QPushButton::clicked, this,
          [this] { launcher_.ResetOptionsToDefaults(emulator_); });
  connect(exitButton_, &QPushButton::clicked, this, [this] { launcher_.CloseOptionPanel(); });
}

OptionListBox* OptionPanel::MakeChoiceField(const char* name, const QRect& place,
                                            TextOption option) {
  auto* combo = MakeControl<OptionListBox>(this, name, place);
  for (const std::string_view entry : launcher_.Options(emulator_).Field(option).Entries()) {
    combo->addItem(QString::fromStdString(Utf8FromWindows1252(entry)));
  }
  // Connected after the entries are added, because filling an empty combo box can change its
  // current text and would otherwise overwrite the stored option. Typing 640 reports 6, 64 and 640
  // in turn, so the launcher also receives unfinished text.
  connect(combo, &QComboBox::editTextChanged, this, [this, option](const QString& text) {
    launcher_.SetOptionText(emulator_, option, Windows1252FromUtf8(text.toStdString()));
  });
  return combo;
}

CheckValueBox* OptionPanel::MakeCheckField(const char* name, const QRect& place,
                                           const QString& caption, CheckOption option) {
  auto* box = MakeControl<CheckValueBox>(this, name, place, caption);
  // The option is captured by value, since the parameter is gone by the time the signal fires.
  connect(box, &CheckValueBox::valueChanged, this,
          [this, option](CheckValue value) { launcher_.SetOptionCheck(emulator_, option, value); });
  return box;
}

// A field added to CreateControls needs a line here too, or it will not show the launcher's value.
void OptionPanel::ShowOptions() {
  const OptionSet& options = launcher_.Options(emulator_);
  ShowFieldText(resolutionBox_, options.Resolution);
  ShowFieldText(vgaFreqBox_, options.VgaFreq);
  ShowFieldText(pixelDoublingBox_, options.PixelDoubling);
  ShowFieldText(soundBox_, options.Sound);
  scanlinesBox_->ShowValue(options.Scanlines);
  vesaBox_->ShowValue(options.Vesa);
  ntscBox_->ShowValue(options.Ntsc);
  cheatBox_->ShowValue(options.Cheat);
}

void OptionPanel::FocusFirstList() {
  // If the window is not active yet, Qt remembers the request and gives the list focus on
  // activation.
  resolutionBox_->setFocus();
}

}  // namespace vardeno
