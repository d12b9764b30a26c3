#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace ludo {

// The durations of the view's animations, in milliseconds, in one place. Every QML animation
// reads its duration here; a test that does not look at an animation sets the scale to zero so
// each one ends at once, and the game keeps the scale at one.
class Motion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int press READ press NOTIFY scaleChanged)
  Q_PROPERTY(int toggle READ toggle NOTIFY scaleChanged)
  Q_PROPERTY(int sheetRise READ sheetRise NOTIFY scaleChanged)
  Q_PROPERTY(int sheetFall READ sheetFall NOTIFY scaleChanged)
  Q_PROPERTY(int sheetSettle READ sheetSettle NOTIFY scaleChanged)
  Q_PROPERTY(int snackBar READ snackBar NOTIFY scaleChanged)

 public:
  // A button's pressed highlight fading in and out.
  static constexpr int kPressMs = 120;
  // A switch's knob sliding and its track changing colour.
  static constexpr int kToggleMs = 120;
  // A bottom sheet rising into view, and sinking away.
  static constexpr int kSheetRiseMs = 220;
  static constexpr int kSheetFallMs = 160;
  // A sheet dragged down, but not far enough to close, springing back.
  static constexpr int kSheetSettleMs = 150;
  // A snack bar sliding up and fading in, or out.
  static constexpr int kSnackBarMs = 200;
  // A die put in the bank growing to its full size.
  static constexpr int kBankGrowMs = 220;

  explicit Motion(QObject* parent = nullptr);
  ~Motion() override;

  // Multiplies every duration; 0 ends every animation at once. Live singletons re-notify.
  static void setScale(double scale);
  static double scale();
  // `ms` times the scale, rounded.
  static int scaled(int ms);

  int press() const { return scaled(kPressMs); }
  int toggle() const { return scaled(kToggleMs); }
  int sheetRise() const { return scaled(kSheetRiseMs); }
  int sheetFall() const { return scaled(kSheetFallMs); }
  int sheetSettle() const { return scaled(kSheetSettleMs); }
  int snackBar() const { return scaled(kSnackBarMs); }

 signals:
  void scaleChanged();
};

}  // namespace ludo
