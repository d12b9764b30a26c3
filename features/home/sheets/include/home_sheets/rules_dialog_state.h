#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace ludo {

// The "How to play" dialog: five pages leafed through one at a time, without wrapping around.
// Each opening makes a new state, so the dialog always opens on the first page.
class RulesDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int index READ index NOTIFY indexChanged)
  Q_PROPERTY(QString title READ title NOTIFY indexChanged)
  Q_PROPERTY(QString text READ text NOTIFY indexChanged)
  Q_PROPERTY(QString counter READ counter NOTIFY indexChanged)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY indexChanged)
  Q_PROPERTY(bool canGoOn READ canGoOn NOTIFY indexChanged)
  Q_PROPERTY(QVariantList pages READ pages CONSTANT)

 public:
  struct Page {
    const char* title;
    const char* text;
  };
  static constexpr int kPageCount = 5;
  static const Page kPages[kPageCount];

  explicit RulesDialogState(QObject* parent = nullptr);

  int index() const { return _index; }
  QString title() const;
  QString text() const;
  QString counter() const;
  bool canGoBack() const { return _index > 0; }
  bool canGoOn() const { return _index < kPageCount - 1; }
  // Every page, as maps with "title" and "text": the dialog lays them all out to take the
  // height of the tallest.
  static QVariantList pages();

  Q_INVOKABLE void previous();
  Q_INVOKABLE void next();

 signals:
  void indexChanged();

 private:
  int _index = 0;
};

}  // namespace ludo
