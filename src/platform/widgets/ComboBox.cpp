#include "platform/widgets/ComboBox.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent), _model(new QStringListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(_model);
    followShownText(_model);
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

void ComboBox::followShownText(QAbstractItemModel *list)
{
    if (_followed)
        disconnect(_followed, nullptr, this, nullptr);
    _followed = list;
    // On its own, the combo box would put the list's first entry into its field when an empty list gets
    // one, another entry when the one it shows goes away, and nothing at all after a reset: the field
    // shows what the user typed or chose, or what the form loaded, until one of them changes it. These
    // handlers run after the combo box's own, which setModel connected first.
    const auto keep = [this] { _keptText = stringValue(); };
    const auto restore = [this] {
        if (currentIndex() == -1 && stringValue() == _keptText)
            return;
        setStringValue(_keptText);
    };
    connect(list, &QAbstractItemModel::modelAboutToBeReset, this, keep);
    connect(list, &QAbstractItemModel::modelReset, this, restore);
    connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this, keep);
    connect(list, &QAbstractItemModel::rowsInserted, this, restore);
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, keep);
    connect(list, &QAbstractItemModel::rowsRemoved, this, restore);
    connect(list, &QAbstractItemModel::layoutAboutToBeChanged, this, keep);
    connect(list, &QAbstractItemModel::layoutChanged, this, restore);
}

void ComboBox::setItemsProvider(std::function<QStringList()> provider)
{
    _provider = std::move(provider);
    if (_followed != _model)
        setItemsModel(nullptr);
    reloadData();
}

void ComboBox::setItemsModel(QAbstractItemModel *list)
{
    QAbstractItemModel *shown = list ? list : _model;
    if (list)
        _provider = {};
    if (shown == _followed)
        return;
    const QString text = stringValue();
    {
        const QSignalBlocker quiet(this);
        // QComboBox deletes a replaced model that is its own child: the copy stays for a later provider.
        _model->setParent(nullptr);
        setModel(shown);
        _model->setParent(this);
    }
    followShownText(shown);
    setStringValue(text);
}

void ComboBox::reloadData()
{
    // Reloading the list must not change what the field shows.
    const QString text = stringValue();
    {
        const QSignalBlocker quiet(this);
        if (_followed == _model)
            _model->setStringList(_provider ? _provider() : QStringList());
    }
    setStringValue(text);
}

QStringList ComboBox::items() const
{
    QStringList entries;
    const QAbstractItemModel *list = model();
    const int rows = list->rowCount(rootModelIndex());
    entries.reserve(rows);
    for (int row = 0; row < rows; ++row)
        entries.append(list->index(row, modelColumn(), rootModelIndex()).data(Qt::DisplayRole).toString());
    return entries;
}

QString ComboBox::stringValue() const { return lineEdit()->text(); }

void ComboBox::setStringValue(const QString &text)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

void ComboBox::setCompletes(bool completes)
{
    if (!completes) {
        setCompleter(nullptr);
        return;
    }
    // The list may hold "Niolon" while the user types "niolon": the typed text stays as typed.
    auto *completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
}

void ComboBox::setEndEditingHandler(std::function<void(ComboBox *)> handler, EndEditing reported)
{
    _endEditing = std::move(handler);
    _reported = reported;
}

void ComboBox::endEditing()
{
    // The handler's alert takes the focus, which ends the editing once more: that one is ours.
    if (_inEndEditing || (_reported == EndEditing::AfterUserEdit && !_editing))
        return;
    _editing = false;
    _inEndEditing = true;
    if (_endEditing)
        _endEditing(this);
    emit editingEnded();
    _inEndEditing = false;
}
