// render-state: draws a match state (the MatchState JSON form) through the real Qt Quick items
// on the offscreen platform and the software scene graph, and writes a PNG.
#include <QtQml/qqmlextensionplugin.h>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#include "ludo_core/ludo_engine.h"
#include "ludo_core/match_state.h"
#include "render_options.h"
#include "rendering/argb.h"
#include "rendering/board_celebration.h"
#include "rendering/dice_widget.h"
#include "rendering/original_board.h"
#include "rendering/original_board_geometry.h"
#include "rendering/rendering_fonts.h"

// Registers the statically linked plugin that the scene's "import Ludo.Rendering" needs. The macro
// has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Ludo_RenderingPlugin)

namespace {

// Returns the exit code, so main() can report and leave in one statement.
int fail(const QString& message) {
  std::fprintf(stderr, "render-state: %s\n", qPrintable(message));
  return 1;
}

// A lone human at seat (3 - q) & 3 turns the board by q quarter turns.
ludo::MatchState turned(const ludo::MatchState& state, int quarterTurns) {
  ludo::Json json = state.toJson();
  // One quarter turn gives seat 2 and none gives seat 3; the mask wraps other values into 0 to 3,
  // so 4 turns give seat 3 again.
  const int seat = (3 - quarterTurns) & 3;
  json["playerColor"] = seat;
  // Every other seat becomes a bot, which leaves exactly one human.
  for (int s = 0; s < 4; ++s) json["bots"][s] = s != seat;
  return ludo::MatchState::fromJson(json);
}

// main() finds the three items by these object names, so the names must match on both sides. The
// die starts hidden, and pad insets only the board and the celebration, which therefore stay
// aligned.
const char* kScene = R"(
import QtQuick
import Ludo.Rendering
Item {
  property real pad: 0
  OriginalBoard { objectName: "board"; anchors.fill: parent; anchors.margins: parent.pad }
  BoardCelebration { objectName: "celebration"; anchors.fill: parent; anchors.margins: parent.pad }
  DiceWidget { objectName: "die"; anchors.centerIn: parent; visible: false }
}
)";

}  // namespace

int main(int argc, char** argv) {
  // The pixel ratio must be chosen before the application starts.
  double dpr = 1;
  // Reads the raw arguments, because app.arguments() needs the application that this value must
  // precede. The last --dpr wins, and text that is not a number becomes 0, which the check below
  // leaves out.
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--dpr") dpr = QByteArray(argv[i + 1]).toDouble();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  // This also runs for the default of 1, so a scale factor inherited from the environment is
  // replaced.
  if (dpr > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(dpr));
  QGuiApplication app(argc, argv);

  ludo::RenderOptions options;
  options.assetDir = QStringLiteral(LUDO_ASSET_DIR);
  // An empty string means success. app.arguments() no longer holds the options Qt has taken for
  // itself.
  if (const QString error = ludo::RenderOptions::parse(app.arguments(), &options);
      !error.isEmpty()) {
    return fail(error + "\n" + ludo::RenderOptions::usage());
  }
  ludo::loadRenderingFonts(options.assetDir);

  QFile file(options.statePath);
  if (!file.open(QIODevice::ReadOnly)) return fail("cannot read " + options.statePath);
  std::shared_ptr<const ludo::MatchState> state;
  try {
    auto parsed = ludo::MatchState::fromJson(ludo::Json::parse(file.readAll().toStdString()));
    // The optional is tested, not the number: an explicit 0 still makes seat 3 the lone human.
    if (options.quarterTurns) parsed = turned(parsed, *options.quarterTurns);
    state = std::make_shared<const ludo::MatchState>(std::move(parsed));
  } catch (const std::exception& e) {
    return fail(QStringLiteral("not a match state: ") + e.what());
  }

  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl());
  // Declared after the engine, so the items are destroyed before it.
  std::unique_ptr<QObject> root(component.create());
  if (!root) return fail(component.errorString());
  QQuickWindow window;
  window.setColor(Qt::transparent);
  // Room for the die's halo, or the room asked for around the board.
  const double margin = options.die ? options.size : 2 * options.margin;
  // A board of size 400 with margin 20 gets a 440 window, and the pad of 20 on each side leaves it
  // 400 again. A die of size 100 gets a 200 window, with 50 free on each side.
  window.resize(int(options.size + margin), int(options.size + margin));
  auto* rootItem = qobject_cast<QQuickItem*>(root.get());
  // Makes the root a visual child so that the window draws it; the unique_ptr still owns it.
  rootItem->setParentItem(window.contentItem());
  rootItem->setSize(QSizeF(options.size + margin, options.size + margin));
  if (!options.die) rootItem->setProperty("pad", options.margin);

  auto* board = root->findChild<ludo::OriginalBoard*>("board");
  auto* celebration = root->findChild<ludo::BoardCelebration*>("celebration");
  auto* die = root->findChild<ludo::DiceWidget*>("die");
  if (options.die) {
    board->setVisible(false);
    celebration->setVisible(false);
    die->setVisible(true);
    die->setDieSize(options.size);
    // The die takes the colour of the seat whose turn it is.
    die->setColor(ludo::argb(ludo::seatColors[state->turn()]));
    die->setReduceMotion(options.reduceMotion);
    die->setEnabled(options.acceptsTokens);
    die->setValue(*options.die);
    if (options.rollMs) {
      // The roll is started first, then its controller is put at the requested time.
      die->setRolling(true);
      die->rollController()->setCurrentTime(*options.rollMs);
    }
    die->glowController()->setCurrentTime(1500);
  } else {
    board->setSkin(options.skin);
    board->setReduceMotion(options.reduceMotion);
    board->setAcceptsTokens(options.acceptsTokens);
    // The board rings what its owner names: here, as in the game, each token with a legal move.
    QList<int> movable;
    // A token may have several legal moves but is listed once: moves of tokens 2, 2 and 0 give the
    // list 2, 0.
    for (const ludo::Move& move : ludo::LudoEngine::legalMoves(*state)) {
      if (!movable.contains(move.token)) movable.append(move.token);
    }
    board->setMovableTokens(movable);
    board->setState(state);
    if (options.hop) {
      // The board gets its own shared copy of the hop, and the animation is then set to the moment
      // to draw.
      board->setHop(std::make_shared<const ludo::TokenHop>(*options.hop));
      board->hopAnimation()->setCurrentTime(options.hopMs);
    }
    // There may be no selection animation, so the pointer is tested before use.
    if (board->selectionAnimation())
      board->selectionAnimation()->setCurrentTime(options.selectionMs);
    celebration->setReduceMotion(options.reduceMotion);
    if (options.celebration) {
      celebration->setEvent(std::make_shared<const ludo::CelebrationEvent>(*options.celebration));
      celebration->controller()->setCurrentTime(options.celebrationMs);
    }
  }
  window.show();
  // The application's event loop is never started; grabWindow() renders the scene and returns the
  // picture within the call.
  const QImage image = window.grabWindow();
  // The null test comes first, so an empty grab is not saved. No format is passed, so QImage
  // chooses one from the file's suffix.
  if (image.isNull() || !image.save(options.outPath))
    return fail("cannot write " + options.outPath);
  return 0;
}
