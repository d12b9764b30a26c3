#pragma once

#include <QtQml/qqmlregistration.h>
#include <QValidator>

namespace ludo {

// The player-name field's gate: a full field refuses further input, so the text and the caret
// stay as they were, and control characters (a pasted line break or tab) never get in.
class NameValidator : public QValidator {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit NameValidator(QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;
};

}  // namespace ludo
