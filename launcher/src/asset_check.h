#pragma once

#include <QString>
#include <QStringList>

namespace ludo {

// Whether a folder holds the game's assets: the launcher checks it before it opens the window,
// since a wrong folder otherwise shows only a bare splash in fallback fonts.
struct AssetCheck {
  enum class Verdict {
    Complete,
    // Some assets are there and some are not: the game runs without the missing ones.
    Incomplete,
    // Missing, not a folder, or no asset of the game in it.
    NotAnAssetFolder,
  };

  Verdict verdict = Verdict::Complete;
  // Asset names ("assets/images/logo.png"), or the one reason the folder is not an asset folder.
  QStringList missing;

  // The files the game reads from the folder that holds "assets/".
  static const QStringList& expectedFiles();
  static AssetCheck of(const QString& assetRoot);

  // The line for standard error, naming the folder, where it came from and what is missing;
  // empty when complete.
  QString report(const QString& assetRoot, const QString& source) const;
};

}  // namespace ludo
