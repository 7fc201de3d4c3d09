#pragma once

// The panel's description editor: plain text, every line centred, at most 150 characters.
//
// The user is stopped at the limit where text comes in (typing, pasting, dropping, input-method
// commits): what does not fit is left out, whole characters at a time. Text the program puts in
// is held to the limit afterwards by the change handler, which keeps the whole characters that
// stand within the first 150.

#include <QTextEdit>

namespace orvalin {

class DescriptionEditor final : public QTextEdit {
    Q_OBJECT

public:
    static constexpr qsizetype maxLength = 150;

    explicit DescriptionEditor(QWidget* parent = nullptr);

    // The text as the user sees it, line breaks as '\n', nothing trimmed or replaced.
    QString text() const;

signals:
    // The change handler has cut the text down to the limit.
    void cutToLimit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void textChangedByAnyone();
    // What of `incoming` fits in place of the current selection.
    QString fitting(const QString& incoming) const;
};

} // namespace orvalin
