#include "platform/widgets/ComboBox.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent), _model(new QStringListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(_model);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    // Editing begins with a keystroke, a choice from the list or Return; it ends once, whichever
    // of the line edit's and the combo box's signals reports it first.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { _editing = true; });
    connect(lineEdit(), &QLineEdit::editingFinished, this, &ComboBox::endEditing);
    connect(this, &QComboBox::activated, this, [this](int) { endEditing(); });
}

void ComboBox::showPopup()
{
    _editing = true;
    // The owner's list may have changed elsewhere (a list editor, another document) since the last reload.
    if (_provider)
        reloadData();
    QComboBox::showPopup();
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            _editing = true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::setItemsProvider(std::function<QStringList()> provider)
{
    _provider = std::move(provider);
    reloadData();
}

void ComboBox::reloadData()
{
    // Reloading the list must not change what the field shows.
    const QString text = stringValue();
    const bool blocked = blockSignals(true);
    _model->setStringList(_provider ? _provider() : QStringList());
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    blockSignals(blocked);
}

QStringList ComboBox::items() const { return _model->stringList(); }

QString ComboBox::stringValue() const { return lineEdit()->text(); }

void ComboBox::setStringValue(const QString &text)
{
    const bool blocked = blockSignals(true);
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    blockSignals(blocked);
}

void ComboBox::setCompletes(bool completes)
{
    if (!completes) {
        setCompleter(nullptr);
        return;
    }
    auto *completer = new QCompleter(_model, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(completer);
}

void ComboBox::endEditing()
{
    // The handler's alert takes the focus, which ends the editing once more: that one is ours.
    if (_inEndEditing || !_editing)
        return;
    _editing = false;
    _inEndEditing = true;
    if (_endEditing)
        _endEditing(this);
    emit editingEnded();
    _inEndEditing = false;
}
