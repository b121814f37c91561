// Draws vardeno's pictures and the demo screenshots, so that every picture the program ships is
// made here and can be made again.
//
//   generate_pictures OUTDIR                                  the program's pictures (PNG, and raw
//                                                             pixels in OUTDIR/pixels), and its
//                                                             icon theme in OUTDIR/icons
//   generate_pictures --demo-screenshots OUTDIR NAME...       OUTDIR/NAME.BMP for each game

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

constexpr int kCreditsYear = 2026;

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

const QColor kButtonGrey(192, 192, 192);
const QColor kBevelLight(255, 255, 255);
const QColor kBevelDark(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kMarqueeYellow(255, 214, 0);
const QColor kMarqueeOrange(255, 128, 0);
const QColor kMarqueeRed(200, 0, 0);
const QColor kNightTop(24, 18, 72);
const QColor kNightBottom(4, 2, 16);

// The logo is drawn in this space and scaled to wherever it goes.
constexpr QSizeF kLogoCanvas(182, 130);

// Our own little ship, one character per pixel.
constexpr std::array<const char*, 7> kShipSprite = {
    "....#....", "...###...", "...#.#...", "..#####..", ".##.#.##.", "##..#..##", "#...#...#",
};

QFont Font(const QString& family, qreal pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont font(family);
  font.setPixelSize(qRound(pixelSize));
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QImage NewImage(QSize size, const QColor& fill) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void UseSmoothPainting(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The largest whole pixel size at which the text fits the width.
qreal FittingPixelSize(const QString& family, QFont::Weight weight, const QString& text,
                       qreal width, qreal largest) {
  for (qreal size = largest; size > 6; size -= 1) {
    if (QFontMetricsF(Font(family, size, weight)).horizontalAdvance(text) <= width) {
      return size;
    }
  }
  return 6;
}

void DrawStars(QPainter& painter, const QRectF& area, int count, quint32 seed) {
  QRandomGenerator random(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(area.left() + random.bounded(area.width()),
                     area.top() + random.bounded(area.height()));
    const int brightness = 120 + random.bounded(136);
    painter.setBrush(QColor(brightness, brightness, 255));
    const qreal radius = random.bounded(3) == 0 ? 1.2 : 0.7;
    painter.drawEllipse(at, radius, radius);
  }
  painter.restore();
}

void DrawSprite(QPainter& painter, QPointF topLeft, qreal pixel, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (std::size_t row = 0; row < kShipSprite.size(); ++row) {
    const QByteArray line(kShipSprite[row]);
    for (qsizetype column = 0; column < line.size(); ++column) {
      if (line[column] == '#') {
        painter.drawRect(
            QRectF(topLeft.x() + column * pixel, topLeft.y() + row * pixel, pixel, pixel));
      }
    }
  }
  painter.restore();
}

// The text's outline at the given size, shrunk to fit the box if it is too big, centred on it.
QPainterPath TextPathInBox(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  const qreal shrink =
      std::min({1.0, box.width() / bounds.width(), box.height() / bounds.height()});
  path = QTransform::fromScale(shrink, shrink).map(path);
  return path.translated(box.center() - path.boundingRect().center());
}

// Bold text as on an arcade marquee: a warm gradient fill, a dark red outline, a drop shadow.
void DrawMarqueeText(QPainter& painter, const QRectF& box, const QString& text, qreal pixelSize) {
  const QPainterPath path = TextPathInBox(text, Font(kSans, pixelSize, QFont::Black), box);
  const QRectF placed = path.boundingRect();

  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 160));
  painter.drawPath(path.translated(pixelSize * 0.06, pixelSize * 0.08));

  QLinearGradient fill(placed.topLeft(), placed.bottomLeft());
  fill.setColorAt(0.0, QColor(255, 250, 170));
  fill.setColorAt(0.45, kMarqueeYellow);
  fill.setColorAt(1.0, kMarqueeOrange);
  painter.setBrush(fill);
  painter.setPen(QPen(kMarqueeRed, pixelSize * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.restore();
}

void DrawMarqueeStripes(QPainter& painter, const QRectF& area) {
  const std::array<QColor, 3> colours = {kMarqueeRed, kMarqueeOrange, kMarqueeYellow};
  const qreal stripe = area.height() / colours.size();
  painter.save();
  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    painter.setBrush(colours[i]);
    painter.drawRect(QRectF(area.left(), area.top() + i * stripe, area.width(), stripe * 0.7));
  }
  painter.restore();
}

void DrawNightSky(QPainter& painter, const QRectF& area, qreal cornerRadius) {
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, kNightTop);
  sky.setColorAt(1.0, kNightBottom);
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawRoundedRect(area, cornerRadius, cornerRadius);
}

void DrawLogo(QPainter& painter, const QRectF& target) {
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / kLogoCanvas.width(), target.height() / kLogoCanvas.height());

  const QRectF whole(QPointF(0, 0), kLogoCanvas);
  DrawNightSky(painter, whole, 12);
  DrawStars(painter, whole.adjusted(6, 6, -6, -40), 40, 7);
  // The word, its outline and its shadow keep about 10 pixels from the frame on each side, as the
  // ships do from its bottom.
  DrawMarqueeText(painter, QRectF(14, 14, 152, 56), QStringLiteral("VARDENO"), 40);
  DrawMarqueeStripes(painter, QRectF(10, 76, 162, 12));
  DrawSprite(painter, QPointF(25, 96), 3, QColor(120, 220, 255));
  DrawSprite(painter, QPointF(77.5, 96), 3, QColor(120, 255, 140));
  DrawSprite(painter, QPointF(130, 96), 3, QColor(255, 120, 200));

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kMarqueeOrange, 3));
  painter.drawRoundedRect(whole.adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
  painter.restore();
}

QImage Logo(QSize size) {
  QImage image = NewImage(size, Qt::transparent);
  QPainter painter(&image);
  UseSmoothPainting(painter);
  DrawLogo(painter, QRectF(image.rect()));
  return image;
}

// Drawn in a space of 256 pixels square, scaled to `size`.
QImage NoPreview(QSize size) {
  QImage image = NewImage(size, Qt::black);
  QPainter painter(&image);
  UseSmoothPainting(painter);
  painter.scale(size.width() / 256.0, size.height() / 256.0);
  painter.setPen(QColor(230, 0, 0));
  painter.setFont(Font(kSans, 44, QFont::Bold));
  painter.drawText(QRectF(0, 60, 256, 64), Qt::AlignCenter, QStringLiteral("No"));
  painter.drawText(QRectF(0, 124, 256, 64), Qt::AlignCenter, QStringLiteral("Preview"));
  return image;
}

QImage Heading(QSize size, const QString& text, qreal pixelSize) {
  QImage image = NewImage(size, Qt::transparent);
  QPainter painter(&image);
  UseSmoothPainting(painter);
  const QRectF textBox(12, 2, size.width() - 12, 44);
  painter.setFont(Font(kSans, pixelSize, QFont::Bold));
  painter.setPen(kBevelLight);
  painter.drawText(textBox.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.setPen(kNavy);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);

  QLinearGradient rule(12, 0, size.width() - 4, 0);
  rule.setColorAt(0.0, kMarqueeRed);
  rule.setColorAt(0.6, kMarqueeOrange);
  rule.setColorAt(1.0, QColor(255, 128, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(rule);
  painter.drawRect(QRectF(12, 46, size.width() - 16, 4));
  return image;
}

// Both headings share one type size, so the two panels look alike.
qreal HeadingPixelSize() {
  return FittingPixelSize(kSans, QFont::Bold, QStringLiteral("Configure MAME32"), 352 - 24, 32);
}

void DrawBevel(QPainter& painter, const QRect& box, bool raised) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(raised ? kBevelLight : kBevelDark);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(raised ? kBevelDark : kBevelLight);
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.restore();
}

void DrawTextLine(QPainter& painter, const QRectF& box, const QFont& font, const QColor& colour,
                  const QString& text) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The author window's background; its close button sits at the bottom centre, so the credits
// keep to the top.
QImage Credits() {
  QImage image = NewImage(QSize(500, 237), kButtonGrey);
  QPainter painter(&image);
  UseSmoothPainting(painter);
  DrawBevel(painter, QRect(4, 4, 491, 228), true);
  DrawBevel(painter, QRect(14, 14, 471, 166), false);

  DrawLogo(painter, QRectF(26, 26, 182, 130));

  const qreal left = 226;
  const qreal width = 500 - left - 24;
  DrawTextLine(painter, QRectF(left, 24, width, 52), Font(kSans, 44, QFont::Bold), kNavy,
               QStringLiteral("vardeno"));
  DrawTextLine(painter, QRectF(left, 80, width, 24), Font(kSans, 14), Qt::black,
               QStringLiteral("a launcher for MAME and MAME32"));
  painter.setPen(kBevelDark);
  painter.drawLine(QPointF(left, 112.5), QPointF(left + width, 112.5));
  painter.setPen(kBevelLight);
  painter.drawLine(QPointF(left, 113.5), QPointF(left + width, 113.5));
  DrawTextLine(painter, QRectF(left, 119, width, 19), Font(kSans, 13), Qt::black,
               QStringLiteral("made by the vardeno developers"));
  DrawTextLine(painter, QRectF(left, 138, width, 19), Font(kSans, 13), Qt::black,
               QStringLiteral("\u00a9 %1").arg(kCreditsYear));
  DrawTextLine(painter, QRectF(left, 157, width, 19), Font(kSans, 13), Qt::black,
               QStringLiteral("free software: GNU GPL 3 or later"));
  return image;
}

// The help text of each system: its program names, its path forms, its way to start vardeno.
struct HelpText {
  const char* whereItGoes;
  const char* screenshotExample;
};

constexpr HelpText kLinuxHelp = {
    R"(Start it with the emulator's folder, the one that holds <b>roms</b>:
<b>vardeno&nbsp;~/mame</b>. Without one: the current folder when it holds games, else the
folder used last or ~/mame.)",
    R"(bmp/&#8288;PACMAN.BMP for pacman, in any case)"};

constexpr HelpText kWindowsHelp = {
    R"(Put vardeno.exe beside MAME.exe and MAME32.exe in the emulator's folder and start it
there, or give it that folder: <b>vardeno.exe&nbsp;C:&#8288;\&#8288;MAME</b>.)",
    R"(bmp\&#8288;PACMAN.BMP for PACMAN)"};

QString HelpHtml(const HelpText& help) {
  return QStringLiteral(R"(
<p style="font-weight:bold; color:#000080; margin-top:6px; margin-bottom:1px">What it does</p>
<ul style="-qt-list-indent:1; margin-top:0; margin-bottom:0">
<li>It lists the games, the ZIP archives in <b>roms</b> (ROM&#8209;ZIP) or the game folders
(ROM&#8209;DIR), with the selected game's screenshot.</li>
<li>CONFIGURE edits the options of the chosen emulator, kept apart for each.</li>
<li>START, Enter or a double click on a game runs the chosen emulator on it.</li>
</ul>
<p style="font-weight:bold; color:#000080; margin-top:6px; margin-bottom:1px">Where it goes</p>
<p style="margin-top:0; margin-bottom:0">%1</p>
<p style="font-weight:bold; color:#000080; margin-top:6px; margin-bottom:1px">Screenshots</p>
<p style="margin-top:0; margin-bottom:0">MAME saves a screenshot made in the game as a PNG into the folder
<b>snap</b>, where it is found. A BMP, GIF or PNG named after the game in the folder <b>bmp</b>
comes first: %2.</p>
<p style="font-weight:bold; color:#000080; margin-top:6px; margin-bottom:1px">Keys</p>
)")
      .arg(QString::fromUtf8(help.whereItGoes), QString::fromUtf8(help.screenshotExample));
}

void DrawHelpTitle(QPainter& painter, const QRectF& band) {
  QLinearGradient fill(band.topLeft(), band.topRight());
  fill.setColorAt(0.0, kNavy);
  fill.setColorAt(1.0, QColor(16, 80, 200));
  painter.fillRect(band, fill);
  const QRectF inner = band.adjusted(12, 4, -12, -4);
  DrawTextLine(painter, QRectF(inner.left(), inner.top(), 92, inner.height()),
               Font(kSans, 18, QFont::Bold), Qt::white, QStringLiteral("vardeno"));
  DrawTextLine(painter, QRectF(inner.left() + 92, inner.top() + 5, inner.width() - 92, 18),
               Font(kSans, 11), QColor(210, 220, 255),
               QStringLiteral("a launcher for MAME and MAME32"));
}

QImage Help(const HelpText& help) {
  const QSize size(312, 387);
  const QRectF band(0, 0, size.width(), 34);
  QImage image = NewImage(size, QColor(255, 255, 240));
  QPainter painter(&image);
  UseSmoothPainting(painter);
  DrawHelpTitle(painter, band);

  QTextDocument text;
  text.setDefaultFont(Font(kSans, 11));
  text.setDocumentMargin(12);
  text.setIndentWidth(14);
  text.setTextWidth(size.width());
  text.setHtml(HelpHtml(help));
  painter.save();
  painter.translate(0, band.bottom() - 4);
  text.drawContents(&painter);
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kNavy);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  // The help window writes the keys below the heading "Keys", from this row of the picture down.
  constexpr qreal kKeysTop = 326;
  if (band.bottom() - 4 + text.size().height() - text.documentMargin() > kKeysTop) {
    std::fprintf(stderr, "the help text runs into the keys' room of its picture\n");
  }
  return image;
}

constexpr int kIconCanvas = 256;

// The program's icon, in a space of kIconCanvas pixels square.
void DrawIcon(QPainter& painter) {
  UseSmoothPainting(painter);
  const QRectF whole(8, 8, 240, 240);
  DrawNightSky(painter, whole, 44);
  DrawStars(painter, whole.adjusted(20, 20, -20, -20), 28, 11);
  DrawMarqueeText(painter, whole.adjusted(30, 28, -30, -36), QStringLiteral("V"), 190);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kMarqueeOrange, 10));
  painter.drawRoundedRect(whole.adjusted(5, 5, -5, -5), 40, 40);
}

// Drawn at each size rather than shrunk, so that small icons stay sharp.
QImage Icon(int side = kIconCanvas) {
  QImage image = NewImage(QSize(side, side), Qt::transparent);
  QPainter painter(&image);
  const qreal scale = qreal(side) / kIconCanvas;
  painter.scale(scale, scale);
  DrawIcon(painter);
  return image;
}

bool WriteScalableIcon(const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(kIconCanvas, kIconCanvas));
  svg.setViewBox(QRect(0, 0, kIconCanvas, kIconCanvas));
  svg.setTitle(QStringLiteral("vardeno"));
  QPainter painter;
  if (!painter.begin(&svg)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  DrawIcon(painter);
  return painter.end();
}

bool Save(const QImage& image, const QString& path, const char* format) {
  if (image.save(path, format)) {
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// The icon in the layout of a freedesktop icon theme, for the desktop's menus and file managers.
bool WriteThemeIcons(const QDir& theme) {
  constexpr std::array<int, 8> kSides = {16, 22, 24, 32, 48, 64, 128, 256};
  bool allWritten = true;
  for (const int side : kSides) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    allWritten = theme.mkpath(folder) &&
                 Save(Icon(side), theme.filePath(folder + QStringLiteral("/vardeno.png")), "PNG") &&
                 allWritten;
  }
  return theme.mkpath(QStringLiteral("scalable/apps")) &&
         WriteScalableIcon(theme.filePath(QStringLiteral("scalable/apps/vardeno.svg"))) &&
         allWritten;
}

// The launcher window's pictures and the window icon, which the program shows from its first paint:
// drawn at their display sizes for screens at 100% and at 200% and kept as raw pixels, so that the
// start decodes no picture. Each file is the width and the height (32 bits each), then the
// premultiplied ARGB pixels row by row, one 32-bit word each, all little-endian.
bool SaveRawPixels(const QImage& image, const QString& path) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QByteArray bytes;
  const auto append = [&bytes](quint32 word) {
    const quint32 little = qToLittleEndian(word);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
  };
  append(static_cast<quint32>(pixels.width()));
  append(static_cast<quint32>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
    std::for_each(row, row + pixels.width(), append);
  }
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) {
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// The places of the launcher window's logo (Image2) and placeholder (Picture1), in pixels at 100%.
constexpr QSize kLogoPlace(91, 65);
constexpr QSize kNoPreviewPlace(257, 257);
// The window icon's sizes: the title bar's and the task bar's at 100% to 200%, and the larger one
// that a window switcher may show.
constexpr std::array<int, 6> kWindowIconSides = {16, 24, 32, 48, 64, 128};

bool WriteRawPictures(const QDir& folder) {
  bool allWritten = true;
  for (const int scale : {1, 2}) {
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    allWritten = SaveRawPixels(Logo(kLogoPlace * scale),
                               folder.filePath(QStringLiteral("logo%1.argb").arg(suffix))) &&
                 SaveRawPixels(NoPreview(kNoPreviewPlace * scale),
                               folder.filePath(QStringLiteral("no_preview%1.argb").arg(suffix))) &&
                 allWritten;
  }
  for (const int side : kWindowIconSides) {
    allWritten =
        SaveRawPixels(Icon(side), folder.filePath(QStringLiteral("icon_%1.argb").arg(side))) &&
        allWritten;
  }
  return allWritten;
}

bool WriteProgramPictures(const QDir& folder) {
  const qreal headingSize = HeadingPixelSize();
  const std::array<std::pair<const char*, std::function<QImage()>>, 6> pictures = {{
      {"heading_mame.png",
       [&] { return Heading(QSize(316, 56), QStringLiteral("Configure MAME"), headingSize); }},
      {"heading_mame32.png",
       [&] { return Heading(QSize(352, 56), QStringLiteral("Configure MAME32"), headingSize); }},
      {"credits.png", Credits},
      {"help_linux.png", [] { return Help(kLinuxHelp); }},
      {"help_windows.png", [] { return Help(kWindowsHelp); }},
      {"icon.png", [] { return Icon(); }},
  }};
  bool allWritten = true;
  for (const auto& [name, draw] : pictures) {
    allWritten = Save(draw(), folder.filePath(QString::fromLatin1(name)), "PNG") && allWritten;
  }
  return folder.mkpath(QStringLiteral("pixels")) &&
         WriteRawPictures(QDir(folder.filePath(QStringLiteral("pixels")))) &&
         WriteThemeIcons(QDir(folder.filePath(QStringLiteral("icons/hicolor")))) && allWritten;
}

// Made-up game screens: a shooter, a maze and a climber, so neighbouring demo games differ.
enum class DemoScene { Shooter, Maze, Climber };

void DrawShooterScene(QPainter& painter, const QRectF& field) {
  DrawStars(painter, field, 60, 3);
  const std::array<QColor, 3> rows = {QColor(255, 80, 80), QColor(255, 200, 60),
                                      QColor(80, 200, 255)};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < 7; ++column) {
      DrawSprite(painter, QPointF(field.left() + 24 + column * 30, field.top() + 16 + row * 24), 2,
                 rows[row]);
    }
  }
  DrawSprite(painter, QPointF(field.center().x() - 13, field.bottom() - 26), 3, Qt::white);
}

void DrawMazeScene(QPainter& painter, const QRectF& field) {
  painter.save();
  painter.setPen(QPen(QColor(40, 60, 255), 4, Qt::SolidLine, Qt::RoundCap));
  const qreal cell = 24;
  QRandomGenerator random(5);
  for (qreal y = field.top() + 8; y < field.bottom() - cell; y += cell) {
    for (qreal x = field.left() + 8; x < field.right() - cell; x += cell) {
      if (random.bounded(2) == 0) {
        painter.drawLine(QPointF(x, y), QPointF(x + cell, y));
      } else {
        painter.drawLine(QPointF(x, y), QPointF(x, y + cell));
      }
    }
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 190, 150));
  for (qreal x = field.left() + 20; x < field.right() - 10; x += 12) {
    painter.drawEllipse(QPointF(x, field.bottom() - 10), 2, 2);
  }
  painter.setBrush(kMarqueeYellow);
  painter.drawEllipse(QPointF(field.left() + 12, field.bottom() - 10), 7, 7);
  painter.restore();
}

void DrawLadder(QPainter& painter, qreal left, qreal top, qreal bottom) {
  constexpr qreal kWidth = 10;
  painter.setPen(QPen(QColor(80, 220, 255), 2));
  painter.drawLine(QPointF(left, top), QPointF(left, bottom));
  painter.drawLine(QPointF(left + kWidth, top), QPointF(left + kWidth, bottom));
  for (qreal rung = top + 6; rung < bottom; rung += 7) {
    painter.drawLine(QPointF(left, rung), QPointF(left + kWidth, rung));
  }
}

// Sloping girders joined by ladders at alternate ends.
void DrawClimberScene(QPainter& painter, const QRectF& field) {
  constexpr int kFloors = 4;
  const qreal floorGap = field.height() / kFloors;
  const auto floorY = [&](int floor) { return field.top() + 30 + floor * floorGap; };
  painter.save();
  painter.setPen(QPen(QColor(230, 40, 90), 5));
  for (int floor = 0; floor < kFloors; ++floor) {
    const qreal tilt = floor % 2 == 0 ? 6 : -6;
    painter.drawLine(QPointF(field.left() + 8, floorY(floor) - tilt),
                     QPointF(field.right() - 8, floorY(floor) + tilt));
  }
  for (int floor = 0; floor + 1 < kFloors; ++floor) {
    const qreal left = floor % 2 == 0 ? field.right() - 40 : field.left() + 40;
    DrawLadder(painter, left, floorY(floor) + 4, floorY(floor + 1) - 6);
  }
  painter.restore();
  DrawSprite(painter, QPointF(field.left() + 20, floorY(kFloors - 1) - 28), 2, Qt::white);
}

QImage DemoScreenshot(const QString& game, DemoScene scene) {
  const QSize size(256, 224);
  QImage image = NewImage(size, Qt::black);
  QPainter painter(&image);
  UseSmoothPainting(painter);

  const QFont small = Font(kMono, 11, QFont::Bold);
  painter.setFont(small);
  painter.setPen(QColor(255, 60, 60));
  painter.drawText(QRectF(8, 2, 120, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1UP"));
  painter.setPen(Qt::white);
  painter.drawText(QRectF(8, 14, 120, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("004250"));
  painter.drawText(QRectF(128, 2, 120, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("HIGH 020000"));

  const QString title = game.toUpper();
  const qreal titleSize = FittingPixelSize(kMono, QFont::Bold, title, 236, 28);
  painter.setFont(Font(kMono, titleSize, QFont::Bold));
  painter.setPen(kMarqueeYellow);
  painter.drawText(QRectF(0, 30, 256, 34), Qt::AlignCenter, title);

  const QRectF field(0, 66, 256, 158);
  switch (scene) {
    case DemoScene::Shooter:
      DrawShooterScene(painter, field);
      break;
    case DemoScene::Maze:
      DrawMazeScene(painter, field);
      break;
    case DemoScene::Climber:
      DrawClimberScene(painter, field);
      break;
  }
  return image;
}

bool WriteDemoScreenshots(const QDir& folder, const QStringList& games) {
  constexpr std::array<DemoScene, 3> kScenes = {DemoScene::Shooter, DemoScene::Maze,
                                                DemoScene::Climber};
  bool allWritten = true;
  for (qsizetype i = 0; i < games.size(); ++i) {
    const QImage screen = DemoScreenshot(games[i], kScenes[i % kScenes.size()]);
    const QString path = folder.filePath(games[i] + QStringLiteral(".BMP"));
    allWritten = Save(screen.convertToFormat(QImage::Format_RGB888), path, "BMP") && allWritten;
  }
  return allWritten;
}

int Usage() {
  std::fprintf(stderr,
               "usage: generate_pictures OUTDIR\n"
               "       generate_pictures --demo-screenshots OUTDIR NAME...\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Pictures only: no window is ever shown, so no display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments().mid(1);

  if (arguments.size() >= 2 && arguments[0] == QStringLiteral("--demo-screenshots")) {
    return WriteDemoScreenshots(QDir(arguments[1]), arguments.mid(2)) ? 0 : 1;
  }
  if (arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-'))) {
    return WriteProgramPictures(QDir(arguments[0])) ? 0 : 1;
  }
  return Usage();
}
