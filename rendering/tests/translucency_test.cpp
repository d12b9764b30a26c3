// Translucent colour constants seen over a plain background. A layer of alpha a over white
// leaves every channel at least 255 (1 - a), and a light layer over black adds at most 255 a:
// drawn opaque, each of these would break that bound by far.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <string>

#include "quick_scene.h"
#include "rendering/original_board.h"
#include "rendering/progress_label.h"
#include "rendering/trophy_painter.h"
#include "state_recipe.h"

namespace ludo {
namespace {

using testing::QuickScene;
using testing_support::makeState;
using testing_support::StateRecipe;

QImage onBackground(QSize size, Qt::GlobalColor background,
                    const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter p(&image);
  paint(p);
  return image;
}

// The darkest and the brightest channel value inside a region.
std::pair<int, int> channelRange(const QImage& image, const QRect& region) {
  int darkest = 255, brightest = 0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      darkest = std::min({darkest, c.red(), c.green(), c.blue()});
      brightest = std::max({brightest, c.red(), c.green(), c.blue()});
    }
  }
  return {darkest, brightest};
}

QImage trophy(Qt::GlobalColor background) {
  return onBackground(QSize(200, 200), background,
                      [](QPainter& p) { detail::TrophyPainter().paint(p, QSizeF(200, 200)); });
}

// A dark layer of alpha `alpha` over white: the region is shaded, never beyond the alpha.
void expectShadeOverWhite(const QImage& image, const QRect& region, int alpha,
                          const std::string& what) {
  const auto [darkest, brightest] = channelRange(image, region);
  EXPECT_GE(darkest, 255 * (255 - alpha) / 255 - 3) << what << " is darker than its alpha allows";
  EXPECT_LT(darkest, 245) << what << " is missing";
}

TEST(TranslucencyTest, TrophyGlowIsAFadingTint) {
  // Above the cup's rim only the glow lies: 0x66 at the centre, fading to nothing at the rim.
  const QRect aboveRim(60, 0, 80, 22);
  const auto [darkOnBlack, brightOnBlack] = channelRange(trophy(Qt::black), aboveRim);
  EXPECT_LE(brightOnBlack, 0x66 + 3) << "the glow is opaque";
  EXPECT_GT(brightOnBlack, 10) << "the glow is missing";
  // Over white it tints towards gold: the blue channel drops, but by little so far out.
  const QImage onWhite = trophy(Qt::white);
  EXPECT_GT(qBlue(onWhite.pixel(100, 20)), 200);
  EXPECT_LT(qBlue(onWhite.pixel(100, 20)), 252);
}

TEST(TranslucencyTest, TrophyFloorShadowIsTranslucent) {
  // Below the base only the floor shadow (0x61000000) lies.
  expectShadeOverWhite(trophy(Qt::white), QRect(30, 190, 140, 10), 0x61, "the floor shadow");
}

TEST(TranslucencyTest, ProgressLabelTextShadowIsTranslucent) {
  ProgressLabel label;
  label.setSize(QSizeF(130, 16));
  // Solid blocks: their shadow is as dark as the shadow's colour allows, as a thin glyph's is not.
  label.setContent(QStringLiteral("\u2588\u2588\u2588\u2588"), 11);
  const QImage image =
      onBackground(QSize(130, 16), Qt::white, [&label](QPainter& p) { label.paint(&p); });
  expectShadeOverWhite(image, image.rect(), 0x8A, "the text shadow");
}

TEST(TranslucencyTest, BoardShadowIsTranslucentOnALightPage) {
  QuickScene scene;  // a white page
  auto* board = scene.add<OriginalBoard>(450, 450);
  board->setState(makeState(StateRecipe{}));
  const QImage image = scene.grab();
  // The shadow falls 6 px below the board and fades over its blur: 0x73000000 at most.
  expectShadeOverWhite(image, QRect(20, 451, 410, 30), 0x73, "the board's shadow");
}

TEST(TranslucencyTest, BoardShadowIsWholeOnceNoBoardCoversIt) {
  // Under a board the shadow leaves out what the board hides; with the match gone nothing hides
  // it, and the page must not show through its middle.
  QuickScene scene;
  auto* board = scene.add<OriginalBoard>(450, 450);
  board->setState(makeState(StateRecipe{}));
  const QImage withBoard = scene.grab();
  EXPECT_EQ(withBoard.pixelColor(225, 225), QColor(Qt::white));  // the board's centre disc
  board->setState(nullptr);
  const QImage image = scene.grab();
  expectShadeOverWhite(image, QRect(100, 100, 250, 250), 0x73, "the shadow's middle");
}

}  // namespace
}  // namespace ludo
