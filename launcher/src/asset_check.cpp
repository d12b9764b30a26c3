/*
 * Classifies a folder by looking for a fixed list of files in it, testing that they exist but not
 * what they hold. The checks go from coarse to fine, and each failure of the folder as a whole
 * leaves one reason in `missing`, while a partial folder leaves the names of the absent files. The
 * report relies on this double use: it joins the names for one verdict and prints the first entry
 * for the other.
 */
#include "asset_check.h"

#include <QDir>
#include <QFileInfo>

namespace ludo {

const QStringList& AssetCheck::expectedFiles() {
  static const QStringList files = {
      "assets/fonts/display/Dosis-ExtraBold.otf",
      "assets/fonts/icons/MaterialIcons-Regular.ttf",
      "assets/fonts/roboto/Roboto-Regular.ttf",
      "assets/images/logo.png",
      "assets/images/playful_background.png",
      "assets/images/human_mascot.png",
      "assets/images/computer_mascot.png",
      "assets/images/local_friends.png",
      "assets/audio/credits.txt",
      "assets/audio/roll.wav",
      "assets/audio/step.wav",
      "assets/audio/capture.wav",
      "assets/audio/home.wav",
      "assets/audio/win.wav",
      "assets/audio/turn.wav",
      "assets/audio/retire.wav",
  };
  return files;
}

AssetCheck AssetCheck::of(const QString& assetRoot) {
  AssetCheck check;
  const QFileInfo folder(assetRoot);
  // An empty path is refused here because `QDir` would take it for the current directory.
  if (assetRoot.isEmpty() || !folder.exists()) {
    check.verdict = Verdict::NotAnAssetFolder;
    check.missing << QStringLiteral("the folder does not exist");
    return check;
  }
  if (!folder.isDir()) {
    check.verdict = Verdict::NotAnAssetFolder;
    check.missing << QStringLiteral("it is not a folder");
    return check;
  }
  const QDir root(assetRoot);
  if (!QFileInfo(root.filePath(QStringLiteral("assets"))).isDir()) {
    check.verdict = Verdict::NotAnAssetFolder;
    check.missing << QStringLiteral("it holds no assets/ folder");
    return check;
  }
  for (const QString& file : expectedFiles()) {
    if (!QFileInfo(root.filePath(file)).isFile()) check.missing << file;
  }
  // With 16 expected files, 16 missing means a foreign folder, while 15 missing is still an
  // incomplete game folder. The long list is then replaced by one reason.
  if (check.missing.size() == expectedFiles().size()) {
    check.verdict = Verdict::NotAnAssetFolder;
    check.missing =
        QStringList{QStringLiteral("its assets/ folder holds none of the game's files")};
  } else if (!check.missing.isEmpty()) {
    check.verdict = Verdict::Incomplete;
  }
  return check;
}

QString AssetCheck::report(const QString& assetRoot, const QString& source) const {
  const QString folder = QStringLiteral("the asset folder %1 (from %2)").arg(assetRoot, source);
  switch (verdict) {
    case Verdict::Complete:
      return {};
    case Verdict::Incomplete:
      return QStringLiteral("%1 lacks %2; the game runs without them")
          .arg(folder, missing.join(QStringLiteral(", ")));
    case Verdict::NotAnAssetFolder:
      // `value(0)` yields an empty string on an empty list, where indexing would not be allowed.
      return QStringLiteral("%1 is not a game asset folder: %2").arg(folder, missing.value(0));
  }
  return {};
}

}  // namespace ludo
