#pragma once

// An emulator folder with every machine of a MAME as a ZIP game, for the benches that need MAME's
// titles: a ZIP per machine of `mame -listfull`, and a "mame" script that answers as today's MAME
// with that listing.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vardeno::bench {

inline constexpr int kMadeUpMachines = 45294;

// MAME's -listfull, or as long a made-up one.
inline QByteArray Listing(const QString& mame) {
  QProcess process;
  process.start(mame, {QStringLiteral("-listfull")});
  if (process.waitForFinished(60000) && process.exitCode() == 0) {
    return process.readAllStandardOutput();
  }
  std::printf("no %s: made-up titles\n", mame.toLocal8Bit().constData());
  QByteArray listing = "Name:             Description:\n";
  for (int i = 0; i < kMadeUpMachines; ++i) {
    listing += "game" + QByteArray::number(i) + " \"Game " + QByteArray::number(i * 7919 % 100003) +
               " (World, set " + QByteArray::number(i % 3) + ")\"\n";
  }
  return listing;
}

// A ZIP for every machine listed, and a "mame" that answers as today's MAME with the listing.
inline int MakeEmulatorFolder(const std::filesystem::path& root, const QByteArray& listing) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "roms");
  std::ofstream(root / "listfull.txt", std::ios::binary) << listing.toStdString();
  {
    std::ofstream script(root / "mame");
    script << "#!/bin/sh\ncase \"$1\" in\n  -version) echo \"0.251 (bench)\" ;;\n"
              "  -listfull) exec /bin/cat '"
           << (root / "listfull.txt").string() << "' ;;\nesac\n";
  }
  fs::permissions(root / "mame", fs::perms::owner_all);
  int games = 0;
  for (const QByteArray& line : listing.split('\n').mid(1)) {
    const QByteArray name = line.left(line.indexOf(' '));
    if (!name.isEmpty()) {
      const std::ofstream zip(root / "roms" / (name.toStdString() + ".zip"));
      ++games;
    }
  }
  return games;
}

}  // namespace vardeno::bench
