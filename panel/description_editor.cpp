#include "description_editor.h"

#include "pictures.h"
#include "text.h"
#include "text_length.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace orvalin {

namespace {

QString withLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The text a key press would put into the document, or nothing when it edits otherwise.
QString typedText(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    // Ctrl+A, Ctrl+V and the like edit; some platforms send their letter along all the same,
    // and taken for typing it would be refused as one character too many in a full editor.
    // Ctrl with Alt is AltGr on some keyboards, which does type.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = event->text();
    if (text.isEmpty() || !(text.front().isPrint() || text.front().isHighSurrogate()))
        return {};
    return text;
}

} // namespace

DescriptionEditor::DescriptionEditor(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
    viewport()->setCursor(pencilCursor());
    connect(this, &QTextEdit::textChanged, this, &DescriptionEditor::textChangedByAnyone);
}

QString DescriptionEditor::text() const
{
    return withLineFeeds(document()->toRawText());
}

void DescriptionEditor::textChangedByAnyone()
{
    const QString current = text();
    if (codePointCount(current) <= maxLength)
        return;
    emit cutToLimit();
    // Cut between whole characters: half a surrogate pair would be corrupted data, and a letter
    // without its accent or half a flag a character the user never wrote. Setting the text runs
    // this handler once more, which then finds the text within the limit and stops.
    setPlainText(firstWholeCharacters(current, maxLength));
}

QString DescriptionEditor::fitting(const QString& incoming) const
{
    const qsizetype kept = codePointCount(text()) - codePointCount(textCursor().selectedText());
    return firstWholeCharacters(incoming, std::max<qsizetype>(0, maxLength - kept));
}

void DescriptionEditor::keyPressEvent(QKeyEvent* event)
{
    const QString typed = typedText(event);
    if (!typed.isEmpty()) {
        const QString fit = fitting(typed);
        if (fit.size() < typed.size()) {
            if (!fit.isEmpty())
                textCursor().insertText(fit);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void DescriptionEditor::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString fit = fitting(commit);
    if (fit.size() == commit.size()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fit, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&cut);
    event->accept();
}

void DescriptionEditor::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QMimeData plain;
    // A pasted "\r\n" becomes one line break in the document, so it must be counted as one.
    plain.setText(fitting(normalisedLineBreaks(source->text())));
    QTextEdit::insertFromMimeData(&plain);
}

} // namespace orvalin
