#include "quick_scene.h"

#include <gtest/gtest.h>
#include <QQmlComponent>

namespace ludo {
namespace {

// Every sheet and page file builds: the home screen opens them by name, so a broken one would
// only show when the player taps its entry.
TEST(SheetFiles, EachFileBuilds) {
  testing::QuickScene scene("import QtQuick\nItem {}");
  ASSERT_TRUE(scene.ok());
  for (const char* name :
       {"ProfileSheet.qml", "CustomizeSheet.qml", "RulesDialog.qml", "LicensePage.qml"}) {
    QQmlComponent component(&scene.engine(),
                            QUrl(QStringLiteral("qrc:/Ludo/Home/Sheets/qml/") + name));
    EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
  }
}

}  // namespace
}  // namespace ludo
