// A label keeps its text's outline between paints; whatever changed since, its picture must be
// the one a label that never painted before draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "rendering/progress_label.h"

namespace ludo {
namespace {

struct Content {
  QSizeF size;
  QString text;
  double fontSize;
  double dpr;
};

QImage paint(ProgressLabel& label, const Content& content) {
  label.setSize(content.size);
  label.setContent(content.text, content.fontSize);
  const QSize pixels = (content.size * content.dpr).toSize();
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(content.dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  label.paint(&p);
  return image;
}

TEST(ProgressLabelTest, APaintAfterAChangeLooksAsAFreshLabel) {
  const Content before{{130, 16}, QStringLiteral("GREEN - 25%"), 11, 1};
  struct Case {
    const char* what;
    Content after;
  };
  const Case cases[] = {
      {"a wider box, same text", {{150, 16}, QStringLiteral("GREEN - 25%"), 11, 1}},
      {"a box too narrow for the text", {{40, 16}, QStringLiteral("GREEN - 25%"), 11, 1}},
      {"new text", {{130, 16}, QStringLiteral("GREEN - 50%"), 11, 1}},
      {"a smaller font", {{130, 16}, QStringLiteral("GREEN - 25%"), 9, 1}},
      {"twice the pixels", {{130, 16}, QStringLiteral("GREEN - 25%"), 11, 2}},
  };
  for (const Case& c : cases) {
    // The glyph and shadow caches all labels share hold the new content first: a first drawing
    // of a shadow may differ from a cached one by a level, which is not what this looks for.
    ProgressLabel warm;
    paint(warm, c.after);
    ProgressLabel used;
    paint(used, before);
    const QImage again = paint(used, c.after);
    ProgressLabel fresh;
    EXPECT_EQ(again, paint(fresh, c.after)) << c.what;
  }
}

}  // namespace
}  // namespace ludo
