#include "folder_chooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/program_arguments.h"
#include "raw_pictures.h"

namespace vardeno {

std::optional<std::string> AskForEmulatorFolder(QWidget* parent) {
  QFileDialog chooser(parent, QStringLiteral("Choose the emulator folder"));
  chooser.setObjectName(QStringLiteral("EmulatorFolderChooser"));
  chooser.setWindowIcon(RawWindowIcon());
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  if (chooser.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  const QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) {
    return std::nullopt;
  }
  return SystemFolderName(chosen.front());
}

}  // namespace vardeno
