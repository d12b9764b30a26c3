#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "ludo_core/celebration_event.h"
#include "ludo_core/token_hop.h"

namespace ludo {

// What render-state draws, read from its command line.
struct RenderOptions {
  QString statePath;
  QString outPath;
  QString assetDir;
  double size = 800;
  double dpr = 1;
  double margin = 0;                // room around the board for its shadow and what overhangs it
  std::optional<int> quarterTurns;  // turns the board by making one seat the lone human
  QString skin = QStringLiteral("pearl");
  bool acceptsTokens = false;
  bool reduceMotion = false;
  int selectionMs = 0;
  std::optional<TokenHop> hop;
  int hopMs = 75;
  std::optional<CelebrationEvent> celebration;
  int celebrationMs = 400;
  std::optional<int> die;     // draw the die with this value instead of the board
  std::optional<int> rollMs;  // the die mid-tumble at this time

  // Empty when the arguments are good, else the reason.
  static QString parse(const QStringList& arguments, RenderOptions* options);
  static QString usage();
};

}  // namespace ludo
